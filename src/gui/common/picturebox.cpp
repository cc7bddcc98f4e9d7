/*
 * Paints a stored figure anew at the label's current size on every paint event, inside a thin
 * frame; setting a figure only stores it and schedules that repaint.
 */
#include "picturebox.h"

#include "figurerenderer.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setFigure(mokusan::Figure figure)
{
    figure_ = std::move(figure);
    setAccessibleDescription(QString::fromStdU16String(figure_.description));
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The half-pixel inset centres the one-pixel frame on whole pixels and keeps its right and
    // bottom edges inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRect(area);
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    mokusan::DrawFitted(painter, figure_, QRectF(rect()).adjusted(2, 2, -2, -2), palette());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
