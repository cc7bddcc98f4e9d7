#pragma once

#include "figure.h"

#include <vector>

namespace mokusan {

// The cross-section that a table-saw setting cuts, square to the feed, in mm:
// s across the feed from the middle of the cove's width, z up into the work
// from the table.
struct CoveSection {
    std::vector<Point> outline; // (s, z), from one edge at the table over the deepest point to the other
    double width = 0.0;         // at the table, kerf included
    double depth = 0.0;
    double apexOffset = 0.0;    // s of the deepest point (the middle of its flat, as wide as the kerf's share)
};

// The section cut by a blade of the given diameter standing `depth` above the
// table, tilted `bladeAngle` degrees from the vertical, with the fence at
// `fenceAngle` degrees from the line square to the blade. The apex lies on the
// side of positive s, or of negative s when `apexLeft`. Empty outline when the
// blade does not reach through the table at that tilt or a number is not finite.
[[nodiscard]] CoveSection CutCoveSection(double diameter, double depth, double fenceAngle,
                                         double bladeAngle, bool apexLeft = false);

// The saw's kerf (mm): what a cove at a fence parallel to the blade is as wide as.
inline constexpr double CoveKerf = 0.125 * 25.4;

} // namespace mokusan
