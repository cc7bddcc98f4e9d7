/*
 * Helpers the figures share: wording for quantities, polygon corners, and the placing of one part
 * beside another. A part is built in its own coordinates, besideShift measures the offset it
 * needs, and append then moves it into the whole figure.
 */
#include "draw.h"

namespace mokusan::draw {

std::u16string shown(const Quantity& q, std::u16string_view unit, std::u16string_view placeholder)
{
    if (!q.given())
        return std::u16string(placeholder);
    return q.text + std::u16string(unit);
}

std::u16string spoken(const Quantity& q, std::u16string_view unit)
{
    if (!q.given())
        return u"未入力";
    // Degrees are set off by a space, as in "12.5 度", while other units follow directly, as in
    // "300mm".
    if (unit == Deg)
        return q.text + u" 度";
    return q.text + std::u16string(unit);
}

std::vector<Point> regularPolygon(Point centre, int count, double apothem)
{
    std::vector<Point> corners;
    // The apothem reaches the middle of a side, so the corners lie further out, by 1 / cos(half).
    // Starting half a step before straight down makes the bottom side level: 4 sides with apothem
    // 50 begin at (-50, -50). The count must be at least 3.
    const double half = Pi / count;
    const double radius = apothem / std::cos(half);
    for (int i = 0; i < count; ++i) {
        const double a = -Pi / 2 - half + 2 * half * i;
        corners.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return corners;
}

namespace {

void shift(std::vector<Point>& points, Point by)
{
    for (Point& p : points)
        p = p + by;
}

} // namespace

void append(Figure& figure, Figure part, double dx, double dy)
{
    const Point by{dx, dy};
    // Each kind keeps its position in different members, so a new kind of primitive needs a branch
    // here or it stays unshifted. The part's description is not carried over.
    for (Primitive& item : part.items) {
        if (auto* line = std::get_if<Polyline>(&item)) {
            shift(line->points, by);
        } else if (auto* region = std::get_if<Region>(&item)) {
            shift(region->points, by);
        } else if (auto* mark = std::get_if<AngleMark>(&item)) {
            mark->vertex = mark->vertex + by;
        } else if (auto* dim = std::get_if<Dimension>(&item)) {
            dim->from = dim->from + by;
            dim->to = dim->to + by;
        } else if (auto* label = std::get_if<Label>(&item)) {
            label->at = label->at + by;
        }
        figure.items.push_back(std::move(item));
    }
}

void title(Figure& figure, std::u16string text, bool above)
{
    const Bounds b = GeometryBounds(figure);
    if (b.empty)
        return;
    figure.items.emplace_back(Label{{(b.left + b.right) / 2, above ? b.top : b.bottom}, std::move(text),
                                    above ? Anchor::Bottom : Anchor::Top, 3.5, Role::Label});
}

double besideShift(const Figure& left, const Figure& right, double gap)
{
    const Bounds a = GeometryBounds(left);
    const Bounds b = GeometryBounds(right);
    if (a.empty || b.empty)
        return 0;
    // With left ending at 100, a gap of 30 and right starting at -20, the shift is 150, which puts
    // right's edge at 130.
    return a.right + gap - b.left;
}

} // namespace mokusan::draw
