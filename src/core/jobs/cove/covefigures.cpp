#include "covefigures.h"

#include "draw.h"
#include "numtext.h"

namespace mokusan {

using namespace draw;

namespace {

// A quarter of the ellipse around `centre` with semi-axes (a, b), from
// direction `from` to `to` (degrees of the parameter).
void quarterEllipse(std::vector<Point>& points, Point centre, double a, double b, double from, double to)
{
    constexpr int Steps = 96;
    for (int i = 0; i <= Steps; ++i) {
        const double t = (from + (to - from) * i / Steps) * Pi / 180;
        points.push_back({centre.x + a * std::cos(t), centre.y + b * std::sin(t)});
    }
}

// The cove the picture draws: the true width, depth and offset where they can
// be drawn, else in proportion to a width of 50.8 with the depth kept between
// 1/50 and 3/2 of the width and the apex inside the middle nine tenths.
struct DrawnCove {
    double width;
    double depth;
    double offset;
};

DrawnCove drawnCove(const CoveInputs& in)
{
    const double width = in.width.given() ? in.width.value : 50.8;
    const double depth = in.depth.given() ? in.depth.value : 12.7;
    const double offset = in.apexOffset.given() ? in.apexOffset.value : 0;
    const bool widthFits = width >= 0.1 && width <= 1e5;
    if (!widthFits) {
        // Nothing to scale by: a plain cove, its apex on the side the offset names.
        const double side = offset > 0 ? 0.2 : (offset < 0 ? -0.2 : 0.0);
        return {50.8, 0.25 * 50.8, side * 50.8};
    }
    const double depthRatio = depth / width;
    const double offsetRatio = offset / width;
    const double keptDepth = std::clamp(depthRatio, 0.02, 1.5);
    const double keptOffset = std::clamp(offsetRatio, -0.45, 0.45);
    return {width, keptDepth == depthRatio ? depth : keptDepth * width,
            keptOffset == offsetRatio ? offset : keptOffset * width};
}

} // namespace

Figure CoveInputFigure(const CoveInputs& in)
{
    Figure figure;
    const Pen pen{figure};
    const DrawnCove cove = drawnCove(in);
    const double half = cove.width / 2;
    const double margin = 0.35 * cove.width;
    const double stock = cove.depth + 0.4 * cove.width;

    // Two quarter ellipses meet level at the apex: the wanted width, depth and
    // offset, nothing more, since the cutter's own curve is a result.
    std::vector<Point> curve;
    quarterEllipse(curve, {cove.offset, 0}, cove.offset + half, cove.depth, 180, 270);
    quarterEllipse(curve, {cove.offset, 0}, half - cove.offset, cove.depth, 270, 360);

    std::vector<Point> work{{-half - margin, 0}};
    work.insert(work.end(), curve.begin(), curve.end());
    work.insert(work.end(), {{half + margin, 0}, {half + margin, -stock}, {-half - margin, -stock}});
    const bool neutral = !(in.width.given() && in.depth.given() && in.apexOffset.given());
    pen.region(work, {Role::Outline, neutral, "work"});
    pen.line(curve, {Role::Outline, neutral, "cove"});
    pen.line({{0, -stock}, {0, 0.2 * cove.width}}, {Role::Construction, false, "middle"});

    pen.dimension({-half, 0}, {half, 0}, 0.22 * cove.width, shown(in.width, Mm, u"幅"),
                  {Role::Dimension, !in.width.given(), "width"});
    // Outside the work, so that its text stands clear of it.
    pen.dimension({cove.offset, -cove.depth}, {cove.offset, 0}, -(half + 1.2 * margin - cove.offset),
                  shown(in.depth, Mm, u"深さ"), {Role::Dimension, !in.depth.given(), "depth"});
    // The offset under the work, its extension lines down from the apex's
    // level; the cutter's size at the work's left. No text lies on the middle line.
    const std::u16string offsetText = shown(in.apexOffset, Mm, u"オフセット");
    if (std::fabs(cove.offset) > 0.01 * cove.width) {
        pen.dimension({0, -cove.depth}, {cove.offset, -cove.depth}, (cove.offset > 0 ? -1 : 1) * (stock - cove.depth + 0.1 * cove.width),
                      offsetText, {Role::Dimension, !in.apexOffset.given(), "offset"});
    } else {
        pen.label({0, -stock}, offsetText, Anchor::TopLeft, {Role::Label, !in.apexOffset.given()});
    }
    pen.label({-half - margin, -0.5 * stock}, u"φ" + (in.diameter.given() ? in.diameter.text : std::u16string()), Anchor::Right,
              {Role::Label, !in.diameter.given()});

    // The table saw's blade rises at most its radius above the table.
    if (in.diameter.given() && in.depth.given() && in.depth.value > in.diameter.value / 2)
    {
        const Bounds drawn = GeometryBounds(figure);
        pen.label({drawn.left, drawn.top + 0.4 * cove.width}, u"刃が届かない", Anchor::BottomLeft,
                  {Role::Label, false, "too-deep"});
        std::get<Label>(figure.items.back()).elsewhere = {{{drawn.left, drawn.bottom - 0.6 * cove.width}, Anchor::TopLeft, {}},
                                                          {{drawn.right, drawn.top + 0.4 * cove.width}, Anchor::BottomRight, {}},
                                                          {{drawn.right, drawn.bottom - 0.6 * cove.width}, Anchor::TopRight, {}}};
    }
    figure.description = u"断面図: 幅 " + spoken(in.width, Mm) + u"、深さ " + spoken(in.depth, Mm)
        + u"の溝、最深部は幅の中央から " + spoken(in.apexOffset, Mm) + u"。カッターの直径 "
        + spoken(in.diameter, Mm) + u"。"
        + (in.diameter.given() && in.depth.given() && in.depth.value > in.diameter.value / 2
               ? u"深さが刃の半径を超えるので、昇降盤では刃をそこまで上げられない。"
               : u"");
    return figure;
}

Figure CoveResultFigure(const CoveResults& out)
{
    const bool neutral = !(out.fenceAngle.given() && out.bladeAngle.given());
    const double fence = neutral ? 60 : std::clamp(out.fenceAngle.value, 0.0, 90.0);
    const double blade = neutral ? 15 : std::clamp(out.bladeAngle.value, -60.0, 60.0);

    // The table from above: the blade along y, the fence at the fence angle from
    // x, the line square to the blade, far enough off that it clears the blade.
    Figure table;
    {
        const Pen pen{table};
        const double halfChord = 80;
        const double gap = 100;
        const Point along = Direction(fence);
        const Point left = Direction(fence + 90);
        const Point base = left * -gap;
        auto onFence = [&](double t, double off) { return base + along * t + left * off; };
        pen.region({onFence(-170, 0), onFence(170, 0), onFence(170, 180), onFence(-170, 180)},
                   {Role::Construction, false, "work"});
        pen.region({onFence(-170, 0), onFence(170, 0), onFence(170, -22), onFence(-170, -22)},
                   {Role::Outline, neutral, "fence-body"});
        pen.line({onFence(-170, 0), onFence(170, 0)}, {Role::Outline, neutral, "fence"});
        pen.line({{0, -1.9 * halfChord}, {0, 1.9 * halfChord}}, {Role::Construction, false, "blade-line"});
        pen.region({{-3, -halfChord}, {3, -halfChord}, {3, halfChord}, {-3, halfChord}}, {Role::Outline, false, "blade"});
        const Point vertex = onFence(-110, 0);
        pen.line({vertex, vertex + Point{-150, 0}}, {Role::Construction, false, "square-line"});
        pen.angle(vertex, 180, 180 + fence, 70, {Role::Dimension, neutral});
        // Beyond the mark, away from the fence; else under the line square to the blade.
        pen.angleLabel({{toward(vertex, 180 + fence / 2, 76), Anchor::TopRight, {}},
                        {vertex + Point{-150, 0}, Anchor::TopRight, {}}},
                       neutral ? std::u16string(u"角度") : out.fenceAngle.text + std::u16string(Deg), out.fenceAngle,
                       {Role::Label, neutral});
        title(table, u"上から (角度は直角から)", true);
    }

    // Along the arbor: the blade edge-on, tilted from the vertical; as tall
    // as the table view, so that neither looks the lesser.
    Figure tilt;
    {
        const Pen pen{tilt};
        const Point centre{0, 0};
        pen.line({{-110, 0}, {110, 0}}, {Role::Outline, false, "table"});
        pen.line({centre, {0, 170}}, {Role::Construction, false, "blade-vertical"});
        const Point bladeTop = toward(centre, 90 - blade, 160);
        pen.line({toward(centre, 90 - blade, -60), bladeTop}, {Role::Outline, neutral, "blade-tilt"});
        pen.angle(centre, 90, 90 - blade, 110, {Role::Dimension, neutral});
        // Outside the angle, below the blade's line where it leans away from
        // it; else over the blade's end.
        const double side = blade >= 0 ? 1 : -1;
        pen.angleLabel({{bladeTop + Point{side * 3, 0}, side > 0 ? Anchor::TopLeft : Anchor::TopRight, {}},
                        {bladeTop, side > 0 ? Anchor::BottomLeft : Anchor::BottomRight, {}}},
                       neutral ? std::u16string(u"傾き") : out.bladeAngle.text + std::u16string(Deg), out.bladeAngle,
                       {Role::Label, neutral});
        title(tilt, u"刃の傾き");
    }

    Figure figure;
    append(figure, std::move(table), 0);
    const double shift = besideShift(figure, tilt, 60);
    const Bounds tiltDrawn = GeometryBounds(tilt);
    append(figure, std::move(tilt), shift);
    // In words over the blade's view: what the fence angle is measured from,
    // and the other angle a woodworker might set, the fence from the blade's line.
    if (!neutral) {
        const Pen pen{figure};
        pen.label({shift + tiltDrawn.right, GeometryBounds(figure).bottom - 130},
                  u"刃の線から " + FormatFloat(90.0 - out.fenceAngle.value, out.fenceAngle.decimalSeparator) + std::u16string(Deg),
                  Anchor::TopRight, {Role::Label, false, "references"});
        std::get<Label>(figure.items.back()).elsewhere = {{{shift + tiltDrawn.right, tiltDrawn.top + 8}, Anchor::BottomRight, {}},
                                                          {{shift + tiltDrawn.left, tiltDrawn.bottom - 8}, Anchor::TopLeft, {}}};
    }
    if (neutral) {
        figure.description = u"昇降盤の図: 結果はまだありません。";
    } else {
        figure.description = u"昇降盤を上から見た図: フェンスは刃に直角な線から " + spoken(out.fenceAngle, Deg)
            + u" (フェンスと刃の線は " + FormatFloat(90.0 - out.fenceAngle.value, out.fenceAngle.decimalSeparator) + u"度)"
            + u"。刃は垂直から " + spoken(out.bladeAngle, Deg) + u"傾く。";
    }
    return figure;
}

} // namespace mokusan
