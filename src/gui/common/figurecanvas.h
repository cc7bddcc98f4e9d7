#pragma once

#include "figure.h"
#include "figurerenderer.h"

#include <QPointF>
#include <QWidget>

#include <vector>

class QPrinter;
class QTabBar;

// A large drawing of one figure: fitted to the widget, then zoomed (Ctrl+wheel,
// or zoomIn/zoomOut/fit) and panned (drag, wheel, arrow keys). Zooming scales
// both axes alike, so every angle stays the figure's true angle.
//
// A figure made of views is drawn view by view, each fitted to a cell of a
// grid that fills the widget; where the cells would be too small to read,
// fewer go across and the rest lie below, reached by panning. A list over
// the drawing picks one view to fill the widget alone (or double-click it).
class FigureCanvas : public QWidget {
    Q_OBJECT

public:
    explicit FigureCanvas(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {480, 320}; }

    void setFigure(mokusan::Figure figure);
    [[nodiscard]] const mokusan::Figure& figure() const { return figure_; }

    // The figure's views (the figure itself when it is one view).
    [[nodiscard]] const std::vector<mokusan::NamedFigure>& views() const { return views_; }
    // The view shown alone, or -1 for all of them.
    [[nodiscard]] int shownView() const { return shown_; }
    void showView(int index);

    // Where a view is drawn at zoom 1 (widget pixels).
    struct Cell {
        std::size_t view = 0;
        QRectF rect;
    };
    [[nodiscard]] std::vector<Cell> cells() const;
    // The pixel height the texts are drawn at for a normal label.
    [[nodiscard]] double textPixels() const;

    // 1 is the whole figure fitted to the widget.
    [[nodiscard]] double zoom() const { return zoom_; }
    // How far zooming out goes: a step at a time from the fit, as long as
    // the texts still fit the drawing as they do fitted (MinZoom at most;
    // the texts keep their size, so a drawing much smaller lies under them).
    [[nodiscard]] double smallestZoom() const;
    void setZoom(double zoom, QPointF keep);
    void zoomIn();
    void zoomOut();
    void fit();

    // Where the figure's millimetres land on the widget as drawn now (of the
    // first view shown, when it is made of views).
    [[nodiscard]] mokusan::FigureView view() const;

    // The figure at 1:1 (true millimetres) on a page just large enough for
    // it, black on white. False when the file could not be written.
    [[nodiscard]] bool saveSvg(const QString& fileName) const;
    [[nodiscard]] bool savePdf(const QString& fileName) const;
    void print(QPrinter& printer) const;

    static constexpr double ZoomStep = 1.25;
    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 64;

signals:
    void doubleClicked();
    // The canvas took the keyboard focus.
    void focused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] QFont labelBase() const;
    [[nodiscard]] bool paintFullSize(QPaintDevice& device, QPointF originMm) const;
    [[nodiscard]] QRectF drawingArea() const;
    // A cell's fitted view, zoomed and panned as drawn now.
    [[nodiscard]] mokusan::FigureView cellView(const Cell& cell) const;
    void updateBar();

    mokusan::Figure figure_;
    std::vector<mokusan::NamedFigure> views_;
    int shown_ = -1;
    QTabBar* bar_ = nullptr;
    double zoom_ = 1;
    mutable double smallestZoom_ = 0; // 0 until worked out for the figure and size shown
    QPointF pan_; // pixels, after zooming
    QPointF dragFrom_;
    bool dragging_ = false;
};
