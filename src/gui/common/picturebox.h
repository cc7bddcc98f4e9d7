#pragma once

#include "figure.h"

#include <QLabel>

// A picture area that draws one figure fitted to its size; its accessible
// description is the figure's description. A label, as the window's other
// image areas are.
class PictureBox : public QLabel {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setFigure(mokusan::Figure figure);
    [[nodiscard]] const mokusan::Figure& figure() const { return figure_; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    mokusan::Figure figure_;
};
