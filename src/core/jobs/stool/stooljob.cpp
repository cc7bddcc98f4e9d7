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
    static constexpr Calculator row = JobRow("stool", u"スツール", Piece, stoolInputs, stoolOutputs, &runStool, &StoolInputFigure, &StoolResultFigure, &StoolSheets, &StoolDetails, example);
    static_assert(RowComplete(row));
    return row;
}

} // namespace mokusan
