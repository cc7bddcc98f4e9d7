// The cove's and the arc's sheets read as a woodworker reads them. The cove:
// the fence laid as the template draws it and as its words name it, the blade
// raised and tilted as the pages say, the stock fed along the fence; the
// blade, a cylinder as thick as its set, swept along the feed, must cut the
// cove that was asked for and that the section sheet draws, its deepest point
// on the side drawn. The arc: the stations measured from the reference their
// words name, the heights square to the chord, every point on the circle
// through the chord's ends with the asked rise, on the sheet as printed in
// tiles too.

#include "calcrun.h"
#include "solid.h"
#include "table.h"
#include "templatepages.h"
#include "textboxes.h"

#include <QPageSize>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace mokusan;
using namespace Qt::StringLiterals;
using solid::V;

namespace {

std::vector<std::u16string> U(const QStringList& texts)
{
    std::vector<std::u16string> out;
    for (const QString& t : texts)
        out.push_back(t.toStdU16String());
    return out;
}

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

struct P2 {
    double x = 0;
    double y = 0;
};
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator*(P2 a, double k) { return {a.x * k, a.y * k}; }
double dot2(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
double cross2(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
double norm2(P2 a) { return std::hypot(a.x, a.y); }
P2 unit2(P2 a) { return a * (1.0 / norm2(a)); }
P2 p2(Point p) { return {p.x, p.y}; }
double degreesBetween(P2 a, P2 b) { return std::atan2(std::fabs(cross2(a, b)), dot2(a, b)) / solid::degree; }

const Polyline* findLine(const Figure& f, const std::string& name)
{
    for (const Primitive& item : f.items) {
        if (const auto* l = std::get_if<Polyline>(&item); l && l->style.name == name)
            return l;
    }
    return nullptr;
}

std::vector<const Polyline*> allLines(const Figure& f, const std::string& name)
{
    std::vector<const Polyline*> out;
    for (const Primitive& item : f.items) {
        if (const auto* l = std::get_if<Polyline>(&item); l && l->style.name == name)
            out.push_back(l);
    }
    return out;
}

// The first text that holds `part`.
const Label* findText(const Figure& f, const std::u16string& part)
{
    for (const Primitive& item : f.items) {
        if (const auto* l = std::get_if<Label>(&item); l && l->text.find(part) != std::u16string::npos)
            return l;
    }
    return nullptr;
}

P2 middleOf(const Bounds& b) { return {(b.left + b.right) / 2, (b.bottom + b.top) / 2}; }

// --- The cove ---------------------------------------------------------------

constexpr double Kerf = 3.175; // the blade's set, as the sheets state it
// How far the cut may stand from the asked cove (mm): the search stops within
// 0.005 in of the apex's offset and 0.001 in of the width, and the results
// are rounded to two decimals.
constexpr double WidthTolerance = 0.05;
constexpr double ApexTolerance = 0.15;
// The drawn section against the cut: both are sampled curves, the section's
// within a few thousandths of a millimetre of its own curve.
constexpr double ProfileTolerance = 0.02;

// A direction turned a quarter turn counter-clockwise.
P2 leftOf(P2 d) { return {-d.y, d.x}; }

// The fence template as laid on the saw table, face up: its own x and y are
// the table's, z up.
struct FenceTemplate {
    P2 vertex;
    P2 blade;   // along the blade's line, away from the operator
    P2 bladeMid;
    P2 fence;   // along the drawn fence line, from the vertex
    P2 square;  // the drawn square to the blade
    P2 feed;    // the arrow's direction
    P2 feedAt;  // the arrow's start
    std::optional<P2> lean; // where the arrow says the blade's top leans
    double statedFence = 0; // the heading's fence angle
    bool fromSquare = false; // ... named as from the line square to the blade
    double statedToBlade = 0;
};

std::optional<FenceTemplate> readFence(const TemplateSheet& sheet, QString& why)
{
    const Figure& f = sheet.figure;
    const Polyline* blade = findLine(f, "blade");
    const Polyline* fence = findLine(f, "fence");
    const Polyline* square = findLine(f, "square");
    const Polyline* feed = findLine(f, "feed");
    const Label* near = findText(f, u"手前");
    const Label* far = findText(f, u"奥");
    if (!blade || !fence || !square || !feed || !near || !far) {
        why = u"the fence template lacks a line or the operator's side"_s;
        return std::nullopt;
    }
    FenceTemplate t;
    // The blade's line runs from the end nearer the word for the operator's side.
    P2 a = p2(blade->points.front());
    P2 b = p2(blade->points.back());
    if (norm2(a - p2(near->at)) > norm2(b - p2(near->at)))
        std::swap(a, b);
    if (norm2(b - p2(far->at)) > norm2(a - p2(far->at))) {
        why = u"the words for the operator's side and the far side name the same end"_s;
        return std::nullopt;
    }
    t.blade = unit2(b - a);
    t.bladeMid = (a + b) * 0.5;
    // The fence and the square leave the corner they share with the blade's line.
    P2 f0 = p2(fence->points.front());
    P2 f1 = p2(fence->points.back());
    t.vertex = f0;
    t.fence = unit2(f1 - f0);
    t.square = unit2(p2(square->points.back()) - p2(square->points.front()));
    t.feedAt = p2(feed->points[0]);
    t.feed = unit2(p2(feed->points[1]) - p2(feed->points[0]));
    if (const Polyline* lean = findLine(f, "lean"))
        t.lean = unit2(p2(lean->points[1]) - p2(lean->points[0]));

    const QRegularExpressionMatch m
        = QRegularExpression(u"フェンスの角度 ([0-9.]+)度 \\((刃に直角な線|刃の線)から\\)、フェンスと刃の線 ([0-9.]+)度"_s)
              .match(Q(sheet.heading));
    if (!m.hasMatch()) {
        why = u"the heading names no fence angle with its reference: "_s + Q(sheet.heading);
        return std::nullopt;
    }
    t.statedFence = m.captured(1).toDouble();
    t.fromSquare = m.captured(2) == u"刃に直角な線"_s;
    t.statedToBlade = m.captured(3).toDouble();
    return t;
}

// The section sheet: the drawn outline, the depth it gives, from which end it
// is seen, and on which side of the drawing it puts the blade's lean.
struct SectionSheet {
    std::vector<P2> outline;
    double depth = 0;
    double width = 0;  // the width it says the setting cuts
    double apex = 0;   // the apex's offset it gives, 0 when it gives none
    bool fromOutfeed = false;
    int leanSide = 0; // +1: the drawing's right, -1: its left, 0: upright
};

std::optional<SectionSheet> readSection(const TemplateSheet& sheet, QString& why)
{
    SectionSheet s;
    for (const Primitive& item : sheet.figure.items) {
        if (const auto* r = std::get_if<Region>(&item); r && r->style.name == "section")
            for (const Point& p : r->points)
                s.outline.push_back(p2(p));
        if (const auto* d = std::get_if<Dimension>(&item); d && d->style.name == "depth")
            s.depth = Q(d->text).section(u' ', 0, 0).toDouble();
        if (const auto* d = std::get_if<Dimension>(&item); d && d->style.name == "width")
            s.width = QRegularExpression(u"([0-9.]+) mm"_s).match(Q(d->text)).captured(1).toDouble();
        if (const auto* d = std::get_if<Dimension>(&item); d && d->style.name == "apex offset")
            s.apex = QRegularExpression(u"([0-9.]+) mm"_s).match(Q(d->text)).captured(1).toDouble();
    }
    const bool outfeed = findText(sheet.figure, u"出口側から見た断面");
    const bool infeed = findText(sheet.figure, u"入口側から見た断面") || findText(sheet.figure, u"手前から見た断面");
    if (s.outline.empty() || !(s.depth > 0) || outfeed == infeed) {
        why = u"the section sheet lacks its outline, its depth or the end it is seen from"_s;
        return std::nullopt;
    }
    s.fromOutfeed = outfeed;
    if (findText(sheet.figure, u"傾ける (この図の右)"))
        s.leanSide = 1;
    else if (findText(sheet.figure, u"傾ける (この図の左)"))
        s.leanSide = -1;
    else if (!findText(sheet.figure, u"刃は垂直のまま")) {
        why = u"the section sheet says neither which way the blade leans nor that it stands upright"_s;
        return std::nullopt;
    }
    return s;
}

// The blade page: the tilt as drawn from the vertical, and the side its words
// at the table's far end name for the blade's top, relative to the fence.
struct BladePage {
    double tilt = 0;
    bool towardFence = false;
};

std::optional<BladePage> readBlade(const TemplateSheet& sheet, QString& why)
{
    const Polyline* table = findLine(sheet.figure, "stock");
    const Polyline* square = findLine(sheet.figure, "square");
    const Polyline* line = findLine(sheet.figure, "line");
    if (!table || !square || !line) {
        why = u"the blade page lacks the table, the vertical or the blade"_s;
        return std::nullopt;
    }
    const P2 v = p2(table->points.front());
    const P2 along = unit2(p2(table->points.back()) - v);
    const P2 up = unit2(p2(square->points.back()) - p2(square->points.front()));
    const P2 blade = unit2(p2(line->points.back()) - p2(line->points.front()));
    BladePage page;
    page.tilt = degreesBetween(blade, up);
    const QRegularExpressionMatch m = QRegularExpression(u"刃の角度 ([0-9.]+)度 \\(垂直から\\)"_s).match(Q(sheet.heading));
    if (!m.hasMatch() || std::fabs(m.captured(1).toDouble() - page.tilt) > 0.01) {
        why = u"the blade page's heading and its drawing give different tilts: "_s + Q(sheet.heading);
        return std::nullopt;
    }
    // The word for the side sits at the end of the table the drawn blade leans to.
    const Label* toward = findText(sheet.figure, u"刃の上端の傾く側: フェンスの側");
    const Label* away = findText(sheet.figure, u"刃の上端の傾く側: フェンスと反対の側");
    if (bool(toward) == bool(away)) {
        why = u"the blade page does not say to which side of the fence the blade's top leans"_s;
        return std::nullopt;
    }
    const P2 word = middleOf(LabelBox(toward ? *toward : *away));
    if (dot2(word - v, along) <= 0 || dot2(blade, along) <= 0) {
        why = u"the blade page's side word is not at the end its blade leans to"_s;
        return std::nullopt;
    }
    page.towardFence = toward;
    return page;
}

// The cut square to the feed: the convex outline of the blade above the table,
// seen along the feed; s across the feed, z up.
struct Cut {
    std::vector<P2> hull; // counter-clockwise
    double left = 0, right = 0; // at the table
    double depth = 0;
    double apex = 0; // s of the deepest point
};

std::vector<P2> convexHull(std::vector<P2> pts)
{
    std::sort(pts.begin(), pts.end(), [](P2 a, P2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<P2> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross2(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross2(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

double segmentDistance(P2 p, P2 a, P2 b)
{
    const P2 ab = b - a;
    const double t = std::clamp(dot2(p - a, ab) / std::max(dot2(ab, ab), 1e-300), 0.0, 1.0);
    return norm2(p - (a + ab * t));
}

double distanceToPolygon(P2 p, const std::vector<P2>& poly, bool closed)
{
    double best = 1e300;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i)
        best = std::min(best, segmentDistance(p, poly[i], poly[(i + 1) % n]));
    return best;
}

// The blade as the sheets take it: a plate `radius` round, tilted `tilt`
// degrees with its top toward `lean`, its highest point raised `depth` above
// the table, and its set a band Kerf / cos(tilt) wide across the table, as a
// tilted plate Kerf thick cuts it at the table. (A set that is a cylinder Kerf
// thick stands up to Kerf / 2 higher on one rim and would move a tilted cove's
// apex about a millimetre away from the lean: the calculation's own choice.)
// Swept along the feed and seen from `view`, which looks along it.
Cut sweep(double radius, double depth, P2 bladeLine, P2 bladeAt, double tilt, P2 lean, P2 view)
{
    const double b = tilt * solid::degree;
    const V along{bladeLine.x, bladeLine.y, 0};
    const V up = V{0, 0, std::cos(b)} + V{lean.x, lean.y, 0} * std::sin(b); // up the blade's plane
    const P2 acrossBlade = leftOf(bladeLine);
    const V thick = V{acrossBlade.x, acrossBlade.y, 0} * (1.0 / std::cos(b));
    const double centreHeight = depth - radius * std::cos(b);
    const V centre = V{bladeAt.x, bladeAt.y, 0} + up * (centreHeight / std::cos(b));
    const V look{view.x, view.y, 0};
    const V right = solid::cross(look, {0, 0, 1});
    auto seen = [&](const V& p) { return P2{solid::dot(p, right), p.z}; };

    std::vector<P2> pts;
    constexpr int Steps = 20000;
    std::vector<V> rims[2];
    for (int side = 0; side < 2; ++side) {
        const V shift = thick * (side == 0 ? -Kerf / 2 : Kerf / 2);
        for (int i = 0; i < Steps; ++i) {
            const double t = 2 * std::numbers::pi * i / Steps;
            rims[side].push_back(centre + shift + along * (radius * std::cos(t)) + up * (radius * std::sin(t)));
        }
    }
    auto crossing = [](const V& p, const V& q) { return p + (q - p) * (p.z / (p.z - q.z)); };
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < Steps; ++i) {
            const V& p = rims[side][i];
            const V& q = rims[side][(i + 1) % Steps];
            if (p.z >= 0)
                pts.push_back(seen(p));
            if ((p.z < 0) != (q.z < 0))
                pts.push_back(seen(crossing(p, q)));
        }
    }
    // The cylinder's side where it passes through the table.
    for (int i = 0; i < Steps; ++i) {
        const V& p = rims[0][i];
        const V& q = rims[1][i];
        if ((p.z < 0) != (q.z < 0))
            pts.push_back(seen(crossing(p, q)));
    }
    Cut cut;
    cut.hull = convexHull(pts);
    cut.left = 1e300;
    cut.right = -1e300;
    cut.depth = -1e300;
    for (const P2& p : pts) {
        if (std::fabs(p.y) < 1e-9) {
            cut.left = std::min(cut.left, p.x);
            cut.right = std::max(cut.right, p.x);
        }
        cut.depth = std::max(cut.depth, p.y);
    }
    double sum = 0;
    int count = 0;
    for (const P2& p : cut.hull) {
        if (p.y > cut.depth - 1e-6) {
            sum += p.x;
            ++count;
        }
    }
    cut.apex = sum / count;
    return cut;
}

// --- The arc ----------------------------------------------------------------

// The circle through both ends of the chord with the asked rise at its middle.
struct Circle {
    P2 centre;
    double radius = 0;
    [[nodiscard]] double off(P2 p) const { return norm2(p - centre) - radius; }
};

// The drawn arc sheet, read in its chord's own frame: along the chord from its
// middle, and square to it toward the drawn arc.
struct ArcFrame {
    P2 middle, along, toArc;
    double halfWidth = 0;
    [[nodiscard]] double x(P2 p) const { return dot2(p - middle, along); }
    [[nodiscard]] double y(P2 p) const { return dot2(p - middle, toArc); }
    [[nodiscard]] P2 at(double x, double y) const { return middle + along * x + toArc * y; }
};

constexpr double ArcTolerance = 0.01; // mm: two decimals, and the outline's own 0.01

} // namespace

class TestCoveArcDirections : public QObject {
    Q_OBJECT

private slots:
    void cove_data();
    void cove();
    void arc_data();
    void arc();
    void arcTiles_data();
    void arcTiles();
};

void TestCoveArcDirections::cove_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("the issue's straight cove") << QStringList{u"255"_s, u"15"_s, u"60"_s, u"0"_s};
    QTest::newRow("the README's example") << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s};
    QTest::newRow("tilted") << QStringList{u"254"_s, u"15"_s, u"60"_s, u"5"_s};
    QTest::newRow("steep tilt") << QStringList{u"254"_s, u"15"_s, u"60"_s, u"10"_s};
    QTest::newRow("deep") << QStringList{u"254"_s, u"60"_s, u"150"_s, u"0"_s};
    QTest::newRow("deep and tilted") << QStringList{u"254"_s, u"40"_s, u"120"_s, u"8"_s};
    QTest::newRow("narrow") << QStringList{u"200"_s, u"6"_s, u"20"_s, u"0"_s};
}

void TestCoveArcDirections::cove()
{
    QFETCH(QStringList, inputs);
    const CalcRun run = runCalculator("cove", inputs);
    QCOMPARE(run.fault, QString());
    const std::vector<TemplateSheet> sheets = TemplateSheets("cove", U(inputs), U(run.results), u'.');
    const double diameter = inputs[0].toDouble();
    const double depth = inputs[1].toDouble();
    const double width = inputs[2].toDouble();
    const double offset = inputs[3].toDouble();
    const bool tilted = run.results[1] != u"0.00"_s;
    QCOMPARE(sheets.size(), std::size_t(tilted ? 3 : 2));

    QString why;
    const std::optional<SectionSheet> section = readSection(sheets[0], why);
    QVERIFY2(section, qPrintable(why));
    const std::optional<FenceTemplate> t = readFence(sheets[1], why);
    QVERIFY2(t, qPrintable(why));

    // The feed runs along the fence, away from the operator, on the side of
    // the fence where the blade is, so that the stock rides over it.
    QVERIFY2(degreesBetween(t->feed, t->fence) < 0.01, "the feed arrow does not run along the fence");
    QVERIFY2(dot2(t->feed, t->blade) > 0, "the feed arrow runs toward the operator");
    QVERIFY2(cross2(t->fence, t->feedAt - t->vertex) * cross2(t->fence, t->bladeMid - t->vertex) > 0,
             "the stock is fed on the fence's side away from the blade");
    const P2 towardFence = dot2(leftOf(t->blade), t->fence) > 0 ? leftOf(t->blade) : leftOf(t->blade) * -1.0;

    // The blade's tilt and the side its top leans to, from its own page; the
    // template's arrow and the section's words must agree with it.
    double tilt = 0;
    P2 lean = towardFence;
    if (tilted) {
        const std::optional<BladePage> blade = readBlade(sheets[2], why);
        QVERIFY2(blade, qPrintable(why));
        tilt = blade->tilt;
        lean = blade->towardFence ? towardFence : towardFence * -1.0;
        QVERIFY2(section->leanSide != 0, "the section sheet does not say which way the blade leans");
    } else {
        QVERIFY2(!t->lean, "a blade that stands upright gets a lean on the fence template");
        QCOMPARE(section->leanSide, 0);
    }
    QCOMPARE(section->depth, depth);

    // Fed along the fence, laid by the drawing; seen from the end the section
    // sheet names.
    const P2 view = section->fromOutfeed ? t->feed * -1.0 : t->feed;
    const Cut cut = sweep(diameter / 2, section->depth, t->blade, t->bladeMid, tilt, lean, view);
    const double cutWidth = cut.right - cut.left;
    const double middle = (cut.left + cut.right) / 2;
    const double apex = cut.apex - middle;
    const QString what = u"cut %1 wide, %2 deep, the apex %3 from the middle; asked %4, %5, %6"_s.arg(cutWidth, 0, 'f', 2)
                             .arg(cut.depth, 0, 'f', 2)
                             .arg(apex, 0, 'f', 2)
                             .arg(width)
                             .arg(depth)
                             .arg(offset);
    QVERIFY2(std::fabs(cutWidth - width) < WidthTolerance, qPrintable(what));
    QVERIFY2(std::fabs(cut.depth - depth) < 0.01, qPrintable(what));
    QVERIFY2(std::fabs(apex - offset) < ApexTolerance, qPrintable(what));
    // What the section sheet says the setting cuts, to try the first cut by.
    QVERIFY2(std::fabs(section->width - cutWidth) < 0.01, qPrintable(what + u": the sheet says %1 wide"_s.arg(section->width)));
    QVERIFY2(std::fabs(section->apex - std::fabs(apex)) < 0.01, qPrintable(what + u": the sheet gives the apex at %1"_s.arg(section->apex)));
    // The asked apex lies on the side the section's words put the blade's top.
    if (tilted)
        QVERIFY2(apex * section->leanSide > 0, qPrintable(what));
    // The steeper wall is the one nearer the apex.
    if (std::fabs(offset) >= 2) {
        auto wallAt = [&](double s) {
            double top = 0;
            for (std::size_t i = 0; i < cut.hull.size(); ++i) {
                const P2 a = cut.hull[i];
                const P2 b = cut.hull[(i + 1) % cut.hull.size()];
                if ((a.x - s) * (b.x - s) <= 0 && a.x != b.x)
                    top = std::max(top, a.y + (b.y - a.y) * (s - a.x) / (b.x - a.x));
            }
            return top;
        };
        const double quarter = cutWidth / 8;
        const double leftRise = wallAt(cut.left + quarter);
        const double rightRise = wallAt(cut.right - quarter);
        QVERIFY2((rightRise - leftRise) * offset > 0,
                 qPrintable(what + u": the walls rise %1 and %2 a little in from the edges"_s.arg(leftRise).arg(rightRise)));
    }

    // The fence template's arrow leans the blade as its own page does.
    if (tilted) {
        QVERIFY2(t->lean, "the fence template does not say which way the blade leans");
        QVERIFY2(dot2(*t->lean, lean) > 0.999,
                 "the fence template's arrow and the blade page lean the blade to different sides");
    }

    // The drawn section, laid over the cut with its middles together.
    std::vector<P2> drawn = section->outline;
    for (P2& p : drawn)
        p.x += middle;
    double worst = 0;
    for (const P2& p : drawn)
        worst = std::max(worst, distanceToPolygon(p, cut.hull, true));
    for (const P2& p : cut.hull) {
        if (p.y > 1e-9) // the table's line is no part of the drawn outline
            worst = std::max(worst, distanceToPolygon(p, drawn, false));
    }
    QVERIFY2(worst < ProfileTolerance, qPrintable(what + u": the drawn section stands up to %1 mm off the cut"_s.arg(worst, 0, 'f', 2)));

    // Set by the number and the reference the heading names, not the drawing,
    // the fence gives the same cove.
    const P2 reference = t->fromSquare ? t->square : t->blade;
    const double turn = t->statedFence * (cross2(reference, t->fence) >= 0 ? 1.0 : -1.0) * solid::degree;
    const P2 byNumber{reference.x * std::cos(turn) - reference.y * std::sin(turn),
                      reference.x * std::sin(turn) + reference.y * std::cos(turn)};
    const P2 feed = dot2(byNumber, t->blade) > 0 ? byNumber : byNumber * -1.0;
    const Cut set = sweep(diameter / 2, section->depth, t->blade, t->bladeMid, tilt, lean,
                          section->fromOutfeed ? feed * -1.0 : feed);
    QVERIFY2(std::fabs(set.right - set.left - width) < WidthTolerance,
             qPrintable(u"the fence set to the heading's number cuts %1 wide, asked %2"_s.arg(set.right - set.left, 0, 'f', 2)
                            .arg(width)));
    // To the hundredth the sheet draws: the number laid from the reference it
    // names lands on the drawn line, and the other angle beside it is the one
    // to the blade.
    QVERIFY2(std::fabs(degreesBetween(t->fence, reference) - t->statedFence) < 0.01,
             qPrintable(u"the fence is drawn %1 degrees from the %2, its heading says %3"_s
                            .arg(degreesBetween(t->fence, reference), 0, 'f', 2)
                            .arg(t->fromSquare ? u"square"_s : u"blade"_s)
                            .arg(t->statedFence)));
    QVERIFY2(std::fabs(degreesBetween(t->fence, t->blade) - t->statedToBlade) < 0.01,
             qPrintable(u"the fence is drawn %1 degrees from the blade, the heading says %2"_s
                            .arg(degreesBetween(t->fence, t->blade), 0, 'f', 2)
                            .arg(t->statedToBlade)));
    QVERIFY(std::fabs(degreesBetween(t->square, t->blade) - 90) < 1e-6);
}

void TestCoveArcDirections::arc_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("600 50") << QStringList{u"600"_s, u"50"_s};
    QTest::newRow("900 60") << QStringList{u"900"_s, u"60"_s};
    QTest::newRow("2000 300") << QStringList{u"2000"_s, u"300"_s};
    QTest::newRow("3000 20") << QStringList{u"3000"_s, u"20"_s};
    QTest::newRow("half a circle") << QStringList{u"400"_s, u"200"_s};
    QTest::newRow("more than half a circle") << QStringList{u"600"_s, u"400"_s};
    QTest::newRow("shorter than a station") << QStringList{u"70"_s, u"5"_s};
    QTest::newRow("bulging the other way") << QStringList{u"600"_s, u"-50"_s};
}

// The drawn sheet and the table of heights: every station laid out as its
// words say lands on the circle, and so does the drawn arc.
void TestCoveArcDirections::arc()
{
    QFETCH(QStringList, inputs);
    const CalcRun run = runCalculator("arc", inputs);
    QCOMPARE(run.fault, QString());
    const std::vector<TemplateSheet> sheets = TemplateSheets("arc", U(inputs), U(run.results), u'.');
    QCOMPARE(sheets.size(), std::size_t(2));
    const double width = inputs[0].toDouble();
    const double rise = std::fabs(inputs[1].toDouble());
    const double a = width / 2;
    const double radius = (a * a + rise * rise) / (2 * rise);
    QVERIFY2(std::fabs(std::fabs(run.results[0].toDouble()) - radius) < 0.006, qPrintable(run.results[0]));

    // The drawn sheet: the chord's ends, the side the arc lies on.
    const Figure& f = sheets[0].figure;
    const Polyline* chord = findLine(f, "chord");
    const Polyline* arc = findLine(f, "arc");
    QVERIFY(chord && arc);
    ArcFrame frame;
    const P2 c0 = p2(chord->points.front());
    const P2 c1 = p2(chord->points.back());
    frame.middle = (c0 + c1) * 0.5;
    frame.along = unit2(c1 - c0);
    frame.halfWidth = norm2(c1 - c0) / 2;
    QVERIFY(std::fabs(frame.halfWidth - a) < 1e-9);
    const P2 top = p2(arc->points[arc->points.size() / 2]);
    frame.toArc = leftOf(frame.along);
    if (dot2(top - frame.middle, frame.toArc) < 0)
        frame.toArc = frame.toArc * -1.0;
    const Circle circle{frame.at(0, rise - radius), radius};
    for (const Point& p : arc->points)
        QVERIFY2(std::fabs(circle.off(p2(p))) < ArcTolerance,
                 qPrintable(u"the drawn arc passes %1 mm off the circle at (%2, %3)"_s.arg(circle.off(p2(p))).arg(p.x).arg(p.y)));
    QVERIFY(std::fabs(frame.y(p2(arc->points.front()))) < 1e-9 && std::fabs(frame.y(p2(arc->points.back()))) < 1e-9);

    // The table: the reference for the distances and the side for the
    // heights in its words, then its rows laid out on both sides.
    const Figure& table = sheets[1].figure;
    const std::u16string& heading = sheets[1].heading;
    QVERIFY2(heading.find(u"弦から直角に、弧の膨らむ側へ") != std::u16string::npos, qPrintable(Q(heading)));
    const bool fromMiddle = heading.find(u"中央から") != std::u16string::npos;
    QVERIFY2(fromMiddle != (heading.find(u"端から") != std::u16string::npos), qPrintable(Q(heading)));
    const Label* distanceHead = findText(table, fromMiddle ? u"中央からの距離" : u"端からの距離");
    const Label* heightHead = findText(table, u"弦からの高さ");
    QVERIFY2(distanceHead && heightHead, "the table's columns do not name the reference its heading gives");
    std::vector<std::pair<double, double>> rows; // distance, height
    for (const Primitive& item : table.items) {
        const auto* l = std::get_if<Label>(&item);
        bool ok = false;
        const double value = l ? Q(l->text).toDouble(&ok) : 0;
        if (!ok || l->at.x != distanceHead->at.x)
            continue;
        for (const Primitive& other : table.items) {
            const auto* h = std::get_if<Label>(&other);
            bool hok = false;
            const double height = h && h->at.y == l->at.y && h->at.x == heightHead->at.x ? Q(h->text).toDouble(&hok) : 0;
            if (hok)
                rows.emplace_back(value, height);
        }
    }
    QVERIFY(rows.size() >= 2);
    std::vector<double> laid; // from the middle, on one side
    double endHeight = 0;     // at the station farthest from the middle
    for (const auto& [distance, height] : rows) {
        laid.push_back(fromMiddle ? distance : a - distance);
        if (laid.back() >= *std::max_element(laid.begin(), laid.end()))
            endHeight = height;
        for (double side : {-1.0, 1.0}) {
            const P2 p = frame.at(side * laid.back(), height);
            QVERIFY2(std::fabs(circle.off(p)) < ArcTolerance,
                     qPrintable(u"the table's row %1, %2 lands %3 mm off the circle"_s.arg(distance).arg(height).arg(circle.off(p))));
        }
    }
    // From the middle to the end, no gap wider than the step the heading gives.
    std::sort(laid.begin(), laid.end());
    QCOMPARE(laid.front(), 0.0);
    QVERIFY(std::fabs(laid.back() - a) < 0.006);
    for (std::size_t i = 1; i < laid.size(); ++i)
        QVERIFY(laid[i] - laid[i - 1] <= 50.0 + 1e-9);

    // The stations end at the chord's ends, or, past half a circle, where the
    // arc overhangs them, both sheets give the centre to draw the ends from:
    // laid out toward the arc, its circle holds the chord's ends and the arc.
    for (const TemplateSheet* sheet : {&sheets[0], &sheets[1]}) {
        const Label* note = findText(sheet->figure, u"から半径");
        if (std::fabs(endHeight) < 0.005) {
            QVERIFY2(!note, "an arc that ends on its stations gets a centre to draw its ends from");
            continue;
        }
        QVERIFY2(note, qPrintable(u"the last station stands %1 above the chord's end and no centre is given"_s.arg(endHeight)));
        const QRegularExpressionMatch m
            = QRegularExpression(u"中心 \\(弦の中央から(弧の側|弧と反対の側)へ ([0-9.]+) mm\\) から半径 ([0-9.]+) mm"_s)
                  .match(Q(note->text));
        QVERIFY2(m.hasMatch(), qPrintable(Q(note->text)));
        const double toCentre = (m.captured(1) == u"弧の側"_s ? 1.0 : -1.0) * m.captured(2).toDouble();
        const Circle given{frame.at(0, toCentre), m.captured(3).toDouble()};
        for (double side : {-1.0, 1.0})
            QVERIFY2(std::fabs(given.off(frame.at(side * a, 0))) < ArcTolerance,
                     qPrintable(u"the given centre's circle passes %1 mm off the chord's end"_s.arg(given.off(frame.at(side * a, 0)))));
        for (const Point& p : arc->points)
            QVERIFY2(std::fabs(given.off(p2(p))) < ArcTolerance,
                     qPrintable(u"the given centre's circle passes %1 mm off the drawn arc"_s.arg(given.off(p2(p)))));
    }
}

void TestCoveArcDirections::arcTiles_data() { arc_data(); }

// The drawn sheet as printed, its texts placed whole on the tiles: every
// station's two numbers read at the tick nearest them, in the rows the
// legends name.
void TestCoveArcDirections::arcTiles()
{
    QFETCH(QStringList, inputs);
    const CalcRun run = runCalculator("arc", inputs);
    QCOMPARE(run.fault, QString());
    const TemplateDocument document = MakeTemplateDocument("arc", U(inputs), U(run.results), u'.');
    const TemplatePlan plan = PlanTemplatePages(document, QPageSize(QPageSize::A4));
    QVERIFY(!plan.sheets.empty());
    const Figure& f = plan.sheets[0].figure;
    const Tiling& tiling = plan.sheets[0].tiling;
    const double width = inputs[0].toDouble();
    const double rise = std::fabs(inputs[1].toDouble());
    const double a = width / 2;
    const double radius = (a * a + rise * rise) / (2 * rise);

    const Polyline* chord = findLine(f, "chord");
    const Polyline* arc = findLine(f, "arc");
    QVERIFY(chord && arc);
    ArcFrame frame;
    frame.middle = (p2(chord->points.front()) + p2(chord->points.back())) * 0.5;
    frame.along = unit2(p2(chord->points.back()) - p2(chord->points.front()));
    frame.toArc = leftOf(frame.along);
    if (dot2(p2(arc->points[arc->points.size() / 2]) - frame.middle, frame.toArc) < 0)
        frame.toArc = frame.toArc * -1.0;
    const Circle circle{frame.at(0, rise - radius), radius};
    for (const Point& p : arc->points)
        QVERIFY(std::fabs(circle.off(p2(p))) < ArcTolerance);

    // The rows by the legends' words; a station's numbers lie on the side of
    // the chord away from the arc.
    const Label* distanceHead = findText(f, u"中央からの距離");
    const Label* heightHead = findText(f, u"弦からの高さ");
    QVERIFY2(distanceHead && heightHead, "the drawn sheet names neither row");
    const double distanceRow = frame.y(middleOf(LabelBox(*distanceHead)));
    const double heightRow = frame.y(middleOf(LabelBox(*heightHead)));
    QVERIFY(distanceRow < 0 && heightRow < 0 && std::fabs(distanceRow - heightRow) > 2);

    std::vector<double> ticks;
    for (const Polyline* tick : allLines(f, "tick"))
        ticks.push_back(frame.x(p2(tick->points.front())));
    std::vector<const Polyline*> offsets = allLines(f, "offset");

    // The tiles laid cross on cross: every number whole on a tile, taken at
    // the tick nearest it, in the row whose legend lies nearer.
    struct Station {
        std::optional<double> distance, height;
    };
    std::vector<Station> stations(ticks.size());
    for (const Primitive& item : f.items) {
        const auto* l = std::get_if<Label>(&item);
        bool ok = false;
        const double value = l ? Q(l->text).toDouble(&ok) : 0;
        if (!ok)
            continue;
        const Bounds box = LabelBox(*l);
        const bool whole = std::any_of(tiling.tiles.begin(), tiling.tiles.end(), [&](const Tile& tile) {
            return box.left >= tile.area.left && box.right <= tile.area.right && box.bottom >= tile.area.bottom
                && box.top <= tile.area.top;
        });
        QVERIFY2(whole, qPrintable(u"the number %1 lies whole on no tile"_s.arg(Q(l->text))));
        const P2 c = middleOf(box);
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < ticks.size(); ++i) {
            if (std::fabs(ticks[i] - frame.x(c)) < std::fabs(ticks[nearest] - frame.x(c)))
                nearest = i;
        }
        const bool isDistance = std::fabs(frame.y(c) - distanceRow) < std::fabs(frame.y(c) - heightRow);
        std::optional<double>& slot = isDistance ? stations[nearest].distance : stations[nearest].height;
        QVERIFY2(!slot, qPrintable(u"two numbers in one row at the tick at %1"_s.arg(ticks[nearest], 0, 'f', 2)));
        slot = value;
    }
    int read = 0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const Station& s = stations[i];
        if (!s.distance && !s.height)
            continue;
        const QString where = u"the tick at %1"_s.arg(ticks[i], 0, 'f', 2);
        QVERIFY2(s.distance && s.height, qPrintable(where + u": only one of its numbers stands by it"_s));
        // Measured from the centre line toward the tick, the height square
        // to the chord toward the arc.
        const double x = (ticks[i] < 0 ? -1.0 : 1.0) * *s.distance;
        QVERIFY2(std::fabs(x - ticks[i]) < ArcTolerance, qPrintable(where + u": its distance reads %1"_s.arg(*s.distance)));
        const P2 p = frame.at(x, *s.height);
        QVERIFY2(std::fabs(circle.off(p)) < ArcTolerance,
                 qPrintable(where + u": laid out, it lands %1 mm off the circle"_s.arg(circle.off(p))));
        // The drawn offset there reaches the same height.
        bool drawn = *s.height == 0.0;
        for (const Polyline* o : offsets) {
            const P2 base = p2(o->points.front());
            const P2 end = p2(o->points.back());
            if (std::fabs(frame.x(base) - ticks[i]) < 1e-9 && std::fabs(frame.y(base)) < 1e-9)
                drawn = std::fabs(frame.y(end) - *s.height) < ArcTolerance && std::fabs(frame.x(end) - ticks[i]) < 1e-9;
        }
        QVERIFY2(drawn, qPrintable(where + u": the drawn offset does not rise to its height"_s));
        ++read;
    }
    QVERIFY(read >= 2);
}

QTEST_MAIN(TestCoveArcDirections)
#include "tst_covearc_directions.moc"
