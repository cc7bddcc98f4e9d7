#include "covesection.h"

#include "constants.h"

#include <cmath>

namespace mokusan {

CoveSection CutCoveSection(double diameter, double depth, double fenceAngle, double bladeAngle, bool apexLeft)
{
    CoveSection section;
    const double r = diameter / 2.0;
    const double F = fenceAngle * DegToRad;
    const double beta = bladeAngle * DegToRad;
    const double cosB = std::cos(beta);
    if (!std::isfinite(r) || !std::isfinite(depth) || !std::isfinite(F) || !std::isfinite(beta) || !(cosB > 0.0)
        || !(depth > 0.0) || !(r > 0.0))
        return section;

    // The disc in its own plane: u along the blade's line on the table, v up
    // the tilted plane, centre at v0. Above the table means v >= 0.
    const double v0 = depth / cosB - r;
    if (!(std::fabs(v0) < r))
        return section; // the blade stands wholly above or below the table
    // Each point (u, v) lands at s = u cos F - v sin(beta) sin F across the
    // feed and z = v cos(beta) deep. The disc's image is an ellipse; the kerf
    // is as wide on the table as 0.125 in / cos(beta) square to the blade, and
    // its share across the feed widens the section by half to each side. The
    // sign of s is turned so that the deepest point falls on the positive side.
    const double kerfHalf = CoveKerf / cosB * std::sin(F) / 2.0;
    const double side = apexLeft ? -1.0 : 1.0;
    auto at = [&](double t, double shift) {
        const double u = r * std::cos(t);
        const double v = v0 + r * std::sin(t);
        const double s = -(u * std::cos(F) - v * std::sin(beta) * std::sin(F));
        return Point{side * (s + shift), v * cosB};
    };

    // The ellipse's outline turns from one side to the other at its deepest
    // point, t = pi/2; t0 is where the disc meets the table.
    const double t0 = std::asin(-v0 / r);
    constexpr int Steps = 240; // per side; a few hundredths of a millimetre from the true curve for a 300 mm blade
    const double top = Pi / 2.0;
    for (int i = 0; i <= Steps; ++i) // from the table on the side opposite the apex, up to the deepest point
        section.outline.push_back(at(t0 + (top - t0) * i / Steps, -kerfHalf));
    for (int i = 0; i <= Steps; ++i) // and down the far side
        section.outline.push_back(at(top + (top - t0) * i / Steps, kerfHalf));
    // Exactly on the table, whatever sin(t0) rounded to.
    section.outline.front().y = 0.0;
    section.outline.back().y = 0.0;

    const double chord = 2.0 * std::sqrt(r - v0) * std::sqrt(r + v0);
    section.width = chord * std::cos(F) + 2.0 * kerfHalf;
    section.depth = depth;
    section.apexOffset = side * depth * std::tan(beta) * std::sin(F);
    return section;
}

} // namespace mokusan
