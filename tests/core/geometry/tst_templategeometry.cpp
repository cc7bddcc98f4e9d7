// The geometry of the full-size templates, by its numbers.

#include "arcoffsets.h"
#include "calcrun.h"
#include "covesection.h"
#include "textboxes.h"
#include "tiling.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <random>

using namespace mokusan;

namespace {

// Quadruple-precision square root without libquadmath, whose header clang
// does not find: Newton steps from the long double root double its bits each.
__float128 sqrtq(__float128 v)
{
    if (!(v > 0))
        return 0;
    __float128 r = std::sqrt(static_cast<long double>(v));
    for (int i = 0; i < 3; ++i)
        r = (r + v / r) / 2;
    return r;
}

__float128 fabsq(__float128 v) { return v < 0 ? -v : v; }

// The textbook formula in quadruple precision: its 113 bits outlast the
// cancellation of any arc flatter than ours by far.
double ReferenceHeight(double width, double rise, double x)
{
    const __float128 a = __float128(width) / 2;
    const __float128 h = rise;
    const __float128 X = x;
    const __float128 R = (a * a + h * h) / (2 * h);
    return static_cast<double>(sqrtq(R * R - X * X) - (R - h));
}

double DistanceToPolyline(const std::vector<Point>& points, Point p)
{
    double best = INFINITY;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point& a = points[i - 1];
        const Point& b = points[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

} // namespace

class TestTemplateGeometry : public QObject {
    Q_OBJECT

private slots:
    void heightExact_data();
    void heightExact();
    void heightFlatArcs_data();
    void heightFlatArcs();
    void stations_data();
    void stations();
    void outlineThroughStations_data();
    void outlineThroughStations();
    void coveSectionMatchesTheCalculator_data();
    void coveSectionMatchesTheCalculator();
    void coveSectionApexSide();
    void coveSectionOutOfReach();
    void tilingCoversTheFigure_data();
    void tilingCoversTheFigure();
    void tilingLeavesOutEmptyTiles();
    void slivers_data();
    void slivers();
    void tileNames_data();
    void tileNames();
    void crossesLieInTheOverlap();
    void segmentMeetsBox_data();
    void segmentMeetsBox();
    void textsStayWholeOnTiles_data();
    void textsStayWholeOnTiles();
};

void TestTemplateGeometry::heightExact_data()
{
    // Circles of radius 5525 through lattice points: 5525² = x² + y², so the
    // heights are whole millimetres.
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("rise");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("height");

    QTest::newRow("middle") << 2640.0 << 160.0 << 0.0 << 160.0;
    QTest::newRow("x 235") << 2640.0 << 160.0 << 235.0 << 155.0;
    QTest::newRow("x 612") << 2640.0 << 160.0 << 612.0 << 126.0;
    QTest::newRow("x -1036") << 2640.0 << 160.0 << -1036.0 << 62.0;
    QTest::newRow("x 1131") << 2640.0 << 160.0 << 1131.0 << 43.0;
    QTest::newRow("end") << 2640.0 << 160.0 << 1320.0 << 0.0;
    QTest::newRow("flatter, x 235") << 1050.0 << 25.0 << 235.0 << 20.0;
    QTest::newRow("negative rise") << 1050.0 << -25.0 << 235.0 << -20.0;
    QTest::newRow("negative width") << -1050.0 << 25.0 << 235.0 << 20.0;
    // More than a half circle: the centre stands 5365 above the chord.
    QTest::newRow("more than half, x 845") << 2640.0 << 10890.0 << 845.0 << 5460.0 + 5365.0;
    QTest::newRow("half circle") << 600.0 << 300.0 << 180.0 << 240.0;
}

void TestTemplateGeometry::heightExact()
{
    QFETCH(double, width);
    QFETCH(double, rise);
    QFETCH(double, x);
    QFETCH(double, height);
    QVERIFY2(std::fabs(ArcHeightAt(width, rise, x) - height) <= 1e-12 * std::max(1.0, std::fabs(rise)),
             qPrintable(QString::number(ArcHeightAt(width, rise, x), 'g', 17)));
}

void TestTemplateGeometry::heightFlatArcs_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("rise");

    QTest::newRow("600 by 50") << 600.0 << 50.0;
    QTest::newRow("600 by 1: radius 45 m") << 600.0 << 1.0;
    QTest::newRow("2000 by 3") << 2000.0 << 3.0;
    QTest::newRow("2000 by 0.01") << 2000.0 << 0.01;
    QTest::newRow("3000 by 1e-6") << 3000.0 << 1e-6;
    QTest::newRow("10 by 1e-9") << 10.0 << 1e-9;
    QTest::newRow("1000 by 499.9") << 1000.0 << 499.9;
}

// Against the quadruple-precision reference at random points of the chord:
// the textbook formula in doubles misses a 3000 mm by 1 µm arc by 10 % and more.
void TestTemplateGeometry::heightFlatArcs()
{
    QFETCH(double, width);
    QFETCH(double, rise);
    std::mt19937_64 random(20261214);
    qInfo("seed 20261214");
    std::uniform_real_distribution<double> along(-width / 2, width / 2);
    for (int i = 0; i < 2000; ++i) {
        const double x = along(random);
        const double expected = ReferenceHeight(width, rise, x);
        const double got = ArcHeightAt(width, rise, x);
        // Relative to the rise: near the ends the height itself goes to 0.
        if (std::fabs(got - expected) > 1e-13 * rise)
            QFAIL(qPrintable(QStringLiteral("x %1: %2, expected %3").arg(x, 0, 'g', 17).arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }
}

void TestTemplateGeometry::stations_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("rise");
    QTest::addColumn<double>("step");
    QTest::addColumn<QList<double>>("xs");

    QTest::newRow("600 by 50") << 600.0 << 50.0 << 50.0 << QList<double>{0, 50, 100, 150, 200, 250, 300};
    QTest::newRow("end off the step") << 620.0 << 50.0 << 50.0 << QList<double>{0, 50, 100, 150, 200, 250, 300, 310};
    QTest::newRow("step past the end") << 60.0 << 5.0 << 50.0 << QList<double>{0, 30};
    QTest::newRow("fine step") << 3.0 << 1.0 << 0.5 << QList<double>{0, 0.5, 1.0, 1.5};
    QTest::newRow("no width") << 0.0 << 10.0 << 50.0 << QList<double>{0};
    QTest::newRow("zero step") << 600.0 << 50.0 << 0.0 << QList<double>{};
    QTest::newRow("negative step") << 600.0 << 50.0 << -5.0 << QList<double>{};
}

void TestTemplateGeometry::stations()
{
    QFETCH(double, width);
    QFETCH(double, rise);
    QFETCH(double, step);
    QFETCH(QList<double>, xs);
    const std::vector<ArcStation> stations = ArcStations(width, rise, step);
    QList<double> got;
    for (const ArcStation& s : stations) {
        got << s.x;
        QCOMPARE(s.height, ArcHeightAt(width, rise, s.x));
    }
    QCOMPARE(got, xs);
    if (!stations.empty())
        QCOMPARE(stations.front().height, rise);
    if (width > 0 && !stations.empty())
        QCOMPARE(stations.back().height, 0.0);
}

void TestTemplateGeometry::outlineThroughStations_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("rise");

    QTest::newRow("600 by 50") << 600.0 << 50.0;
    QTest::newRow("600 by 1") << 600.0 << 1.0;
    QTest::newRow("2000 by 300") << 2000.0 << 300.0;
    QTest::newRow("half circle") << 300.0 << 150.0;
    QTest::newRow("negative rise") << 600.0 << -50.0;
}

// The drawn arc runs from end to end through the top, stays within a
// hundredth of a millimetre of the circle, and passes the station heights.
void TestTemplateGeometry::outlineThroughStations()
{
    QFETCH(double, width);
    QFETCH(double, rise);
    const std::vector<Point> outline = ArcOutline(width, rise);
    QVERIFY(outline.size() >= 17);
    QCOMPARE(outline.front().x, -width / 2);
    QCOMPARE(outline.front().y, 0.0);
    QCOMPARE(outline.back().x, width / 2);
    QCOMPARE(outline.back().y, 0.0);

    const __float128 R = (__float128(width) * width / 4 + __float128(rise) * rise) / (2 * __float128(rise));
    const __float128 centreY = __float128(rise) - R;
    double top = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point& p = outline[i];
        const __float128 dy = __float128(p.y) - centreY;
        const double off = static_cast<double>(sqrtq(__float128(p.x) * p.x + dy * dy) - fabsq(R));
        QVERIFY2(std::fabs(off) < 1e-9 * std::max(1.0, width), qPrintable(QString::number(off)));
        if (i > 0) {
            // The chord to the previous point strays less than 0.01 mm: its
            // sagitta is R - sqrt(R² - (c/2)²).
            const double c = std::hypot(p.x - outline[i - 1].x, p.y - outline[i - 1].y);
            const double r = static_cast<double>(fabsq(R));
            QVERIFY(r - std::sqrt(r * r - c * c / 4) <= 0.0100001);
        }
        top = rise > 0 ? std::max(top, p.y) : std::min(top, p.y);
    }
    QCOMPARE(top, rise);

    for (const ArcStation& s : ArcStations(width, rise)) {
        for (double x : {s.x, -s.x})
            QVERIFY2(DistanceToPolyline(outline, {x, s.height}) <= 0.0100001, qPrintable(QStringLiteral("x %1").arg(x)));
    }
}

void TestTemplateGeometry::coveSectionMatchesTheCalculator_data()
{
    QTest::addColumn<QStringList>("fields"); // diameter, depth, width, apex offset (mm)

    QTest::newRow("symmetric") << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"0"_s};
    QTest::newRow("lopsided") << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s};
    QTest::newRow("offset 5") << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"5"_s};
    QTest::newRow("blade above 40 degrees") << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"11"_s};
    QTest::newRow("deeper, offset") << QStringList{u"254"_s, u"25.4"_s, u"100"_s, u"5"_s};
    QTest::newRow("200 mm blade") << QStringList{u"200"_s, u"20"_s, u"80"_s, u"10"_s};
    QTest::newRow("fence nearly parallel") << QStringList{u"254"_s, u"12.7"_s, u"5"_s, u"0"_s};
    QTest::newRow("wide, blade at 33 degrees") << QStringList{u"254"_s, u"12.7"_s, u"120"_s, u"1"_s};
}

// The section for the shown two-decimal setting has the width the calculator
// models for it, the depth, and its deepest point where the calculator puts
// it; and so, within the search's tolerances, the cove that was asked for.
void TestTemplateGeometry::coveSectionMatchesTheCalculator()
{
    QFETCH(QStringList, fields);
    const CalcRun run = runCalculator("cove", fields);
    QCOMPARE(run.fault, QString());
    QCOMPARE(run.results.size(), 2);
    const double D = fields[0].toDouble();
    const double d = fields[1].toDouble();
    const double wanted = fields[2].toDouble();
    const double A = fields[3].toDouble();
    const double F = run.results[0].toDouble();
    const double beta = run.results[1].toDouble();

    const CoveSection section = CutCoveSection(D, d, F, beta);
    QVERIFY(!section.outline.empty());

    // The calculator's width in inches: cos F c + (0.125 / cos beta) sin F.
    const double rad = 3.14159265358979323846 / 180;
    const double Di = D / 25.4, di = d / 25.4;
    const double c = 2 * std::sqrt(Di * di / std::cos(beta * rad) - std::pow(di / std::cos(beta * rad), 2));
    const double Y = (std::cos(F * rad) * c + 0.125 / std::cos(beta * rad) * std::sin(F * rad)) * 25.4;

    const double measuredWidth = section.outline.back().x - section.outline.front().x;
    QVERIFY2(std::fabs(measuredWidth - Y) < 1e-9, qPrintable(QStringLiteral("%1 vs %2").arg(measuredWidth).arg(Y)));
    QCOMPARE(section.width, measuredWidth);
    // The search stops within 0.001 in of the width; the fence angle's two decimals add a little.
    QVERIFY(std::fabs(measuredWidth - wanted) < 0.06);

    double depth = 0.0;
    for (const Point& p : section.outline) {
        QVERIFY(p.y >= 0.0);
        depth = std::max(depth, p.y);
    }
    QVERIFY(std::fabs(depth - d) < 1e-12);
    // The deepest points form a flat as wide as the kerf's share; its middle is the apex.
    double lo = 1e9, hi = -1e9;
    for (const Point& p : section.outline) {
        if (p.y > d - 1e-9) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    }
    const double middle = (section.outline.back().x + section.outline.front().x) / 2;
    const double apex = (lo + hi) / 2 - middle;
    QVERIFY(std::fabs(apex - d * std::tan(beta * rad) * std::sin(F * rad)) < 1e-9);
    QVERIFY(std::fabs(section.apexOffset - apex) < 1e-9);
    QVERIFY(std::fabs(hi - lo - 3.175 / std::cos(beta * rad) * std::sin(F * rad)) < 1e-9);
    // The offset tolerance is 0.005 in.
    QVERIFY(std::fabs(apex - A) < 0.127 + 0.02 || A < 0);
}

void TestTemplateGeometry::coveSectionApexSide()
{
    const CoveSection right = CutCoveSection(254, 12.7, 64.53, 9.33);
    const CoveSection left = CutCoveSection(254, 12.7, 64.53, 9.33, true);
    QVERIFY(right.apexOffset > 1.8);
    QCOMPARE(left.apexOffset, -right.apexOffset);
    QCOMPARE(left.outline.size(), right.outline.size());
    for (std::size_t i = 0; i < right.outline.size(); ++i) {
        QCOMPARE(left.outline[i].x, -right.outline[i].x);
        QCOMPARE(left.outline[i].y, right.outline[i].y);
    }
    // An upright blade cuts a symmetric cove.
    const CoveSection upright = CutCoveSection(254, 12.7, 64.36, 0);
    QCOMPARE(upright.apexOffset, 0.0);
    QVERIFY(std::fabs(upright.outline.front().x + upright.outline.back().x) < 1e-12);
}

void TestTemplateGeometry::coveSectionOutOfReach()
{
    QVERIFY(CutCoveSection(254, 260, 50, 0).outline.empty());
    QVERIFY(CutCoveSection(254, 200, std::nan(""), 45).outline.empty());
    QVERIFY(CutCoveSection(254, 0, 50, 0).outline.empty());
    QVERIFY(CutCoveSection(254, 12.7, 50, 90).outline.empty());
    QVERIFY(CutCoveSection(1e300 * 1e10, 12.7, 50, 0).outline.empty());
}

void TestTemplateGeometry::tilingCoversTheFigure_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    // A4 portrait less 10 mm margins and a 40 mm title block: 190 by 237 mm.
    QTest::newRow("fits one sheet") << 150.0 << 100.0 << 1 << 1;
    QTest::newRow("exactly one sheet") << 190.0 << 237.0 << 1 << 1;
    QTest::newRow("just wider") << 190.5 << 100.0 << 2 << 1;
    QTest::newRow("two columns exactly") << 370.0 << 237.0 << 2 << 1;
    QTest::newRow("arc 2000 by 300") << 2000.0 << 300.0 << 12 << 2;
    QTest::newRow("tall") << 100.0 << 700.0 << 1 << 4;
}

// Every point of the figure's bounds lies on a tile, neighbours share exactly
// the overlap, and the grid holds no more tiles than it needs.
void TestTemplateGeometry::tilingCoversTheFigure()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const Bounds figure{-width / 2, 20.0, width / 2, 20.0 + height, false};
    const Tiling tiling = TileFigure(figure, 190, 237, 10);
    QCOMPARE(tiling.columns, columns);
    QCOMPARE(tiling.rows, rows);
    QCOMPARE(int(tiling.tiles.size()), rows * columns);

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> xs(figure.left, figure.right), ys(figure.bottom, figure.top);
    for (int i = 0; i < 5000; ++i) {
        Point p{xs(random), ys(random)};
        if (i < 4)
            p = {i % 2 ? figure.left : figure.right, i / 2 ? figure.bottom : figure.top};
        QVERIFY(std::any_of(tiling.tiles.begin(), tiling.tiles.end(), [&](const Tile& t) { return Contains(t.area, p); }));
    }
    for (const Tile& t : tiling.tiles) {
        QCOMPARE(t.area.width(), 190.0);
        QCOMPARE(t.area.height(), 237.0);
        for (const Tile& u : tiling.tiles) {
            if (u.row == t.row && u.column == t.column + 1)
                QVERIFY(std::fabs(t.area.right - u.area.left - 10.0) < 1e-9);
            if (u.column == t.column && u.row == t.row + 1) // the row below
                QVERIFY(std::fabs(u.area.top - t.area.bottom - 10.0) < 1e-9);
        }
    }
    // One column fewer would not reach across.
    QVERIFY((columns - 1) * 180.0 + 10.0 < width || columns == 1);
    QVERIFY((rows - 1) * 227.0 + 10.0 < height || rows == 1);
}

void TestTemplateGeometry::tilingLeavesOutEmptyTiles()
{
    // An L of two strokes over a 3 by 3 grid: the tiles away from both strokes stay out.
    const std::vector<std::pair<Point, Point>> strokes{{{0, 0}, {500, 0}}, {{0, 0}, {0, 500}}};
    auto hasContent = [&](const Bounds& box) {
        return std::any_of(strokes.begin(), strokes.end(),
                           [&](const auto& s) { return SegmentMeetsBox(s.first, s.second, box); });
    };
    const Tiling tiling = TileFigure({0, 0, 500, 500, false}, 190, 190, 10, hasContent);
    QCOMPARE(tiling.rows, 3);
    QCOMPARE(tiling.columns, 3);
    QStringList names;
    for (const Tile& t : tiling.tiles)
        names << QString::fromStdString(t.name);
    // y runs up, so the stroke along y = 0 is on the bottom row.
    QCOMPARE(names, (QStringList{u"A1"_s, u"B1"_s, u"C1"_s, u"C2"_s, u"C3"_s}));
    // Every point of the strokes is on a kept tile.
    for (const auto& s : strokes) {
        for (int i = 0; i <= 1000; ++i) {
            const Point p{s.first.x + (s.second.x - s.first.x) * i / 1000, s.first.y + (s.second.y - s.first.y) * i / 1000};
            QVERIFY(std::any_of(tiling.tiles.begin(), tiling.tiles.end(), [&](const Tile& t) { return Contains(t.area, p); }));
        }
    }
}

void TestTemplateGeometry::slivers_data()
{
    QTest::addColumn<double>("reach"); // where a level stroke from x = 0 ends
    QTest::addColumn<QStringList>("kept");
    // Two tiles, 100 wide, sharing the strip x = 85..95.
    QTest::newRow("ends before the strip") << 80.0 << QStringList{u"A1"_s};
    QTest::newRow("ends inside the strip: the sliver is left out") << 93.0 << QStringList{u"A1"_s};
    QTest::newRow("ends past the strip") << 100.0 << (QStringList{u"A1"_s, u"A2"_s});
    QTest::newRow("only in the strip: kept on both") << -1.0 << (QStringList{u"A1"_s, u"A2"_s});
}

// A tile whose share lies only in the strip it shares with a kept neighbour
// shows nothing that neighbour does not; a drawing that lies only in the
// strip is kept somewhere.
void TestTemplateGeometry::slivers()
{
    QFETCH(double, reach);
    QFETCH(QStringList, kept);
    const Point from{reach < 0 ? 88.0 : 0.0, 50};
    const Point to{reach < 0 ? 92.0 : reach, 50};
    auto hasContent = [&](const Bounds& box) { return SegmentMeetsBox(from, to, box); };
    const Tiling tiling = TileFigure({0, 0, 180, 100, false}, 100, 100, 10, hasContent);
    QCOMPARE(tiling.columns, 2);
    QStringList names;
    for (const Tile& t : tiling.tiles)
        names << QString::fromStdString(t.name);
    QCOMPARE(names, kept);
    for (int i = 0; i <= 100; ++i) {
        const Point p{from.x + (to.x - from.x) * i / 100, 50};
        QVERIFY(std::any_of(tiling.tiles.begin(), tiling.tiles.end(), [&](const Tile& t) { return Contains(t.area, p); }));
    }
}

void TestTemplateGeometry::tileNames_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << 0 << u"A1"_s;
    QTest::newRow("second column") << 0 << 1 << u"A2"_s;
    QTest::newRow("second row") << 1 << 0 << u"B1"_s;
    QTest::newRow("two digits") << 2 << 11 << u"C12"_s;
    QTest::newRow("last letter") << 25 << 0 << u"Z1"_s;
    QTest::newRow("after Z") << 26 << 0 << u"AA1"_s;
    QTest::newRow("after AZ") << 52 << 2 << u"BA3"_s;
}

void TestTemplateGeometry::tileNames()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(TileName(row, column)), name);
}

// Crosses sit in the middle of the overlap, on both tiles at the same figure
// coordinates, and only toward kept neighbours.
void TestTemplateGeometry::crossesLieInTheOverlap()
{
    auto hasContent = [](const Bounds& box) { return SegmentMeetsBox({0, 0}, {500, 0}, box) || SegmentMeetsBox({0, 0}, {0, 300}, box); };
    const Tiling tiling = TileFigure({0, 0, 500, 300, false}, 190, 190, 10, hasContent);
    QCOMPARE(tiling.tiles.size(), std::size_t(4)); // A1 above B1 B2 B3
    for (const Tile& t : tiling.tiles) {
        const std::vector<Point> crosses = AlignmentCrosses(tiling, t);
        for (const Point& p : crosses) {
            int sharing = 0;
            for (const Tile& u : tiling.tiles) {
                if (!Contains(u.area, p))
                    continue;
                ++sharing;
                if (&u != &t) {
                    // 5 mm from the edge of each, along the shared strip.
                    const bool inStrip = std::fabs(p.x - u.area.left - 5) < 1e-9 || std::fabs(u.area.right - p.x - 5) < 1e-9
                        || std::fabs(p.y - u.area.bottom - 5) < 1e-9 || std::fabs(u.area.top - p.y - 5) < 1e-9;
                    QVERIFY(inStrip);
                    const std::vector<Point> theirs = AlignmentCrosses(tiling, u);
                    QVERIFY(std::any_of(theirs.begin(), theirs.end(), [&](Point q) { return q.x == p.x && q.y == p.y; }));
                }
            }
            QCOMPARE(sharing, 2);
        }
    }
    auto crossesOf = [&](const char* name) {
        for (const Tile& t : tiling.tiles)
            if (t.name == name)
                return AlignmentCrosses(tiling, t).size();
        return std::size_t(99);
    };
    QCOMPARE(crossesOf("B1"), std::size_t(4)); // toward A1 and B2
    QCOMPARE(crossesOf("B2"), std::size_t(4)); // toward B1 and B3; A2 is left out
    QCOMPARE(crossesOf("A1"), std::size_t(2));
}

void TestTemplateGeometry::segmentMeetsBox_data()
{
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("ay");
    QTest::addColumn<double>("bx");
    QTest::addColumn<double>("by");
    QTest::addColumn<bool>("meets");
    // The box is (0, 0) to (10, 10).
    QTest::newRow("inside") << 2.0 << 2.0 << 3.0 << 3.0 << true;
    QTest::newRow("crosses through") << -5.0 << 5.0 << 15.0 << 5.0 << true;
    QTest::newRow("diagonal past the corner") << 9.0 << 12.0 << 12.0 << 9.0 << false;
    QTest::newRow("diagonal through the corner") << 8.0 << 12.0 << 12.0 << 8.0 << true;
    QTest::newRow("diagonal over the corner") << 8.0 << 11.0 << 11.0 << 8.0 << true;
    QTest::newRow("ends short of it") << -5.0 << 5.0 << -1.0 << 5.0 << false;
    QTest::newRow("along an edge") << -5.0 << 0.0 << 15.0 << 0.0 << true;
    QTest::newRow("parallel outside") << -5.0 << -1.0 << 15.0 << -1.0 << false;
    QTest::newRow("a point inside") << 5.0 << 5.0 << 5.0 << 5.0 << true;
}

void TestTemplateGeometry::segmentMeetsBox()
{
    QFETCH(double, ax);
    QFETCH(double, ay);
    QFETCH(double, bx);
    QFETCH(double, by);
    QFETCH(bool, meets);
    const Bounds box{0, 0, 10, 10, false};
    QCOMPARE(SegmentMeetsBox({ax, ay}, {bx, by}, box), meets);
    QCOMPARE(SegmentMeetsBox({bx, by}, {ax, ay}, box), meets);
}

namespace {

// A frame 300 x 150 mm with a level line through its middle, tiled 120 x 100
// with 10 mm overlap: three columns, two rows.
struct TiledFrame {
    Figure figure;
    Tiling tiling;
};

TiledFrame Frame()
{
    TiledFrame f;
    f.figure.items.emplace_back(Polyline{{{0, 0}, {300, 0}, {300, 150}, {0, 150}}, true, Role::Outline});
    f.figure.items.emplace_back(Polyline{{{0, 75}, {300, 75}}, false, Role::Outline});
    f.tiling = TileFigure(GeometryBounds(f.figure), 120, 100, 10);
    return f;
}

} // namespace

void TestTemplateGeometry::textsStayWholeOnTiles_data()
{
    QTest::addColumn<QString>("where"); // edge, guide, cross, clear, middle
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<bool>("broken");
    const QString sentence = QStringLiteral("弦と中心線を引き、各目盛りで弦から直角に高さを取り、点を当て木でつなぐ");
    QTest::newRow("across a tile's right edge") << "edge" << "123.45 mm" << true << false;
    QTest::newRow("on a tile's lower edge") << "lower" << "中央からの距離" << true << false;
    // Narrow enough to lie wholly in the overlap strip, between the guides.
    QTest::newRow("under an alignment cross") << "cross" << "5" << true << false;
    QTest::newRow("clear of the tiles' marks") << "clear" << "41.71" << false << false;
    QTest::newRow("a sentence wider than a tile") << "middle" << sentence << false << true;
}

// A text the tiles would cut, put on a guide or under a cross goes, whole,
// onto one tile, the shortest way and off every line; one that fits no tile
// is broken into lines; a text clear of them all stays where it is.
void TestTemplateGeometry::textsStayWholeOnTiles()
{
    QFETCH(QString, where);
    QFETCH(QString, text);
    QFETCH(bool, moves);
    QFETCH(bool, broken);
    TiledFrame frame = Frame();
    QCOMPARE(frame.tiling.columns, 3);
    QCOMPARE(frame.tiling.rows, 2);
    const Tile& first = frame.tiling.tiles.front();
    const std::vector<Point> crosses = AlignmentCrosses(frame.tiling, first);
    QVERIFY(!crosses.empty());
    Point at{(first.area.left + first.area.right) / 2 - 20, first.area.top - 30};
    if (where == u"edge")
        at = {first.area.right, first.area.top - 30};
    else if (where == u"lower")
        at = {first.area.left + 40, first.area.bottom};
    else if (where == u"cross")
        at = crosses.front();
    else if (where == u"middle")
        at = {150, 110};
    frame.figure.items.emplace_back(Label(at, text.toStdU16String()));

    const Figure placed = PlaceTextsOnTiles(frame.figure, frame.tiling);
    const Figure before = PlaceLabels(frame.figure);
    const Label* label = nullptr;
    const Label* was = nullptr;
    for (const Primitive& item : placed.items)
        if (const auto* l = std::get_if<Label>(&item))
            label = l;
    for (const Primitive& item : before.items)
        if (const auto* l = std::get_if<Label>(&item))
            was = l;
    QVERIFY(label && was);
    QString shown = QString::fromStdU16String(label->text);
    QCOMPARE(shown.contains(u'\n'), broken);
    QCOMPARE(shown.remove(u'\n'), text);

    const Bounds box = LabelBox(*label);
    const Bounds inked{box.left + 0.05, box.bottom + 0.05, box.right - 0.05, box.top - 0.05, false};
    QVERIFY2(std::any_of(frame.tiling.tiles.begin(), frame.tiling.tiles.end(),
                         [&](const Tile& t) { return Contains(t.area, {box.left, box.bottom}) && Contains(t.area, {box.right, box.top}); }),
             "wholly on one tile");
    for (const Tile& t : frame.tiling.tiles) {
        const Bounds& a = t.area;
        std::vector<Segment> marks = OverlapGuides(frame.tiling, t);
        marks.push_back({{a.left, a.bottom}, {a.right, a.bottom}});
        marks.push_back({{a.right, a.bottom}, {a.right, a.top}});
        marks.push_back({{a.right, a.top}, {a.left, a.top}});
        marks.push_back({{a.left, a.top}, {a.left, a.bottom}});
        for (const Segment& m : marks)
            QVERIFY2(!SegmentMeetsBox(m.a, m.b, inked), qPrintable(QStringLiteral("on a mark of %1").arg(QString::fromStdString(t.name))));
        for (const Point& c : AlignmentCrosses(frame.tiling, t)) {
            const bool apart = c.x + CrossArm <= inked.left || c.x - CrossArm >= inked.right || c.y + CrossArm <= inked.bottom
                || c.y - CrossArm >= inked.top;
            QVERIFY2(apart, "under a cross");
        }
    }
    for (const Segment& s : DrawnSegments(placed))
        QVERIFY2(!SegmentMeetsBox(s.a, s.b, inked), "on the figure's lines");

    const double moved = std::hypot(label->at.x - was->at.x, label->at.y - was->at.y);
    if (!moves) {
        QCOMPARE(label->at.x, was->at.x);
        QCOMPARE(label->at.y, was->at.y);
    } else {
        // The shortest way: no farther than its own size and a strip's width or two.
        QVERIFY(moved > 0);
        QVERIFY2(moved <= std::max(box.width(), box.height()) + 2 * frame.tiling.overlap + 2,
                 qPrintable(QString::number(moved)));
    }
}

QTEST_APPLESS_MAIN(TestTemplateGeometry)
#include "tst_templategeometry.moc"
