#pragma once

#include "figure.h"

#include <string>
#include <string_view>
#include <vector>

// Where a figure's texts fall, estimated without a font: enough to keep texts
// off the lines and off each other, and to test that they are.
namespace mokusan {

// Width of a text `height` mm high in the program's gothic fonts, taken
// generously: at least the advance of every font the program draws with
// (a full-width character, and a Latin-1 or Greek one that a Japanese font
// may draw full width, as wide as the text is high); the widest of its lines.
[[nodiscard]] double TextWidth(std::u16string_view text, double height);

// Height of a text's box for one line `height` mm high.
[[nodiscard]] double TextBoxHeight(double height);

// The box (mm, y up) of a label's text as the renderer lays it: `gap` mm off
// its anchor on the anchored sides, every height multiplied by `scale` (a
// fitted picture's texts keep their screen size whatever the drawing's scale).
// Only the label's own text: its second line and other places count once
// PlaceLabels has chosen.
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

// The box kept inside `area` as a fitted drawing keeps its texts: moved in
// when it sticks out and its anchor lies inside (a text whose anchor is out
// of sight, on a zoomed drawing, stays where it is).
[[nodiscard]] Bounds KeptInside(const Bounds& box, Point anchor, const Bounds& area);

// The figure with every text's place chosen for texts of this size (gap and
// scale as for LabelBox), kept inside `area` when one is given. Texts without
// a choice go first. A label takes the first of its places (its own, then
// `elsewhere` in turn) where its text lies on no line and no other text:
// with its second line at any place without a leader, else without it at
// any such place; then likewise on a leader, which is then added as a line. A text
// that fits nowhere inside the area goes where the area would have to grow
// least. In the result every text is a label at its final anchor (a
// dimension's text too), moved in where it was kept inside, with no second
// line or other places left.
[[nodiscard]] Figure PlaceLabels(const Figure& figure, double gap = 1.0, double scale = 1.0,
                                 const Bounds* area = nullptr);

// A text that touches a drawn line or another text.
struct TextClash {
    std::u16string text;
    std::u16string with; // the other text, or the name of the line ("line" when it has none; "edge" when cut off)
};

// Every text of the figure that crosses a line or another text, with the
// texts' boxes as LabelBox gives them (kept inside `area` when given, and
// "edge" when a text is still cut off by it). Boxes are shrunk by
// `tolerance` mm so that a text resting against a line does not count.
[[nodiscard]] std::vector<TextClash> TextClashes(const Figure& figure, double gap = 1.0, double scale = 1.0,
                                                 double tolerance = 0.05, const Bounds* area = nullptr);

} // namespace mokusan

namespace mokusan {

// The normal label height (mm) that a fitted picture's text size stands for.
inline constexpr double NormalTextHeight = 3.5;

// Pixels between a fitted picture's text and its anchor.
inline constexpr double FittedGapPixels = 2;

// Pixels a fitted picture's texts keep off the edge of its area.
inline constexpr double FittedInsetPixels = 3;

// A picture fitted into an area of `width` x `height` pixels, its texts
// `textPixels` high for the normal label height, as the renderer draws it:
// geometry centred, each margin widened by what the texts overhang, at most a
// third of the area a side.
struct FittedPicture {
    double unitsPerMm = 1; // pixels to the millimetre
    Bounds area;           // the whole area, in the figure's millimetres
    double scale = 1;      // of the texts, for LabelBox
    double gap = 1;        // for LabelBox
    Figure figure;         // with its labels placed (PlaceLabels) inside the area
};
[[nodiscard]] FittedPicture FitPicture(const Figure& figure, double width, double height, double textPixels);

// The figure's labels placed (PlaceLabels) for a fitted drawing at
// `unitsPerMm` whose area shows `area` (mm): texts kept a small inset inside it.
[[nodiscard]] Figure PlaceFittedLabels(const Figure& figure, double unitsPerMm, double textPixels, const Bounds& area);

// The pixels to the millimetre of FitPicture.
[[nodiscard]] double FittedUnitsPerMm(const Figure& figure, double width, double height, double textPixels);

// The texts' scale and gap (for LabelBox) of a fitted drawing at `unitsPerMm`.
[[nodiscard]] double FittedTextScale(double unitsPerMm, double textPixels);
[[nodiscard]] double FittedTextGap(double unitsPerMm, double textPixels);

// Every text of a fitted picture that lies on a line or another text, or is
// cut off at the area's edge.
[[nodiscard]] std::vector<TextClash> FittedTextClashes(const Figure& figure, double width, double height,
                                                       double textPixels);

} // namespace mokusan
