#pragma once

#include "figure.h"

#include <QPointF>
#include <QRectF>

class QPaintDevice;
class QPainter;
class QPalette;

namespace mokusan {

// Where a figure's millimetres land on a painter: the figure's point (0, 0)
// at `origin`, `unitsPerMm` painter units to the millimetre, y turned to
// point down.
struct FigureView {
    QPointF origin;
    double unitsPerMm = 1;
    // Pens, arrows and texts sized in millimetres (print) rather than in
    // screen pixels.
    bool fullSize = false;

    [[nodiscard]] QPointF map(Point p) const
    {
        return {origin.x() + p.x * unitsPerMm, origin.y() - p.y * unitsPerMm};
    }
};

// The view that fits the whole figure, labels included, into `target`,
// centred, as FitPicture lays it out: the texts placed where they have room
// over the drawing, the margins widened for those that have none. Labels
// that still do not fit are moved inside when drawn.
[[nodiscard]] FigureView FittedView(const QPainter& painter, const Figure& figure, const QRectF& target);

// The view at 1:1 on the painter's device, from its resolution: the figure's
// (0, 0) lands at `origin` (device units). Assumes no scaling transform on the painter.
[[nodiscard]] FigureView FullSizeView(const QPaintDevice& device, QPointF origin);

// The box the figure's texts take when drawn with this view (painter units);
// empty when it has none. Full-size pages reserve room for them.
[[nodiscard]] QRectF TextBounds(const QPainter& painter, const Figure& figure, const FigureView& view);

// Draws the figure with pens and colours chosen from each primitive's role and
// the palette, its labels placed (PlaceLabels) for the size its texts are
// drawn at. Nothing is drawn outside `clip` (device units of the painter).
void DrawFigure(QPainter& painter, const Figure& figure, const FigureView& view, const QPalette& palette,
                const QRectF& clip);

// Draws the figure scaled to fit `target`, and nothing outside it.
void DrawFitted(QPainter& painter, const Figure& figure, const QRectF& target, const QPalette& palette);

// Draws the figure at 1:1 millimetres on the painter's device, its (0, 0) at
// `origin`; nothing outside `clip`.
void DrawFullSize(QPainter& painter, const Figure& figure, QPointF origin, const QPalette& palette,
                  const QRectF& clip);

} // namespace mokusan
