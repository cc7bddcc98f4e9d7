#include "covejob.h"

#include "cove.h"
#include "covefigures.h"
#include "covesection.h"
#include "mathlib.h"

#include <array>
#include <cmath>
#include <limits>

namespace mokusan {

namespace {

constexpr std::array coveInputs{
    InputField{u"カッターの直径", Unit::Millimetre, "cutter diameter (mm)", &HoldCoveLength},
    InputField{u"半円溝の深さ(刃の出)", Unit::Millimetre, "cove depth (mm)", &HoldCoveLength},
    InputField{u"半円溝の幅", Unit::Millimetre, "cove width (mm)", &HoldCoveLength},
    InputField{u"半円の頂点からのオフセット", Unit::Millimetre, "offset from the apex (mm)", &HoldCoveLength},
};
constexpr std::array coveOutputs{
    OutputField{u"昇降盤のフェンスの角度", Unit::Degree, "fence angle (deg)"},
    OutputField{u"カッターの刃の角度", Unit::Degree, "blade angle (deg)"},
};

void runCove(std::span<const double> in, const ResultWriter& write, MathLib& math)
{
    CalcCove(in[0], in[1], in[2], in[3], write, math);
}

constexpr std::array<std::u16string_view, 4> example{u"254", u"12.7", u"50.8", u"2"};

// The quantity of field `index`, or one not given when there is none.
Quantity at(std::span<const Quantity> quantities, std::size_t index)
{
    return index < quantities.size() ? quantities[index] : Quantity{};
}

// The keys of its details as the shell's help lists them.
constexpr std::string_view detailsHelp =
    "    cove.fence          the first result\n"
    "    cove.fence.blade    the angle between fence and blade line, 90 - fence\n"
    "    cove.blade          the second result\n"
    "    cove.width.cut, cove.offset.cut\n"
    "                        the width and apex offset that the saw set to the\n"
    "                        angles as shown cuts\n";

} // namespace

Figure CoveInputFigure(std::span<const Quantity> in)
{
    return CoveInputFigure(CoveInputs{at(in, 0), at(in, 1), at(in, 2), at(in, 3)});
}

Figure CoveResultFigure(std::span<const Quantity> /*in*/, std::span<const Quantity> out)
{
    return CoveResultFigure(CoveResults{at(out, 0), at(out, 1)});
}

std::vector<Detail> CoveDetails(std::span<const double> inputs, std::span<const double> results)
{
    if (!CountsMatch(inputs, 4, results, 2))
        return {};
    const double fence = results[0];
    const double blade = results[1];
    // The cut of the saw set to the angles as shown, as the template pages
    // draw it; it differs from what was asked for by up to the search's
    // tolerances and the rounding of the two decimals.
    const CoveSection section = CutCoveSection(inputs[0], inputs[1], AsShown(fence), AsShown(blade), inputs[3] < 0.0);
    const bool cut = !section.outline.empty();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    return {
        {"cove.fence", fence, Unit::Degree, "昇降盤のフェンスの角度"},
        {"cove.fence.blade", 90.0 - fence, Unit::Degree, "フェンスと刃の線がなす角度"},
        {"cove.blade", blade, Unit::Degree, "カッターの刃の角度"},
        {"cove.width.cut", cut ? section.width : NaN, Unit::Millimetre, "この設定で削れる溝の幅"},
        {"cove.offset.cut", cut ? section.apexOffset : NaN, Unit::Millimetre, "この設定で削れる溝の頂点のオフセット"},
    };
}

const Calculator& CoveJob()
{
    static constexpr Calculator row = JobRow("cove", u"円形溝(昇降盤)", WindowTab,
                                             coveInputs, coveOutputs, &runCove,
                                             &CoveInputFigure, &CoveResultFigure, &CoveSheets, &CoveDetails,
                                             example, detailsHelp);
    static_assert(RowComplete(row));
    return row;
}

} // namespace mokusan
