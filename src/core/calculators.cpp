/*
 * Binds each woodworking job to its fields, calculation, figures, sheets and details in one
 * compile-time table that callers walk or search by name. A converted input goes through its
 * field's hold function to become a double, and the run function then hands those doubles by
 * position to the Calc function, which reports through the writer. The figure lambdas unpack
 * quantities by the same positions, so the order of a field array is a contract with the code that
 * indexes it. A new job needs its two arrays, a run function and a row.
 */
#include "calculators.h"

#include "arc.h"
#include "box.h"
#include "cove.h"
#include "figures.h"
#include "templates.h"

#include <algorithm>
#include <array>

namespace mokusan {

namespace {

using Q = std::span<const Quantity>;
using Texts = std::vector<std::u16string>;

constexpr std::u16string_view Deg = u"度";
constexpr std::u16string_view Mm = u"mm";

// The leg's inputs, and the box's count, are held as they are typed.
double holdAsIs(Ext value) { return Store(value); }

// --- splayed legs

constexpr std::array legInputs{
    InputField{u"正面から見た垂直に対する傾斜角度", Deg, "front tilt (deg)", &holdAsIs},
    InputField{u"側面から見た垂直に対する傾斜角度", Deg, "side tilt (deg)", &holdAsIs},
    InputField{u"座板の水平に対する傾斜角度", Deg, "seat tilt (deg)", &holdAsIs},
    InputField{u"側面から見た座板までの高さ", Mm, "height (mm)", &holdAsIs},
};
// The leg's row passes out[0] to out[2] to its result figure by position, so moving an entry here
// means changing that lambda and the order of writing too.
constexpr std::array legOutputs{
    OutputField{u"平面から見た転び方向", Deg, "direction of splay in plan (deg)"},
    OutputField{u"転び方向への傾斜(脚の挿入)角度", Deg, "tilt along the splay (deg)"},
    OutputField{u"転んだ脚の実長", Mm, "true length (mm)"},
};

void runLeg(std::span<const double> in, const ResultWriter& write, MathLib& math)
{
    // The span is indexed without a check, so the caller must pass four values in the order of
    // legInputs.
    CalcLeg(in[0], in[1], in[2], in[3], write, math);
}

// --- splayed box

constexpr std::array boxInputs{
    InputField{u"側面から見た垂直に対する傾斜角度", Deg, "side tilt of a face (deg)", &HoldFaceTilt},
    InputField{u"面数 (3以上)", u"面", "number of faces (3 or more)", &holdAsIs},
};
constexpr std::array boxOutputs{
    OutputField{u"面材の幅側への傾斜角度", Deg, "tilt toward the panel's width (deg)"},
    OutputField{u"面材の厚み側への傾斜角度", Deg, "tilt toward the panel's thickness (deg)"},
};

// The box needs no MathLib, but takes one so that its address fits the run pointer the rows share.
void runBox(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    CalcBox(in[0], in[1], write);
}

// --- arc radius

constexpr std::array arcInputs{
    InputField{u"円弧区間の幅", Mm, "chord width (mm)", &HoldArcLength},
    InputField{u"弧の出", Mm, "rise (mm)", &HoldArcLength},
};
constexpr std::array arcOutputs{
    OutputField{u"円弧の半径", Mm, "radius (mm)"},
};

void runArc(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    // The chord width comes first and the rise second; both are lengths, so a swap would compile
    // and give a wrong radius.
    CalcArc(in[0], in[1], write);
}

// --- table-saw cove

constexpr std::array coveInputs{
    InputField{u"カッターの直径", Mm, "cutter diameter (mm)", &HoldCoveLength},
    InputField{u"半円溝の深さ(刃の出)", Mm, "cove depth (mm)", &HoldCoveLength},
    InputField{u"半円溝の幅", Mm, "cove width (mm)", &HoldCoveLength},
    InputField{u"半円の頂点からのオフセット", Mm, "offset from the apex (mm)", &HoldCoveLength},
};
constexpr std::array coveOutputs{
    OutputField{u"昇降盤のフェンスの角度", Deg, "fence angle (deg)"},
    OutputField{u"カッターの刃の角度", Deg, "blade angle (deg)"},
};

void runCove(std::span<const double> in, const ResultWriter& write, MathLib& math)
{
    CalcCove(in[0], in[1], in[2], in[3], write, math);
}

// A row with its counts taken from its fields, so the two cannot disagree.
template <std::size_t In, std::size_t Out>
constexpr Calculator Row(std::string_view name, std::u16string_view tabName, const std::array<InputField, In>& inputs,
                         const std::array<OutputField, Out>& outputs, decltype(Calculator::run) run,
                         InputFigureFunction inputFigure, ResultFigureFunction resultFigure, SheetsFunction sheets,
                         DetailsFunction details)
{
    return {name, tabName, static_cast<int>(In), static_cast<int>(Out), inputs, outputs, run,
            inputFigure, resultFigure, sheets, details};
}

// Lambdas without captures convert to plain function pointers, which keeps the table constexpr.
// They also adapt signatures: leg and box sheets need no input texts, so their lambdas drop them.
// The arc's result figure takes the inputs as well, because a radius does not fix an arc: a chord
// of 800 with a rise of 200 and a chord of 600 with a rise of 100 both give a radius of 500.
constexpr std::array table{
    Row("leg", u"四方転び(脚)", legInputs, legOutputs, &runLeg,
        [](Q in) { return LegInputFigure({in[0], in[1], in[2], in[3]}); },
        [](Q, Q out) { return LegResultFigure({out[0], out[1], out[2]}); },
        [](const Texts&, const Texts& out, char16_t sep) { return LegSheets(out, sep); }, &LegDetails),
    Row("box", u"四方転び(箱・錐)", boxInputs, boxOutputs, &runBox,
        [](Q in) { return BoxInputFigure({in[0], in[1]}); },
        [](Q, Q out) { return BoxResultFigure({out[0], out[1]}); },
        [](const Texts&, const Texts& out, char16_t sep) { return BoxSheets(out, sep); }, &BoxDetails),
    Row("arc", u"半径(円弧天板)", arcInputs, arcOutputs, &runArc,
        [](Q in) { return ArcInputFigure({in[0], in[1]}); },
        [](Q in, Q out) { return ArcResultFigure({in[0], in[1]}, out[0]); },
        &ArcSheets, &ArcDetails),
    Row("cove", u"円形溝(昇降盤)", coveInputs, coveOutputs, &runCove,
        [](Q in) { return CoveInputFigure({in[0], in[1], in[2], in[3]}); },
        [](Q, Q out) { return CoveResultFigure({out[0], out[1]}); },
        &CoveSheets, &CoveDetails),
};

constexpr bool everyRowComplete()
{
    // The last test is an exclusive or: an input has either a hold function or a list of choices.
    // With both it compares true with true, with neither false with false, and either way the
    // build stops.
    return std::ranges::all_of(table, [](const Calculator& c) {
        return c.inputs.size() <= MaxInputs && c.run && c.inputFigure && c.resultFigure && c.sheets && c.details
            && std::ranges::all_of(c.inputs, [](const InputField& f) { return (f.hold != nullptr) != !f.choices.empty(); });
    });
}
static_assert(everyRowComplete(), "every job runs, draws, prints and lists its details, and holds each input one way");

} // namespace

// The span views the static table, so it stays valid for the whole run and nothing is copied.
std::span<const Calculator> Calculators() { return table; }

const Calculator* FindCalculator(std::string_view name)
{
    // Names are compared exactly, case included, so "Leg" finds nothing. The pointer returned
    // leads into the static table and must not be freed.
    for (const Calculator& c : table)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace mokusan
