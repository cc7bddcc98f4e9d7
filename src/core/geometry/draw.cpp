/*
 * Turns field quantities into label text, works out where text sits beside lines and points, and
 * joins drawn parts into one figure. Pen::measure takes LabelPlace values such as besideLine and
 * pastEnd return: the first becomes the label's own place, the rest its elsewhere list. append
 * shifts a finished part by a distance that besideShift can supply. title measures what is already
 * drawn, so it has to come after the drawing.
 */
#include "draw.h"

#include "slope.h"
#include "textboxes.h"

#include <array>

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
    if (unit == Deg)
        return q.text + u" 度";
    return q.text + std::u16string(unit);
}

std::u16string reading(const Quantity& q)
{
    if (!q.given())
        return {};
    std::u16string text = SlopeText(q.value, q.decimalSeparator);
    return text == u"-" ? std::u16string() : text;
}

Anchor anchorToward(double direction)
{
    // std::remainder rounds to the nearest turn, so 270 becomes -90 and a half turn may come out
    // as 180 or -180; Sectors therefore starts and ends with Anchor::Right. Direction 0 gives
    // floor(202.5 / 45) = 4, Anchor::Left, and the text runs to the right of the point.
    const double d = std::remainder(direction, 360.0); // (-180, 180]
    constexpr std::array<Anchor, 9> Sectors{Anchor::Right,      Anchor::TopRight, Anchor::Top,
                                            Anchor::TopLeft,    Anchor::Left,     Anchor::BottomLeft,
                                            Anchor::Bottom,     Anchor::BottomRight, Anchor::Right};
    // Eight sectors of 45 degrees from -180, the text on the far side of the point.
    const auto sector = static_cast<std::size_t>(std::clamp(std::floor((d + 180 + 22.5) / 45), 0.0, 8.0));
    return Sectors[sector];
}

std::vector<Point> regularPolygon(Point centre, int count, double apothem)
{
    std::vector<Point> corners;
    const double half = Pi / count;
    const double radius = apothem / std::cos(half);
    for (int i = 0; i < count; ++i) {
        // The first two corners stand half a step either side of straight down, which lays the
        // side between them flat. With six corners they are at -120 and -60 degrees, and an
        // apothem of 10 gives a corner radius of 10 / cos 30 = 11.55.
        const double a = -Pi / 2 - half + 2 * half * i;
        corners.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return corners;
}

LabelPlace besideLine(Point from, Point to, double offset)
{
    const Label beside = DimensionText(Dimension{from, to, offset, u"-", Role::Dimension});
    return {beside.at, beside.anchor, {}};
}

LabelPlace pastEnd(Point from, Point to, double offset)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0))
        return {to, Anchor::Center, {}};
    // (-dy, dx) / length is the left normal, the side a positive Dimension offset takes. From (0,
    // 0) to (100, 0) with offset 10, the end is (100, 10).
    const Point end{to.x - dy / length * offset, to.y + dx / length * offset};
    return {end, anchorToward(std::atan2(dy, dx) * 180 / Pi), {}};
}

void Pen::measure(Point from, Point to, double offset, std::u16string text, const Style& style,
                  const std::vector<LabelPlace>& places) const
{
    // The dimension goes in without text because only a Label can carry alternative places. The
    // label must still be the last item when its elsewhere list is filled through items.back().
    dimension(from, to, offset, {}, style);
    const LabelPlace first = places.empty() ? besideLine(from, to, offset) : places.front();
    label(first.at, std::move(text), first.anchor, style);
    if (!places.empty())
        std::get<Label>(figure.items.back()).elsewhere.assign(places.begin() + 1, places.end());
}

namespace {

void shift(std::vector<Point>& points, Point by)
{
    for (Point& p : points)
        p = p + by;
}

} // namespace

// Views are index ranges, valid unchanged only when the part starts at item 0. A figure that
// already holds something keeps its own views and does not get the part's; appendBeside adds those
// itself, shifted.
void append(Figure& figure, Figure part, double dx, double dy)
{
    // Into an empty figure, the part's views come along.
    if (figure.items.empty() && figure.views.empty())
        figure.views = part.views;
    const Point by{dx, dy};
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
            for (LabelPlace& place : label->elsewhere) {
                place.at = place.at + by;
                shift(place.leader, by);
            }
        }
        figure.items.push_back(std::move(item));
    }
}

void title(Figure& figure, std::u16string text, bool above)
{
    const Bounds b = GeometryBounds(figure);
    if (b.empty)
        return;
    const double y = above ? b.top : b.bottom;
    Label& l = std::get<Label>(figure.items.emplace_back(
        Label{{(b.left + b.right) / 2, y}, std::move(text), above ? Anchor::Bottom : Anchor::Top, 3.5,
              Style(Role::Label, false, "title")}));
    // Where a wide name would reach over a neighbour: from the view's left or right end.
    l.elsewhere = {{{b.left, y}, above ? Anchor::BottomLeft : Anchor::TopLeft, {}},
                   {{b.right, y}, above ? Anchor::BottomRight : Anchor::TopRight, {}}};
}

double besideShift(const Figure& left, const Figure& right, double gap)
{
    const Bounds a = GeometryBounds(left);
    const Bounds b = GeometryBounds(right);
    if (a.empty || b.empty)
        return 0;
    // With left ending at 50, a gap of 10 and right starting at -20, the shift is 80, which puts
    // right's edge at 60.
    return a.right + gap - b.left;
}

} // namespace mokusan::draw
