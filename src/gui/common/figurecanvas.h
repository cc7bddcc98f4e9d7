#pragma once

#include "figure.h"
#include "figurerenderer.h"

#include <QPointF>
#include <QWidget>

class QPrinter;

// A large drawing of one figure: fitted to the widget, then zoomed (Ctrl+wheel,
// or zoomIn/zoomOut/fit) and panned (drag, wheel, arrow keys). Zooming scales
// both axes alike, so every angle stays the figure's true angle.
class FigureCanvas : public QWidget {
    Q_OBJECT

public:
    explicit FigureCanvas(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {480, 320}; }

    void setFigure(mokusan::Figure figure);
    [[nodiscard]] const mokusan::Figure& figure() const { return figure_; }

    // 1 is the whole figure fitted to the widget.
    [[nodiscard]] double zoom() const { return zoom_; }
    void setZoom(double zoom, QPointF keep);
    void zoomIn();
    void zoomOut();
    void fit();

    // Where the figure's millimetres land on the widget as drawn now.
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
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] QFont labelBase() const;
    [[nodiscard]] bool paintFullSize(QPaintDevice& device, QPointF originMm) const;

    mokusan::Figure figure_;
    double zoom_ = 1;
    QPointF pan_; // pixels, after zooming
    QPointF dragFrom_;
    bool dragging_ = false;
};
