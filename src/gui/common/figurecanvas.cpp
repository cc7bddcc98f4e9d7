#include "figurecanvas.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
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
    const int dotsPerMetre = int(std::lround(SvgDpi / MmPerInch * 1000));
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&probe);
    const FigureView view = FullSizeView(probe, QPointF(0, 0));
    const QRectF texts = TextBounds(painter, figure, view);
    if (!texts.isEmpty()) {
        left = std::min(left, texts.left() / view.unitsPerMm);
        right = std::max(right, texts.right() / view.unitsPerMm);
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
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FigureCanvas::setFigure(Figure figure)
{
    figure_ = std::move(figure);
    setAccessibleDescription(QString::fromStdU16String(figure_.description));
    update();
}

QFont FigureCanvas::labelBase() const
{
    // The smallest label comes out at the window's own text size, never smaller.
    QFont base = font();
    const QFontInfo info(base);
    const double windowPixels = info.pixelSize() > 0 ? info.pixelSize() : 12;
    const double smallest = SmallestLabelHeight(figure_);
    const double normal = 3.5; // the label height drawn at the base size
    const double scale = smallest > 0 && smallest < normal ? normal / smallest : 1.0;
    base.setPixelSize(std::max(1, int(std::ceil(windowPixels * scale))));
    return base;
}

FigureView FigureCanvas::view() const
{
    QImage probe(1, 1, QImage::Format_ARGB32);
    QPainter painter(&probe);
    painter.setFont(labelBase());
    FigureView fitted = FittedView(painter, figure_, QRectF(rect()));
    // Zoom about the widget's centre, then pan.
    const QPointF centre = QRectF(rect()).center();
    fitted.origin = centre + (fitted.origin - centre) * zoom_ + pan_;
    fitted.unitsPerMm *= zoom_;
    return fitted;
}

void FigureCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setFont(labelBase());
    DrawFigure(painter, figure_, view(), palette(), QRectF(rect()));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void FigureCanvas::setZoom(double zoom, QPointF keep)
{
    if (!std::isfinite(zoom))
        return;
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // The point under `keep` stays where it is.
    const QPointF centre = QRectF(rect()).center();
    const double factor = zoom / zoom_;
    pan_ = keep - centre - (keep - centre - pan_) * factor;
    zoom_ = zoom;
    update();
}

void FigureCanvas::zoomIn() { setZoom(zoom_ * ZoomStep, QRectF(rect()).center()); }

void FigureCanvas::zoomOut() { setZoom(zoom_ / ZoomStep, QRectF(rect()).center()); }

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
        if (angle.y() != 0)
            setZoom(zoom_ * std::pow(ZoomStep, angle.y() / 120.0), event->position());
    } else {
        // Plain wheel pans; Shift turns it sideways as most viewers do.
        const QPointF by = (event->modifiers() & Qt::ShiftModifier) ? QPointF(angle.y(), angle.x())
                                                                     : QPointF(angle.x(), angle.y());
        pan_ += by / 4.0;
        update();
    }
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
        dragFrom_ = event->position();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void FigureCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void FigureCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void FigureCanvas::keyPressEvent(QKeyEvent* event)
{
    const double step = 24;
    switch (event->key()) {
    case Qt::Key_Left:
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
    update();
}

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
    base.setPixelSize(12);
    painter.setFont(base);
    DrawFullSize(painter, figure_, origin, PaperPalette(), whole.adjusted(-1e4, -1e4, 1e4, 1e4));
    return painter.end();
}

bool FigureCanvas::saveSvg(const QString& fileName) const
{
    const FullSizePage page = PageFor(figure_);
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setResolution(SvgDpi);
    const QSize size(int(std::ceil(page.width / MmPerInch * SvgDpi)), int(std::ceil(page.height / MmPerInch * SvgDpi)));
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(accessibleName());
    svg.setDescription(QString::fromStdU16String(figure_.description));
    return paintFullSize(svg, QPointF(page.left, page.top));
}

bool FigureCanvas::savePdf(const QString& fileName) const
{
    const FullSizePage page = PageFor(figure_);
    QPdfWriter pdf(fileName);
    pdf.setPageSize(QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter));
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
