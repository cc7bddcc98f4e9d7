// The sheets read as a woodworker reads them: the stock laid where the page
// names its surface and end, the page turned so its words face the parts they
// name, the line followed. Where that line lands is checked against the piece
// built in space, so a sheet that draws the right angle toward the wrong side,
// end or lean fails.

#include "calcrun.h"
#include "seatframe.h"
#include "solid.h"
#include "stoolbuild.h"
#include "table.h"
#include "textboxes.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <optional>
#include <string>

using namespace mokusan;
using namespace Qt::StringLiterals;
using solid::V;

namespace {

constexpr double Tolerance = 0.01; // degrees: the sheets draw the fields' two decimals

std::vector<std::u16string> U(const QStringList& texts)
{
    std::vector<std::u16string> out;
    for (const QString& t : texts)
        out.push_back(t.toStdU16String());
    return out;
}

struct P2 {
    double x = 0;
    double y = 0;
};
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
double dot2(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
double cross2(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
P2 unit2(P2 a)
{
    const double n = std::hypot(a.x, a.y);
    return {a.x / n, a.y / n};
}

// One bevel page as it lies on the bench: the vertex, the stock's edge
// toward its far end, the marked line, the square when drawn, and its words.
struct Page {
    const Figure* figure = nullptr;
    P2 vertex, stock, line, square;
    bool hasSquare = false;

    static std::optional<Page> read(const Figure& f)
    {
        Page page;
        page.figure = &f;
        bool stock = false;
        bool line = false;
        for (const Primitive& item : f.items) {
            const auto* l = std::get_if<Polyline>(&item);
            if (!l || l->points.size() != 2)
                continue;
            const P2 a{l->points[0].x, l->points[0].y};
            const P2 b{l->points[1].x, l->points[1].y};
            if (l->style.name == "stock") {
                page.vertex = a;
                page.stock = unit2(b - a);
                stock = true;
            } else if (l->style.name == "line") {
                page.line = unit2(b - a);
                line = true;
            } else if (l->style.name == "square") {
                page.square = unit2(b - a);
                page.hasSquare = true;
            }
        }
        if (!stock || !line)
            return std::nullopt;
        return page;
    }

    // The middle of the text that says `text` (the whole of it, or a part
    // when `part`), the one nearest `near` when there are more.
    [[nodiscard]] std::optional<P2> word(const std::u16string& text, P2 near, bool part = false) const
    {
        std::optional<P2> best;
        double bestDistance = 0;
        for (const Primitive& item : figure->items) {
            const auto* label = std::get_if<Label>(&item);
            if (!label || !(part ? label->text.find(text) != std::u16string::npos : label->text == text))
                continue;
            const Bounds box = LabelBox(*label);
            const P2 c{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
            const double d = std::hypot(c.x - near.x, c.y - near.y);
            if (!best || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        return best;
    }

    [[nodiscard]] bool says(const std::u16string& text) const { return word(text, {}, true).has_value(); }

    [[nodiscard]] P2 stockEnd() const { return {vertex.x + stock.x * BevelArm, vertex.y + stock.y * BevelArm}; }
};

// The page's line carried into space: `along` is where the stock's edge
// points, `off` where the page's other axis points on the side of `offSide`.
V carry(const Page& page, P2 offSide, const V& along, const V& off)
{
    const double side = cross2(page.stock, offSide - page.vertex) >= 0 ? 1.0 : -1.0;
    const P2 normal{-page.stock.y * side, page.stock.x * side};
    return along * dot2(page.line, page.stock) + off * dot2(page.line, normal);
}

V seatPart(const V& v, const V& seatUp) { return v - seatUp * solid::dot(v, seatUp); }

QString show(const V& v) { return u"(%1, %2, %3)"_s.arg(v.x, 0, 'f', 4).arg(v.y, 0, 'f', 4).arg(v.z, 0, 'f', 4); }

// A leg as the sheets need it: where its mortise is and which way its foot
// lies, in a seat frame whose "forward" is the seat's front.
struct BuiltLeg {
    V mortise;
    V down; // unit, mortise to foot
    V foot;
};
struct Frame {
    V forward; // along the seat toward the front (for the legs tab: the way the side tilt leans the foot)
    V outside; // along the seat toward the leg's side
    V up;      // the seat's normal, up
};

// The sightline page: the stock along the front-back line, its far end toward
// the end its word names, the page turned so that "座板の外側" lies outside.
void checkSightline(const Figure& f, const BuiltLeg& leg, const Frame& seat, const char* what)
{
    const std::optional<Page> page = Page::read(f);
    QVERIFY2(page, what);
    const std::optional<P2> front = page->word(u"前", page->stockEnd());
    const std::optional<P2> back = page->word(u"後ろ", page->stockEnd());
    QVERIFY2(front || back, what);
    auto distance = [&](const std::optional<P2>& p) {
        return p ? std::hypot(p->x - page->stockEnd().x, p->y - page->stockEnd().y) : 1e9;
    };
    const bool towardFront = distance(front) < distance(back);
    QVERIFY2(std::min(distance(front), distance(back)) < 20, what);
    const std::optional<P2> outside = page->word(u"座板の外側", page->stockEnd());
    const std::optional<P2> inside = page->word(u"座板の内側", page->stockEnd());
    QVERIFY2(outside && inside, what);
    // The two words on the two sides of the front-back line.
    QVERIFY2(cross2(page->stock, *outside - page->vertex) * cross2(page->stock, *inside - page->vertex) < 0, what);

    const V drawn = carry(*page, *outside, towardFront ? seat.forward : seat.forward * -1.0, seat.outside);
    const V foot = seatPart(leg.foot - leg.mortise, seat.up);
    QVERIFY2(solid::angle(drawn, foot) < Tolerance,
             qPrintable(u"%1: the sightline runs %2 on the seat, the foot lies %3 (%4 degrees apart)"_s
                            .arg(QString::fromLatin1(what), show(solid::unit(drawn)), show(solid::unit(foot)))
                            .arg(solid::angle(drawn, foot), 0, 'f', 2)));

    // The small plan beside it: front and back, the outside, the line to the foot.
    const Polyline* rect = nullptr;
    const Polyline* line = nullptr;
    for (const Primitive& item : f.items) {
        if (const auto* l = std::get_if<Polyline>(&item)) {
            if (l->style.name == "sketch-part")
                rect = l;
            if (l->style.name == "sketch-line")
                line = l;
        }
    }
    QVERIFY2(rect && line, what);
    P2 centre;
    for (const Point& p : rect->points)
        centre = {centre.x + p.x / double(rect->points.size()), centre.y + p.y / double(rect->points.size())};
    const std::optional<P2> sketchFront = page->word(u"前", centre);
    const std::optional<P2> sketchBack = page->word(u"後ろ", centre);
    const std::optional<P2> sketchOut = page->word(u"外", centre);
    QVERIFY2(sketchFront && sketchBack && sketchOut, what);
    const P2 toFront = unit2(*sketchFront - *sketchBack);
    const P2 toOut = *sketchOut - centre;
    const P2 outAcross = unit2({toOut.x - toFront.x * dot2(toOut, toFront), toOut.y - toFront.y * dot2(toOut, toFront)});
    const P2 d = unit2({line->points[1].x - line->points[0].x, line->points[1].y - line->points[0].y});
    const V sketched = seat.forward * dot2(d, toFront) + seat.outside * dot2(d, outAcross);
    QVERIFY2(solid::angle(sketched, foot) < Tolerance,
             qPrintable(u"%1: the plan's line runs %2 on the seat, the foot lies %3"_s.arg(
                 QString::fromLatin1(what), show(solid::unit(sketched)), show(solid::unit(foot)))));
}

// The insertion page: the seat underside up, the stock on it along the
// sightline, the blade from the seat's square leaning to the side the page
// calls the foot's. The blade is then the leg's axis.
void checkInsertion(const Figure& f, const BuiltLeg& leg, const Frame& seat, const char* what)
{
    const std::optional<Page> page = Page::read(f);
    QVERIFY2(page && page->hasSquare, what);
    QVERIFY2(page->says(u"下面を上に"), what);
    const std::optional<P2> footSide = page->word(u"見通し線の足の側", page->stockEnd());
    QVERIFY2(footSide, what);
    const V toFoot = solid::unit(seatPart(leg.foot - leg.mortise, seat.up));
    const V alongStock = dot2(*footSide - page->vertex, page->stock) > 0 ? toFoot : toFoot * -1.0;
    // Off the underside, away from the seat: down in the seat's own frame.
    const P2 tip{page->vertex.x + page->square.x, page->vertex.y + page->square.y};
    const V drawn = carry(*page, tip, alongStock, seat.up * -1.0);
    QVERIFY2(solid::angle(drawn, leg.down) < Tolerance,
             qPrintable(u"%1: the blade stands %2, the leg runs %3 (%4 degrees apart)"_s
                            .arg(QString::fromLatin1(what), show(solid::unit(drawn)), show(leg.down))
                            .arg(solid::angle(drawn, leg.down), 0, 'f', 2)));
}

// The foot page: the stock on the leg's outer face along the axis, its far
// end toward the seat; the line drawn on the side face must lie level.
void checkFoot(const Figure& f, const BuiltLeg& leg, const char* what)
{
    const std::optional<Page> page = Page::read(f);
    QVERIFY2(page && page->hasSquare, what);
    const std::optional<P2> end = page->word(u"脚の座の側", page->stockEnd(), true);
    QVERIFY2(end && dot2(*end - page->vertex, page->stock) > 0, what);
    QVERIFY2(page->says(u"外側の面"), what);
    const V up = leg.down * -1.0;
    const V level = solid::unit({leg.down.x, leg.down.y, 0});
    const V outerFace = solid::unit(solid::across(level, leg.down));
    const P2 tip{page->vertex.x + page->square.x, page->vertex.y + page->square.y};
    // From the outer face into the leg.
    const V drawn = solid::unit(carry(*page, tip, up, outerFace * -1.0));
    QVERIFY2(std::fabs(std::asin(drawn.z)) / solid::degree < Tolerance,
             qPrintable(u"%1: the floor line climbs %2 degrees"_s.arg(QString::fromLatin1(what))
                            .arg(std::asin(drawn.z) / solid::degree, 0, 'f', 2)));
}

// A stretcher's hole: the stock along the leg, its far end toward the end the
// page names, the line from the axis's square on the stretcher's side: it
// must run along the stretcher. The hole's turn about the axis, as the page
// gives it, is read too.
void checkBoring(const Figure& f, const stoolbuild::Leg& leg, const V& toStretcher, const V& towardPair,
                 const char* what)
{
    const std::optional<Page> page = Page::read(f);
    QVERIFY2(page && page->hasSquare, what);
    const std::optional<P2> seatEnd = page->word(u"脚の座の側", page->stockEnd(), true);
    const std::optional<P2> footEnd = page->word(u"脚の足の側", page->stockEnd(), true);
    QVERIFY2(bool(seatEnd) != bool(footEnd), what);
    const P2 end = seatEnd ? *seatEnd : *footEnd;
    QVERIFY2(dot2(end - page->vertex, page->stock) > 0, what);
    const V down = solid::unit(leg.down);
    const V alongStock = seatEnd ? down * -1.0 : down;
    const V face = solid::unit(solid::across(toStretcher, down));
    const P2 tip{page->vertex.x + page->square.x, page->vertex.y + page->square.y};
    const V drawn = carry(*page, tip, alongStock, face);
    QVERIFY2(solid::angle(drawn, toStretcher) < Tolerance,
             qPrintable(u"%1: the hole runs %2, the stretcher %3 (%4 degrees apart)"_s
                            .arg(QString::fromLatin1(what), show(solid::unit(drawn)), show(solid::unit(toStretcher)))
                            .arg(solid::angle(drawn, toStretcher), 0, 'f', 2)));

    // "…前後の線から内側へ X度": from the line toward the other pair, turning inward.
    QString use;
    for (const Primitive& item : f.items) {
        if (const auto* label = std::get_if<Label>(&item); label && label->text.find(u"穴の向き") != std::u16string::npos)
            use = QString::fromStdU16String(label->text);
    }
    const QRegularExpressionMatch m = QRegularExpression(u"内側へ (-?[0-9.]+)度"_s).match(use);
    QVERIFY2(m.hasMatch(), qPrintable(use));
    const double turn = stoolbuild::seenAlong(leg, toStretcher, towardPair, {-1, 0, 0});
    QVERIFY2(std::fabs(m.captured(1).toDouble() - turn) < Tolerance,
             qPrintable(u"%1: the page turns the hole %2, the stretcher lies %3 from the line"_s
                            .arg(QString::fromLatin1(what), m.captured(1)).arg(turn, 0, 'f', 2)));
    QVERIFY2(use.contains(towardPair.y < 0 ? u"後脚へ"_s : u"前脚へ"_s), qPrintable(use));
}

} // namespace

class TestDirections : public QObject {
    Q_OBJECT

private slots:
    void stool_data();
    void stool();
    void legsTab_data();
    void legsTab();
    void box_data();
    void box();
};

void TestDirections::stool_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("example") << QStringList{u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s};
    // The seat's tilt beyond the front rake: the front feet lie back-outward.
    QTest::newRow("seat tilted past the front rake")
        << QStringList{u"10"_s, u"3"_s, u"12"_s, u"6"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s};
    // Legs leaning in: the feet lie front- and back-inward.
    QTest::newRow("leaning in") << QStringList{u"-5"_s, u"10"_s, u"10"_s, u"0"_s, u"450"_s, u"400"_s, u"300"_s, u"150"_s};
    // Front down past the back rake: the back feet lie front-outward.
    QTest::newRow("seat tilted past the back rake")
        << QStringList{u"12"_s, u"10"_s, u"4"_s, u"-8"_s, u"450"_s, u"320"_s, u"260"_s, u"140"_s};
    QTest::newRow("steep") << QStringList{u"30"_s, u"20"_s, u"25"_s, u"5"_s, u"400"_s, u"300"_s, u"250"_s, u"100"_s};
    QTest::newRow("no rake") << QStringList{u"14"_s, u"0"_s, u"0"_s, u"0"_s, u"400"_s, u"300"_s, u"250"_s, u"120"_s};
}

void TestDirections::stool()
{
    QFETCH(QStringList, inputs);
    const CalcRun run = runCalculator("stool", inputs);
    QCOMPARE(run.fault, QString());
    const std::vector<TemplateSheet> sheets = TemplateSheets("stool", U(inputs), U(run.results), u'.');
    // The bevels, then the cut list.
    QCOMPARE(sheets.size(), std::size_t(11));

    const StoolInput in{inputs[0].toDouble(), inputs[1].toDouble(), inputs[2].toDouble(), inputs[3].toDouble(),
                        inputs[4].toDouble(), inputs[5].toDouble(), inputs[6].toDouble(), inputs[7].toDouble()};
    const stoolbuild::Built b = stoolbuild::build(in);
    const Frame seat{b.seatForward, {1, 0, 0}, b.seatUp};
    auto built = [](const stoolbuild::Leg& l) {
        return BuiltLeg{l.mortise, solid::unit(l.down), stoolbuild::foot(l)};
    };
    checkInsertion(sheets[0].figure, built(b.frontRight), seat, "front insertion");
    checkSightline(sheets[1].figure, built(b.frontRight), seat, "front sightline");
    checkInsertion(sheets[2].figure, built(b.backRight), seat, "back insertion");
    checkSightline(sheets[3].figure, built(b.backRight), seat, "back sightline");
    checkFoot(sheets[4].figure, built(b.frontRight), "front foot");
    checkFoot(sheets[5].figure, built(b.backRight), "back foot");

    const double h = in.stretcherHeight;
    const V fj = stoolbuild::joint(b.frontRight, h);
    const V bj = stoolbuild::joint(b.backRight, h);
    const V fjLeft = stoolbuild::joint(b.frontLeft, h);
    const V bjLeft = stoolbuild::joint(b.backLeft, h);
    checkBoring(sheets[6].figure, b.frontRight, bj - fj, {0, -1, 0}, "side stretcher at the front leg");
    checkBoring(sheets[7].figure, b.backRight, fj - bj, {0, 1, 0}, "side stretcher at the back leg");
    checkBoring(sheets[8].figure, b.frontRight, fjLeft - fj, {0, -1, 0}, "front stretcher");
    checkBoring(sheets[9].figure, b.backRight, bjLeft - bj, {0, 1, 0}, "back stretcher");
}

void TestDirections::legsTab_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("example") << QStringList{u"10"_s, u"10"_s, u"0"_s, u"450"_s};
    QTest::newRow("seat steeper than the side tilt") << QStringList{u"10"_s, u"3"_s, u"-6"_s, u"450"_s};
    QTest::newRow("leaning in") << QStringList{u"-10"_s, u"10"_s, u"0"_s, u"400"_s};
    QTest::newRow("leaning in, seat steeper") << QStringList{u"-12"_s, u"4"_s, u"-10"_s, u"420"_s};
    QTest::newRow("seat tilted with the lean") << QStringList{u"30"_s, u"20"_s, u"10"_s, u"400"_s};
    QTest::newRow("no side tilt") << QStringList{u"15"_s, u"0"_s, u"0"_s, u"400"_s};
}

// The legs tab's seat as the tests build it: x to the leg's side, y the way
// the side tilt leans the foot, the seat turned about x by its tilt.
void TestDirections::legsTab()
{
    QFETCH(QStringList, inputs);
    const CalcRun run = runCalculator("leg", inputs);
    QCOMPARE(run.fault, QString());
    const std::vector<TemplateSheet> sheets = TemplateSheets("leg", U(inputs), U(run.results), u'.');
    QCOMPARE(sheets.size(), std::size_t(2));

    const double front = inputs[0].toDouble();
    const double side = inputs[1].toDouble();
    const double t = seatframe::radians(inputs[2].toDouble());
    const double height = inputs[3].toDouble();
    auto v = [](const seatframe::Vec& a) { return V{a[0], a[1], a[2]}; };
    const Frame seat{v(seatframe::turnedAboutX({0, 1, 0}, t)), v(seatframe::turnedAboutX({1, 0, 0}, t)),
                     v(seatframe::turnedAboutX({0, 0, 1}, t))};
    const V down{std::tan(seatframe::radians(front)), std::tan(seatframe::radians(side)), -1.0};
    const BuiltLeg leg{{0, 0, 0}, solid::unit(down), down * height};
    checkInsertion(sheets[0].figure, leg, seat, "insertion");
    checkSightline(sheets[1].figure, leg, seat, "sightline");
}

void TestDirections::box_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<int>("faces");
    QTest::newRow("10 degrees, 4 faces") << 10.0 << 4;
    QTest::newRow("30 degrees, 4 faces") << 30.0 << 4;
    QTest::newRow("10 degrees, 6 faces") << 10.0 << 6;
    QTest::newRow("30 degrees, 3 faces") << 30.0 << 3;
    QTest::newRow("60 degrees, 4 faces") << 60.0 << 4;
    QTest::newRow("narrowing upward, -10 degrees") << -10.0 << 4;
    QTest::newRow("narrowing upward, -25 degrees, 5 faces") << -25.0 << 5;
}

// A mitred box built in space: face 0 and face 1 leaning out by the tilt
// from the vertical, their outside and inside planes; the mitre is the plane
// through the outside and the inside corner lines. Each sheet is read as laid
// out and must cut along that plane.
void TestDirections::box()
{
    QFETCH(double, tilt);
    QFETCH(int, faces);
    const QStringList inputs{QString::number(tilt), QString::number(faces)};
    const CalcRun run = runCalculator("box", inputs);
    QCOMPARE(run.fault, QString());
    const std::vector<TemplateSheet> sheets = TemplateSheets("box", U(inputs), U(run.results), u'.');
    QCOMPARE(sheets.size(), std::size_t(4));

    using solid::cross;
    using solid::dot;
    using solid::unit;
    const double s = tilt * solid::degree;
    const double step = 360.0 / faces * solid::degree;
    const V z{0, 0, 1};
    auto outward = [&](int i) {
        const double a = -90 * solid::degree + i * step;
        return V{std::cos(a), std::sin(a), 0};
    };
    const V n0 = outward(0) * std::cos(s) - z * std::sin(s); // the outside face's normal
    const V n1 = outward(1) * std::cos(s) - z * std::sin(s);
    const V upFace = outward(0) * std::sin(s) + z * std::cos(s); // up the face, square to the top edge
    const double apothem = 200;
    const double thickness = 18;
    auto meet3 = [](const V& a, double da, const V& b, double db, const V& c, double dc) {
        return (cross(b, c) * da + cross(c, a) * db + cross(a, b) * dc) * (1.0 / dot(a, cross(b, c)));
    };
    const double top = 100;
    const V outerCorner = meet3(n0, apothem * std::cos(s), n1, apothem * std::cos(s), upFace, top);
    const V innerCorner = meet3(n0, apothem * std::cos(s) - thickness, n1, apothem * std::cos(s) - thickness, upFace, top);
    const V alongBoard = unit(cross(z, outward(0)));
    const V toMiddle = dot(outerCorner, alongBoard) > 0 ? alongBoard * -1.0 : alongBoard;
    const V mitreOnTop = innerCorner - outerCorner; // the mitre's line on the top edge, outside to inside
    const V corner = unit(cross(n0, n1));           // the corner's line, on both outside faces

    // The top edge from above: the stock on the outside face, its end toward
    // the board's middle, the page turned so "箱の内側" lies over the edge.
    {
        const std::optional<Page> page = Page::read(sheets[0].figure);
        QVERIFY(page);
        QVERIFY(page->says(u"外側の面"));
        const std::optional<P2> middle = page->word(u"中ほど", page->stockEnd());
        const std::optional<P2> inside = page->word(u"箱の内側", page->stockEnd());
        QVERIFY(middle && inside);
        QVERIFY(dot2(*middle - page->vertex, page->stock) > 0);
        const V drawn = carry(*page, *inside, toMiddle, n0 * -1.0);
        QVERIFY2(solid::angle(drawn, mitreOnTop) < Tolerance,
                 qPrintable(u"top edge: the line runs %1, the mitre %2"_s.arg(show(unit(drawn)), show(unit(mitreOnTop)))));
    }
    // On the lower edge, the marked top edge up, fed along the marked line:
    // the blade must stand in the mitre's plane, its top toward the side named.
    {
        const std::optional<Page> page = Page::read(sheets[1].figure);
        QVERIFY(page && page->hasSquare);
        const V feed = unit(mitreOnTop);
        const V toBoard = unit(solid::across(toMiddle, feed));
        const std::optional<P2> offcut = page->word(u"刃の上の傾く側: 切り落とす側", page->stockEnd());
        const std::optional<P2> board = page->word(u"刃の上の傾く側: 板の側", page->stockEnd());
        QVERIFY(bool(offcut) != bool(board));
        QVERIFY(dot2((offcut ? *offcut : *board) - page->vertex, page->stock) > 0);
        const P2 tip{page->vertex.x + page->square.x, page->vertex.y + page->square.y};
        const V drawn = carry(*page, tip, offcut ? toBoard * -1.0 : toBoard, upFace);
        V blade = unit(solid::across(corner, feed));
        if (dot(blade, upFace) < 0)
            blade = blade * -1.0;
        QVERIFY2(solid::angle(drawn, blade) < Tolerance,
                 qPrintable(u"on edge: the blade stands %1, the mitre %2 (%3 degrees apart)"_s
                                .arg(show(unit(drawn)), show(blade))
                                .arg(solid::angle(drawn, blade), 0, 'f', 2)));
    }
    // Flat, outside face up, the top edge against the gauge on the operator's
    // side, the board left of the blade: the feed runs along the corner's line
    // away from the top edge. The gauge's face must lie along the top edge.
    const V feed = dot(corner, upFace) > 0 ? corner * -1.0 : corner;
    const V toBoard = unit(solid::across(toMiddle, feed));
    {
        const std::optional<Page> page = Page::read(sheets[2].figure);
        QVERIFY(page && page->hasSquare);
        QVERIFY(page->says(u"外側の面を上に") && page->says(u"上端"));
        const std::optional<P2> far = page->word(u"台の先: 奥", page->stockEnd(), true);
        const std::optional<P2> near = page->word(u"台の先: 手前", page->stockEnd(), true);
        QVERIFY(bool(far) != bool(near));
        QVERIFY(dot2((far ? *far : *near) - page->vertex, page->stock) > 0);
        const P2 tip{page->vertex.x + page->square.x, page->vertex.y + page->square.y};
        const V drawn = carry(*page, tip, far ? feed : feed * -1.0, toBoard);
        QVERIFY2(solid::angle(drawn, toMiddle) < Tolerance,
                 qPrintable(u"flat: the gauge runs %1, the top edge %2"_s.arg(show(unit(drawn)), show(toMiddle))));
    }
    {
        const std::optional<Page> page = Page::read(sheets[3].figure);
        QVERIFY(page && page->hasSquare);
        QVERIFY(page->says(u"外側の面を上に"));
        const std::optional<P2> offcut = page->word(u"刃の上の傾く側: 切り落とす側", page->stockEnd());
        QVERIFY(offcut && dot2(*offcut - page->vertex, page->stock) > 0);
        const P2 tip{page->vertex.x + page->square.x, page->vertex.y + page->square.y};
        const V drawn = carry(*page, tip, toBoard * -1.0, n0);
        V blade = unit(solid::across(mitreOnTop, feed));
        if (dot(blade, n0) < 0)
            blade = blade * -1.0;
        QVERIFY2(solid::angle(drawn, blade) < Tolerance,
                 qPrintable(u"flat: the blade stands %1, the mitre %2 (%3 degrees apart)"_s
                                .arg(show(unit(drawn)), show(blade))
                                .arg(solid::angle(drawn, blade), 0, 'f', 2)));
    }
}

QTEST_APPLESS_MAIN(TestDirections)
#include "tst_directions.moc"
