#include "arcfigures.h"

#include "arcoffsets.h"
#include "draw.h"

namespace mokusan {

using namespace draw;

namespace {

// What the arc pictures draw: the true chord and rise where they can be drawn,
// else a chord of 600 with the rise in proportion, kept between 1/50 and 3/2
// of the chord.
struct DrawnArc {
    double width;
    double rise;
};

DrawnArc drawnArc(const ArcInputs& in)
{
    const double width = in.width.given() ? std::fabs(in.width.value) : 600;
    const double rise = in.rise.given() ? in.rise.value : 50;
    double ratio = 0.02;
    if (width > 0)
        ratio = rise / width;
    else if (rise != 0)
        ratio = rise > 0 ? 1.5 : -1.5;
    const double kept = std::copysign(std::clamp(std::fabs(ratio), 0.02, 1.5), ratio);
    if (width >= 0.01 && width <= 1e6 && kept == ratio)
        return {width, rise};
    const double base = (width >= 0.01 && width <= 1e6) ? width : 600;
    return {base, kept * base};
}

double tolerance(const DrawnArc& arc)
{
    return (arc.width + std::fabs(arc.rise)) * 1e-4;
}

// Cuts the segment from `a` toward `b` where it leaves the box; b itself when inside.
Point within(Point a, Point b, const Bounds& box)
{
    double t = 1;
    const Point d = b - a;
    if (d.x > 0)
        t = std::min(t, (box.right - a.x) / d.x);
    if (d.x < 0)
        t = std::min(t, (box.left - a.x) / d.x);
    if (d.y > 0)
        t = std::min(t, (box.top - a.y) / d.y);
    if (d.y < 0)
        t = std::min(t, (box.bottom - a.y) / d.y);
    return a + d * std::max(0.0, t);
}

} // namespace

Figure ArcInputFigure(const ArcInputs& in)
{
    Figure figure;
    const Pen pen{figure};
    const DrawnArc arc = drawnArc(in);
    const double half = arc.width / 2;
    const bool neutralWidth = !in.width.given();
    const bool neutralRise = !in.rise.given();
    const double tick = 0.06 * arc.width;

    pen.line(ChordArcPoints(arc.width, arc.rise, tolerance(arc)), {Role::Construction, neutralWidth || neutralRise, "arc"});
    pen.line({{-half, 0}, {half, 0}}, {Role::Outline, neutralWidth, "chord"});
    pen.line({{-half, -tick}, {-half, tick}}, Role::Outline);
    pen.line({{half, -tick}, {half, tick}}, Role::Outline);
    // The width on the side away from the arc.
    const double side = arc.rise >= 0 ? -1 : 1;
    pen.dimension({-half, 0}, {half, 0}, side * (0.1 * arc.width + 0.1 * std::fabs(arc.rise)),
                  shown(in.width, Mm, u"幅"), {Role::Dimension, neutralWidth, "width"});
    // The rise's text over the arc's top, clear of the arc and the chord.
    pen.dimension({0, 0}, {0, arc.rise}, 0, {}, {Role::Dimension, neutralRise, "rise"});
    pen.label({0, arc.rise}, shown(in.rise, Mm, u"弧の出"), arc.rise >= 0 ? Anchor::Bottom : Anchor::Top,
              {Role::Label, neutralRise});
    figure.description = u"弦の図: 幅 " + spoken(in.width, Mm) + u"、中央での弧の出 " + spoken(in.rise, Mm) + u"。";
    return figure;
}

Figure ArcResultFigure(const ArcInputs& in, const Quantity& radius)
{
    Figure figure;
    const Pen pen{figure};
    const bool neutral = !(radius.given() && in.width.given() && in.rise.given());
    const DrawnArc arc = neutral ? DrawnArc{600, 50} : drawnArc(in);
    const double half = arc.width / 2;
    const auto points = ChordArcPoints(arc.width, arc.rise, tolerance(arc));

    Bounds box;
    for (Point p : points)
        box.add(p);
    // Room toward the centre for the radius line, a little on the other sides.
    const double margin = 0.25 * std::max(arc.width, std::fabs(arc.rise));
    box.left -= 0.4 * margin;
    box.right += 0.4 * margin;
    box.bottom -= arc.rise > 0 ? margin : 0.4 * margin;
    box.top += arc.rise > 0 ? 0.4 * margin : margin;

    const double drawnRadius = half * (half / (2 * arc.rise)) + arc.rise / 2;
    const Point centre{0, arc.rise - drawnRadius};
    pen.line({{-half, 0}, {half, 0}}, {Role::Construction, neutral, "chord"});
    pen.line({{0, box.bottom}, {0, box.top}}, {Role::Construction, false, "centre-line"});
    pen.line(points, {Role::Outline, neutral, "arc"});
    const Point end{half, 0};
    const Point reach = within(end, centre, box);
    pen.line({end, reach}, {Role::Dimension, neutral, "radius"});
    const bool centreShown = reach.x == centre.x && reach.y == centre.y;
    if (centreShown) {
        const double c = 0.03 * arc.width;
        pen.line({{centre.x - c, centre.y}, {centre.x + c, centre.y}}, {Role::Dimension, neutral, "centre"});
        pen.line({{centre.x, centre.y - c}, {centre.x, centre.y + c}}, {Role::Dimension, neutral});
    }
    const std::u16string text = neutral ? std::u16string(u"R") : u"R " + radius.text + std::u16string(Mm);
    // Under the drawing (over it for a downward arc), where the centre line ends:
    // the text is wider than a small picture's drawing.
    pen.label({0, arc.rise > 0 ? box.bottom : box.top}, text, arc.rise > 0 ? Anchor::Top : Anchor::Bottom,
              {Role::Label, neutral});
    if (neutral) {
        figure.description = u"円弧の図: 結果はまだありません。";
    } else {
        figure.description = u"円弧の図: 幅 " + spoken(in.width, Mm) + u"、弧の出 " + spoken(in.rise, Mm)
            + u"の円弧、半径 " + spoken(radius, Mm)
            + (centreShown ? u"。" : u"。中心は図の外にある。");
    }
    return figure;
}

} // namespace mokusan
