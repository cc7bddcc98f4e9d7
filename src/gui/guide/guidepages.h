#pragma once

#include "figure.h"
#include "figurerenderer.h"
#include "job.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <map>
#include <span>
#include <vector>

class QPainter;
class QPalette;

namespace mokusan {

// One page of the usage guide.
struct GuidePage {
    QString name;  // what links and the contents list call it ("leg", "templates")
    QString title; // as the contents list shows it
    QString html;
};

// A picture a page shows: one of the program's own figures and the size it
// is drawn at on the page (pixels).
struct GuideFigure {
    Figure figure;
    QSize size;
    // Texts in proportion to the drawing, as the printed template has them
    // (where that leaves them readable), rather than at the screen's size.
    bool asPrinted = false;
    // A template too large for that, drawn much smaller than on paper: its
    // texts smaller, and those that would run into one before them left out.
    bool preview = false;
};

// Everything the guide shows, with every example number written with one
// decimal separator.
struct GuideContent {
    std::vector<GuidePage> pages;
    std::map<QString, GuideFigure> figures; // by the name pages give in <img src="figure:NAME">
};

// The guide's pages in contents order: the introduction, one page per job of
// the table (the window's tabs in their order, then the workbench's whole
// pieces), printing the templates, the messages. Each job's page is its
// :/guide/<name>.html with the job's example worked by the job itself, so
// every number and picture on a page is what the window shows for the same
// inputs. Throws when a job has no page.
[[nodiscard]] GuideContent MakeGuideContent(char16_t decimalSeparator);

// The same for another table of jobs, which must hold those the other pages
// draw their examples from (box, arc, cove, stool, hopper).
[[nodiscard]] GuideContent MakeGuideContent(char16_t decimalSeparator, std::span<const Calculator> jobs);

// The page names of every job in the table's order: the window's tabs first.
[[nodiscard]] QStringList GuideTabPages();

// The figure without each text that would run into a text before it when
// drawn with this view on this painter; a dimension keeps its line.
[[nodiscard]] Figure WithoutCollidingTexts(const QPainter& painter, const Figure& figure, const FigureView& view);

// The figure drawn to fit its size on the palette's base colour, with
// `ratio` device pixels to each pixel.
[[nodiscard]] QImage GuideFigureImage(const GuideFigure& figure, const QPalette& palette, qreal ratio);

} // namespace mokusan
