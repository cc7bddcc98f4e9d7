/*
 * Draws a figure of lines, regions, angle marks, dimensions and labels through a FigureView, which
 * maps millimetres to painter units. FittedView or FullSizeView builds the view, and DrawFigure
 * then places the labels, draws the geometry in item order and puts the texts on top. TextBounds
 * runs the same placement without drawing. In a fitted view the painter's font sets the size of
 * the texts, so the caller must set it before asking for the view and keep it until the drawing is
 * done.
 */
#include "figurerenderer.h"

#include "textboxes.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace mokusan {

namespace {

constexpr double MmPerInchExact = 25.4;

// Painter coordinates this far outside the clip are cut before drawing, so an
// enormous coordinate never reaches the paint engine's integer arithmetic.
constexpr double SafeReach = 1e5;

// Share 0 gives a and share 1 gives b. Alpha is not carried over, so the result is opaque: black
// blended 0.45 towards white is a solid grey, not a translucent black.
QColor blend(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

// Sizes that differ between screen pixels and printed millimetres.
struct Metrics {
    double outline;
    double thin;
    double arrow;
    double gap; // between a label and its anchor

    static Metrics of(const FigureView& view)
    {
        // Full-size values are millimetres turned into device units, so print looks the same at
        // any resolution: at 1200 dpi, about 47.24 units to the millimetre, the 0.35 mm outline is
        // about 16.5 units wide. Fitted values stay in pixels however far the drawing is scaled.
        if (view.fullSize) {
            const double mm = view.unitsPerMm;
            return {0.35 * mm, 0.18 * mm, 2.5 * mm, 1.0 * mm};
        }
        return {1.5, 1.0, 5.0, FittedGapPixels};
    }
};

// Neutral wins over the role, so a neutral dimension loses the link colour and turns grey. The
// colours come from the palette's Active group alone; a caller with its own palette has to fill
// that group.
QColor roleColor(Role role, bool neutral, const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor paper = palette.color(QPalette::Active, QPalette::Base);
    if (neutral)
        return blend(text, paper, 0.55);
    switch (role) {
    case Role::Outline:
    case Role::Label:
        return text;
    case Role::Construction:
        return blend(text, paper, 0.45);
    case Role::Dimension:
        return palette.color(QPalette::Active, QPalette::Link);
    }
    return text;
}

// The neutral dash is tested before the construction one, so a neutral construction line is
// dashed, not dash-dotted. Flat caps end a line exactly at its end point, whatever its width.
QPen rolePen(const Style& style, const QPalette& palette, const Metrics& m)
{
    QPen pen(roleColor(style.role, style.neutral, palette));
    pen.setWidthF(style.role == Role::Outline ? m.outline : m.thin);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (style.neutral)
        pen.setStyle(Qt::DashLine);
    else if (style.role == Role::Construction)
        pen.setStyle(Qt::DashDotLine);
    return pen;
}

// The pixels of a normal label on a fitted drawing: the painter's font size.
double basePixels(const QFont& base)
{
    // A font set in points reports a pixel size of -1, so its points are converted at 96 per inch:
    // 9 pt gives 12 pixels.
    return base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF() * 96 / 72;
}

// At full size the label's height is in real millimetres. In a fitted view it only counts relative
// to NormalTextHeight: a label of that height gets the painter's own size, one twice as high gets
// double, whatever the view's scale.
QFont labelFont(const QFont& base, const Label& label, const FigureView& view)
{
    QFont font = base;
    double pixels = 0;
    if (view.fullSize)
        pixels = label.height * view.unitsPerMm;
    else
        pixels = basePixels(base) * label.height / NormalTextHeight;
    // Must come before the clamp and the rounding, since neither gives a usable result for a NaN.
    if (!std::isfinite(pixels))
        pixels = 12;
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(std::clamp(pixels, 1.0, 4000.0)))));
    return font;
}

// The text's box when its anchor lies at `at`, kept `gap` away from the point.
QRectF labelRect(const QFontMetricsF& metrics, const QString& text, Anchor anchor, QPointF at, double gap)
{
    // The huge box leaves the text unwrapped, so this is its natural size.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text);
    const double w = box.width();
    const double h = box.height();
    // Starts centred on both axes; each case overrides the axes its anchor names. The anchor is
    // the side of the text that faces the point: with the point at x = 100, a gap of 4 and a width
    // of 30, Left spans 104 to 134 and Right spans 66 to 96.
    double x = at.x() - w / 2;
    double y = at.y() - h / 2;
    switch (anchor) {
    case Anchor::Center:
        break;
    case Anchor::Left:
        x = at.x() + gap;
        break;
    case Anchor::Right:
        x = at.x() - gap - w;
        break;
    case Anchor::Top:
        y = at.y() + gap;
        break;
    case Anchor::Bottom:
        y = at.y() - gap - h;
        break;
    case Anchor::TopLeft:
        x = at.x() + gap;
        y = at.y() + gap;
        break;
    case Anchor::TopRight:
        x = at.x() - gap - w;
        y = at.y() + gap;
        break;
    case Anchor::BottomLeft:
        x = at.x() + gap;
        y = at.y() - gap - h;
        break;
    case Anchor::BottomRight:
        x = at.x() - gap - w;
        y = at.y() - gap - h;
        break;
    }
    return {x, y, w, h};
}

// A label as drawn: its text, font, box and anchor in painter coordinates.
struct PlacedText {
    QString text;
    QFont font;
    QRectF box;
    Style style;
    // Kept beside the box so that DrawFigure can tell whether the labelled point itself is in
    // sight.
    QPointF anchor;
};

// A dimension in painter coordinates. The other fields mean something only when valid is true; it
// stays false when both ends fall on the same point or the distance is not finite.
struct DimensionShape {
    QPointF a, b;       // ends of the dimension line
    QPointF fromFoot;   // where the extension lines start
    QPointF toFoot;
    bool valid = false;
};

DimensionShape dimensionShape(const Dimension& dim, const FigureView& view)
{
    DimensionShape s;
    const QPointF p = view.map(dim.from);
    const QPointF q = view.map(dim.to);
    const QPointF d = q - p;
    const double length = std::hypot(d.x(), d.y());
    // Written as a negation so that a NaN length is caught too; the division below needs a
    // positive length.
    if (!(length > 0) || !std::isfinite(length))
        return s;
    // The offset is to the left of from->to in the figure, whose y points up;
    // on the painter, y points down, so left is (d.y, -d.x).
    QPointF normal(d.y() / length, -d.x() / length);
    double offset = dim.offset * view.unitsPerMm;
    if (offset < 0) {
        normal = -normal;
        offset = -offset;
    }
    s.fromFoot = p;
    s.toFoot = q;
    s.a = p + normal * offset;
    s.b = q + normal * offset;
    s.valid = true;
    return s;
}

// Collects the texts of labels and dimensions in item order, skipping empty ones. DrawFigure and
// TextBounds both rely on it, so the reserved room and the drawn text use the same fonts and
// boxes. Sizes derive from the painter's current font.
std::vector<PlacedText> placeTexts(const QPainter& painter, const Figure& figure, const FigureView& view)
{
    const Metrics m = Metrics::of(view);
    std::vector<PlacedText> placed;
    for (const Primitive& item : figure.items) {
        if (const auto* label = std::get_if<Label>(&item)) {
            if (label->text.empty())
                continue;
            PlacedText t{QString::fromStdU16String(label->text), labelFont(painter.font(), *label, view), {},
                         label->style, view.map(label->at)};
            // Needs the font chosen just above, since the box is measured with it.
            t.box = labelRect(QFontMetricsF(t.font), t.text, label->anchor, t.anchor, m.gap);
            placed.push_back(std::move(t));
        } else if (const auto* dim = std::get_if<Dimension>(&item)) {
            if (dim->text.empty())
                continue;
            const DimensionShape s = dimensionShape(*dim, view);
            // A dimension has its text sized like a default Label, because it is given no height
            // of its own here.
            Label asLabel;
            // A dimension without a usable line still shows its text, centred on its first point.
            const QPointF mid = s.valid ? (s.a + s.b) / 2 : view.map(dim->from);
            PlacedText t{QString::fromStdU16String(dim->text), labelFont(painter.font(), asLabel, view), {},
                         dim->style, mid};
            const Anchor anchor = s.valid ? DimensionText(*dim).anchor : Anchor::Center;
            t.box = labelRect(QFontMetricsF(t.font), t.text, anchor, mid, m.gap);
            placed.push_back(std::move(t));
        }
    }
    return placed;
}

// Cuts the segment to `box`; false when nothing of it lies inside.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box)
{
    // The kept part of the segment runs from t0 to t1, as fractions of the way from a to b. Each
    // edge of the box can only narrow it.
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    // One entry each for left, right, top and bottom. A negative p means the segment heads inwards
    // across that edge, a positive one outwards; q is negative when a lies beyond the edge. From
    // (-5, 5) to (15, 5) in a box from 0 to 10, the left edge gives t0 = 5/20 = 0.25 and the right
    // one t1 = 15/20 = 0.75, leaving (0, 5) to (10, 5).
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Parallel to this edge: no crossing to compute, and dividing would fail. The segment is
        // out entirely if it starts beyond the edge.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    // Both ends are computed from the old start, which the next line overwrites.
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

// Maps the points; when some lie absurdly far out, cuts the line into pieces
// that stay within reach of the clip.
std::vector<QPolygonF> mappedPieces(const std::vector<Point>& points, bool closed, const FigureView& view,
                                    const QRectF& clip)
{
    QPolygonF mapped;
    mapped.reserve(static_cast<qsizetype>(points.size()) + 1);
    for (Point p : points) {
        // Points that are not finite are dropped, and their neighbours become directly connected.
        if (std::isfinite(p.x) && std::isfinite(p.y))
            mapped << view.map(p);
    }
    // Repeats the first point to close the outline. Two points are left open, as closing them
    // would only retrace the same line.
    if (closed && mapped.size() > 2)
        mapped << mapped.front();
    const QRectF reach = clip.adjusted(-SafeReach, -SafeReach, SafeReach, SafeReach);
    // Also true for an empty list, so the result may hold a single empty polygon; drawPolyline
    // skips pieces with fewer than two points.
    const bool near = std::all_of(mapped.begin(), mapped.end(), [&](QPointF p) { return reach.contains(p); });
    if (near)
        return {mapped};
    std::vector<QPolygonF> pieces;
    for (qsizetype i = 0; i + 1 < mapped.size(); ++i) {
        QPointF a = mapped[i];
        QPointF b = mapped[i + 1];
        if (!clipSegment(a, b, reach))
            continue;
        // Segments that still meet are kept in one polygon, so that line joins and the dash
        // pattern run on through the vertex. A new piece starts where clipping has broken the
        // line.
        if (!pieces.empty() && !pieces.back().isEmpty() && pieces.back().back() == a)
            pieces.back() << b;
        else
            pieces.push_back(QPolygonF{a, b});
    }
    return pieces;
}

// Draws a triangle with its point at tip, opening towards back. The base lies size behind the tip
// and is 0.6 times size wide: 5 long and 3 wide on a fitted drawing. It is filled with the
// painter's brush, which the caller sets.
void drawArrow(QPainter& painter, QPointF tip, QPointF back, double size)
{
    const QPointF d = back - tip;
    const double length = std::hypot(d.x(), d.y());
    if (!(length > 0))
        return;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const QPolygonF head{tip, tip + u * size + n * size * 0.3, tip + u * size - n * size * 0.3};
    painter.drawPolygon(head);
}

void drawPolyline(QPainter& painter, const std::vector<Point>& points, bool closed, const FigureView& view,
                  const QRectF& clip)
{
    for (const QPolygonF& piece : mappedPieces(points, closed, view, clip)) {
        if (piece.size() >= 2)
            painter.drawPolyline(piece);
    }
}

// Draws the lines and arrowheads of one dimension; its text comes later from placeTexts.
// Everything is cut to the reach around the clip first, and the brush is back to none on return.
void drawDimension(QPainter& painter, const Dimension& dim, const FigureView& view, const QPalette& palette,
                   const Metrics& m, const QRectF& clip)
{
    const DimensionShape s = dimensionShape(dim, view);
    if (!s.valid)
        return;
    const QRectF reach = clip.adjusted(-SafeReach, -SafeReach, SafeReach, SafeReach);
    QPen pen = rolePen(dim.style, palette, m);
    pen.setStyle(dim.style.neutral ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    // Past the dimension line, but short of the text beside it.
    const double over = m.gap * 0.75;
    // Leaves a gap at the measured point and runs slightly past the dimension line. At full size
    // the gap is 1 mm, so an offset of 8 mm gives a line from 1 mm to 8.75 mm off the point.
    // Offsets no larger than the gap get no extension line, which also avoids dividing by zero.
    auto extension = [&](QPointF foot, QPointF end) {
        const QPointF d = end - foot;
        const double length = std::hypot(d.x(), d.y());
        if (length <= m.gap)
            return;
        QPointF a = foot + d / length * m.gap;
        QPointF b = end + d / length * over;
        if (clipSegment(a, b, reach))
            painter.drawLine(a, b);
    };
    extension(s.fromFoot, s.a);
    extension(s.toFoot, s.b);
    QPointF a = s.a;
    QPointF b = s.b;
    if (!clipSegment(a, b, reach))
        return;
    painter.drawLine(a, b);
    painter.setBrush(pen.color());
    painter.setPen(Qt::NoPen);
    // An arrowhead belongs at a true end of the dimension, so an end that clipping has moved gets
    // none. QPointF compares approximately, so rounding in clipSegment does not count as a move.
    if (a == s.a)
        drawArrow(painter, s.a, s.b, m.arrow);
    if (b == s.b)
        drawArrow(painter, s.b, s.a, m.arrow);
    // Drawing a Region afterwards calls drawPath, which would fill it with the arrow colour if the
    // brush stayed set.
    painter.setBrush(Qt::NoBrush);
}

// The figure with its labels placed for the size its texts are drawn at;
// a fitted drawing keeps them inside `clip`, as they are drawn.
Figure placedFor(const QPainter& painter, const Figure& figure, const FigureView& view, const QRectF* clip)
{
    if (view.fullSize)
        return PlaceLabels(figure);
    const double pixels = basePixels(painter.font());
    // TextBounds has no area to keep the labels in, so here only the text size and gap guide the
    // placement.
    if (!clip)
        return PlaceLabels(figure, FittedTextGap(view.unitsPerMm, pixels), FittedTextScale(view.unitsPerMm, pixels));
    Bounds area;
    // Inverts FigureView::map for two opposite corners of the clip. With the origin at (100, 300)
    // and 2 units to the millimetre, the painter's (0, 0) becomes (-50, 150) in the figure.
    area.add({(clip->left() - view.origin.x()) / view.unitsPerMm, (view.origin.y() - clip->top()) / view.unitsPerMm});
    area.add({(clip->right() - view.origin.x()) / view.unitsPerMm, (view.origin.y() - clip->bottom()) / view.unitsPerMm});
    return PlaceFittedLabels(figure, view.unitsPerMm, pixels, area);
}

} // namespace

FigureView FittedView(const QPainter& painter, const Figure& figure, const QRectF& target)
{
    // The same fit as the layout's checks use, so the texts land where they were tested.
    const FittedPicture fit = FitPicture(figure, target.width(), target.height(), basePixels(painter.font()));
    FigureView view;
    view.unitsPerMm = fit.unitsPerMm;
    // Solves map() for the origin that puts the area's top left on the target's. With left -10,
    // top 40, 2 units to the millimetre and a target at (5, 5), the origin is (25, 85).
    view.origin = QPointF(target.left() - fit.area.left * fit.unitsPerMm, target.top() + fit.area.top * fit.unitsPerMm);
    return view;
}

FigureView FullSizeView(const QPaintDevice& device, QPointF origin)
{
    FigureView view;
    view.origin = origin;
    // The horizontal resolution serves for both axes; 600 dpi gives about 23.62 units to the
    // millimetre.
    view.unitsPerMm = device.logicalDpiX() / MmPerInchExact;
    view.fullSize = true;
    return view;
}

void DrawFigure(QPainter& painter, const Figure& figure, const FigureView& view, const QPalette& palette,
                const QRectF& clip)
{
    // The scale is a divisor further down, so zero, negative and NaN values end here, before any
    // painter state is touched.
    if (!std::isfinite(view.unitsPerMm) || !(view.unitsPerMm > 0))
        return;
    const Metrics m = Metrics::of(view);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Intersecting keeps a clip the caller has already set in force.
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);

    const Figure placed = placedFor(painter, figure, view, &clip);
    for (const Primitive& item : placed.items) {
        if (const auto* line = std::get_if<Polyline>(&item)) {
            painter.setPen(rolePen(line->style, palette, m));
            drawPolyline(painter, line->points, line->closed, view, clip);
        } else if (const auto* region = std::get_if<Region>(&item)) {
            const QColor edge = roleColor(region->style.role, region->style.neutral, palette);
            const QColor paper = palette.color(QPalette::Active, QPalette::Base);
            QPainterPath path;
            for (const QPolygonF& piece : mappedPieces(region->points, true, view, clip))
                path.addPolygon(piece);
            path.closeSubpath();
            // The tint is an opaque mix with the paper colour, so a region covers items listed
            // before it. Item order therefore matters.
            painter.fillPath(path, blend(paper, edge, region->style.neutral ? 0.08 : 0.18));
            painter.setPen(rolePen(region->style, palette, m));
            painter.drawPath(path);
        } else if (const auto* mark = std::get_if<AngleMark>(&item)) {
            QPen pen = rolePen(mark->style, palette, m);
            pen.setStyle(mark->style.neutral ? Qt::DashLine : Qt::SolidLine);
            painter.setPen(pen);
            // The second argument is a quarter of a painter unit expressed in millimetres: 0.125
            // at 2 units to the millimetre.
            drawPolyline(painter, AngleMarkPoints(*mark, 0.25 / view.unitsPerMm), false, view, clip);
        } else if (const auto* dim = std::get_if<Dimension>(&item)) {
            drawDimension(painter, *dim, view, palette, m, clip);
        }
    }

    // Texts last, on top, each moved inside the area when it would stick out
    // (unless what it names is out of sight).
    for (const PlacedText& t : placeTexts(painter, placed, view)) {
        QRectF box = t.box;
        if (!view.fullSize && clip.contains(t.anchor)) {
            // The inner max keeps the upper limit from falling below the lower one, which
            // std::clamp requires. In a clip from 0 to 100, a text 30 wide at 85 moves to 70; one
            // 120 wide starts at 0 and loses its end to the clip.
            box.moveLeft(std::clamp(box.left(), clip.left(), std::max(clip.left(), clip.right() - box.width())));
            box.moveTop(std::clamp(box.top(), clip.top(), std::max(clip.top(), clip.bottom() - box.height())));
        }
        const QRectF reach = clip.adjusted(-SafeReach, -SafeReach, SafeReach, SafeReach);
        if (!reach.contains(box))
            continue;
        // Setting the font here does not affect the texts still to come: placeTexts has already
        // sized them all from the painter's original font.
        painter.setFont(t.font);
        painter.setPen(roleColor(t.style.role, t.style.neutral, palette));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, t.text);
    }
    painter.restore();
}

// Unites the boxes as placed, before DrawFigure would shift any of them into its clip. The painter
// is only read, for its font.
QRectF TextBounds(const QPainter& painter, const Figure& figure, const FigureView& view)
{
    QRectF used;
    for (const PlacedText& t : placeTexts(painter, placedFor(painter, figure, view, nullptr), view))
        used = used.united(t.box);
    return used;
}

// The view and the drawing take their text size from the same painter font, so the room reserved
// by the fit matches what is drawn.
void DrawFitted(QPainter& painter, const Figure& figure, const QRectF& target, const QPalette& palette)
{
    DrawFigure(painter, figure, FittedView(painter, figure, target), palette, target);
}

void DrawFullSize(QPainter& painter, const Figure& figure, QPointF origin, const QPalette& palette,
                  const QRectF& clip)
{
    // A painter that is not active has no device, and without its resolution there is no 1:1
    // scale.
    const QPaintDevice* device = painter.device();
    if (!device)
        return;
    DrawFigure(painter, figure, FullSizeView(*device, origin), palette, clip);
}

} // namespace mokusan
