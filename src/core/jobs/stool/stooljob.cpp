#include "stooljob.h"

#include "errors.h"
#include "stool.h"

#include <array>
#include <cmath>
#include <limits>

namespace mokusan {

namespace {

constexpr std::array stoolInputs{
    InputField{StoolCaptions[0], Unit::Degree, "every leg's tilt seen from the front, outward (deg)", &HoldAsIs},
    InputField{StoolCaptions[1], Unit::Degree, "the front legs' tilt seen from the side, forward (deg)", &HoldAsIs},
    InputField{StoolCaptions[2], Unit::Degree, "the back legs' tilt seen from the side, backward (deg)", &HoldAsIs},
    InputField{StoolCaptions[3], Unit::Degree, "seat tilt, positive when the front is higher (deg)", &HoldAsIs},
    InputField{StoolCaptions[4], Unit::Millimetre, "the front mortises' centres above the floor (mm)", &HoldAsIs},
    InputField{StoolCaptions[5], Unit::Millimetre, "between the mortise centres left to right, under the seat (mm)", &HoldAsIs},
    InputField{StoolCaptions[6], Unit::Millimetre, "between the mortise centres front to back, under the seat (mm)", &HoldAsIs},
    InputField{StoolCaptions[7], Unit::Millimetre, "the stretchers' axes above the floor (mm)", &HoldAsIs},
};
constexpr std::array stoolOutputs{
    OutputField{u"前脚: 平面から見た転び方向", Unit::Degree, "front legs: sightline from the front-back line (deg)"},
    OutputField{u"前脚: 転び方向への傾斜(脚の挿入)角度", Unit::Degree, "front legs: insertion from square to the seat (deg)"},
    OutputField{u"前脚: 実長", Unit::Millimetre, "front legs: length along the axis, seat to floor (mm)"},
    OutputField{u"後脚: 平面から見た転び方向", Unit::Degree, "back legs: sightline from the front-back line (deg)"},
    OutputField{u"後脚: 転び方向への傾斜(脚の挿入)角度", Unit::Degree, "back legs: insertion from square to the seat (deg)"},
    OutputField{u"後脚: 実長", Unit::Millimetre, "back legs: length along the axis, seat to floor (mm)"},
    OutputField{u"側面の貫の長さ", Unit::Millimetre, "side stretcher, front leg to back leg, axis to axis (mm)"},
    OutputField{u"前の貫の長さ", Unit::Millimetre, "front stretcher, axis to axis (mm)"},
    OutputField{u"後ろの貫の長さ", Unit::Millimetre, "back stretcher, axis to axis (mm)"},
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


constexpr std::array<std::u16string_view, 8> example{u"10", u"8", u"12", u"3", u"450", u"300", u"250", u"150"};

// The keys of its details as the shell's help lists them.
constexpr std::string_view detailsHelp =
    "  For stool (each leg pair, front and back, then the stretchers):\n"
    "    front.plan, front.tilt, front.length\n"
    "                        the front legs' sightline (from the front-back line,\n"
    "                        on the seat), insertion (from square to the seat)\n"
    "                        and length along the axis, seat to floor\n"
    "    front.lean          the front legs' lean from vertical\n"
    "    front.foot          the angle between the floor and a square cut\n"
    "    front.foot.plan     the lean's direction on the floor\n"
    "    front.height        the mortise centre above the floor\n"
    "    front.mortises      seen along the leg, the angle between its stretchers\n"
    "    front.bearing       which way the foot lies from the mortise, seen square to\n"
    "                        the seat: from the front toward the outside, -180 to\n"
    "                        180; over 90 either way is toward the back\n"
    "    back.plan, back.tilt, back.length, back.lean, back.foot, back.foot.plan,\n"
    "    back.height, back.mortises, back.bearing\n"
    "                        the same for the back legs (the bearing from the back)\n"
    "    feet.width.front, feet.width.back, feet.depth\n"
    "                        the footprint, axis to axis on the floor\n"
    "    stretcher.side.length, stretcher.side.angle, stretcher.side.direction\n"
    "                        the side stretcher (front leg to back leg): length\n"
    "                        between the leg axes, boring angle at the front leg\n"
    "                        from square to its axis, and the mortise's direction\n"
    "                        seen along the leg\n"
    "    stretcher.side.angle.back, stretcher.side.direction.back\n"
    "                        the same at the back leg\n"
    "    stretcher.front.length, stretcher.front.angle, stretcher.front.direction,\n"
    "    stretcher.back.length, stretcher.back.angle, stretcher.back.direction\n"
    "                        the front and back stretchers, likewise\n";

} // namespace

std::vector<Detail> StoolDetails(std::span<const double> in, std::span<const double> results)
{
    if (in.size() != stoolInputs.size() || results.size() != stoolOutputs.size())
        return {};
    try {
        return StoolDetails(CalcStool(StoolInputOf(in)));
    } catch (const Exception&) {
        return {};
    }
}

const Calculator& StoolJob()
{
    static constexpr Calculator row = JobRow("stool", u"スツール", Piece,
                                             stoolInputs, stoolOutputs, &runStool,
                                             &StoolInputFigure, &StoolResultFigure, &StoolSheets, &StoolDetails,
                                             example, detailsHelp);
    static_assert(RowComplete(row));
    return row;
}

} // namespace mokusan
