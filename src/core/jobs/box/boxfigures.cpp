#include "boxfigures.h"

#include "draw.h"

namespace mokusan {

using namespace draw;

int DrawnFaceCount(double count)
{
    if (!(count >= 3))
        return 3;
    if (count >= 24)
        return 24;
    return static_cast<int>(std::lround(count));
}

Figure BoxInputFigure(const BoxInputs& in)
{
    const bool neutralTilt = !in.faceTilt.given();
    // Fewer than three faces make no box: drawn as not given.
    const bool neutralCount = !(in.faceCount.given() && in.faceCount.value >= 3);
    const double tilt = drawn(in.faceTilt, 15, -70, 70);
    const int faces = neutralCount ? 4 : DrawnFaceCount(in.faceCount.value);
    const double height = 200;
    const double thickness = 24;

    // The board in section, its top and bottom edges level as the box stands.
    Figure section;
    {
        const Pen pen{section};
        const double lean = height * tanDeg(tilt);
        const double across = thickness / std::cos(tilt * Pi / 180);
        pen.line({{std::min(0.0, lean) - 60, 0}, {std::max(across, lean + across) + 40, 0}}, Role::Construction);
        pen.region({{0, 0}, {across, 0}, {lean + across, height}, {lean, height}}, {Role::Outline, neutralTilt, "board"});
        pen.line({{0, 0}, {0, height}}, {Role::Construction, false, "board-vertical"});
        pen.angle({0, 0}, 90, 90 - tilt, 0.5 * height, {Role::Dimension, neutralTilt});
        // On the open side of the vertical, level with the mark (leaning in,
        // the board crosses the vertical: right of the board); else over the
        // vertical's top, on the open side.
        const double labelX = tilt >= 0 ? 0.0 : std::max(0.0, 0.45 * lean + across);
        pen.angleLabel({{{labelX, 0.45 * height}, tilt >= 0 ? Anchor::Right : Anchor::Left, {}},
                        {{0, height}, tilt >= 0 ? Anchor::BottomRight : Anchor::BottomLeft, {}}},
                       shown(in.faceTilt, Deg, u"傾斜"), in.faceTilt, {Role::Label, neutralTilt});
        title(section, u"断面");
    }

    // The plan: the bottom and the top outline, corners joined.
    Figure plan;
    {
        const Pen pen{plan};
        const double lean = height * tanDeg(tilt);
        const double bottomApothem = 110 + std::max(0.0, -lean);
        const double topApothem = bottomApothem + lean;
        const bool neutral = neutralTilt || neutralCount;
        const auto bottom = regularPolygon({0, 0}, faces, bottomApothem);
        const auto top = regularPolygon({0, 0}, faces, topApothem);
        pen.line(top, {Role::Outline, neutral, "plan-top"}, true);
        pen.line(bottom, {Role::Outline, neutral, "plan-bottom"}, true);
        for (std::size_t i = 0; i < top.size(); ++i)
            pen.line({bottom[i], top[i]}, {Role::Outline, neutral});
        // Over the plan, not inside it, where a small drawing has no room.
        const double planTop = std::max(GeometryBounds(plan).top, 0.0);
        pen.label({0, planTop}, neutralCount ? std::u16string(u"面数") : shown(in.faceCount, u" 面", u"面数"), Anchor::Bottom,
                  {Role::Label, neutralCount});
        title(plan, u"平面");
    }

    Figure figure;
    append(figure, std::move(section), 0);
    const double shift = besideShift(figure, plan, 70);
    append(figure, std::move(plan), shift);
    figure.description = u"断面図: 面材は垂直から " + spoken(in.faceTilt, Deg) + u"外へ傾く。平面図: 面数 "
        + spoken(in.faceCount, u" 面") + u"。";
    return figure;
}

Figure BoxResultFigure(const BoxResults& out)
{
    const bool neutral = !(out.widthSide.given() && out.thicknessSide.given());
    const double widthSide = neutral ? 45 : std::clamp(out.widthSide.value, 5.0, 90.0);
    const double thicknessSide = neutral ? 10 : std::clamp(out.thicknessSide.value, -70.0, 70.0);
    const double width = 200;
    const double thickness = 40;

    // Seen up the face's slope, square to the board's top edge: the width
    // across, the joint with the next board meeting the face at the
    // width-side angle (the joint's trace in that section).
    Figure end;
    {
        const Pen pen{end};
        const Point corner{width, 0};
        const Point upper{width - thickness / tanDeg(widthSide), thickness};
        pen.region({{0, 0}, corner, upper, {0, thickness}}, {Role::Outline, neutral, "board-end"});
        pen.line({corner, {width + 50, 0}}, Role::Construction);
        // Inside the board's end, so that nothing of it reaches over the top edge.
        pen.angle(corner, 180, 180 - widthSide, 0.8 * thickness, {Role::Dimension, neutral});
        // Over the board's top edge, toward its middle: clear of the cut and
        // of the next view; else over the cut.
        pen.angleLabel({{upper, Anchor::BottomRight, {}}, {upper, Anchor::BottomLeft, {}}},
                       neutral ? std::u16string(u"角度") : out.widthSide.text + std::u16string(Deg), out.widthSide,
                       {Role::Label, neutral});
        title(end, u"幅側");
    }

    // Seen along the mitre's line on the top edge: the face's slope runs up
    // the picture, and the joint, edge-on, leaves the slope by the
    // thickness-side angle (the angle between the slope and the joint's plane).
    Figure length;
    {
        const Pen pen{length};
        const double run = 150;
        const double rise = 170;
        const Point corner{run, 0};
        const Point top = toward(corner, 90 - thicknessSide, rise / std::cos(thicknessSide * Pi / 180));
        pen.region({{0, 0}, corner, top, {0, top.y}}, {Role::Outline, neutral, "board-length"});
        pen.line({corner, {run, rise + 40}}, {Role::Construction, false, "slope"});
        pen.angle(corner, 90, 90 - thicknessSide, 0.55 * rise, {Role::Dimension, neutral});
        const double side = thicknessSide >= 0 ? 1 : -1;
        const Point slopeTop{run, rise + 40};
        pen.angleLabel({{slopeTop + Point{side * 4, 0}, side > 0 ? Anchor::BottomLeft : Anchor::BottomRight, {}},
                        {slopeTop, Anchor::Bottom, {}}},
                       neutral ? std::u16string(u"角度") : out.thicknessSide.text + std::u16string(Deg), out.thicknessSide,
                       {Role::Label, neutral});
        title(length, u"厚み側");
    }

    Figure figure;
    append(figure, std::move(end), 0);
    const double shift = besideShift(figure, length, 60);
    append(figure, std::move(length), shift);
    if (neutral) {
        figure.description = u"面材の図: 結果はまだありません。";
    } else {
        figure.description = u"面材の図: 幅側への傾斜 " + spoken(out.widthSide, Deg) + u"、厚み側への傾斜 "
            + spoken(out.thicknessSide, Deg) + u"。";
    }
    return figure;
}

} // namespace mokusan
