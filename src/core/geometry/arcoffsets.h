#pragma once

#include "figure.h"
#include "figures.h" // ArcHeightAt: the arc's height above its chord

#include <vector>

namespace mokusan {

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
