#include "figurerenderer.h"
#include "messages.h"
#include "textboxes.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QtTest>

#include <limits>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

QPalette lightPalette()
{
    QPalette p;
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Link, Qt::blue);
    return p;
}

QImage blankImage(QSize size, double dpi)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The box around every pixel that is not white, or an empty rect.
QRect inkBounds(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink = ink.united(QRect(x, y, 1, 1));
        }
    }
    return ink;
}

Figure horizontalLine(double length)
{
    Figure f;
    f.items.push_back(Polyline{{{0, 0}, {length, 0}}, false, Role::Outline});
    return f;
}

} // namespace

class TestFigureRenderer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void fullSizeIsTrueMillimetres_data();
    void fullSizeIsTrueMillimetres();
    void yPointsUp();
    void fittedStaysInsideItsArea_data();
    void fittedStaysInsideItsArea();
    void fittedFillsTheArea();
    void textsAreNoLargerThanTheLayoutTakesThem_data();
    void textsAreNoLargerThanTheLayoutTakesThem();
    void readingWhereItHasRoom();
    void textsOutOfSightStayThere();
};

void TestFigureRenderer::fullSizeIsTrueMillimetres_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("length");
    QTest::newRow("100 mm at 300 dpi") << 300.0 << 100.0;
    QTest::newRow("100 mm at 96 dpi") << 96.0 << 100.0;
    QTest::newRow("50 mm at 600 dpi") << 600.0 << 50.0;
}

void TestFigureRenderer::fullSizeIsTrueMillimetres()
{
    QFETCH(double, dpi);
    QFETCH(double, length);
    const double pxPerMm = dpi / 25.4;
    QImage image = blankImage(QSize(qCeil(length * pxPerMm) + 40, 40), dpi);
    {
        QPainter painter(&image);
        DrawFullSize(painter, horizontalLine(length), QPointF(20, 20), lightPalette(), QRectF(image.rect()));
    }
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isEmpty());
    // Flat caps: the ink spans the line's length, give or take the antialiased edge pixels.
    QVERIFY2(qAbs(ink.width() - length * pxPerMm) <= 2.0,
             qPrintable(u"ink %1 px, expected %2"_s.arg(ink.width()).arg(length * pxPerMm)));
    QCOMPARE(ink.left(), 20);
}

void TestFigureRenderer::yPointsUp()
{
    Figure f;
    f.items.push_back(Polyline{{{0, 0}, {0, 5}}, false, Role::Outline});
    QImage image = blankImage(QSize(100, 100), 254); // 10 px to the millimetre
    {
        QPainter painter(&image);
        DrawFullSize(painter, f, QPointF(50, 80), lightPalette(), QRectF(image.rect()));
    }
    const QRect ink = inkBounds(image);
    // From (0, 0) at the origin up to (0, 5): 50 px above it.
    QCOMPARE(ink.bottom(), 79);
    QCOMPARE(ink.top(), 30);
    QVERIFY(qAbs(ink.center().x() - 50) <= 1);
}

void TestFigureRenderer::fittedStaysInsideItsArea_data()
{
    QTest::addColumn<double>("far");
    QTest::newRow("ordinary") << 100.0;
    QTest::newRow("1e300") << 1e300;
    QTest::newRow("-1e300") << -1e300;
    QTest::newRow("tiny") << 1e-300;
    QTest::newRow("zero") << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
}

void TestFigureRenderer::fittedStaysInsideItsArea()
{
    QFETCH(double, far);
    Figure f;
    f.items.push_back(Polyline{{{0, 0}, {far, far}, {far, 0}}, true, Role::Outline});
    f.items.push_back(Region{{{0, 0}, {far, 1}, {1, far}}, Role::Outline});
    f.items.push_back(AngleMark{{0, 0}, 0, 45, far, Role::Dimension});
    f.items.push_back(Dimension{{0, 0}, {far, 0}, 5, u"1e300 mm"_s.toStdU16String(), Role::Dimension});
    f.items.push_back(Label{{far, far}, u"a long label far out"_s.toStdU16String(), Anchor::Left, 3.5,
                            Role::Label});
    QImage image = blankImage(QSize(200, 200), 96);
    const QRectF target(50, 50, 100, 100);
    {
        QPainter painter(&image);
        DrawFitted(painter, f, target, lightPalette());
    }
    const QRect ink = inkBounds(image);
    if (std::isfinite(far))
        QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.isEmpty() || target.toAlignedRect().contains(ink),
             qPrintable(u"ink at %1,%2 %3x%4"_s.arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
}

void TestFigureRenderer::fittedFillsTheArea()
{
    // A square's outline fills the area but for the small inset.
    Figure f;
    f.items.push_back(Polyline{{{0, 0}, {300, 0}, {300, 300}, {0, 300}}, true, Role::Outline});
    QImage image = blankImage(QSize(137, 137), 96);
    {
        QPainter painter(&image);
        DrawFitted(painter, f, QRectF(image.rect()), lightPalette());
    }
    const QRect ink = inkBounds(image);
    QVERIFY(ink.width() >= 125 && ink.height() >= 125);
    QVERIFY(qAbs(ink.center().x() - 68) <= 1 && qAbs(ink.center().y() - 68) <= 1);
}

// The layout keeps texts off lines by the boxes it reckons for them: every
// text as drawn, in the fonts the program draws with, must lie inside its box.
void TestFigureRenderer::textsAreNoLargerThanTheLayoutTakesThem_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("text");

    const QStringList texts{u"57.77°"_s,        u"-45.00°"_s,       u"99999 mm"_s,     u"R 1717.50 mm"_s,
                            u"100029.46 mm"_s,  u"φ254"_s,          u"5.77寸勾配"_s,    u"60.38°\n5.70寸返し"_s,
                            u"0,52寸勾配"_s,      u"転び方向"_s,        u"ｵﾌｾｯﾄ 2 mm"_s,     u"MW mw %@ #&+<=>~^"_s,
                            u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s, u"abcdefghijklmnopqrstuvwxyz"_s, u"1e300 mm"_s};
    // The window's font, the templates' and the one that stands in for what a font lacks.
    QStringList families{WindowFont().family()};
    for (const QString& family : {u"IPAPGothic"_s, u"Noto Sans CJK JP"_s, u"DejaVu Sans"_s}) {
        if (QFontDatabase::families().contains(family) && !families.contains(family))
            families << family;
    }
    for (const QString& family : families) {
        for (int pixels : {10, 12, 40}) {
            for (const QString& text : texts) {
                QTest::addRow("%s %d px: %s", qPrintable(family), pixels, qPrintable(QString(text).replace(u'\n', u'|')))
                    << family << pixels << text;
            }
        }
    }
}

void TestFigureRenderer::textsAreNoLargerThanTheLayoutTakesThem()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(QString, text);
    Figure f;
    const Label label({0, 0}, text.toStdU16String(), Anchor::TopLeft);
    f.items.emplace_back(label);
    QImage image = blankImage(QSize(10, 10), 96);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(pixels);
    painter.setFont(font);
    FigureView view; // a pixel to the millimetre: the layout's box is in pixels too
    const QRectF drawn = TextBounds(painter, f, view);
    const Bounds taken = LabelBox(label, FittedTextGap(1, pixels), FittedTextScale(1, pixels));
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(drawn.width() <= taken.width() && drawn.height() <= taken.height(),
             qPrintable(u"drawn %1 x %2, taken %3 x %4"_s.arg(drawn.width()).arg(drawn.height()).arg(taken.width())
                            .arg(taken.height())));
    // From the same corner, the same gap off the anchor.
    QCOMPARE(drawn.left(), taken.left);
    QCOMPARE(drawn.top(), -taken.top);
}

// A label's second line is drawn where it lies on no line, and left out
// where it would: here a line 6 mm over the label's anchor, at 1:1.
void TestFigureRenderer::readingWhereItHasRoom()
{
    auto figure = [](bool lineOver) {
        Figure f;
        f.items.push_back(Polyline{{{0, 0}, {100, 0}}, false, Role::Outline});
        if (lineOver)
            f.items.push_back(Polyline{{{0, 6}, {100, 6}}, false, Role::Outline});
        Label angle({20, 0}, u"30°", Anchor::BottomLeft);
        angle.more = u"5.77寸勾配";
        f.items.emplace_back(angle);
        return f;
    };
    QImage image = blankImage(QSize(800, 400), 254);
    QPainter painter(&image);
    QFont font(WindowFont());
    painter.setFont(font);
    const FigureView view = FullSizeView(image, QPointF(0, 300));
    const QRectF both = TextBounds(painter, figure(false), view);
    const QRectF alone = TextBounds(painter, figure(true), view);
    QVERIFY(!both.isEmpty() && !alone.isEmpty());
    QCOMPARE_GT(both.height(), 1.8 * alone.height());
    QCOMPARE_GT(both.width(), 1.5 * alone.width());
    // The text alone ends below the line, 6 mm (60 px) over the anchor.
    QCOMPARE_LE(alone.top(), 300.0 - 10);
    QCOMPARE_GE(alone.top(), 300.0 - 60);
}

// On a zoomed drawing, a text whose anchor is out of sight is not pulled
// into view over the drawing; one whose anchor is in sight is kept inside.
void TestFigureRenderer::textsOutOfSightStayThere()
{
    auto drawnWith = [](QPointF anchorAt) {
        Figure f;
        f.items.emplace_back(Label({0, 0}, u"a label of some length", Anchor::Right));
        QImage image = blankImage(QSize(200, 60), 96);
        QPainter painter(&image);
        FigureView view;
        view.origin = anchorAt;
        DrawFigure(painter, f, view, lightPalette(), QRectF(image.rect()));
        painter.end();
        return inkBounds(image);
    };
    QVERIFY(drawnWith(QPointF(-300, 30)).isEmpty());
    const QRect kept = drawnWith(QPointF(20, 30));
    QVERIFY(!kept.isEmpty());
    QCOMPARE_GE(kept.left(), 0);
}

QTEST_MAIN(TestFigureRenderer)
#include "tst_figurerenderer.moc"
