// The legs tab's result picture read as a woodworker reads it: its plan's
// words say which end of the front-back line is which and where the seat's
// outside is; the line it draws from the leg's top must then run toward the
// foot of the leg built in space, seen square to the seat.

#include "calculate.h"
#include "mathlib.h"
#include "seatframe.h"
#include "table.h"
#include "textboxes.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <optional>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

struct P2 {
    double x = 0;
    double y = 0;
};
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
double dot2(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
P2 of(Point p) { return {p.x, p.y}; }
P2 unit2(P2 a)
{
    const double n = std::hypot(a.x, a.y);
    return {a.x / n, a.y / n};
}

const Polyline* line(const Figure& f, const char* name)
{
    for (const Primitive& item : f.items) {
        if (const auto* l = std::get_if<Polyline>(&item); l && l->style.name == name)
            return l;
    }
    return nullptr;
}

// The middle of the text that says exactly `text`.
std::optional<P2> word(const Figure& f, const std::u16string& text)
{
    for (const Primitive& item : f.items) {
        if (const auto* label = std::get_if<Label>(&item); label && label->text == text) {
            const Bounds box = LabelBox(*label);
            return P2{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
        }
    }
    return std::nullopt;
}

// The result picture as the window draws it: the fields' texts and the
// results at full precision.
Figure resultPicture(const QStringList& fields)
{
    const Calculator* calc = FindCalculator("leg");
    std::vector<std::u16string> texts;
    for (const QString& t : fields)
        texts.push_back(t.toStdU16String());
    MathLib math;
    const Outcome outcome = Calculate(*calc, texts, u'.', math);
    std::vector<Quantity> in;
    for (const std::u16string& t : texts)
        in.push_back(QuantityOf(t, u'.'));
    std::vector<Quantity> out;
    for (std::size_t i = 0; i < outcome.results.size(); ++i)
        out.push_back({outcome.resultValues.at(i), outcome.results[i], u'.'});
    return calc->resultFigure(in, out);
}

} // namespace

class TestLegPlan : public QObject {
    Q_OBJECT

private slots:
    void planLinePointsToTheFoot_data();
    void planLinePointsToTheFoot();
};

void TestLegPlan::planLinePointsToTheFoot_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("end"); // the end the angle is taken from
    QTest::newRow("front, outward: the example") << QStringList{u"10"_s, u"10"_s, u"0"_s, u"450"_s} << u"前"_s;
    QTest::newRow("front, outward, seat tilted with the lean")
        << QStringList{u"30"_s, u"20"_s, u"10"_s, u"400"_s} << u"前"_s;
    QTest::newRow("front, inward") << QStringList{u"-10"_s, u"10"_s, u"0"_s, u"400"_s} << u"前"_s;
    QTest::newRow("front, inward, steep side tilt") << QStringList{u"-20"_s, u"30"_s, u"0"_s, u"400"_s} << u"前"_s;
    // The seat tilted past the side tilt: plan -73.45, the foot back-outward.
    QTest::newRow("back, outward: seat steeper than the side tilt")
        << QStringList{u"10"_s, u"3"_s, u"-6"_s, u"450"_s} << u"後ろ"_s;
    QTest::newRow("back, outward, leaning back") << QStringList{u"45"_s, u"-45"_s, u"0"_s, u"400"_s} << u"後ろ"_s;
    QTest::newRow("back, inward, seat steeper") << QStringList{u"-12"_s, u"4"_s, u"-10"_s, u"420"_s} << u"後ろ"_s;
    QTest::newRow("back, inward, leaning back") << QStringList{u"-45"_s, u"-45"_s, u"0"_s, u"400"_s} << u"後ろ"_s;
    QTest::newRow("square to the line, outward") << QStringList{u"15"_s, u"0"_s, u"0"_s, u"400"_s} << u"前"_s;
    QTest::newRow("straight back") << QStringList{u"0"_s, u"-10"_s, u"0"_s, u"400"_s} << u"後ろ"_s;
    // The leg rises above the seat's plane (side and seat tilt past a right angle).
    QTest::newRow("rising above the seat's plane") << QStringList{u"75"_s, u"75"_s, u"30"_s, u"5"_s} << u"前"_s;
}

void TestLegPlan::planLinePointsToTheFoot()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, end);
    // Its texts where they are drawn at full size.
    const Figure f = PlaceLabels(resultPicture(inputs));

    const Polyline* frontBack = line(f, "front-back");
    const Polyline* drawn = line(f, "plan-direction");
    QVERIFY(frontBack && drawn && frontBack->points.size() == 2 && drawn->points.size() == 2);
    const P2 mortise = of(drawn->points.front());

    // The end's word lies nearer one end of the front-back line: that end is
    // the one it names, and the arc is taken from it.
    const std::optional<P2> endWord = word(f, end.toStdU16String());
    const std::optional<P2> otherWord = word(f, end == u"前"_s ? u"後ろ" : u"前");
    QVERIFY2(endWord && !otherWord, qPrintable(end));
    const P2 a = of(frontBack->points.front());
    const P2 b = of(frontBack->points.back());
    auto far = [&](P2 p) { return std::hypot(p.x - endWord->x, p.y - endWord->y); };
    const P2 namedEnd = far(a) < far(b) ? a : b;
    const P2 toNamedEnd = unit2(namedEnd - mortise);
    const P2 toFront = end == u"前"_s ? toNamedEnd : P2{-toNamedEnd.x, -toNamedEnd.y};
    // "外" on one side of the line: that side is the seat's outside.
    const std::optional<P2> outsideWord = word(f, u"外");
    QVERIFY(outsideWord);
    const P2 toWord = *outsideWord - mortise;
    const P2 across{toWord.x - toFront.x * dot2(toWord, toFront), toWord.y - toFront.y * dot2(toWord, toFront)};
    QVERIFY(std::hypot(across.x, across.y) > 1e-6);
    const P2 toOutside = unit2(across);

    // The drawn line read on the seat: forward toward the front (the way the
    // side tilt leans the foot), across toward the outside.
    const P2 d = unit2(of(drawn->points.back()) - mortise);
    const double drawnBearing = std::atan2(dot2(d, toOutside), dot2(d, toFront)) * 180 / std::numbers::pi;
    const double built = seatframe::footBearing(inputs[0].toDouble(), inputs[1].toDouble(), inputs[2].toDouble());
    double apart = std::fabs(drawnBearing - built);
    apart = std::min(apart, 360 - apart);
    QVERIFY2(apart < 0.01, qPrintable(u"the plan's line runs %1 from the front toward the outside, the foot lies %2"_s
                                          .arg(drawnBearing, 0, 'f', 2)
                                          .arg(built, 0, 'f', 2)));
    // The description says it in words too.
    const QString description = QString::fromStdU16String(f.description);
    QVERIFY2(description.contains(u"足は"_s + (std::fabs(built) > 90 ? u"後ろ"_s : u"前"_s))
                 || description.contains(u"足は真"_s),
             qPrintable(description));
}

QTEST_APPLESS_MAIN(TestLegPlan)
#include "tst_legplan.moc"
