/*
 * Turns a calculation's sheets into 1:1 template pages, split into overlapping tiles where the
 * paper is too small. MakeTemplateDocument gathers the texts and figures, PlanTemplatePages picks
 * each sheet's orientation and lists the pages, and PaintTemplatePages walks that list with a
 * PagePainter for each page. WriteTemplatePdf runs the plan and the painting into a file. A plan
 * refers to its document's sheets by index, so the two must be passed on together and the document
 * left unchanged in between.
 */
#include "templatepages.h"

#include "errors.h"
#include "figurerenderer.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace mokusan {

namespace {

constexpr double Margin = 10.0;      // on every side of the paper
// FigureArea, which sizes the tiles, and PagePainter::paint, which places them, both subtract this
// height; they must keep agreeing or tiles would not fit their area. The title block and scale
// check use fixed positions above it, the lowest being the rule 2.5 mm higher.
constexpr double TitleHeight = 54.0; // title block, scale check and a gap above the drawing
constexpr double SquareSide = 50.0;
// Covers count too. Exactly 200 pages still pass.
constexpr std::size_t MaxPages = 200;

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// The families are tried in order. The size is rounded to whole device pixels: 3.5 mm is 35 pixels
// at 10 units to the millimetre and 165 at 1200 dpi.
QFont PageFont(double heightMm, double unitsPerMm, bool bold = false)
{
    QFont font;
    font.setFamilies({u"IPAPGothic"_s, u"IPA P Gothic"_s, u"Noto Sans CJK JP"_s});
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(heightMm * unitsPerMm))));
    font.setBold(bold);
    return font;
}

// Paper is white whatever the screen's theme.
QPalette PrintPalette()
{
    // Fills just the Active colours that the figure renderer reads.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Active, QPalette::Link, QColor(0x1f, 0x4e, 0x9a));
    return palette;
}

// Uses the largest of the standard margin and the printer's four. A printer that needs 15 mm at
// the bottom gets 15 mm all round, leaving 180 × 267 mm of A4.
QPageLayout Layout(const QPageSize& size, QPageLayout::Orientation orientation, const QMarginsF& printerMargins)
{
    // The same on every side, so that it holds whichever way the printer turns the paper.
    const double m = std::max({Margin, printerMargins.left(), printerMargins.top(), printerMargins.right(),
                               printerMargins.bottom()});
    return QPageLayout(size, orientation, QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

// The paper left for the drawing, in millimetres. A4 portrait with 10 mm margins has 190 × 277 mm
// to print on, so 190 × 223 mm remain.
QSizeF FigureArea(const QPageLayout& layout)
{
    const QSizeF paint = layout.paintRect(QPageLayout::Millimeter).size();
    return {paint.width(), paint.height() - TitleHeight};
}

// Where each label's text lies at full size (mm, y up): measured with the
// page font at 10 units to the millimetre.
std::vector<Bounds> TextBoxes(const Figure& figure)
{
    constexpr double Scale = 10.0;
    // Nothing is drawn on it; the painter just needs a device to measure text with.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(PageFont(3.5, Scale));
    FigureView view;
    view.unitsPerMm = Scale;
    view.fullSize = true;
    std::vector<Bounds> boxes;
    for (const Primitive& item : figure.items) {
        if (!std::holds_alternative<Label>(item) && !std::holds_alternative<Dimension>(item))
            continue;
        // A figure holding this item alone yields its own box instead of the union of all texts.
        const QRectF r = TextBounds(painter, Figure{{item}, {}, {}}, view);
        if (r.isEmpty())
            continue;
        Bounds b;
        // The view's origin is (0, 0), so painter y is the figure's y times -10. A box from -120
        // to -85 on the painter becomes 8.5 to 12 mm in the figure, its painter bottom being the
        // lower edge.
        b.add({r.left() / Scale, -r.bottom() / Scale});
        b.add({r.right() / Scale, -r.top() / Scale});
        boxes.push_back(b);
    }
    return boxes;
}

// Boxes that merely touch count as overlapping, so a text ending exactly on a tile's edge still
// counts as that tile's content. An empty box overlaps nothing.
bool Overlaps(const Bounds& a, const Bounds& b)
{
    return !a.empty && !b.empty && a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

} // namespace

TemplateDocument MakeTemplateDocument(std::string_view calculator, const std::vector<std::u16string>& inputs,
                                      const std::vector<std::u16string>& results, char16_t decimalSeparator)
{
    TemplateDocument document;
    document.program = u"Mokusan " MOKUSAN_VERSION ""_s;
    document.date = QDate::currentDate();
    // With an unknown name the tab name and report lines stay empty, while the sheets are still
    // requested below.
    if (const Calculator* tab = FindCalculator(calculator)) {
        document.tabName = QString::fromUtf16(tab->tabName.data(), static_cast<qsizetype>(tab->tabName.size()));
        for (const std::u16string& line : ReportLines(*tab, inputs, results))
            document.reportLines << Q(line);
    }
    document.sheets = TemplateSheets(calculator, inputs, results, decimalSeparator);
    return document;
}

// Works from the given job directly instead of looking one up by name, and passes the exact values
// on to the sheets.
TemplateDocument MakeTemplateDocument(const Calculator& job, const std::vector<std::u16string>& inputs,
                                      const std::vector<std::u16string>& results, std::span<const double> exact,
                                      char16_t decimalSeparator)
{
    TemplateDocument document;
    document.program = u"Mokusan " MOKUSAN_VERSION ""_s;
    document.date = QDate::currentDate();
    document.tabName = QString::fromUtf16(job.tabName.data(), static_cast<qsizetype>(job.tabName.size()));
    for (const std::u16string& line : ReportLines(job, inputs, results))
        document.reportLines << Q(line);
    // A job without sheets gives a document with no pages to plan, which PaintTemplatePages
    // accepts and leaves unpainted.
    if (job.sheets)
        document.sheets = TemplateSheets(job, inputs, results, exact, decimalSeparator);
    return document;
}

QPageSize DefaultTemplatePageSize()
{
    const QLocale locale = QLocale::system();
    // Letter is the paper of the United States and of its neighbours that
    // follow it, though most of them measure in metres.
    static const QList<QLocale::Territory> letter{
        QLocale::UnitedStates, QLocale::Canada,     QLocale::Mexico,     QLocale::Philippines,
        QLocale::Chile,        QLocale::Colombia,   QLocale::Venezuela,  QLocale::CostaRica,
        QLocale::Guatemala,    QLocale::PuertoRico, QLocale::Panama,     QLocale::DominicanRepublic,
    };
    if (locale.measurementSystem() == QLocale::ImperialUSSystem || letter.contains(locale.territory()))
        return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

// For each sheet, measures the drawing with its texts, tiles it in both orientations and keeps the
// one needing fewer pages. Throws once the total passes MaxPages. The sheets in the plan stand in
// the same order as in the document, so one index serves both.
TemplatePlan PlanTemplatePages(const TemplateDocument& document, const QPageSize& pageSize,
                               const QMarginsF& printerMargins)
{
    TemplatePlan plan;
    for (std::size_t index = 0; index < document.sheets.size(); ++index) {
        const Figure& figure = document.sheets[index].figure;
        const std::vector<Bounds> texts = TextBoxes(figure);
        Bounds bounds = GeometryBounds(figure);
        // Texts may stick out past the geometry, so the tiles have to cover their boxes as well.
        for (const Bounds& t : texts) {
            bounds.add({t.left, t.bottom});
            bounds.add({t.right, t.top});
        }
        // Must precede the widening, which reads the edges of the bounds. A figure without any
        // content becomes the point (0, 0) and so still has an area.
        if (bounds.empty)
            bounds.add({0, 0});
        // A little paper round the drawing, so no line runs along a sheet's edge.
        bounds.add({bounds.left - 3, bounds.bottom - 3});
        // The first call moved only the left and bottom edges, so right and top are still the
        // drawing's own: 0 to 100 becomes -3 to 103.
        bounds.add({bounds.right + 3, bounds.top + 3});
        // Tells TileFigure whether a box holds any line or text. Texts are tested separately, so
        // that a tile holding nothing but part of a label still counts as used.
        auto hasContent = [&](const Bounds& box) {
            return FigureMeetsBox(figure, box)
                || std::any_of(texts.begin(), texts.end(), [&](const Bounds& t) { return Overlaps(t, box); });
        };

        TemplatePlan::Sheet best;
        std::size_t bestPages = 0;
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            TemplatePlan::Sheet sheet;
            sheet.layout = Layout(pageSize, orientation, printerMargins);
            sheet.bounds = bounds;
            const QSizeF area = FigureArea(sheet.layout);
            sheet.tiling = TileFigure(bounds, area.width(), area.height(), TileOverlap, hasContent);
            // A sheet on one tile needs no guide to assembly. The cover adds to the count below,
            // so two tiles cost three pages against one for a single tile.
            sheet.cover = sheet.tiling.tiles.size() > 1;
            const std::size_t pages = sheet.tiling.tiles.size() + (sheet.cover ? 1 : 0);
            // The comparison is strict, so portrait, tried first, wins a tie.
            if (bestPages == 0 || pages < bestPages) {
                best = sheet;
                bestPages = pages;
            }
        }
        // The tiles draw this copy, with its texts arranged for the chosen tiling; the cover draws
        // the document's own figure.
        best.figure = PlaceTextsOnTiles(figure, best.tiling);
        // Tile -1 marks the cover, which goes ahead of its tiles. Both PagePainter and the shop
        // sheet's page numbers depend on this order.
        if (best.cover)
            plan.pages.push_back({index, -1});
        for (int tile = 0; tile < static_cast<int>(best.tiling.tiles.size()); ++tile)
            plan.pages.push_back({index, tile});
        plan.sheets.push_back(best);
        // Checked after each sheet, so a document that is too long stops here without planning the
        // rest.
        if (plan.pages.size() > MaxPages)
            throw Exception(QStringLiteral("型紙が %1 ページを超えるため作れません").arg(MaxPages).toStdString());
    }
    return plan;
}

namespace {

// Paints one page; painter units are device pixels, the origin at the top
// left of the printable area.
class PagePainter {
public:
    PagePainter(QPainter& painter, double unitsPerMm) : p_(painter), u_(unitsPerMm) {}

    void paint(const TemplateDocument& document, const TemplatePlan& plan, std::size_t number);

private:
    // Page millimetres to device units, y pointing down. Unlike FigureView::map it does not turn y
    // over.
    [[nodiscard]] QPointF at(double x, double y) const { return {x * u_, y * u_}; }
    [[nodiscard]] QPen pen(double widthMm, const QColor& colour = Qt::black, Qt::PenStyle style = Qt::SolidLine) const
    {
        return {colour, widthMm * u_, style, Qt::FlatCap, Qt::MiterJoin};
    }
    // Positions and sizes are in millimetres. Without a width the text runs on freely, which suits
    // left alignment; right and centred text need one.
    void text(double x, double y, double heightMm, const QString& text, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop, double width = 0);
    void titleBlock(const TemplateDocument& document, const TemplatePlan& plan, std::size_t number, double width);
    void scaleCheck(double width);
    void cover(const Figure& figure, const TemplatePlan::Sheet& sheet, const QRectF& area);
    void tile(const TemplatePlan::Sheet& sheet, const Tile& tile, const QRectF& area);

    QPainter& p_;
    const double u_;
};

// For centred text x is the middle of the box, otherwise its left edge: x = 50 with a width of 10
// spans 45 to 55 when centred and 50 to 60 when not. It leaves the pen black, so callers must set
// their own pen again before drawing lines.
void PagePainter::text(double x, double y, double heightMm, const QString& text, bool bold, Qt::Alignment align,
                       double width)
{
    p_.setFont(PageFont(heightMm, u_, bold));
    p_.setPen(Qt::black);
    QRectF box(at(x, y), QSizeF(width > 0 ? width * u_ : 1e6, heightMm * 2 * u_));
    if (align & Qt::AlignHCenter)
        box.moveLeft(box.left() - box.width() / 2);
    p_.drawText(box, static_cast<int>(align) | Qt::TextSingleLine, text);
}

// Draws the title block and scale check on every page, then the cover or a tile below them. The
// save and restore keep one page's pens, fonts and scaling from reaching the next.
void PagePainter::paint(const TemplateDocument& document, const TemplatePlan& plan, std::size_t number)
{
    const TemplatePlan::Page& page = plan.pages[number];
    const TemplatePlan::Sheet& sheet = plan.sheets[page.sheet];
    const QSizeF paint = sheet.layout.paintRect(QPageLayout::Millimeter).size();
    p_.save();
    titleBlock(document, plan, number, paint.width());
    scaleCheck(paint.width());
    // The same size in device units as FigureArea gave the planner, so a full tile fills it
    // exactly.
    const QRectF area(at(0, TitleHeight), QSizeF(paint.width() * u_, (paint.height() - TitleHeight) * u_));
    const Figure& figure = document.sheets[page.sheet].figure;
    if (page.tile < 0)
        cover(figure, sheet, area);
    else
        tile(sheet, sheet.tiling.tiles[static_cast<std::size_t>(page.tile)], area);
    p_.restore();
}

void PagePainter::titleBlock(const TemplateDocument& document, const TemplatePlan& plan, std::size_t number,
                             double width)
{
    const TemplatePlan::Page& page = plan.pages[number];
    const TemplatePlan::Sheet& sheet = plan.sheets[page.sheet];
    // Keeps the texts clear of the square at the right: 190 mm of printable width leaves 135 mm.
    const double textWidth = width - SquareSide - 5;
    text(0, 0, 3.5, document.program + u"   "_s + document.tabName + u"   "_s + document.date.toString(Qt::ISODate), true);
    // Right alignment works inside a box 40 mm wide that ends at textWidth, so the numbers end
    // there whatever their length.
    text(textWidth - 40, 0, 3.5, u"%1 / %2"_s.arg(number + 1).arg(plan.pages.size()), true, Qt::AlignRight | Qt::AlignTop, 40);
    text(0, 6, 3.2, Q(document.sheets[page.sheet].heading));

    QString where;
    const int tiles = static_cast<int>(sheet.tiling.tiles.size());
    if (page.tile < 0)
        where = u"全体の縮小図 (原寸ではありません): 原寸は %1 枚。重なり 10 mm の十字を重ねて貼り合わせる"_s.arg(tiles);
    else if (tiles > 1)
        where = u"原寸 (1:1)  タイル %1  (%2 行 × %3 列のうち %4 枚、重なり 10 mm)"_s
                    .arg(QString::fromStdString(sheet.tiling.tiles[static_cast<std::size_t>(page.tile)].name))
                    .arg(sheet.tiling.rows)
                    .arg(sheet.tiling.columns)
                    .arg(tiles);
    else
        where = u"原寸 (1:1)"_s;
    text(0, 10.5, 2.8, where);

    // Inputs on the left, results on the right, as the report lists them;
    // a whole piece's many lines closer, so that they end above the ruler.
    const qsizetype blank = document.reportLines.indexOf(QString());
    // The first empty line separates the two columns, and the longer one decides the spacing for
    // both. Without an empty line, everything is one column.
    const qsizetype longest = blank >= 0 ? std::max(blank, document.reportLines.size() - blank - 1)
                                         : document.reportLines.size();
    constexpr double Top = 15.5;
    constexpr double Room = 20.5; // down to the ruler's caption
    // Up to six lines keep the normal 3.4 mm. Twelve lines get 20.5 / 12, about 1.71 mm each, with
    // a text height of about 1.37 mm, so the column ends at 36 mm, just above the caption at 36.5.
    const double pitch = longest > 0 ? std::min(3.4, Room / double(longest)) : 3.4;
    const double height = std::min(2.6, 0.8 * pitch);
    double y = Top;
    for (qsizetype i = 0; i < document.reportLines.size(); ++i) {
        // The separator is not printed; it sends the following lines back to the top, in the
        // right-hand column.
        if (i == blank) {
            y = Top;
            continue;
        }
        const double x = (blank >= 0 && i > blank) ? textWidth / 2 + 2 : 0;
        text(x, y, height, document.reportLines[i]);
        y += pitch;
    }
}

// The ruler and the square the user measures to see that nothing was scaled.
void PagePainter::scaleCheck(double width)
{
    constexpr double Base = 46.0;
    text(0, 36.5, 2.8, u"100 % で印刷したときに 100 mm"_s);
    p_.setPen(pen(0.2));
    p_.drawLine(at(0, Base), at(100, Base));
    p_.setPen(pen(0.12));
    // Ticks rise from the base line, one each millimetre, longer at every fifth and longest at
    // every tenth.
    for (int mm = 0; mm <= 100; ++mm) {
        const double length = mm % 10 == 0 ? 3.5 : mm % 5 == 0 ? 2.5 : 1.5;
        p_.drawLine(at(mm, Base), at(mm, Base - length));
    }
    for (int mm : {0, 50, 100})
        text(mm, Base + 0.6, 2.2, QString::number(mm), false, Qt::AlignHCenter | Qt::AlignTop, 10);

    // Needed again because text() has changed the pen.
    p_.setPen(pen(0.2));
    p_.setBrush(Qt::NoBrush);
    // Reaches from 1 to 51 mm down, just short of the rule at 51.5 that closes the block.
    p_.drawRect(QRectF(at(width - SquareSide, 1), QSizeF(SquareSide * u_, SquareSide * u_)));
    text(width - SquareSide / 2, SquareSide / 2 - 2, 2.8, u"50 × 50 mm"_s, false, Qt::AlignHCenter | Qt::AlignTop, 40);
    p_.setPen(pen(0.1, Qt::gray));
    p_.drawLine(at(0, TitleHeight - 2.5), at(width, TitleHeight - 2.5));
}

// Shows the whole grid of tiles on one page: the reduced drawing first, then the outline of each
// tile, then the tile names placed where they can be read.
void PagePainter::cover(const Figure& figure, const TemplatePlan::Sheet& sheet, const QRectF& area)
{
    // Drawn in screen-like units so that pens and texts keep a readable size
    // however far the drawing is reduced.
    const double k = u_ / (96.0 / 25.4);
    p_.save();
    p_.scale(k, k);
    // Divided by k because the painter is now scaled: at 1200 dpi k is 12.5, so one unit here is
    // 12.5 device pixels. The 8 units on each side leave room for the outermost outlines.
    const QRectF target(area.left() / k + 8, area.top() / k + 8, area.width() / k - 16, area.height() / k - 16);
    const Bounds& grid = sheet.tiling.grid;
    FigureView view;
    // Fits the grid, not just the drawing, so that the outlines of the outer tiles are on the page
    // too.
    view.unitsPerMm = std::min(target.width() / grid.width(), target.height() / grid.height());
    view.origin = {target.center().x() - (grid.left + grid.right) / 2 * view.unitsPerMm,
                   target.center().y() + (grid.bottom + grid.top) / 2 * view.unitsPerMm};
    // Lines only: reduced this far, the drawing's numbers would print over
    // each other; the tiles carry them at full size.
    Figure lines;
    for (const Primitive& item : figure.items) {
        if (std::holds_alternative<Label>(item))
            continue;
        // Works on a copy, so clearing a dimension's text leaves the document's figure intact for
        // other pages.
        lines.items.push_back(item);
        if (auto* dim = std::get_if<Dimension>(&lines.items.back()))
            dim->text.clear();
    }
    QFont font = PageFont(2.4, 96.0 / 25.4);
    p_.setFont(font);
    // The clip goes back out over the 8 units, so lines along the grid's edge keep their full
    // width.
    DrawFigure(p_, lines, view, PrintPalette(), target.adjusted(-8, -8, 8, 8));

    font.setBold(true);
    // The distance from one tile to the next. The grid is columns × stride plus one overlap: with
    // an overlap of 10 mm, a grid 550 mm wide in 3 columns has a stride of 180 and tiles 190 wide.
    const double strideX = (grid.width() - TileOverlap) / sheet.tiling.columns;
    const double strideY = (grid.height() - TileOverlap) / sheet.tiling.rows;
    for (int row = 0; row < sheet.tiling.rows; ++row) {
        for (int column = 0; column < sheet.tiling.columns; ++column) {
            // The tiling may leave out places in the grid; those get a dotted grey box and no
            // name.
            const auto kept = std::find_if(sheet.tiling.tiles.begin(), sheet.tiling.tiles.end(),
                                           [&](const Tile& t) { return t.row == row && t.column == column; });
            const QPointF topLeft = view.map({grid.left + column * strideX, grid.top - row * strideY});
            const QPointF bottomRight = view.map({grid.left + column * strideX + strideX + TileOverlap,
                                                  grid.top - row * strideY - strideY - TileOverlap});
            const QRectF box(topLeft, bottomRight);
            if (kept == sheet.tiling.tiles.end()) {
                p_.setPen(QPen(Qt::lightGray, 0.8, Qt::DotLine));
                p_.drawRect(box);
                continue;
            }
            p_.setPen(QPen(QColor(0xc0, 0x30, 0x30), 1.2));
            p_.drawRect(box);
        }
    }
    // Each name inside the part of its tile that no neighbour overlaps, where
    // no tile's outline runs, and off the drawing's lines where there is room.
    for (const Tile& t : sheet.tiling.tiles) {
        // Starts after the overlap with the previous tile and ends where the next one begins: with
        // a stride of 180 and an overlap of 10, column 1 gives 190 to 360 mm. The inset of 3 units
        // keeps the name off the outlines.
        const QRectF own = QRectF(view.map({grid.left + t.column * strideX + TileOverlap, grid.top - t.row * strideY - TileOverlap}),
                                  view.map({grid.left + (t.column + 1) * strideX, grid.top - (t.row + 1) * strideY}))
                               .normalized()
                               .adjusted(3, 3, -3, -3);
        const QString name = QString::fromStdString(t.name);
        // Changes the shared font as a side effect, so the chosen size has to be set again before
        // drawing.
        auto sizeAt = [&](int pixels) {
            font.setPixelSize(pixels);
            const QFontMetricsF metrics(font, p_.device());
            return QSizeF(metrics.horizontalAdvance(name) + 2, metrics.height());
        };
        // Maps the rectangle, widened by 1 unit on each side, back to figure millimetres and tests
        // it against the lines. The y terms are swapped in sign because the figure's y points up.
        auto clear = [&](const QRectF& r) {
            Bounds b;
            b.add({(r.left() - 1 - view.origin.x()) / view.unitsPerMm, (view.origin.y() - r.top() + 1) / view.unitsPerMm});
            b.add({(r.right() + 1 - view.origin.x()) / view.unitsPerMm, (view.origin.y() - r.bottom() - 1) / view.unitsPerMm});
            return !FigureMeetsBox(lines, b);
        };
        // Smaller only where the drawing leaves no room for the usual size.
        std::optional<std::pair<int, QRectF>> chosen;
        // Tries 14, 12, 10 and 8 pixels, skipping sizes that do not fit the tile's own part, and
        // stops at the first clear place. A larger name anywhere thus beats a smaller one nearer
        // the top left.
        for (int pixels = 14; pixels >= 8 && !chosen; pixels -= 2) {
            const QSizeF size = sizeAt(pixels);
            if (size.width() > own.width() || size.height() > own.height())
                continue;
            // Twelve positions each way, from flush left or top at step 0 to flush right or bottom
            // at step 11, tried row by row from the top.
            constexpr int Steps = 12;
            for (int down = 0; down < Steps && !chosen; ++down) {
                for (int across = 0; across < Steps && !chosen; ++across) {
                    const QRectF r(own.left() + across * (own.width() - size.width()) / (Steps - 1),
                                   own.top() + down * (own.height() - size.height()) / (Steps - 1), size.width(),
                                   size.height());
                    if (clear(r))
                        chosen = {pixels, r};
                }
            }
        }
        // No clear place at any size: the smallest name goes to the top left corner, even across
        // lines.
        if (!chosen)
            chosen = {8, QRectF(own.topLeft(), sizeAt(8))};
        font.setPixelSize(chosen->first);
        const QRectF place = chosen->second;
        p_.setFont(font);
        p_.setPen(QColor(0xc0, 0x30, 0x30));
        p_.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, name);
    }
    p_.restore();
}

// Draws one tile at 1:1 and, over it, the marks for joining it to its neighbours. DrawFigure
// restores the painter's clip, so these marks are not cut at the area's edge.
void PagePainter::tile(const TemplatePlan::Sheet& sheet, const Tile& tile, const QRectF& area)
{
    const Bounds& a = tile.area;
    FigureView view;
    view.unitsPerMm = u_;
    view.fullSize = true;
    // Puts the tile's top left corner on that of the drawing area. The scale is the device's own,
    // so nothing is reduced.
    view.origin = {area.left() - a.left * u_, area.top() + a.top * u_};
    // Supplies the typeface; at full size each label takes its pixel size from its own height.
    p_.setFont(PageFont(3.5, u_));
    DrawFigure(p_, sheet.figure, view, PrintPalette(), area);

    // Where the neighbours lie over this sheet: a dashed line at the overlap's
    // inner edge, crosses in its middle.
    p_.setPen(pen(0.1, Qt::gray, Qt::DashLine));
    p_.setBrush(Qt::NoBrush);
    for (const Segment& guide : OverlapGuides(sheet.tiling, tile))
        p_.drawLine(view.map(guide.a), view.map(guide.b));
    p_.setPen(pen(0.2));
    // Neighbouring sheets are joined by laying these crosses over one another, so they go through
    // the same view as the drawing and must not be shifted to fit the page.
    for (const Point& c : AlignmentCrosses(sheet.tiling, tile)) {
        const QPointF centre = view.map(c);
        p_.drawLine(centre - QPointF(CrossArm * u_, 0), centre + QPointF(CrossArm * u_, 0));
        p_.drawLine(centre - QPointF(0, CrossArm * u_), centre + QPointF(0, CrossArm * u_));
        p_.drawEllipse(centre, CrossRing * u_, CrossRing * u_);
    }
    p_.setPen(pen(0.1, Qt::gray, Qt::DotLine));
    p_.drawRect(area);
}

} // namespace

// Paints the planned pages in order on a printer or PDF writer. An empty plan returns before the
// device is touched; a refused layout or a painter that cannot start throws.
void PaintTemplatePages(QPagedPaintDevice& device, const TemplateDocument& document, const TemplatePlan& plan)
{
    if (plan.pages.empty())
        return;
    const auto apply = [&device](const QPageLayout& layout) {
        if (!device.setPageLayout(layout))
            throw Exception("プリンターがこの用紙と余白を受け付けないため、型紙を印刷できません");
    };
    // The first page's layout has to be in place before the painter begins, since begin opens that
    // page.
    apply(plan.sheets[plan.pages.front().sheet].layout);
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception("型紙のページを描けません");
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    for (std::size_t number = 0; number < plan.pages.size(); ++number) {
        // The first page is already open, so newPage is called only from the second on. The layout
        // is set before it because a change takes effect with the next page, which lets portrait
        // and landscape sheets follow each other.
        if (number > 0) {
            try {
                apply(plan.sheets[plan.pages[number].sheet].layout);
            } catch (const Exception&) {
                painter.end();
                throw;
            }
            device.newPage();
        }
        PagePainter(painter, unitsPerMm).paint(document, plan, number);
    }
    painter.end();
}

void WriteTemplatePdf(const QString& path, const TemplateDocument& document, const QPageSize& pageSize)
{
    auto fail = [&path](const QString& reason) {
        const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        throw Exception(QStringLiteral("ファイル %1 を作成できません。%2").arg(full, reason).toStdString());
    };
    // Planned before the file is opened, so a document with too many pages throws without any file
    // having been started.
    const TemplatePlan plan = PlanTemplatePages(document, pageSize);
    QSaveFile file(path);
    // No writing in place: a failed save must leave an existing file as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    {
        // The block ends the writer before commit, so the PDF is finished when it replaces the old
        // file. If painting throws, commit is never reached and the existing file stays.
        QPdfWriter writer(&file);
        // About 47.24 units to the millimetre, so rounding a font to whole pixels changes its size
        // by about 0.01 mm at most.
        writer.setResolution(1200);
        writer.setCreator(document.program);
        writer.setTitle(document.tabName);
        PaintTemplatePages(writer, document, plan);
    }
    if (!file.commit())
        fail(file.errorString());
}

} // namespace mokusan
