#pragma once

// Small tools the tab figures share.

#include "constants.h"
#include "figure.h"
#include "quantity.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan::draw {

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }

inline double tanDeg(double degrees) { return std::tan(degrees * Pi / 180); }

// The point `length` from `from` in a direction (degrees).
inline Point toward(Point from, double direction, double length)
{
    return from + Direction(direction) * length;
}

// The value, or its default when not given; then kept within [lo, hi].
inline double drawn(const Quantity& q, double fallback, double lo, double hi)
{
    return std::clamp(q.given() ? q.value : fallback, lo, hi);
}

// A label's text: the field's text and its unit, or a placeholder naming the
// quantity when it was not given.
std::u16string shown(const Quantity& q, std::u16string_view unit, std::u16string_view placeholder);

// The value in words for a description: the text and unit, or "未入力".
std::u16string spoken(const Quantity& q, std::u16string_view unit);

// The 寸勾配 reading of an angle, from its exact value, for a label's second
// line; empty when the angle was not given or has no reading.
std::u16string reading(const Quantity& q);

// The anchor that puts a text on the side of a point that a direction
// (degrees) points to.
Anchor anchorToward(double direction);

// Beside the middle of a dimension line, where a dimension's text goes.
LabelPlace besideLine(Point from, Point to, double offset);

// Past the end of a dimension line, away from it, where it ends at `to`.
LabelPlace pastEnd(Point from, Point to, double offset);

// Regular polygon with `count` corners around `centre`, one side flat at the
// bottom, sides `apothem` from the centre.
std::vector<Point> regularPolygon(Point centre, int count, double apothem);

// Moves every primitive of `part` by (dx, dy) and appends it to `figure`.
void append(Figure& figure, Figure part, double dx, double dy = 0);

// A view's name, centred under (or over) everything drawn so far, or from
// its left or right end where that has room; its style is named "title".
void title(Figure& figure, std::u16string text, bool above = false);

// Horizontal shift that places `right` `gap` mm to the right of `left`.
double besideShift(const Figure& left, const Figure& right, double gap);

// Short builders, so each figure reads as a list of what it draws.
struct Pen {
    Figure& figure;

    void line(std::vector<Point> points, Style style, bool closed = false) const
    {
        figure.items.emplace_back(Polyline{std::move(points), closed, std::move(style)});
    }
    void region(std::vector<Point> points, Style style) const
    {
        figure.items.emplace_back(Region{std::move(points), std::move(style)});
    }
    void angle(Point vertex, double from, double to, double radius, Style style) const
    {
        figure.items.emplace_back(AngleMark{vertex, from, to, radius, std::move(style)});
    }
    void dimension(Point from, Point to, double offset, std::u16string text, Style style) const
    {
        figure.items.emplace_back(Dimension{from, to, offset, std::move(text), std::move(style)});
    }
    void label(Point at, std::u16string text, Anchor anchor, Style style, double height = 3.5) const
    {
        figure.items.emplace_back(Label{at, std::move(text), anchor, height, std::move(style)});
    }
    // A dimension whose text goes at the first of the places with room
    // (besideLine for where a dimension's text goes).
    void measure(Point from, Point to, double offset, std::u16string text, const Style& style,
                 const std::vector<LabelPlace>& places) const;
    // An angle's text with its 寸勾配 reading as a second line, at the first
    // of the places where it has room.
    void angleLabel(const std::vector<LabelPlace>& places, std::u16string text, const Quantity& angle, Style style) const
    {
        label(places.front().at, std::move(text), places.front().anchor, std::move(style));
        auto& l = std::get<Label>(figure.items.back());
        l.more = reading(angle);
        l.elsewhere.assign(places.begin() + 1, places.end());
    }
};

inline constexpr std::u16string_view Deg = u"°";
inline constexpr std::u16string_view Mm = u" mm";

} // namespace mokusan::draw
