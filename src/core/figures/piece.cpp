/*
 * Helpers for figures whose quantities come as spans: reading them without overrunning, matching
 * their number format, intersecting lines and stacking parts.
 */
#include "piece.h"

#include "numtext.h"

namespace mokusan::draw {

Quantity field(std::span<const Quantity> quantities, std::size_t index)
{
    return index < quantities.size() ? quantities[index] : Quantity{};
}

char16_t separatorOf(std::span<const Quantity> results)
{
    // A result is written with two decimals: the separator stands third from the end.
    for (const Quantity& q : results) {
        // Four characters are the least that hold a digit, a separator and two decimals. "12,50"
        // gives ','; a text with a digit in that place is passed over.
        if (q.given() && q.text.size() >= 4) {
            const char16_t c = q.text[q.text.size() - 3];
            if (c < u'0' || c > u'9')
                return c;
        }
    }
    return u'.';
}

std::u16string number(double value, char16_t separator, std::u16string_view unit)
{
    return FormatFloat(value, separator) + std::u16string(unit);
}

bool allGiven(std::span<const Quantity> quantities, std::size_t count)
{
    // Only the first `count` quantities are looked at; a shorter span counts as incomplete.
    if (quantities.size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!quantities[i].given())
            return false;
    }
    return true;
}

Point meetLines(Point a, Point u, Point b, Point v)
{
    const double det = u.x * v.y - u.y * v.x;
    if (std::fabs(det) < 1e-12)
        return a;
    const Point d = b - a;
    // Crossing a + u s = b + v t with v removes t. For a (0, 0), u (1, 0), b (3, 2) and v (0, -1),
    // s is -3 / -1 = 3, so they meet at (3, 0).
    const double s = (d.x * v.y - d.y * v.x) / det;
    return a + u * s;
}

void appendBelow(Figure& figure, Figure part, double gap)
{
    const Bounds upper = GeometryBounds(figure);
    const Bounds lower = GeometryBounds(part);
    if (upper.empty || lower.empty) {
        append(figure, std::move(part), 0);
        return;
    }
    append(figure, std::move(part), upper.left - lower.left, upper.bottom - gap - lower.top);
}

} // namespace mokusan::draw
