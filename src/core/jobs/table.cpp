#include "calculators.h"

#include "arc.h"
#include "box.h"
#include "cove.h"
#include "errors.h"
#include "figures.h"
#include "hopper.h"
#include "stool.h"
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
constexpr std::array legOutputs{
    OutputField{u"平面から見た転び方向", Deg, "direction of splay in plan (deg)"},
    OutputField{u"転び方向への傾斜(脚の挿入)角度", Deg, "tilt along the splay (deg)"},
    OutputField{u"転んだ脚の実長", Mm, "true length (mm)"},
};

void runLeg(std::span<const double> in, const ResultWriter& write, MathLib& math)
{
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

// --- a stool: four splayed legs, a seat that may tilt, stretchers

constexpr std::array stoolInputs{
    InputField{StoolCaptions[0], Deg, "every leg's tilt seen from the front, outward (deg)", &holdAsIs},
    InputField{StoolCaptions[1], Deg, "the front legs' tilt seen from the side, forward (deg)", &holdAsIs},
    InputField{StoolCaptions[2], Deg, "the back legs' tilt seen from the side, backward (deg)", &holdAsIs},
    InputField{StoolCaptions[3], Deg, "seat tilt, positive when the front is higher (deg)", &holdAsIs},
    InputField{StoolCaptions[4], Mm, "the front mortises' centres above the floor (mm)", &holdAsIs},
    InputField{StoolCaptions[5], Mm, "between the mortise centres left to right, under the seat (mm)", &holdAsIs},
    InputField{StoolCaptions[6], Mm, "between the mortise centres front to back, under the seat (mm)", &holdAsIs},
    InputField{StoolCaptions[7], Mm, "the stretchers' axes above the floor (mm)", &holdAsIs},
};
constexpr std::array stoolOutputs{
    OutputField{u"前脚: 平面から見た転び方向", Deg, "front legs: sightline from the front-back line (deg)"},
    OutputField{u"前脚: 転び方向への傾斜(脚の挿入)角度", Deg, "front legs: insertion from square to the seat (deg)"},
    OutputField{u"前脚: 実長", Mm, "front legs: length along the axis, seat to floor (mm)"},
    OutputField{u"後脚: 平面から見た転び方向", Deg, "back legs: sightline from the front-back line (deg)"},
    OutputField{u"後脚: 転び方向への傾斜(脚の挿入)角度", Deg, "back legs: insertion from square to the seat (deg)"},
    OutputField{u"後脚: 実長", Mm, "back legs: length along the axis, seat to floor (mm)"},
    OutputField{u"側面の貫の長さ", Mm, "side stretcher, front leg to back leg, axis to axis (mm)"},
    OutputField{u"前の貫の長さ", Mm, "front stretcher, axis to axis (mm)"},
    OutputField{u"後ろの貫の長さ", Mm, "back stretcher, axis to axis (mm)"},
};

StoolInput StoolInputOf(std::span<const double> in)
{
    return {in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7]};
}

void runStool(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    const StoolResult r = CalcStool(StoolInputOf(in));
    for (const double value : {r.frontLegs.plan, r.frontLegs.tilt, r.frontLegs.length, r.backLegs.plan, r.backLegs.tilt,
                               r.backLegs.length, r.side.length, r.front.length, r.back.length})
        write(value);
}

std::vector<Detail> stoolDetails(std::span<const double> in, std::span<const double> results)
{
    if (in.size() != stoolInputs.size() || results.size() != stoolOutputs.size())
        return {};
    try {
        return StoolDetails(CalcStool(StoolInputOf(in)));
    } catch (const Exception&) {
        return {};
    }
}

// --- a hopper: two slopes, any corner angle, mitred or butted corners

constexpr std::array hopperInputs{
    InputField{HopperCaptions[0], Deg, "the long boards' lean from vertical, outward (deg)", &holdAsIs},
    InputField{HopperCaptions[1], Deg, "the short boards' lean from vertical, outward (deg)", &holdAsIs},
    InputField{HopperCaptions[2], Deg, "the corner angle in plan, 90 for a rectangle (deg)", &holdAsIs},
    InputField{HopperCaptions[3], Mm, "the long boards' inside length at the bottom (mm)", &holdAsIs},
    InputField{HopperCaptions[4], Mm, "the short boards' inside length at the bottom (mm)", &holdAsIs},
    InputField{HopperCaptions[5], Mm, "the height, vertical (mm)", &holdAsIs},
    InputField{HopperCaptions[6], Mm, "the boards' thickness (mm)", &holdAsIs},
    InputField{HopperCaptions[7], u"", "mitre, butt-long or butt-short: the boards that run through", nullptr,
               HopperJointNames, HopperJointCaptions},
};
constexpr std::array hopperOutputs{
    OutputField{u"長い側板: 平置きの留め定規の角度(直角から)", Deg, "long boards lying flat: mitre gauge from square (deg)"},
    OutputField{u"長い側板: 平置きの刃の傾き(垂直から)", Deg, "long boards lying flat: blade from vertical (deg)"},
    OutputField{u"長い側板の幅", Mm, "the long boards' width across the face (mm)"},
    OutputField{u"短い側板: 平置きの留め定規の角度(直角から)", Deg, "short boards lying flat: mitre gauge from square (deg)"},
    OutputField{u"短い側板: 平置きの刃の傾き(垂直から)", Deg, "short boards lying flat: blade from vertical (deg)"},
    OutputField{u"短い側板の幅", Mm, "the short boards' width across the face (mm)"},
    OutputField{u"長い側板と短い側板が内側でなす角度", Deg, "the dihedral angle inside the box (deg)"},
};

HopperInput HopperInputOf(std::span<const double> in)
{
    return {in[0], in[1], in[2], in[3], in[4], in[5], in[6], static_cast<HopperJoint>(static_cast<int>(in[7]))};
}

void runHopper(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    const HopperResult r = CalcHopper(HopperInputOf(in));
    for (const double value : {r.longBoard.flatMitre, r.longBoard.flatBlade, r.longBoard.width, r.shortBoard.flatMitre,
                               r.shortBoard.flatBlade, r.shortBoard.width, r.dihedral})
        write(value);
}

std::vector<Detail> hopperDetails(std::span<const double> in, std::span<const double> results)
{
    if (in.size() != hopperInputs.size() || results.size() != hopperOutputs.size())
        return {};
    try {
        return HopperDetails(CalcHopper(HopperInputOf(in)));
    } catch (const Exception&) {
        return {};
    }
}

// A row with its counts taken from its fields, so the two cannot disagree.
template <std::size_t In, std::size_t Out>
constexpr Calculator Row(std::string_view name, std::u16string_view tabName, bool windowTab,
                         const std::array<InputField, In>& inputs, const std::array<OutputField, Out>& outputs,
                         decltype(Calculator::run) run, InputFigureFunction inputFigure,
                         ResultFigureFunction resultFigure, SheetsFunction sheets, DetailsFunction details)
{
    return {name, tabName, windowTab, static_cast<int>(In), static_cast<int>(Out), inputs, outputs, run,
            inputFigure, resultFigure, sheets, details};
}

constexpr bool Tab = true;
constexpr bool Piece = false;

constexpr std::array table{
    Row("leg", u"四方転び(脚)", Tab, legInputs, legOutputs, &runLeg,
        [](Q in) { return LegInputFigure({in[0], in[1], in[2], in[3]}); },
        [](Q in, Q out) { return LegResultFigure({out[0], out[1], out[2]}, {in[0], in[1], in[2], in[3]}); },
        &LegSheets, &LegDetails),
    Row("box", u"四方転び(箱・錐)", Tab, boxInputs, boxOutputs, &runBox,
        [](Q in) { return BoxInputFigure({in[0], in[1]}); },
        [](Q, Q out) { return BoxResultFigure({out[0], out[1]}); },
        &BoxSheets, &BoxDetails),
    Row("arc", u"半径(円弧天板)", Tab, arcInputs, arcOutputs, &runArc,
        [](Q in) { return ArcInputFigure({in[0], in[1]}); },
        [](Q in, Q out) { return ArcResultFigure({in[0], in[1]}, out[0]); },
        &ArcSheets, &ArcDetails),
    Row("cove", u"円形溝(昇降盤)", Tab, coveInputs, coveOutputs, &runCove,
        [](Q in) { return CoveInputFigure({in[0], in[1], in[2], in[3]}); },
        [](Q, Q out) { return CoveResultFigure({out[0], out[1]}); },
        &CoveSheets, &CoveDetails),
    Row("stool", u"スツール", Piece, stoolInputs, stoolOutputs, &runStool, &StoolInputFigure, &StoolResultFigure,
        &StoolSheets, &stoolDetails),
    Row("hopper", u"ホッパー・箱", Piece, hopperInputs, hopperOutputs, &runHopper, &HopperInputFigure,
        &HopperResultFigure, &HopperSheets, &hopperDetails),
};

constexpr bool everyRowComplete()
{
    return std::ranges::all_of(table, [](const Calculator& c) {
        return c.inputs.size() <= MaxInputs && c.run && c.inputFigure && c.resultFigure && c.sheets && c.details
            && std::ranges::all_of(c.inputs, [](const InputField& f) {
                   return (f.hold != nullptr) != !f.choices.empty() && f.choiceCaptions.size() == f.choices.size();
               });
    });
}
static_assert(everyRowComplete(), "every job runs, draws, prints and lists its details, and holds each input one way");

} // namespace

std::span<const Calculator> Calculators() { return table; }

const Calculator* FindCalculator(std::string_view name)
{
    for (const Calculator& c : table)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace mokusan
