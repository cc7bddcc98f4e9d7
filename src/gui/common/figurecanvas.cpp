/*
 * Shows a figure, alone or as a grid of its views, with zooming and panning, and exports it at
 * full size. setFigure splits the figure into views_, cells() gives each shown view a rectangle,
 * and cellView() fits the view into it and applies zoom_ and pan_ for paintEvent. Mouse, wheel and
 * key handlers only change that shared state and ask for a repaint. smallestZoom_ caches how far
 * out the texts allow, with 0 meaning not yet worked out. Export goes from PageFor to
 * paintFullSize and ignores zoom, pan and the chosen view.
 */
#include "figurecanvas.h"

#include "textboxes.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSvgGenerator>
#include <QTabBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <variant>

using namespace mokusan;

namespace {

constexpr double MmPerInch = 25.4;
// Room around the drawing on an exported page, for labels and a cutter's kerf.
constexpr double PageMarginMm = 5;
// The resolution of exported SVG: ten units to the millimetre.
constexpr int SvgDpi = 254;

// Black on white, whatever the screen's palette: paper and cutters want ink.
QPalette PaperPalette()
{
    QPalette paper;
    paper.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    paper.setColor(QPalette::Active, QPalette::Base, Qt::white);
    paper.setColor(QPalette::Active, QPalette::Link, QColor(0, 0, 160));
    return paper;
}

// Gives 0 when no label has a positive height. Only Label items count; the texts of dimensions do
// not.
double SmallestLabelHeight(const Figure& figure)
{
    double smallest = 0;
    for (const Primitive& item : figure.items) {
        if (const auto* label = std::get_if<Label>(&item); label && label->height > 0)
            smallest = smallest > 0 ? std::min(smallest, label->height) : label->height;
    }
    return smallest;
}

// The page (millimetres, y up) that holds the figure drawn at 1:1, texts included.
struct FullSizePage {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Takes the bounds of the geometry and widens them by the texts as measured with a real painter.
// For geometry 100 by 50 from (0, 0) with no text beyond it, the page has its top-left corner at
// (-5, 55) and measures 110 by 60.
FullSizePage PageFor(const Figure& figure)
{
    FullSizePage page;
    const Bounds bounds = GeometryBounds(figure);
    if (bounds.empty)
        return {0, 0, 2 * PageMarginMm, 2 * PageMarginMm};
    double left = bounds.left;
    double right = bounds.right;
    double bottom = bounds.bottom;
    double top = bounds.top;
    // The texts' reach, measured on an image of the same resolution as a page.
    QImage probe(8, 8, QImage::Format_ARGB32);
    // 254 / 25.4 * 1000 = 10000 dots to the metre, the unit in which QImage takes its resolution.
    const int dotsPerMetre = int(std::lround(SvgDpi / MmPerInch * 1000));
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&probe);
    const FigureView view = FullSizeView(probe, QPointF(0, 0));
    const QRectF texts = TextBounds(painter, figure, view);
    if (!texts.isEmpty()) {
        left = std::min(left, texts.left() / view.unitsPerMm);
        right = std::max(right, texts.right() / view.unitsPerMm);
        // The view's origin is at (0, 0), so dividing by the scale gives millimetres directly; the
        // sign turns because device y runs down.
        top = std::max(top, -texts.top() / view.unitsPerMm);
        bottom = std::min(bottom, -texts.bottom() / view.unitsPerMm);
    }
    page.left = left - PageMarginMm;
    page.top = top + PageMarginMm;
    page.width = right - left + 2 * PageMarginMm;
    page.height = top - bottom + 2 * PageMarginMm;
    return page;
}

} // namespace

FigureCanvas::FigureCanvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 90);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    views_ = ViewFigures(figure_);
    bar_ = new QTabBar(this);
    bar_->setObjectName(QStringLiteral("FigureViews"));
    bar_->setAccessibleName(QStringLiteral("図の選択"));
    bar_->setDocumentMode(true);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(true);
    bar_->setDrawBase(false);
    bar_->hide();
    // Serves the user's choice of a tab; the code's own changes to the bar are made with its
    // signals blocked.
    connect(bar_, &QTabBar::currentChanged, this, [this](int tab) {
        // Tab 0 is every view; tab i + 1 is view i alone.
        if (tab >= 0 && tab - 1 != shown_)
            showView(tab - 1);
    });
}

void FigureCanvas::setFigure(Figure figure)
{
    figure_ = std::move(figure);
    // Must come before updateBar, which reads the new views. Zoom and pan stay as they are, so a
    // recalculated figure keeps its place on the screen.
    views_ = ViewFigures(figure_);
    smallestZoom_ = 0;
    setAccessibleDescription(QString::fromStdU16String(figure_.description));
    updateBar();
    update();
}

void FigureCanvas::updateBar()
{
    QStringList names;
    if (views_.size() > 1) {
        names << QStringLiteral("すべて");
        for (const NamedFigure& v : views_)
            names << QString::fromStdU16String(v.name);
    }
    // The tab texts serve as the record of the last set of views. Equal names mean an equal number
    // of views, so shown_ is still in range and the bar can be left alone.
    QStringList had;
    for (int i = 0; i < bar_->count(); ++i)
        had << bar_->tabText(i);
    if (names == had)
        return;
    // Another set of views: the one shown alone stays if it is still there.
    const QSignalBlocker quiet(bar_);
    while (bar_->count() > 0)
        bar_->removeTab(0);
    for (const QString& name : names)
        bar_->addTab(name);
    if (shown_ >= int(views_.size()) || views_.size() < 2)
        shown_ = -1;
    bar_->setCurrentIndex(shown_ + 1);
    bar_->setVisible(views_.size() > 1);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
}

void FigureCanvas::showView(int index)
{
    // Any index without a view, and any index at all when there are fewer than two views, means
    // all views (-1).
    if (index < -1 || index >= int(views_.size()) || views_.size() < 2)
        index = -1;
    shown_ = index;
    smallestZoom_ = 0;
    {
        const QSignalBlocker quiet(bar_);
        bar_->setCurrentIndex(shown_ + 1);
    }
    // The cells are different now, so the old zoom and pan no longer apply.
    fit();
}

void FigureCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
    // The cells change size with the widget, and with them the room the texts have.
    smallestZoom_ = 0;
}

QRectF FigureCanvas::drawingArea() const
{
    QRectF area(rect());
    // isHidden tells the bar's own state even before the window is shown, when isVisible would
    // still be false.
    if (!bar_->isHidden())
        area.setTop(bar_->sizeHint().height());
    return area;
}

double FigureCanvas::textPixels() const
{
    const QFont base = labelBase();
    return base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF() * 96 / 72;
}

// Never returns an empty list, which view() relies on. One view gets the whole drawing area;
// several get a grid whose column count is chosen by trying each one and scoring how large the
// views come out.
std::vector<FigureCanvas::Cell> FigureCanvas::cells() const
{
    const QRectF area = drawingArea();
    if (views_.size() < 2 || shown_ >= 0)
        return {{std::size_t(std::max(shown_, 0)), area}};
    // The smallest cell a view is drawn in; below it views go one under another, to be panned to.
    const double px = textPixels();
    // With labels of 12 pixels a cell is at least 264 wide and 180 high.
    const double minWidth = 22 * px;
    const double minHeight = 15 * px;
    const int n = int(views_.size());
    std::vector<Bounds> bounds;
    for (const NamedFigure& v : views_)
        bounds.push_back(GeometryBounds(v.figure));
    auto scaleIn = [](const Bounds& b, double w, double h) {
        return std::min(w / std::max(b.width(), 1e-6), h / std::max(b.height(), 1e-6));
    };
    int bestColumns = 1;
    double bestHeight = area.height();
    double bestScore = -1;
    for (int columns = 1; columns <= n; ++columns) {
        const double w = area.width() / columns;
        // More columns would only be narrower still. A single column is always tried, however
        // narrow the area.
        if (columns > 1 && w < minWidth)
            break;
        // Rounded up: 5 views in 2 columns need 3 rows.
        const int rows = (n + columns - 1) / columns;
        double h = area.height() / rows;
        int seen = rows;
        // Too many rows for the height: only as many as fit are seen at once and share the height,
        // and the rest run on below the area. With height 400, a minimum of 180 and 3 rows, 2 are
        // seen at 200 each and the score is cut to 2/3.
        if (h < minHeight) {
            seen = std::max(1, int(area.height() / minHeight));
            h = area.height() / seen;
        }
        // How large each view comes out against its size alone, for the share of them seen at once.
        double score = 0;
        for (const Bounds& b : bounds) {
            if (!b.empty)
                score += scaleIn(b, w, h) / scaleIn(b, area.width(), area.height());
        }
        score *= double(seen) / rows;
        // The small factor makes a near tie go to the fewer columns. Starting from -1 lets the
        // first try win even when every view is empty and scores 0.
        if (score > bestScore * 1.001) {
            bestScore = score;
            bestColumns = columns;
            bestHeight = h;
        }
    }
    std::vector<Cell> all;
    const double w = area.width() / bestColumns;
    constexpr double Gap = 3;
    for (int i = 0; i < n; ++i) {
        const int column = i % bestColumns;
        const int row = i / bestColumns;
        const QRectF cell(area.left() + column * w, area.top() + row * bestHeight, w, bestHeight);
        // Neighbouring cells end up 6 pixels apart, which leaves room for the frames paintEvent
        // draws around them.
        all.push_back({std::size_t(i), cell.adjusted(Gap, Gap, -Gap, -Gap)});
    }
    return all;
}

QFont FigureCanvas::labelBase() const
{
    // The smallest label comes out at the window's own text size, never smaller.
    QFont base = font();
    const QFontInfo info(base);
    const double windowPixels = info.pixelSize() > 0 ? info.pixelSize() : 12;
    // Taken over the whole figure, not the view shown, so that the text size is the same in all
    // the views.
    const double smallest = SmallestLabelHeight(figure_);
    const double normal = 3.5; // the label height drawn at the base size
    // With a window text of 12 pixels and a smallest label of 2.5, the base is 12 * 3.5 / 2.5 =
    // 16.8, rounded up to 17; that label then comes out at about 12.1 pixels.
    const double scale = smallest > 0 && smallest < normal ? normal / smallest : 1.0;
    base.setPixelSize(std::max(1, int(std::ceil(windowPixels * scale))));
    return base;
}

// With several views shown this is the view of the first cell.
FigureView FigureCanvas::view() const
{
    const std::vector<Cell> shown = cells();
    return cellView(shown.front());
}

FigureView FigureCanvas::cellView(const Cell& cell) const
{
    // Fitting measures texts and so needs a painter, also outside paintEvent. It must carry the
    // same font as the one that draws, or the texts would not fit as computed.
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter painter(&probe);
    painter.setFont(labelBase());
    FigureView fitted = FittedView(painter, views_.at(cell.view).figure, cell.rect);
    // Zoom about the drawing's centre, then pan.
    const QPointF centre = drawingArea().center();
    // paintEvent and mouseDoubleClickEvent place the cells' rectangles by this same rule, so the
    // three must change together. With centre 200, origin 150, zoom 2 and pan 10 the origin goes
    // to 200 - 100 + 10 = 110.
    fitted.origin = centre + (fitted.origin - centre) * zoom_ + pan_;
    fitted.unitsPerMm *= zoom_;
    return fitted;
}

void FigureCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setFont(labelBase());
    const QRectF area = drawingArea();
    const QPointF centre = area.center();
    const std::vector<Cell> shown = cells();
    for (const Cell& cell : shown) {
        const QRectF placed(centre + (cell.rect.topLeft() - centre) * zoom_ + pan_,
                            centre + (cell.rect.bottomRight() - centre) * zoom_ + pan_);
        // A view drawn alone keeps the whole area for its texts, zoomed out too.
        const QRectF clip = shown.size() == 1 ? area : placed.intersected(area);
        // Panned or zoomed wholly out of sight.
        if (clip.isEmpty())
            continue;
        if (shown.size() > 1) {
            QColor frame = palette().color(QPalette::Mid);
            painter.setPen(QPen(frame, 1));
            painter.setBrush(Qt::NoBrush);
            // The frame lies 2 pixels outside the cell, clear of the drawing.
            painter.drawRect(placed.adjusted(-2, -2, 2, 2));
        }
        DrawFigure(painter, views_[cell.view].figure, cellView(cell), palette(), clip);
    }
    // Drawn last so that it lies over the views, and moved in by 1 so that the 2-pixel pen stays
    // inside the widget.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void FigureCanvas::setZoom(double zoom, QPointF keep)
{
    // Clamping would let NaN through, and it would then stay in zoom_ and pan_.
    if (!std::isfinite(zoom))
        return;
    // The fixed limits come first, then the one set by the texts. If zoom_ is already 0.7 while
    // the texts allow 0.8, a request for 0.5 gives max(0.5, min(0.8, 0.7)) = 0.7, so zooming out
    // stops without jumping in.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // Out no further than the texts fit; never in by asking for less.
    if (zoom < zoom_)
        zoom = std::max(zoom, std::min(smallestZoom(), zoom_));
    // The point under `keep` stays where it is.
    const QPointF centre = QRectF(rect()).center();
    const double factor = zoom / zoom_;
    pan_ = keep - centre - (keep - centre - pan_) * factor;
    zoom_ = zoom;
    update();
}

// Steps out from the fitted size one ZoomStep at a time for as long as the texts clash no more
// than they do there, and stops at the first step that is worse. The result is never above 1 and
// is kept until setFigure, showView or resizeEvent sets it back to 0.
double FigureCanvas::smallestZoom() const
{
    if (smallestZoom_ > 0)
        return smallestZoom_;
    if (views_.empty())
        return smallestZoom_ = MinZoom;
    // As drawn at a zoom about the middle: each view's fit to its cell, that
    // many times smaller, its texts placed as the renderer places them: in the
    // whole area when drawn alone, else in its own cell.
    const double px = textPixels();
    // The pointers lead into views_, which does not change during this call.
    std::vector<std::pair<const Figure*, FittedPicture>> fits;
    for (const Cell& cell : cells()) {
        const Figure& drawn = views_.at(cell.view).figure;
        fits.emplace_back(&drawn, FitPicture(drawn, cell.rect.width(), cell.rect.height(), px));
    }
    auto clashes = [&](double factor) {
        std::size_t count = 0;
        for (const auto& [drawn, fit] : fits) {
            const double units = fit.unitsPerMm * factor;
            Bounds area = fit.area;
            // Zoomed out, the same window shows more millimetres about the same middle: at factor
            // 0.5 an area 200 wide becomes 400 wide.
            if (fits.size() == 1) {
                const double x = (area.left + area.right) / 2;
                const double y = (area.bottom + area.top) / 2;
                const double w = area.width() / 2 / factor;
                const double h = area.height() / 2 / factor;
                area = {};
                area.add({x - w, y - h});
                area.add({x + w, y + h});
            }
            const Figure placed = PlaceFittedLabels(*drawn, units, px, area);
            count += TextClashes(placed, FittedTextGap(units, px), FittedTextScale(units, px), 0.05, &area).size();
        }
        return count;
    };
    // Counted as the baseline, so a figure whose texts already clash when fitted can still be
    // zoomed out.
    const std::size_t fitted = clashes(1);
    double least = 1;
    while (least / ZoomStep >= MinZoom && clashes(least / ZoomStep) <= fitted)
        least /= ZoomStep;
    return smallestZoom_ = least;
}

void FigureCanvas::zoomIn() { setZoom(zoom_ * ZoomStep, QRectF(rect()).center()); }

void FigureCanvas::zoomOut() { setZoom(zoom_ / ZoomStep, QRectF(rect()).center()); }

// Sets the state directly and not through setZoom, so the limit on zooming out does not hold it
// back.
void FigureCanvas::fit()
{
    zoom_ = 1;
    pan_ = {};
    update();
}

void FigureCanvas::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // A notch of an ordinary wheel is 120, which makes one ZoomStep. The power lets finer
        // devices add up to the same: two turns of 60 equal one of 120.
        if (angle.y() != 0)
            setZoom(zoom_ * std::pow(ZoomStep, angle.y() / 120.0), event->position());
    } else {
        // Plain wheel pans; Shift turns it sideways as most viewers do.
        const QPointF by = (event->modifiers() & Qt::ShiftModifier) ? QPointF(angle.y(), angle.x())
                                                                     : QPointF(angle.x(), angle.y());
        // One notch of 120 pans by 30 pixels.
        pan_ += by / 4.0;
        update();
    }
    // Keeps a scroll area around the canvas from moving as well.
    event->accept();
}

void FigureCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void FigureCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        pan_ += event->position() - dragFrom_;
        // Moved along with the pointer, so that each event adds only the way since the last one.
        dragFrom_ = event->position();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void FigureCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons released during a drag do not end it.
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void FigureCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A view picked out fills the drawing; the second double-click brings back them all.
    if (views_.size() > 1) {
        // Stays -1 when a view is already shown alone, or when the click falls between the cells;
        // showView then shows all views, and in either case returns to the fitted zoom.
        int picked = -1;
        if (shown_ < 0) {
            const QPointF centre = drawingArea().center();
            for (const Cell& cell : cells()) {
                const QRectF placed(centre + (cell.rect.topLeft() - centre) * zoom_ + pan_,
                                    centre + (cell.rect.bottomRight() - centre) * zoom_ + pan_);
                if (placed.contains(event->position()))
                    picked = int(cell.view);
            }
        }
        showView(picked);
    }
    // Sent whether or not there were views to pick from, and after the change of view.
    emit doubleClicked();
    // The base class hands the event on to mousePressEvent, so holding the second press can start
    // a drag.
    QWidget::mouseDoubleClickEvent(event);
}

void FigureCanvas::keyPressEvent(QKeyEvent* event)
{
    const double step = 24;
    switch (event->key()) {
    case Qt::Key_Left:
        // The arrows move the window over the drawing, so the drawing itself goes the other way.
        pan_.rx() += step;
        break;
    case Qt::Key_Right:
        pan_.rx() -= step;
        break;
    case Qt::Key_Up:
        pan_.ry() += step;
        break;
    case Qt::Key_Down:
        pan_.ry() -= step;
        break;
    default:
        // Keys not used here go on to the base class, which lets the parent have them.
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void FigureCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit focused();
    update(); // the focus frame
}

void FigureCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Takes the focus frame away again.
    update();
}

// Draws the whole figure at 1:1 with the figure's point originMm on the device's top-left corner.
// False means that the device could not be opened for painting or not be finished.
bool FigureCanvas::paintFullSize(QPaintDevice& device, QPointF originMm) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const FigureView probe = FullSizeView(device, QPointF(0, 0));
    // The page's top-left corner is the device's (0, 0).
    const QPointF origin(-originMm.x() * probe.unitsPerMm, originMm.y() * probe.unitsPerMm);
    const QRectF whole(0, 0, device.width(), device.height());
    QFont base = font();
    // Fixed, so the size of the window's own text does not reach the export; the rest of the font
    // does.
    base.setPixelSize(12);
    painter.setFont(base);
    // The clip reaches far beyond the device on every side, so that it cuts nothing the device
    // itself would keep.
    DrawFullSize(painter, figure_, origin, PaperPalette(), whole.adjusted(-1e4, -1e4, 1e4, 1e4));
    return painter.end();
}

bool FigureCanvas::saveSvg(const QString& fileName) const
{
    const FullSizePage page = PageFor(figure_);
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setResolution(SvgDpi);
    // Rounded up so that the margin is not cut: 110 by 60 mm gives 1100 by 600 units. The view box
    // below has the same numbers, which keeps one user unit at a tenth of a millimetre.
    const QSize size(int(std::ceil(page.width / MmPerInch * SvgDpi)), int(std::ceil(page.height / MmPerInch * SvgDpi)));
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(accessibleName());
    svg.setDescription(QString::fromStdU16String(figure_.description));
    // The generator takes its size and resolution only before painting begins, so this comes last.
    return paintFullSize(svg, QPointF(page.left, page.top));
}

bool FigureCanvas::savePdf(const QString& fileName) const
{
    const FullSizePage page = PageFor(figure_);
    QPdfWriter pdf(fileName);
    pdf.setPageSize(QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter));
    // PageFor has already added the margin; a second one from the writer would shift the drawing
    // off the page's corner.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(accessibleName());
    pdf.setCreator(QStringLiteral("Mokusan"));
    return paintFullSize(pdf, QPointF(page.left, page.top));
}

void FigureCanvas::print(QPrinter& printer) const
{
    // At 1:1 from the printable area's corner; what does not fit the paper is cut off.
    const FullSizePage page = PageFor(figure_);
    (void)paintFullSize(printer, QPointF(page.left, page.top));
}
