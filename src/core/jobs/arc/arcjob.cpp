#include "arcjob.h"

#include "arc.h"
#include "arcfigures.h"
#include "constants.h"

#include <array>
#include <cmath>
#include <limits>

namespace mokusan {

namespace {

constexpr std::array arcInputs{
    InputField{u"円弧区間の幅", Unit::Millimetre, "chord width (mm)", &HoldArcLength},
    InputField{u"弧の出", Unit::Millimetre, "rise (mm)", &HoldArcLength},
};
constexpr std::array arcOutputs{
    OutputField{u"円弧の半径", Unit::Millimetre, "radius (mm)"},
};

void runArc(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    CalcArc(in[0], in[1], write);
}

constexpr std::array<std::u16string_view, 2> example{u"600", u"50"};

// The quantity of field `index`, or one not given when there is none.
Quantity at(std::span<const Quantity> quantities, std::size_t index)
{
    return index < quantities.size() ? quantities[index] : Quantity{};
}

// The keys of its details as the shell's help lists them.
constexpr std::string_view detailsHelp =
    "    arc.radius          the result\n"
    "    arc.angle           the angle the arc subtends at its centre\n"
    "    arc.length          the length along the arc\n";

} // namespace

Figure ArcInputFigure(std::span<const Quantity> in) { return ArcInputFigure(ArcInputs{at(in, 0), at(in, 1)}); }

Figure ArcResultFigure(std::span<const Quantity> in, std::span<const Quantity> out)
{
    return ArcResultFigure(ArcInputs{at(in, 0), at(in, 1)}, at(out, 0));
}

std::vector<Detail> ArcDetails(std::span<const double> inputs, std::span<const double> results)
{
    if (!CountsMatch(inputs, 2, results, 1))
        return {};
    const double radius = results[0];
    // The chord and the rise make the half angle at the centre twice the angle
    // between the chord and the line from its end to the top of the arc, so
    // the whole angle is 4 atan(2 rise / width), beyond 180 degrees as well.
    const double angle = 4.0 * std::atan2(2.0 * std::fabs(inputs[1]), std::fabs(inputs[0]));
    return {
        {"arc.radius", radius, Unit::Millimetre, "円弧の半径"},
        {"arc.angle", angle * RadToDeg, Unit::Degree, "円弧の中心角"},
        {"arc.length", std::fabs(radius) * angle, Unit::Millimetre, "円弧に沿った長さ"},
    };
}

const Calculator& ArcJob()
{
    static constexpr Calculator row = JobRow("arc", u"半径(円弧天板)", WindowTab,
                                             arcInputs, arcOutputs, &runArc,
                                             &ArcInputFigure, &ArcResultFigure, &ArcSheets, &ArcDetails,
                                             example, detailsHelp);
    static_assert(RowComplete(row));
    return row;
}

} // namespace mokusan
