#include "arcoffsets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mokusan {

namespace {

// How far the circle's centre lies below the chord (negative: above it, for
// more than half a circle): R - h = (a² - h²) / 2h, formed without squaring
// so that neither overflows first.
double CentreBelow(double halfWidth, double rise)
{
    return (halfWidth - rise) / (2.0 * rise) * (halfWidth + rise);
}

} // namespace

std::vector<ArcStation> ArcStations(double width, double rise, double step)
{
    std::vector<ArcStation> stations;
    const double a = std::fabs(width) / 2.0;
    if (!(step > 0.0) || !std::isfinite(a) || !std::isfinite(rise) || !std::isfinite(step))
        return stations;
    for (double i = 0.0;; i += 1.0) {
        const double x = i * step; // multiplied, not summed, so no drift along a long chord
        if (!(x < a))
            break;
        stations.push_back({x, ArcHeightAt(width, rise, x)});
    }
    stations.push_back({a, ArcHeightAt(width, rise, a)});
    return stations;
}

std::vector<Point> ArcOutline(double width, double rise, double tolerance)
{
    const double a = std::fabs(width) / 2.0;
    const double h = std::fabs(rise);
    if (h == 0.0 || !std::isfinite(a) || !std::isfinite(h))
        return {{-a, 0.0}, {a, 0.0}};

    const double below = CentreBelow(a, h);
    const double R = below + h;
    const double halfAngle = std::atan2(a, below); // past pi/2 for more than half a circle
    // A chord of angle delta strays R (1 - cos(delta / 2)) from its arc.
    const double delta = 2.0 * std::acos(std::max(-1.0, 1.0 - tolerance / R));
    int segments = std::clamp(static_cast<int>(std::ceil(2.0 * halfAngle / std::max(delta, 1e-9))), 16, 20000);
    segments += segments % 2; // an even count puts a point on the top

    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    const double sign = rise < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i <= segments; ++i) {
        const double angle = halfAngle * (2.0 * i - segments) / segments;
        Point p;
        if (below >= 0.0) {
            // Even in angle, so the points crowd where the arc turns; the
            // heights come from the station formula.
            p.x = a * (std::sin(angle) / std::sin(halfAngle));
            p.y = ArcHeightAt(width, rise, p.x);
        } else {
            // More than half a circle overhangs its chord, so x does not name
            // a single point. Here R <= h and nothing cancels.
            const double s = std::sin(angle / 2.0);
            p.x = R * std::sin(angle);
            p.y = sign * (h - 2.0 * R * s * s);
        }
        points.push_back(p);
    }
    points.front() = {-a, 0.0};
    points.back() = {a, 0.0};
    return points;
}

} // namespace mokusan
