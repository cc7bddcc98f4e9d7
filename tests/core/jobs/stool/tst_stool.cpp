/*
 * Checks the four-legged stool calculation against independent sources: a stool built from
 * vectors, closed formulas for level seats, the one-leg angle formulas, and figures written out by
 * hand. Rows of a test table carry a StoolInput, which goes both to CalcStool and to the chosen
 * reference, and the two sets of numbers must agree to a billionth. The built stool has x running
 * left to right, y back to front and z upward, with the right-hand legs standing in for their
 * mirror images in most checks. Separate tests pin which field and message a refused input
 * reports, and that the list of details carries the same values under unique keys.
 */
#include "errors.h"
#include "numtext.h"
#include "solid.h"
#include "stool.h"
#include "stoolbuild.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Qt::StringLiterals;
using namespace solid;
using namespace stoolbuild;
using mokusan::StoolInput;
using mokusan::StoolResult;

// Lets StoolInput travel through a test table column and back out through QFETCH. The macro
// belongs at global scope and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(StoolInput)

namespace {

// Goes through the calculator's own number formatting, so a comparison of these texts is one of
// what a user reads, such as 45.00, and not of the full double.
QString text(double value)
{
    return QString::fromStdU16String(mokusan::FormatFloat(value));
}

// One leg's reference values, read off the built stool. Angles are in degrees, lengths and heights
// in the unit of the input.
struct Expected {
    double plan, tilt, lean, length, foot, footPlan, mortiseHeight, mortiseSpread;
};

// Both stretcher vectors must start at this leg's joint and point away from it. The outward vector
// lies in the seat and points to the leg's own end of the stool, so front and back legs are each
// measured from their own end.
Expected legExpected(const Built& b, const Leg& leg, const V& outward, const V& stretcherSide,
                     const V& stretcherAcross)
{
    Expected e{};
    e.plan = asPlanDirection(across(leg.down, b.seatUp), outward);
    e.tilt = angle(leg.down * -1.0, b.seatUp);
    // Turning both vectors round leaves the angle between them unchanged, so this and the foot
    // angle below come to the same number although the result holds them as two fields.
    e.lean = angle(leg.down, {0, 0, -1});
    e.length = length(foot(leg) - leg.mortise);
    // The angle between the floor and a plane square to the axis.
    e.foot = angle(leg.down * -1.0, {0, 0, 1});
    // The outward vector is tilted along with the seat, so only the sign of its y is kept: the
    // floor plan has to be measured from a level direction, +y for the front pair and -y for the
    // back pair.
    const V horizontalOut{0, outward.y > 0 ? 1.0 : -1.0, 0};
    e.footPlan = asPlanDirection({leg.down.x, leg.down.y, 0}, horizontalOut);
    e.mortiseHeight = leg.mortise.z;
    // The two stretchers meet the leg at different slopes, so both are first flattened onto the
    // plane square to its axis. What remains is the turn about the leg from one mortise to the
    // other.
    e.mortiseSpread = angle(across(stretcherSide, leg.down), across(stretcherAcross, leg.down));
    return e;
}

// A failed check leaves this helper but not the test that called it, so the other leg is still
// compared and reported in the same run.
void compareLeg(const char* which, const mokusan::StoolLeg& got, const Expected& e)
{
    // The order has to match the names below, and positions 0 and 5 have to stay the two plan
    // directions, because the loop picks them out by index.
    const std::pair<double, double> pairs[] = {
        {got.plan, e.plan}, {got.tilt, e.tilt}, {got.lean, e.lean}, {got.length, e.length},
        {got.foot, e.foot}, {got.footPlan, e.footPlan}, {got.mortiseHeight, e.mortiseHeight},
        {got.mortiseSpread, e.mortiseSpread}};
    const char* names[] = {"plan", "tilt", "lean", "length", "foot", "foot plan", "mortise height", "mortise spread"};
    for (int i = 0; i < 8; ++i) {
        const auto [value, expected] = pairs[i];
        // For the two plan directions whole half turns are then taken off: 90 against -90 gives
        // 180, which rounds to one half turn and leaves 0, while a true error of 0.5 stays 0.5.
        double off = value - expected;
        // A direction of 90 and one of -90 name the same line.
        if (i == 0 || i == 5)
            off -= 180.0 * std::round(off / 180.0);
        // The tolerance is absolute up to 1 and relative above it, so a length near 484 may be off
        // by about 5e-7 while an angle near zero is held to 1e-9. A NaN fails, since it compares
        // false.
        QVERIFY2(std::abs(off) <= 1e-9 * std::max(1.0, std::abs(expected)),
                 qPrintable(u"%1 %2: %3, construction %4"_s.arg(QString::fromLatin1(which), QString::fromLatin1(names[i]))
                                .arg(value, 0, 'g', 15).arg(expected, 0, 'g', 15)));
    }
}

// Uses the tolerance of compareLeg but removes no half turns, so a bearing that points the
// opposite way is an error here.
void compareNumber(const char* what, double value, double expected)
{
    QVERIFY2(std::abs(value - expected) <= 1e-9 * std::max(1.0, std::abs(expected)),
             qPrintable(u"%1: %2, construction %3"_s.arg(QString::fromLatin1(what)).arg(value, 0, 'g', 15).arg(expected, 0, 'g', 15)));
}

// The values are handed on by position and are all doubles, so a swapped pair would compile
// without complaint. The order here has to follow the order of the fields in StoolInput.
StoolInput stool(double splay, double rakeFront, double rakeBack, double seatTilt, double height,
                 double spanLeftRight, double spanFrontBack, double stretcherHeight)
{
    return {splay, rakeFront, rakeBack, seatTilt, height, spanLeftRight, spanFrontBack, stretcherHeight};
}

// The legs tab's angles of a leg under a seat tilted by `seatTilt` toward the
// side the leg leans out to: the side-view angle gains the tilt, the front-view
// one is corrected to F' = arctan(tan F cos(side) / cos(side + seat)).
struct LegsTab {
    double plan, tilt;
};
// For 30, 20 and a tilt of 10 the side angle becomes 30 and tan Fc is 0.5774 x 0.9397 / 0.8660 =
// 0.6265, giving a plan of 47.34 and a tilt of 40.43. The plain arctangent tells no front from
// back, so the comparison holds for rows where side plus seat tilt is above zero.
LegsTab legsTab(double front, double side, double seatTilt)
{
    const double F = front * degree;
    const double S = (side + seatTilt) * degree;
    const double Fc = std::atan(std::tan(F) * std::cos(side * degree) / std::cos(S));
    return {std::atan(std::tan(Fc) / std::tan(S)) / degree,
            std::atan(std::sqrt(std::tan(Fc) * std::tan(Fc) + std::tan(S) * std::tan(S))) / degree};
}

} // namespace

class TestStool : public QObject {
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void knownValues_data();
    void knownValues();
    void levelSeatStretchers_data();
    void levelSeatStretchers();
    void tiltedSeatAsLegsTab_data();
    void tiltedSeatAsLegsTab();
    void refusals_data();
    void refusals();
    void details();
};

// The rows cover the turning points of the geometry: a leg with no lean one way, a back rake of 5
// cancelled by a tilt of -5, a front rake of 5 overtaken by a tilt of 12, and an inward splay.
void TestStool::construction_data()
{
    QTest::addColumn<StoolInput>("in");
    QTest::newRow("4寸 both ways, level") << stool(21.8014, 21.8014, 21.8014, 0, 450, 300, 250, 150);
    QTest::newRow("typical stool") << stool(8, 6, 6, 0, 420, 280, 240, 130);
    QTest::newRow("seat front up") << stool(30, 20, 20, 10, 400, 300, 250, 100);
    QTest::newRow("seat front down") << stool(30, 20, 20, -10, 400, 300, 250, 100);
    QTest::newRow("unequal rakes, seat back") << stool(10, 4, 15, 6, 450, 320, 260, 160);
    QTest::newRow("no splay") << stool(0, 12, 8, 3, 430, 300, 250, 120);
    QTest::newRow("no rake, level") << stool(14, 0, 0, 0, 400, 300, 250, 120);
    QTest::newRow("back rake equals seat tilt") << stool(10, 10, 5, -5, 400, 300, 250, 120);
    QTest::newRow("splayed inward a little") << stool(-3, 10, 10, 2, 450, 400, 300, 150);
    QTest::newRow("steep") << stool(45, 40, 35, 8, 300, 200, 200, 50);
    QTest::newRow("tilt past the front rake") << stool(12, 5, 10, 12, 460, 320, 280, 140);
}

// Nothing here repeats the calculator's formulas: legs are placed in space, cut at stretcher
// height, and the angles and distances are measured between the resulting points.
void TestStool::construction()
{
    QFETCH(StoolInput, in);
    const StoolResult r = mokusan::CalcStool(in);
    const Built b = build(in);
    const double h = in.stretcherHeight;

    const V fj = joint(b.frontRight, h);
    const V fjLeft = joint(b.frontLeft, h);
    const V bj = joint(b.backRight, h);
    const V bjLeft = joint(b.backLeft, h);
    compareLeg("front", r.frontLegs, legExpected(b, b.frontRight, b.seatForward, bj - fj, fjLeft - fj));
    compareLeg("back", r.backLegs, legExpected(b, b.backRight, b.seatForward * -1.0, fj - bj, bjLeft - bj));

    // Which way each foot lies from its mortise, seen square to the seat: from
    // the pair's end of the front-back line toward the seat's outside (+x).
    auto bearing = [&b](const Leg& leg, const V& end) {
        // Flattening the line to the foot onto the seat's plane and using both components in atan2
        // keeps all four quadrants, so a foot beyond square to the front-back line reads above 90.
        // The plan direction names only a line and cannot tell that.
        const V toFoot = across(foot(leg) - leg.mortise, b.seatUp);
        return std::atan2(dot(toFoot, {1, 0, 0}), dot(toFoot, end)) / degree;
    };
    compareNumber("front bearing", r.frontLegs.bearing, bearing(b.frontRight, b.seatForward));
    compareNumber("back bearing", r.backLegs.bearing, bearing(b.backRight, b.seatForward * -1.0));
    compareNumber("feet front width", r.feetFrontWidth, length(foot(b.frontRight) - foot(b.frontLeft)));
    compareNumber("feet back width", r.feetBackWidth, length(foot(b.backRight) - foot(b.backLeft)));
    // Only the y part counts. Under a tilted seat the front and back mortises stand at different
    // heights, so splayed feet end up at different widths, and the straight distance between two
    // feet would include that sideways step.
    compareNumber("feet depth", r.feetDepth, dot(foot(b.frontLeft) - foot(b.backLeft), {0, 1, 0}));

    compareNumber("side length", r.side.length, length(bj - fj));
    compareNumber("front length", r.front.length, length(fjLeft - fj));
    compareNumber("back length", r.back.length, length(bjLeft - bj));

    // The boring angle: how far the stretcher is from square to the leg's axis.
    auto boring = [](const Leg& leg, const V& toOther) { return 90.0 - angle(toOther, leg.down * -1.0); };
    // For the side stretcher the first end is at the front leg and the second at the back leg.
    // Each vector is reversed with its end so that it leaves the leg being bored.
    compareNumber("side angle at front", r.side.first.angle, boring(b.frontRight, bj - fj));
    compareNumber("side angle at back", r.side.second.angle, boring(b.backRight, fj - bj));
    compareNumber("front angle", r.front.first.angle, boring(b.frontRight, fjLeft - fj));
    // The left leg mirrors the right one, so this end repeats the angle above; checking it catches
    // a second end filled with the wrong sign.
    compareNumber("front angle, other end", r.front.second.angle, boring(b.frontLeft, fj - fjLeft));
    compareNumber("back angle", r.back.first.angle, boring(b.backRight, bjLeft - bj));

    // The right-hand legs stand toward +x, so the middle of the stool lies toward -x. The other
    // reference direction switches between -y and +y so that it points from each pair toward the
    // opposite pair.
    const V inward{-1, 0, 0};
    compareNumber("side direction at front", r.side.first.direction, seenAlong(b.frontRight, bj - fj, {0, -1, 0}, inward));
    compareNumber("side direction at back", r.side.second.direction, seenAlong(b.backRight, fj - bj, {0, 1, 0}, inward));
    compareNumber("front direction", r.front.first.direction, seenAlong(b.frontRight, fjLeft - fj, {0, -1, 0}, inward));
    compareNumber("back direction", r.back.first.direction, seenAlong(b.backRight, bjLeft - bj, {0, 1, 0}, inward));
}

// Values a woodworker can check by hand or on the legs tab.
void TestStool::knownValues_data()
{
    QTest::addColumn<StoolInput>("in");
    QTest::addColumn<QStringList>("front"); // plan, insertion, length
    QTest::addColumn<QStringList>("back");
    // 4寸勾配 both ways under a level seat: the sightline halves the corner.
    QTest::newRow("4寸 both ways") << stool(21.8014, 21.8014, 21.8014, 0, 450, 300, 250, 150)
                                  << QStringList{u"45.00"_s, u"29.50"_s, u"517.01"_s}
                                  << QStringList{u"45.00"_s, u"29.50"_s, u"517.01"_s};
    // Seat tilted forward by 10: the front legs gain the tilt, the back legs
    // come nearer square to the seat. The back mortises stand
    // 250 sin 10 higher, at 443.41.
    QTest::newRow("front down 10") << stool(30, 20, 20, -10, 400, 300, 250, 100)
                                  << QStringList{u"47.34"_s, u"40.43"_s, u"484.28"_s}
                                  << QStringList{u"72.25"_s, u"30.05"_s, u"536.84"_s};
    // The mirror of the row above: the front legs now see 20 - 10 = 10 and the back legs 20 + 10 =
    // 30, so the angles change places. The back mortises stand 43.41 lower, at 356.59, which
    // shortens the back legs to 431.72.
    QTest::newRow("front up 10") << stool(30, 20, 20, 10, 400, 300, 250, 100)
                                << QStringList{u"72.25"_s, u"30.05"_s, u"484.28"_s}
                                << QStringList{u"47.34"_s, u"40.43"_s, u"431.72"_s};
    // The back legs lean only across as the seat sees them: they splay square
    // to its front-back line, 90 as on the legs tab, not 0 and not -90.
    QTest::newRow("back rake equals the tilt") << stool(10, 10, 5, -5, 400, 300, 250, 120)
                                              << QStringList{u"33.86"_s, u"17.88"_s, u"412.25"_s}
                                              << QStringList{u"90.00"_s, u"9.96"_s, u"429.88"_s};
}

void TestStool::knownValues()
{
    QFETCH(StoolInput, in);
    QFETCH(QStringList, front);
    QFETCH(QStringList, back);
    const StoolResult r = mokusan::CalcStool(in);
    // The outer parentheses keep the commas of the braced list from being taken as further macro
    // arguments.
    QCOMPARE((QStringList{text(r.frontLegs.plan), text(r.frontLegs.tilt), text(r.frontLegs.length)}), front);
    QCOMPARE((QStringList{text(r.backLegs.plan), text(r.backLegs.tilt), text(r.backLegs.length)}), back);
}

// Under a level seat with equal rakes every stretcher is its mortise spacing
// plus what the two legs lean out between the seat and the stretcher.
void TestStool::levelSeatStretchers_data()
{
    QTest::addColumn<StoolInput>("in");
    QTest::newRow("4寸 both ways") << stool(21.8014, 21.8014, 21.8014, 0, 450, 300, 250, 150);
    QTest::newRow("gentle") << stool(6, 9, 9, 0, 420, 280, 240, 130);
    QTest::newRow("no splay") << stool(0, 12, 12, 0, 400, 300, 250, 100);
    QTest::newRow("low stretcher") << stool(15, 10, 10, 0, 600, 350, 300, 20);
}

// Works only for rows with a tilt of 0 and equal rakes, because the front rake stands for both
// pairs in the formulas.
void TestStool::levelSeatStretchers()
{
    QFETCH(StoolInput, in);
    const StoolResult r = mokusan::CalcStool(in);
    // Measured down from the mortises, since that is the stretch over which the legs have moved
    // apart. For the first row it is 450 - 150 = 300, so the side stretcher is 250 + 2 x 300 x 0.4
    // = 490 and the front one 300 + 240 = 540.
    const double drop = in.height - in.stretcherHeight;
    const double side = in.spanFrontBack + 2 * drop * std::tan(in.rakeFront * degree);
    // This name hides the vector function called across for the rest of the test.
    const double across = in.spanLeftRight + 2 * drop * std::tan(in.splay * degree);
    QCOMPARE(text(r.side.length), text(side));
    QCOMPARE(text(r.front.length), text(across));
    QCOMPARE(text(r.back.length), text(across));
    compareNumber("side", r.side.length, side);
    compareNumber("front", r.front.length, across);
    // The feet likewise, from the full height.
    compareNumber("feet depth", r.feetDepth, in.spanFrontBack + 2 * in.height * std::tan(in.rakeFront * degree));
    // With the full 450 in place of 300 the first row gives 300 + 2 x 450 x 0.4 = 660 between the
    // front feet.
    compareNumber("feet width", r.feetFrontWidth, in.spanLeftRight + 2 * in.height * std::tan(in.splay * degree));
}

// Each pair is one leg of the legs tab under the seat's tilt as that leg sees
// it: the front legs see a seat whose front is up as tilted away from their
// lean (-tilt), the back legs as tilted toward theirs (+tilt). The back
// mortises stand lower by the spacing times sin(tilt).
void TestStool::tiltedSeatAsLegsTab_data()
{
    QTest::addColumn<StoolInput>("in");
    QTest::newRow("30, 20, front up 10") << stool(30, 20, 20, 10, 400, 300, 250, 100);
    QTest::newRow("30, 20, front down 10") << stool(30, 20, 20, -10, 400, 300, 250, 100);
    QTest::newRow("unequal rakes") << stool(12, 8, 14, 5, 430, 300, 260, 120);
    QTest::newRow("small tilt") << stool(10, 10, 10, 0.5, 450, 320, 280, 150);
}

void TestStool::tiltedSeatAsLegsTab()
{
    QFETCH(StoolInput, in);
    const StoolResult r = mokusan::CalcStool(in);
    // The sign is the whole difference between the pairs: with the front up 10 and rakes of 20,
    // the front legs work out at 10 and the back legs at 30.
    const LegsTab front = legsTab(in.splay, in.rakeFront, -in.seatTilt);
    const LegsTab back = legsTab(in.splay, in.rakeBack, in.seatTilt);
    compareNumber("front plan", r.frontLegs.plan, front.plan);
    compareNumber("front insertion", r.frontLegs.tilt, front.tilt);
    compareNumber("back plan", r.backLegs.plan, back.plan);
    compareNumber("back insertion", r.backLegs.tilt, back.tilt);
    const double backHeight = in.height - in.spanFrontBack * std::sin(in.seatTilt * degree);
    compareNumber("back mortise height", r.backLegs.mortiseHeight, backHeight);
    // The lean from the vertical depends on splay and rake alone, so the seat's tilt enters the
    // length only through the height. For 30 and 20 it is 34.31, and 356.59 / cos 34.31 gives
    // 431.72.
    const double backLean = std::atan(std::hypot(std::tan(in.splay * degree), std::tan(in.rakeBack * degree)));
    compareNumber("back length", r.backLegs.length, backHeight / std::cos(backLean));
}

// Apart from the input at fault a row should stay acceptable, or another refusal could answer
// first and the expected field would no longer match.
void TestStool::refusals_data()
{
    QTest::addColumn<StoolInput>("in");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");
    // The tail of the message shared by the angle fields; each row puts the field's quoted label
    // in front. Both limits are themselves refused, as the rows at 90 and -90 pin.
    const QString lean = u"は -90 度より大きく 90 度より小さい値にしてください"_s;
    const QString positive = u"は 0 より大きい値にしてください"_s;
    auto row = [](const char* tag, StoolInput in, mokusan::StoolField field, const QString& message) {
        QTest::newRow(tag) << in << static_cast<int>(field) << message;
    };
    using F = mokusan::StoolField;
    // A NaN compares false with everything, so a range check written as a search for values
    // outside the range would let it through. The row using it pins that it is refused like an
    // angle out of range.
    const double nan = std::nan("");
    row("splay of 90", stool(90, 10, 10, 0, 400, 300, 250, 100), F::Splay, u"「正面から見た脚の傾斜角度」"_s + lean);
    row("splay of -90", stool(-90, 10, 10, 0, 400, 300, 250, 100), F::Splay, u"「正面から見た脚の傾斜角度」"_s + lean);
    row("front rake beyond 90", stool(10, 95, 10, 0, 400, 300, 250, 100), F::RakeFront, u"「側面から見た前脚の傾斜角度」"_s + lean);
    row("back rake not a number", stool(10, 10, nan, 0, 400, 300, 250, 100), F::RakeBack, u"「側面から見た後脚の傾斜角度」"_s + lean);
    row("seat tilt of 90", stool(10, 10, 10, 90, 400, 300, 250, 100), F::SeatTilt, u"「座板の水平に対する傾斜角度」"_s + lean);
    row("zero height", stool(10, 10, 10, 0, 0, 300, 250, 100), F::Height, u"「前のほぞ穴の床からの高さ」"_s + positive);
    row("negative height", stool(10, 10, 10, 0, -400, 300, 250, 100), F::Height, u"「前のほぞ穴の床からの高さ」"_s + positive);
    // Infinity is above zero and still has to be refused, with the same message as zero or a
    // negative height.
    row("infinite height", stool(10, 10, 10, 0, HUGE_VAL, 300, 250, 100), F::Height, u"「前のほぞ穴の床からの高さ」"_s + positive);
    row("zero left-right spacing", stool(10, 10, 10, 0, 400, 0, 250, 100), F::SpanLeftRight, u"「ほぞ穴の左右の間隔」"_s + positive);
    row("negative front-back spacing", stool(10, 10, 10, 0, 400, 300, -250, 100), F::SpanFrontBack, u"「ほぞ穴の前後の間隔」"_s + positive);
    row("stretcher on the floor", stool(10, 10, 10, 0, 400, 300, 250, 0), F::StretcherHeight, u"「貫の床からの高さ」"_s + positive);
    // Equal heights count as too high: the stretcher has to lie strictly below the front mortises.
    row("stretcher at the seat", stool(10, 10, 10, 0, 400, 300, 250, 400), F::StretcherHeight,
        u"「貫の床からの高さ」は前のほぞ穴より低い値にしてください"_s);
    row("stretcher above the seat", stool(10, 10, 10, 0, 400, 300, 250, 500), F::StretcherHeight,
        u"「貫の床からの高さ」は前のほぞ穴より低い値にしてください"_s);
    // Front up 10: the back mortises are 300 sin 10 = 52.09 lower, at 347.91.
    row("stretcher above the lowered back of the seat", stool(10, 10, 10, 10, 400, 300, 300, 360), F::StretcherHeight,
        u"「貫の床からの高さ」は後ろのほぞ穴より低い値にしてください(座板が後ろへ下がっています)"_s);
    // The back mortises drop by 600 sin 20 = 205.21 from a front height of 100 and would end up
    // below the floor. The tilt is named as the field at fault, not the height.
    row("back of the seat under the floor", stool(10, 10, 10, 20, 100, 300, 600, 50), F::SeatTilt,
        u"「座板の水平に対する傾斜角度」では後ろのほぞ穴が床より上に来ません。傾斜か「ほぞ穴の前後の間隔」を小さくしてください"_s);
    // The front legs see the tilt of -45 as +45, so in the side view they stand 60 + 45 = 105 from
    // square to the seat, past the right angle at which a leg can still enter from below.
    row("front legs lying along the seat", stool(10, 60, 10, -45, 400, 300, 250, 100), F::SeatTilt,
        u"「座板の水平に対する傾斜角度」と脚の傾斜では脚が座板に下から入りません"_s);
    // Each leg runs inward by 400 tan 30 = 230.94, together 461.88, which is more than the 100
    // between the mortises.
    row("legs crossing left to right", stool(-30, 10, 10, 0, 400, 100, 250, 100), F::Splay,
        u"「正面から見た脚の傾斜角度」では左右の脚が床までの間で交わります"_s);
    // Feet further out than any double; the height is the largest size.
    row("feet beyond the double range", stool(30, 30, 30, 0, 1.5e308, 1e300, 1e300, 150), F::Height,
        u"「前のほぞ穴の床からの高さ」が大きすぎて計算できません"_s);
    // The same crossing seen from the side: 461.88 of inward run against a spacing of 250. It
    // takes both rakes to cause it, and the front one is reported.
    row("legs crossing front to back", stool(10, -30, -30, 0, 400, 300, 250, 100), F::RakeFront,
        u"「側面から見た前脚の傾斜角度」と「側面から見た後脚の傾斜角度」では前後の脚が床までの間で交わります"_s);
}

void TestStool::refusals()
{
    QFETCH(StoolInput, in);
    QFETCH(int, field);
    QFETCH(QString, message);
    try {
        (void)mokusan::CalcStool(in);
        // Reached only when the calculation returns normally. An exception of another type is not
        // caught here, so it cannot pass for a refusal.
        QFAIL("no refusal");
    } catch (const mokusan::EInputRefusal& e) {
        // The message is held as UTF-8 bytes and has to be decoded as such, or the Japanese text
        // would not compare equal.
        QCOMPARE(QString::fromUtf8(e.what()), message);
        QCOMPARE(e.field(), field);
    }
}

void TestStool::details()
{
    const StoolResult r = mokusan::CalcStool(stool(30, 20, 15, 5, 400, 300, 250, 100));
    const std::vector<mokusan::Detail> list = mokusan::StoolDetails(r);
    std::set<std::string> keys;
    for (const mokusan::Detail& d : list) {
        // The insertion reports false for a key already in the set, so a duplicate fails with its
        // key as the message.
        QVERIFY2(keys.insert(d.key).second, d.key.c_str());
        QVERIFY2(!d.meaning.empty(), d.key.c_str());
        // The expected unit is worked out from the key alone: feet.width.back is a length by its
        // prefix, stretcher.side.angle an angle by default. A new length whose key fits none of
        // these patterns would fail here.
        const bool length = d.key.ends_with(".length") || d.key.ends_with(".height") || d.key.starts_with("feet.");
        QCOMPARE(d.unit, length ? mokusan::Unit::Millimetre : mokusan::Unit::Degree);
    }
    // A missing key yields NaN, which fails the comparison with a finite result instead of reading
    // past the end of the list.
    auto value = [&list](const char* key) {
        const auto it = std::find_if(list.begin(), list.end(), [key](const mokusan::Detail& d) { return d.key == key; });
        return it == list.end() ? std::nan("") : it->value;
    };
    QCOMPARE(value("front.plan"), r.frontLegs.plan);
    QCOMPARE(value("front.tilt"), r.frontLegs.tilt);
    QCOMPARE(value("front.length"), r.frontLegs.length);
    QCOMPARE(value("back.plan"), r.backLegs.plan);
    QCOMPARE(value("back.tilt"), r.backLegs.tilt);
    QCOMPARE(value("back.length"), r.backLegs.length);
    QCOMPARE(value("stretcher.side.length"), r.side.length);
    // The key without a suffix belongs to the front end of the side stretcher, the one ending in
    // .back to the other end.
    QCOMPARE(value("stretcher.side.angle"), r.side.first.angle);
    QCOMPARE(value("stretcher.side.angle.back"), r.side.second.angle);
    QCOMPARE(value("stretcher.front.length"), r.front.length);
    QCOMPARE(value("stretcher.back.length"), r.back.length);
    QCOMPARE(value("feet.depth"), r.feetDepth);
    QCOMPARE(value("feet.width.back"), r.feetBackWidth);
    QCOMPARE(value("front.bearing"), r.frontLegs.bearing);
    QCOMPARE(value("back.bearing"), r.backLegs.bearing);
    // A seat tilted past the front rake sends the front feet back-outward.
    const std::vector<mokusan::Detail> tilted = mokusan::StoolDetails(mokusan::CalcStool(stool(10, 3, 12, 6, 450, 300, 250, 150)));
    const auto front = std::find_if(tilted.begin(), tilted.end(), [](const mokusan::Detail& d) { return d.key == "front.bearing"; });
    QVERIFY(front != tilted.end());
    // The front legs see a side lean of 3 - 6 = -3, which makes the plan line -73.45. The foot
    // lies at the other end of that line, at 180 - 73.45 = 106.55.
    QCOMPARE(text(front->value), u"106.55"_s);
}

// Runs the tests without creating an application object, which is enough because they use no event
// loop or windows.
QTEST_APPLESS_MAIN(TestStool)
#include "tst_stool.moc"
