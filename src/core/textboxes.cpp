/*
 * Estimates where a figure's texts fall and reports those that run into lines or each other,
 * working in millimetres with y up. TextOf turns an item into a label, LabelBox turns the label
 * into a rectangle by way of TextWidth and TextBoxHeight, and Segments breaks the line work into
 * straight pieces that carry their style's name. TextClashes then tests the rectangles against the
 * pieces and against one another. FittedUnitsPerMm uses the same boxes to find the scale at which
 * geometry and texts share an area of pixels. Nothing is kept between calls.
 */
#include "textboxes.h"

#include "tiling.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace mokusan {

namespace {

struct NamedSegment {
    Segment segment;
    std::u16string name;
};

std::u16string Name(const Style& style)
{
    return style.name.empty() ? std::u16string(u"line") : std::u16string(style.name.begin(), style.name.end());
}

void AddPolyline(std::vector<NamedSegment>& out, const std::vector<Point>& points, bool closed, const Style& style)
{
    // Starting at 1 makes an empty or one-point list give no piece.
    for (std::size_t i = 1; i < points.size(); ++i)
        out.push_back({{points[i - 1], points[i]}, Name(style)});
    // With two points the closing edge would only retrace the first one backwards.
    if (closed && points.size() > 2)
        out.push_back({{points.back(), points.front()}, Name(style)});
}

std::vector<NamedSegment> Segments(const Figure& figure)
{
    std::vector<NamedSegment> out;
    for (const Primitive& item : figure.items) {
        if (const auto* line = std::get_if<Polyline>(&item)) {
            AddPolyline(out, line->points, line->closed, line->style);
        } else if (const auto* region = std::get_if<Region>(&item)) {
            AddPolyline(out, region->points, true, region->style);
        } else if (const auto* mark = std::get_if<AngleMark>(&item)) {
            AddPolyline(out, AngleMarkPoints(*mark, 0.05), false, mark->style);
        } else if (const auto* dim = std::get_if<Dimension>(&item)) {
            const double dx = dim->to.x - dim->from.x;
            const double dy = dim->to.y - dim->from.y;
            const double length = std::hypot(dx, dy);
            // Without length there is no direction to offset along, and the divisions below would
            // be by zero. Written as a negation, the test catches NaN too.
            if (!(length > 0))
                continue;
            // The left-hand normal times the signed offset: from (0, 0) to (10, 0) with offset 5
            // it is (0, 5), so the dimension line runs from (0, 5) to (10, 5).
            const Point n{-dy / length * dim->offset, dx / length * dim->offset};
            const Point a{dim->from.x + n.x, dim->from.y + n.y};
            const Point b{dim->to.x + n.x, dim->to.y + n.y};
            out.push_back({{a, b}, Name(dim->style)});
            // Extension lines leave a gap at the measured point, as drawn.
            const double off = std::fabs(dim->offset);
            // The gap is 1 mm, so a smaller offset has no extension line left to draw. With the
            // offset 5 above, u is (0, 1) and the first extension line runs from (0, 1) to (0, 5).
            if (off > 1.0) {
                const Point u{n.x / off, n.y / off};
                out.push_back({{{dim->from.x + u.x, dim->from.y + u.y}, a}, Name(dim->style)});
                out.push_back({{{dim->to.x + u.x, dim->to.y + u.y}, b}, Name(dim->style)});
            }
        }
    }
    return out;
}

bool Meet(const Bounds& a, const Bounds& b)
{
    // Strict comparisons: boxes that only share an edge do not meet.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

} // namespace

double TextWidth(std::u16string_view text, double height)
{
    double widest = 0;
    double width = 0;
    for (char16_t c : text) {
        if (c == u'\n') {
            // Each line is measured from zero, while widest keeps the longest one so far.
            width = 0;
            continue;
        }
        // The first half was already counted as a full-width character, so a pair counts once.
        if (c >= 0xDC00 && c <= 0xDFFF)
            continue; // the second half of a pair
        // The upper range holds the half-width katakana. At height 3.5 the text "12" comes to 2 *
        // 0.62 * 3.5 = 4.34.
        const bool half = c < 0x2000 || (c >= 0xFF61 && c <= 0xFF9F);
        width += half ? 0.62 * height : height;
        widest = std::max(widest, width);
    }
    return widest;
}

double TextBoxHeight(double height) { return 1.3 * height; }

Bounds LabelBox(const Label& label, double gap, double scale)
{
    // A text without a line feed is one line; a line feed at its end adds an empty line to the
    // height.
    const auto lines = 1 + std::count(label.text.begin(), label.text.end(), u'\n');
    const double h = TextBoxHeight(label.height * scale) * static_cast<double>(lines);
    const double w = TextWidth(label.text, label.height * scale);
    const double g = gap * scale;
    // Starts centred on both axes; each case overrides only the axes its anchor fixes. The anchor
    // names the part of the text nearest the point, so Left puts the box to the right of it. With
    // w 4.34, h 4.55, g 1 and Top at (10, 10), the box spans x 7.83 to 12.17 and y 4.45 to 9.
    double x = label.at.x - w / 2; // left
    double y = label.at.y - h / 2; // bottom
    switch (label.anchor) {
    case Anchor::Center:
        break;
    case Anchor::Left:
        x = label.at.x + g;
        break;
    case Anchor::Right:
        x = label.at.x - g - w;
        break;
    case Anchor::Top:
        y = label.at.y - g - h;
        break;
    case Anchor::Bottom:
        y = label.at.y + g;
        break;
    case Anchor::TopLeft:
        x = label.at.x + g;
        y = label.at.y - g - h;
        break;
    case Anchor::TopRight:
        x = label.at.x - g - w;
        y = label.at.y - g - h;
        break;
    case Anchor::BottomLeft:
        x = label.at.x + g;
        y = label.at.y + g;
        break;
    case Anchor::BottomRight:
        x = label.at.x - g - w;
        y = label.at.y + g;
        break;
    }
    Bounds b;
    b.add({x, y});
    b.add({x + w, y + h});
    return b;
}

Label DimensionText(const Dimension& dim)
{
    Label label;
    label.text = dim.text;
    label.style = dim.style;
    const double dx = dim.to.x - dim.from.x;
    const double dy = dim.to.y - dim.from.y;
    const double length = std::hypot(dx, dy);
    // With no usable direction the text stays at the first measured point with the label's default
    // anchor.
    if (!(length > 0) || !std::isfinite(length)) {
        label.at = dim.from;
        return label;
    }
    Point n{-dy / length, dx / length};
    double offset = dim.offset;
    // Turned so that n points from the measured points towards the dimension line, because the
    // anchor choice below reads its signs. From (0, 0) to (10, 0) with offset -5, n is (0, -1),
    // the text sits at (5, -5) and gets Top, so it hangs below the line.
    if (offset < 0) {
        n = {-n.x, -n.y};
        offset = -offset;
    }
    label.at = {(dim.from.x + dim.to.x) / 2 + n.x * offset, (dim.from.y + dim.to.y) / 2 + n.y * offset};
    // The anchor that puts the text on the side the normal points to, as the renderer picks it.
    const bool across = std::fabs(n.x) > std::fabs(n.y) * 1.5;
    // One component must exceed the other one and a half times to count as straight. A normal of
    // (0.6, 0.8) passes neither test, as 0.8 is less than 0.9, and gets the corner anchor
    // BottomLeft.
    const bool upDown = std::fabs(n.y) > std::fabs(n.x) * 1.5;
    if (across)
        label.anchor = n.x > 0 ? Anchor::Left : Anchor::Right;
    else if (upDown)
        label.anchor = n.y < 0 ? Anchor::Top : Anchor::Bottom;
    else if (n.x > 0)
        label.anchor = n.y < 0 ? Anchor::TopLeft : Anchor::BottomLeft;
    else
        label.anchor = n.y < 0 ? Anchor::TopRight : Anchor::BottomRight;
    return label;
}

Label TextOf(const Primitive& item)
{
    if (const auto* l = std::get_if<Label>(&item))
        return *l;
    if (const auto* d = std::get_if<Dimension>(&item))
        return DimensionText(*d);
    // The empty text is what TextClashes and FittedUnitsPerMm test for to skip an item.
    return {};
}

std::vector<Segment> DrawnSegments(const Figure& figure)
{
    std::vector<Segment> out;
    for (const NamedSegment& s : Segments(figure))
        out.push_back(s.segment);
    return out;
}

std::vector<TextClash> TextClashes(const Figure& figure, double gap, double scale, double tolerance)
{
    struct Text {
        std::u16string text;
        Bounds box;
    };
    std::vector<Text> texts;
    for (const Primitive& item : figure.items) {
        const Label label = TextOf(item);
        if (label.text.empty())
            continue;
        Bounds box = LabelBox(label, gap, scale);
        box.left += tolerance;
        box.right -= tolerance;
        box.bottom += tolerance;
        box.top -= tolerance;
        texts.push_back({label.text, box});
    }
    std::vector<TextClash> clashes;
    const std::vector<NamedSegment> segments = Segments(figure);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (const NamedSegment& s : segments) {
            if (SegmentMeetsBox(s.segment.a, s.segment.b, texts[i].box)) {
                clashes.push_back({texts[i].text, s.name});
                // One line is enough for a text: if it crosses several, the first in the order of
                // the figure's items is reported.
                break;
            }
        }
        // Starting after i reports a pair once and never sets a text against itself.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (Meet(texts[i].box, texts[j].box))
                clashes.push_back({texts[i].text, texts[j].text});
        }
    }
    return clashes;
}

} // namespace mokusan

namespace mokusan {

// Each round fits the geometry between the margins, lays the texts out at that scale and widens
// the margins by what sticks out. It has to repeat because a new scale changes the texts' size in
// millimetres and so their overhang.
double FittedUnitsPerMm(const Figure& figure, double width, double height, double textPixels)
{
    const Bounds bounds = GeometryBounds(figure);
    constexpr double Inset = 3;
    constexpr double GapPixels = 2;
    // With no geometry, or an area no larger than its insets, the answer is a plain one pixel to
    // the millimetre.
    if (bounds.empty || !(width > 2 * Inset) || !(height > 2 * Inset))
        return 1;
    double left = Inset, right = Inset, top = Inset, bottom = Inset;
    double units = 1;
    for (int round = 0; round < 4; ++round) {
        const double w = std::max(width - left - right, 8.0);
        const double h = std::max(height - top - bottom, 8.0);
        // The tighter direction decides. The 1e-9 floor lets a figure that is a single horizontal
        // or vertical line be fitted by its one extent.
        units = std::min(w / std::max(bounds.width(), 1e-9), h / std::max(bounds.height(), 1e-9));
        // The area in millimetres around the geometry, centred on it.
        const double cx = (bounds.left + bounds.right) / 2;
        const double cy = (bounds.bottom + bounds.top) / 2;
        const double areaLeft = cx - (w / 2 + left) / units;
        const double areaRight = cx + (w / 2 + right) / units;
        const double areaBottom = cy - (h / 2 + bottom) / units;
        const double areaTop = cy + (h / 2 + top) / units;
        // Makes a label of the normal height come out textPixels high: with 14 pixels and 2 units
        // to the millimetre the scale is 14 / 3.5 / 2 = 2, so 3.5 mm becomes 7 mm, which is 14
        // pixels.
        const double scale = textPixels / NormalTextHeight / units;
        Bounds used = bounds;
        for (const Primitive& item : figure.items) {
            const Label label = TextOf(item);
            if (label.text.empty())
                continue;
            // LabelBox multiplies the gap by scale, so it is divided out here to leave GapPixels
            // on the screen.
            const Bounds box = LabelBox(label, GapPixels / units / scale, scale);
            used.add({box.left, box.bottom});
            used.add({box.right, box.top});
        }
        // The overhang past the inset line, turned back into pixels; a text that stays inside
        // gives zero.
        const double growLeft = std::max(0.0, (areaLeft + Inset / units - used.left) * units);
        const double growRight = std::max(0.0, (used.right - (areaRight - Inset / units)) * units);
        const double growBottom = std::max(0.0, (areaBottom + Inset / units - used.bottom) * units);
        const double growTop = std::max(0.0, (used.top - (areaTop - Inset / units)) * units);
        // Less than half a pixel in all counts as settled, and the scale just found stands.
        if (growLeft + growRight + growTop + growBottom < 0.5)
            break;
        left = std::min(left + growLeft, width / 3);
        right = std::min(right + growRight, width / 3);
        top = std::min(top + growTop, height / 3);
        bottom = std::min(bottom + growBottom, height / 3);
    }
    return units;
}

} // namespace mokusan
