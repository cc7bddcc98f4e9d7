#pragma once

#include "figure.h"

#include <vector>

namespace mokusan {

// Height above the chord, at distance x from its middle, of the circular arc
// over a chord of `width` rising `rise` at its middle. Accurate for very flat
// arcs; for |x| beyond the half width it continues the circle (NaN past it).
[[nodiscard]] double ArcHeightAt(double width, double rise, double x);

// Points of the circular arc over a chord of `width` centred on the origin
// along the x-axis, through (0, rise), from the left end to the right end,
// with no chord straying more than `tolerance` mm from the arc. A rise of 0
// gives the chord.
[[nodiscard]] std::vector<Point> ChordArcPoints(double width, double rise, double tolerance = 0.02);

// One station of an arc: the distance from the chord's middle and the arc's
// height above the chord there (mm).
struct ArcStation {
    double x;
    double height;
};

// The stations from the middle to the end: x = 0, step, 2 step, ... below the
// half chord, then the end itself. Empty when the step is not positive or the
// numbers are not finite.
[[nodiscard]] std::vector<ArcStation> ArcStations(double width, double rise, double step = 50.0);

// The arc as points from the left end (-width/2, 0) through the top (0, rise)
// to the right end, so close that a chord between neighbours strays at most
// `tolerance` mm from the arc. Heights come from ArcHeightAt, not from a
// circle about the centre, which for flat arcs lies metres away.
[[nodiscard]] std::vector<Point> ArcOutline(double width, double rise, double tolerance = 0.01);

} // namespace mokusan
