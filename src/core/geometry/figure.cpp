/*
 * Measures figures, turns arcs into points, checks figures for non-finite numbers and splits a
 * figure into its views. GeometryBounds feeds each primitive's points to Bounds::add, going
 * through AngleMarkPoints and ArcPoints for angle marks. ViewFigures builds on those bounds: it
 * copies out the items of each view, then uses the boxes to find a home for items that no view
 * claimed.
 */
#include "figure.h"

#include <algorithm>
#include <cmath>
#include "constants.h"

namespace mokusan {

namespace {

// Enough for a smooth 2 m circle at 1:1; beyond it a line only gets coarser.
constexpr int MaxArcSegments = 4096;

bool finite(Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool allFinite(const std::vector<Point>& points)
{
    return std::all_of(points.begin(), points.end(), finite);
}

} // namespace

void Bounds::add(Point p)
{
    if (!finite(p))
        return;
    // The first finite point sets all four sides, so the zero defaults never stretch the box to
    // the origin. NaN and infinite points are skipped above, and a box that got nothing else stays
    // empty.
    if (empty) {
        left = right = p.x;
        bottom = top = p.y;
        empty = false;
        return;
    }
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
}

Bounds GeometryBounds(const Figure& figure)
{
    Bounds b;
    for (const Primitive& item : figure.items) {
        if (const auto* line = std::get_if<Polyline>(&item)) {
            for (Point p : line->points)
                b.add(p);
        } else if (const auto* region = std::get_if<Region>(&item)) {
            for (Point p : region->points)
                b.add(p);
        } else if (const auto* mark = std::get_if<AngleMark>(&item)) {
            for (Point p : AngleMarkPoints(*mark, 0.1))
                b.add(p);
        } else if (const auto* dim = std::get_if<Dimension>(&item)) {
            const double dx = dim->to.x - dim->from.x;
            const double dy = dim->to.y - dim->from.y;
            const double length = std::hypot(dx, dy);
            b.add(dim->from);
            b.add(dim->to);
            if (length > 0) {
                // The box takes in the dimension line's two ends as well as the measured points. A
                // zero-length dimension has no normal, so only its points count.
                const Point normal{-dy / length * dim->offset, dx / length * dim->offset};
                b.add({dim->from.x + normal.x, dim->from.y + normal.y});
                b.add({dim->to.x + normal.x, dim->to.y + normal.y});
            }
        } else if (const auto* label = std::get_if<Label>(&item)) {
            b.add(label->at);
        }
    }
    return b;
}

double AngleSweep(double from, double to)
{
    // fmod keeps the sign of the difference, so the result may lie anywhere between -360 and 360
    // before folding. From 350 to 10 it is -340, which folds to 20; -180 folds to 180, so a half
    // turn always runs counter-clockwise.
    double sweep = std::fmod(to - from, 360.0);
    if (sweep > 180)
        sweep -= 360;
    else if (sweep <= -180)
        sweep += 360;
    return sweep;
}

Point Direction(double degrees)
{
    const double r = degrees * Pi / 180;
    return {std::cos(r), std::sin(r)};
}

std::vector<Point> ArcPoints(Point centre, double radius, double from, double sweep, double tolerance)
{
    const double r = std::fabs(radius);
    const double span = std::fabs(sweep) * Pi / 180;
    if (!std::isfinite(r) || !std::isfinite(span) || !finite(centre) || !std::isfinite(from))
        return {};
    // A chord of angle a strays r(1 - cos(a/2)) from its arc; screens want at
    // least a segment every few degrees whatever the size.
    double step = 4 * Pi / 180;
    // Solving the chord formula for the angle gives this step. Up to a radius of about 32.8 mm the
    // 4 degree cap already stays within 0.02 mm. At 1000 mm the step falls to about 0.0126 rad, so
    // a full circle takes 497 segments.
    if (tolerance > 0 && tolerance < r) {
        // Zero when the radius dwarfs the tolerance beyond double precision.
        const double fine = 2 * std::acos(1 - tolerance / r);
        if (fine > 0)
            step = std::min(step, fine);
    }
    // Bounded in double first: the quotient may exceed any int.
    const double wanted = step > 0 ? std::ceil(span / step) : 1;
    // At least one segment, so a zero sweep still yields two coinciding points.
    const int segments = static_cast<int>(std::clamp(wanted, 1.0, double(MaxArcSegments)));

    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        // Each angle is worked out from i rather than summed step by step, so rounding errors do
        // not pile up towards the far end.
        const double a = (from + sweep * i / segments) * Pi / 180;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

std::vector<Point> AngleMarkPoints(const AngleMark& mark, double tolerance)
{
    return ArcPoints(mark.vertex, mark.radius, mark.from, AngleSweep(mark.from, mark.to), tolerance);
}

bool AllFinite(const Figure& figure)
{
    return std::all_of(figure.items.begin(), figure.items.end(), [](const Primitive& item) {
        if (const auto* line = std::get_if<Polyline>(&item))
            return allFinite(line->points);
        if (const auto* region = std::get_if<Region>(&item))
            return allFinite(region->points);
        if (const auto* mark = std::get_if<AngleMark>(&item))
            return finite(mark->vertex) && std::isfinite(mark->from) && std::isfinite(mark->to)
                && std::isfinite(mark->radius);
        if (const auto* dim = std::get_if<Dimension>(&item))
            return finite(dim->from) && finite(dim->to) && std::isfinite(dim->offset);
        // Label is the one alternative left after the four tests; a new type in Primitive needs
        // its own branch above, or std::get throws here.
        const auto& label = std::get<Label>(item);
        return finite(label.at) && std::isfinite(label.height)
            && std::all_of(label.elsewhere.begin(), label.elsewhere.end(),
                           [](const LabelPlace& place) { return finite(place.at) && allFinite(place.leader); });
    });
}

} // namespace mokusan

namespace mokusan {

namespace {

// How far a point lies outside a box (0 inside it).
double DistanceTo(const Bounds& box, Point p)
{
    // At most one of the two differences per axis is positive. For a box from (0, 0) to (10, 10)
    // and the point (13, 14) this gives 3 and 4, a distance of 5.
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
    const double dy = std::max({box.bottom - p.y, 0.0, p.y - box.top});
    return std::hypot(dx, dy);
}

} // namespace

std::vector<NamedFigure> ViewFigures(const Figure& figure)
{
    if (figure.views.size() < 2)
        return {{figure.views.empty() ? std::u16string() : figure.views.front().name, figure}};
    std::vector<NamedFigure> all;
    std::vector<Bounds> boxes;
    std::vector<bool> taken(figure.items.size(), false);
    for (const View& view : figure.views) {
        NamedFigure part{view.name, {}};
        // A view's range may reach past the items, so its end is cut to their number. An item in
        // two overlapping ranges is copied into both parts.
        const std::size_t last = std::min(view.last, figure.items.size());
        for (std::size_t i = view.first; i < last; ++i) {
            part.figure.items.push_back(figure.items[i]);
            taken[i] = true;
        }
        // The boxes are taken before any leftover item joins, so one leftover cannot widen a view
        // and draw in the next.
        boxes.push_back(GeometryBounds(part.figure));
        all.push_back(std::move(part));
    }
    for (std::size_t i = 0; i < figure.items.size(); ++i) {
        if (taken[i])
            continue;
        // An item without a single finite point has no middle to measure from and is left out of
        // every part.
        const Bounds own = GeometryBounds(Figure{{figure.items[i]}, {}, {}});
        if (own.empty)
            continue;
        const Point middle{(own.left + own.right) / 2, (own.bottom + own.top) / 2};
        std::size_t nearest = 0;
        for (std::size_t v = 1; v < boxes.size(); ++v) {
            // An empty box gives way to the first filled one before distances are compared. On a
            // tie the earlier view keeps the item.
            if (!boxes[v].empty && (boxes[nearest].empty || DistanceTo(boxes[v], middle) < DistanceTo(boxes[nearest], middle)))
                nearest = v;
        }
        // A name of a group far from each of its views would only shrink the view it joined.
        const Bounds& near = boxes[nearest];
        // The reach is a quarter of the view's longer side: 50 mm for a view of 200 by 80. An item
        // farther off than that goes into no part.
        if (!near.empty && DistanceTo(near, middle) <= 0.25 * std::max(near.width(), near.height()))
            all[nearest].figure.items.push_back(figure.items[i]);
    }
    for (std::size_t v = 0; v < all.size(); ++v) {
        all[v].figure.description = figure.description;
        // The number is a single character, so v is capped at 8 and the digit at 9.
        if (all[v].name.empty())
            all[v].name = u"図 " + std::u16string(1, char16_t(u'1' + std::min<std::size_t>(v, 8)));
    }
    return all;
}

} // namespace mokusan
