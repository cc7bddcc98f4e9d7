#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Figures: drawings as plain geometry, free of any drawing library.
//
// Coordinates are millimetres with x to the right and y UP, as on a drawing
// board; a renderer flips y for the screen or the page. Directions and angles
// are degrees, counter-clockwise from +x.
namespace mokusan {

struct Point {
    double x = 0;
    double y = 0;
};

// What a primitive is on the drawing; the renderer picks pens and colours from it.
enum class Role {
    Outline,      // the thing itself: a leg, a board, the blade, the arc
    Construction, // centre lines, reference lines (the vertical, the blade's line)
    Dimension,    // dimension lines and angle marks
    Label,        // text
};

// Everything a primitive carries besides its geometry.
struct Style {
    // Implicit on purpose: a role alone is the usual style.
    // cppcheck-suppress noExplicitConstructor
    Style(Role role_ = Role::Outline, bool neutral_ = false, std::string name_ = {}) // NOLINT(google-explicit-constructor)
        : role(role_), neutral(neutral_), name(std::move(name_))
    {
    }

    Role role = Role::Outline;
    // Drawn at a default value because its quantity was not given: greyed and dashed.
    bool neutral = false;
    // What it is ("leg", "arc", "fence"), so tests and templates can find it; never shown.
    std::string name;
};

// An open or closed line through the points; curves come as point sequences.
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
    Style style;
};

// A filled area bounded by the closed polygon through the points.
struct Region {
    std::vector<Point> points;
    Style style;
};

// The arc of `radius` around `vertex` between two directions, the shorter way
// round (a sweep of at most 180 degrees), marking the angle between them.
struct AngleMark {
    Point vertex;
    double from = 0; // direction of the first arm
    double to = 0;   // direction of the second arm
    double radius = 0;
    Style style{Role::Dimension};
};

// The distance between two points: a line parallel to from->to, `offset` mm to
// its left (negative: to its right), with extension lines, arrows and the text
// at its middle.
struct Dimension {
    Point from;
    Point to;
    double offset = 0;
    std::u16string text;
    Style style{Role::Dimension};
};

// Where the anchor point lies on the text's box.
enum class Anchor { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// Another place for a label's text: its anchor point and side, and the
// leader drawn from what it names to the anchor (none when empty).
struct LabelPlace {
    Point at;
    Anchor anchor = Anchor::Center;
    std::vector<Point> leader;
};

// A text placed by an anchor point. `height` is the text's height at full
// size, in millimetres; fitted drawings use the screen's text size instead.
struct Label {
    Label() = default;
    explicit Label(Point at_, std::u16string text_ = {}, Anchor anchor_ = Anchor::Center, double height_ = 3.5,
                   Style style_ = Role::Label)
        : at(at_), text(std::move(text_)), anchor(anchor_), height(height_), style(std::move(style_))
    {
    }

    Point at;
    std::u16string text;
    Anchor anchor = Anchor::Center;
    double height = 3.5;
    Style style{Role::Label};
    // A second line (a 寸勾配 reading) shown under the text where it has room.
    std::u16string more;
    // Where the text goes, in turn, when it would lie on a line or another
    // text at `at`; PlaceLabels picks one for the size it is drawn at.
    std::vector<LabelPlace> elsewhere;
};

using Primitive = std::variant<Polyline, Region, AngleMark, Dimension, Label>;

// A part of a figure that reads on its own (a board, a leg pair): the items
// [first, last) and what it is called.
struct View {
    std::u16string name;
    std::size_t first = 0;
    std::size_t last = 0;
};

// A drawing: its primitives in drawing order (later ones on top), what it
// shows in words, for a screen reader, and the views it is made of (none for
// a drawing that is one view).
struct Figure {
    std::vector<Primitive> items;
    std::u16string description;
    std::vector<View> views;
};

// A figure's views as figures of their own, each with its name: the figure
// itself when it has fewer than two. An item in no view (the name of a group
// of views) goes with the view nearest to it, if it is near one.
struct NamedFigure {
    std::u16string name;
    Figure figure;
};
[[nodiscard]] std::vector<NamedFigure> ViewFigures(const Figure& figure);

// The smallest box holding a figure's geometry (label anchors, not label texts).
struct Bounds {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    bool empty = true;

    [[nodiscard]] double width() const { return right - left; }
    [[nodiscard]] double height() const { return top - bottom; }
    void add(Point p);
};

[[nodiscard]] Bounds GeometryBounds(const Figure& figure);

// Signed sweep from `from` to `to`, the shorter way round: in (-180, 180].
[[nodiscard]] double AngleSweep(double from, double to);

// The unit vector in a direction (degrees).
[[nodiscard]] Point Direction(double degrees);

// Points of a circular arc around `centre`, starting at direction `from` and
// sweeping `sweep` degrees (negative: clockwise), close enough that no chord
// strays more than `tolerance` mm from the true arc; both ends included. The
// count is bounded, so an enormous radius gives a coarser, finite line.
[[nodiscard]] std::vector<Point> ArcPoints(Point centre, double radius, double from, double sweep,
                                           double tolerance = 0.02);

// The points an angle mark is drawn through.
[[nodiscard]] std::vector<Point> AngleMarkPoints(const AngleMark& mark, double tolerance = 0.02);

// True when every coordinate and length of the figure is a finite number.
[[nodiscard]] bool AllFinite(const Figure& figure);

} // namespace mokusan
