#pragma once

#include "figure.h"

#include <string>
#include <string_view>
#include <vector>

// Where a figure's texts fall, estimated without a font: enough to keep texts
// off the lines and off each other, and to test that they are.
namespace mokusan {

// Width of a text `height` mm high in the program's proportional gothic,
// taken generously: a full-width character is as wide as it is high, a
// half-width one 0.62 of that; the widest of its lines.
[[nodiscard]] double TextWidth(std::u16string_view text, double height);

// Height of a text's box for one line `height` mm high.
[[nodiscard]] double TextBoxHeight(double height);

// The box (mm, y up) of a label's text as the renderer lays it: `gap` mm off
// its anchor on the anchored sides, every height multiplied by `scale` (a
// fitted picture's texts keep their screen size whatever the drawing's scale).
[[nodiscard]] Bounds LabelBox(const Label& label, double gap = 1.0, double scale = 1.0);

// A dimension's text as a label: beside the middle of its dimension line, on
// the side away from the measured points. Its text height is the default.
[[nodiscard]] Label DimensionText(const Dimension& dimension);

// The text an item puts on the figure: a label as it is, a dimension's text
// where it is drawn; an empty label for an item without text.
[[nodiscard]] Label TextOf(const Primitive& item);

// One drawn straight piece of a figure's lines (polylines, region edges, angle
// marks, dimension and extension lines).
struct Segment {
    Point a;
    Point b;
};
[[nodiscard]] std::vector<Segment> DrawnSegments(const Figure& figure);

// A text that touches a drawn line or another text.
struct TextClash {
    std::u16string text;
    std::u16string with; // the other text, or the name of the line ("line" when it has none)
};

// Every text of the figure that crosses a line or another text, with the
// texts' boxes as LabelBox gives them. Boxes are shrunk by `tolerance` mm so
// that a text resting against a line does not count.
[[nodiscard]] std::vector<TextClash> TextClashes(const Figure& figure, double gap = 1.0, double scale = 1.0,
                                                 double tolerance = 0.05);

} // namespace mokusan

namespace mokusan {

// A picture fitted into an area of `width` x `height` pixels, its texts
// `textPixels` high for the normal label height: the pixels to the millimetre
// it is drawn at (the renderer's rule: geometry centred, each margin widened
// by what the texts overhang, at most a third of the area a side).
[[nodiscard]] double FittedUnitsPerMm(const Figure& figure, double width, double height, double textPixels);

// The normal label height (mm) that a fitted picture's text size stands for.
inline constexpr double NormalTextHeight = 3.5;

} // namespace mokusan
