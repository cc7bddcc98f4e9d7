#include "arcoffsets.h"

#include "constants.h"

#include <algorithm>
#include <cmath>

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

double ArcHeightAt(double width, double rise, double x)
{
    if (rise == 0)
        return 0;
    // R - sqrt(R^2 - x^2) written as x^2 / (R (1 + sqrt(1 - (x/R)^2))): no
    // cancellation when the radius dwarfs the rise.
    const double half = width / 2;
    const double radius = half * (half / (2 * rise)) + rise / 2;
    const double q = x / radius;
    return rise - x * (x / (radius * (1 + std::sqrt(1 - q * q))));
}

std::vector<Point> ChordArcPoints(double width, double rise, double tolerance)
{
    const double half = std::fabs(width) / 2;
    if (rise == 0 || !std::isfinite(rise) || !std::isfinite(half))
        return {{-half, 0}, {half, 0}};
    // From the top: a point at angle phi from it lies at x = R sin(phi),
    // 2 R sin^2(phi / 2) below the top; phi runs to the half angle at the
    // centre, 2 atan(2 rise / width), beyond 90 degrees for more than a half circle.
    const double radius = half * (half / (2 * rise)) + rise / 2;
    if (!std::isfinite(radius)) // flatter than any drawing can show
        return {{-half, 0}, {half, 0}};
    const double spread = 2 * std::atan2(rise, half);
    const double r = std::fabs(radius);
    double step = 2 * Pi / 180;
    if (tolerance > 0 && tolerance < r) {
        // Zero when the radius dwarfs the tolerance beyond double precision.
        const double fine = 2 * std::acos(1 - tolerance / r);
        if (fine > 0)
            step = std::min(step, fine);
    }
    const double wanted = step > 0 ? std::ceil(std::fabs(spread) / step) : 1;
    const int halfSegments = static_cast<int>(std::clamp(wanted, 1.0, 8192.0));

    std::vector<Point> points;
    points.reserve(2 * static_cast<std::size_t>(halfSegments) + 1);
    for (int i = -halfSegments; i <= halfSegments; ++i) {
        const double phi = spread * i / halfSegments;
        const double s = std::sin(phi / 2);
        points.push_back({radius * std::sin(phi), rise - 2 * radius * s * s});
    }
    return points;
}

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
