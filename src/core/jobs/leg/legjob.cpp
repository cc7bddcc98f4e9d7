/*
 * Ties the leg calculation to its row in the job table: the field tables, an example and the
 * functions the row points to. Everything travels by position, so runLeg, the figures and the
 * details all index their spans in the order of the field tables. The figure functions only turn
 * those spans into named structs, with a default quantity where a span is short. LegDetails
 * repeats the written results and adds the leg's lean and bearing, which are worked out from the
 * inputs.
 */
#include "legjob.h"

#include "leg.h"
#include "legfigures.h"
#include "mathlib.h"

#include <array>
#include <cmath>
#include <limits>

namespace mokusan {

namespace {

// The order is a contract: runLeg, both figures, LegDetails and the example pick inputs by index,
// so moving a field means changing all of them.
constexpr std::array legInputs{
    InputField{u"正面から見た垂直に対する傾斜角度", Unit::Degree, "front tilt (deg)", &HoldAsIs},
    InputField{u"側面から見た垂直に対する傾斜角度", Unit::Degree, "side tilt (deg)", &HoldAsIs},
    InputField{u"座板の水平に対する傾斜角度", Unit::Degree, "seat tilt (deg)", &HoldAsIs},
    InputField{u"側面から見た座板までの高さ", Unit::Millimetre, "height (mm)", &HoldAsIs},
};
// Same order as CalcLeg's three calls of write.
constexpr std::array legOutputs{
    OutputField{u"平面から見た転び方向", Unit::Degree, "direction of splay in plan (deg)"},
    OutputField{u"転び方向への傾斜(脚の挿入)角度", Unit::Degree, "tilt along the splay (deg)"},
    OutputField{u"転んだ脚の実長", Unit::Millimetre, "true length (mm)"},
};

// Indexes without a count check, so the span must hold a value for each input field.
void runLeg(std::span<const double> in, const ResultWriter& write, MathLib& math)
{
    CalcLeg(in[0], in[1], in[2], in[3], write, math);
}

// On a level seat these equal tilts give 45 degrees in plan, a tilt of about 14.0 degrees and a
// length near 463.8 mm.
constexpr std::array<std::u16string_view, 4> example{u"10", u"10", u"0", u"450"};

// The quantity of field `index`, or one not given when there is none.
Quantity at(std::span<const Quantity> quantities, std::size_t index)
{
    return index < quantities.size() ? quantities[index] : Quantity{};
}

// The keys of its details as the shell's help lists them.
constexpr std::string_view detailsHelp =
    "    leg.plan, leg.tilt, leg.length  the three results\n"
    "    leg.lean            the leg's own lean from vertical; its length follows it\n"
    "    leg.bearing         which way the foot lies from the mortise, seen square to\n"
    "                        the seat: from the front (where the side tilt leans it)\n"
    "                        toward the outside, -180 to 180; over 90 is toward the back;\n"
    "                        its reading is of the angle from the nearer end\n";

} // namespace

Figure LegInputFigure(std::span<const Quantity> in)
{
    return LegInputFigure(LegInputs{at(in, 0), at(in, 1), at(in, 2), at(in, 3)});
}

Figure LegResultFigure(std::span<const Quantity> in, std::span<const Quantity> out)
{
    return LegResultFigure(LegResults{at(out, 0), at(out, 1), at(out, 2)},
                           LegInputs{at(in, 0), at(in, 1), at(in, 2), at(in, 3)});
}

std::vector<Detail> LegDetails(std::span<const double> inputs, std::span<const double> results)
{
    // Tested before anything is indexed; a mismatch gives an empty list.
    if (!CountsMatch(inputs, 4, results, 3))
        return {};
    MathLib math; // its roots are of sums of squares: nothing to report
    return {
        {"leg.plan", results[0], Unit::Degree, "平面から見た転び方向"},
        {"leg.tilt", results[1], Unit::Degree, "転び方向への傾斜(脚の挿入)角度"},
        {"leg.length", results[2], Unit::Millimetre, "転んだ脚の実長"},
        {"leg.lean", LegLean(inputs[0], inputs[1], math), Unit::Degree, "脚そのものの垂直に対する傾き"},
        {"leg.bearing", LegBearing(inputs[0], inputs[1], inputs[2]), Unit::Degree,
         "ほぞ穴から足への向き(座面に直角に見て、前から外側へ)", true},
    };
}

const Calculator& LegJob()
{
    // Static, so the returned reference stays valid after the call.
    static constexpr Calculator row = JobRow("leg", u"四方転び(脚)", WindowTab,
                                             legInputs, legOutputs, &runLeg,
                                             &LegInputFigure, &LegResultFigure, &LegSheets, &LegDetails,
                                             example, detailsHelp);
    static_assert(RowComplete(row));
    return row;
}

} // namespace mokusan
