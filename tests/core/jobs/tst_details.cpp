/*
 * Checks the lists of Detail values derived from a calculator's inputs and results against
 * geometry worked out separately, and checks the texts made from them. Small wrappers take inputs
 * as typed, convert them to held units where the calculation needs it, and collect the results in
 * write order. The tests then pass the same typed inputs and those results to the details
 * function. Details are read by position, so the geometry tests mostly compare the list of keys
 * first. The last test takes the whole table of calculators and checks the rules their details
 * have in common.
 */
#include "arc.h"
#include "arcjob.h"
#include "box.h"
#include "boxjob.h"
#include "calculate.h"
#include "table.h"
#include "cove.h"
#include "covejob.h"
#include "details.h"
#include "leg.h"
#include "legjob.h"
#include "mathlib.h"
#include "numtext.h"
#include "seatframe.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

constexpr double Pi = std::numbers::pi;

// Needs four inputs in the order front, side, seat, height. They go in as typed, with no hold
// function, unlike those of the other three wrappers.
std::vector<double> legResults(const std::vector<double>& in)
{
    std::vector<double> results;
    MathLib math;
    CalcLeg(in[0], in[1], in[2], in[3], [&](double v) { results.push_back(v); }, math);
    return results;
}

// The tilt is converted to its held unit, while the number of faces is a plain count and is passed
// unchanged. BoxDetails later gets the typed tilt, not the held one.
std::vector<double> boxResults(const std::vector<double>& in)
{
    std::vector<double> results;
    CalcBox(HoldFaceTilt(in[0]), in[1], [&](double v) { results.push_back(v); });
    return results;
}

std::vector<double> arcResults(const std::vector<double>& in)
{
    std::vector<double> results;
    CalcArc(HoldArcLength(in[0]), HoldArcLength(in[1]), [&](double v) { results.push_back(v); });
    return results;
}

// All four inputs are lengths and all are converted; leaving one out would mix typed and held
// units within one calculation.
std::vector<double> coveResults(const std::vector<double>& in)
{
    std::vector<double> results;
    MathLib math;
    CalcCove(HoldCoveLength(in[0]), HoldCoveLength(in[1]), HoldCoveLength(in[2]), HoldCoveLength(in[3]), [&](double v) { results.push_back(v); }, math);
    return results;
}

// Comparing the whole list pins the order and the number of the keys together, which is what makes
// indexes such as details[3] meaningful in the tests.
QStringList keysOf(const std::vector<Detail>& details)
{
    QStringList keys;
    for (const Detail& d : details)
        keys << QString::fromUtf8(d.key.data(), qsizetype(d.key.size()));
    return keys;
}

// Uses the formatter that makes the result texts, so a comparison through it is made at two
// decimals, as shown to the user.
QString text(double v) { return QString::fromStdU16String(FormatFloat(v)); }

// The difference is absolute, so callers scale the limit themselves where sizes vary. A NaN on
// either side makes the comparison false and so fails the check.
bool near(double a, double b, double within) { return std::fabs(a - b) < within; }

} // namespace

class TestDetails : public QObject {
    Q_OBJECT

private slots:
    void legAgainstTheConstruction_data();
    void legAgainstTheConstruction();
    void boxFlatAgainstCharts_data();
    void boxFlatAgainstCharts();
    void boxDihedralAgainstTheConstruction_data();
    void boxDihedralAgainstTheConstruction();
    void arcAgainstTheCircle_data();
    void arcAgainstTheCircle();
    void coveCut_data();
    void coveCut();
    void texts_data();
    void texts();
    void bearingTexts_data();
    void bearingTexts();
    void everyCalculatorHasItsDetails();
};

void TestDetails::legAgainstTheConstruction_data()
{
    QTest::addColumn<std::vector<double>>("in"); // front, side, seat, height

    QTest::newRow("level seat") << std::vector<double>{30, 20, 0, 400};
    QTest::newRow("seat tilted back") << std::vector<double>{30, 20, 10, 400};
    QTest::newRow("seat tilted forward") << std::vector<double>{30, 20, -10, 400};
    // A negative front angle turns the leg the other way, so the signs have to carry through to
    // the plan direction and the bearing.
    QTest::newRow("leaning in at the front") << std::vector<double>{-25, 15, 8, 420};
}

// The tab's three results, then the leg's own lean, read off the leg built in space.
void TestDetails::legAgainstTheConstruction()
{
    QFETCH(std::vector<double>, in);
    const std::vector<double> results = legResults(in);
    const std::vector<Detail> details = LegDetails(in, results);
    QCOMPARE(keysOf(details), (QStringList{u"leg.plan"_s, u"leg.tilt"_s, u"leg.length"_s, u"leg.lean"_s, u"leg.bearing"_s}));
    // The first three details are the tab's own results passed on, in the order they were written;
    // the lean and the bearing are added after them.
    QCOMPARE(details[0].value, results[0]);
    QCOMPARE(details[1].value, results[1]);
    QCOMPARE(details[2].value, results[2]);

    // A second route to the same quantities: the leg is built in space from the inputs alone,
    // without using the results under test.
    const seatframe::SeatFrameAngles built = seatframe::construct(in[0], in[1], in[2], in[3]);
    QVERIFY(near(details[0].value, built.plan, 1e-9));
    QVERIFY(near(details[1].value, built.tilt, 1e-9));
    QVERIFY(near(details[2].value, built.length, 1e-9));
    QVERIFY2(near(details[3].value, built.lean, 1e-9), qPrintable(text(details[3].value) + u" vs "_s + text(built.lean)));
    // The bearing takes no height: a longer leg at the same angles puts its foot further out in
    // the same direction.
    QVERIFY2(near(details[4].value, seatframe::footBearing(in[0], in[1], in[2]), 1e-9),
             qPrintable(text(details[4].value) + u" vs "_s + text(seatframe::footBearing(in[0], in[1], in[2]))));
    // The length follows the lean: height / cos(lean).
    QVERIFY(near(in[3] / std::cos(details[3].value * Pi / 180), details[2].value, 1e-9));
    for (const Detail& d : details)
        QCOMPARE(d.unit, d.key == "leg.length" ? Unit::Millimetre : Unit::Degree);
}

void TestDetails::boxFlatAgainstCharts_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("faces");
    QTest::addColumn<QString>("mitre");
    QTest::addColumn<QString>("blade");

    // Compound mitre charts: mitre gauge from square, blade from vertical.
    QTest::newRow("60 degrees, 4 sides") << 60.0 << 4.0 << u"40.89"_s << u"20.70"_s;
    QTest::newRow("15 degrees, 4 sides") << 15.0 << 4.0 << u"14.51"_s << u"43.08"_s;
    QTest::newRow("45 degrees, 4 sides") << 45.0 << 4.0 << u"35.26"_s << u"30.00"_s;
    // Upright sides: a plain mitred box and hexagon.
    QTest::newRow("upright, 4 sides") << 0.0 << 4.0 << u"0.00"_s << u"45.00"_s;
    QTest::newRow("upright, 6 sides") << 0.0 << 6.0 << u"0.00"_s << u"30.00"_s;
}

void TestDetails::boxFlatAgainstCharts()
{
    QFETCH(double, tilt);
    QFETCH(double, faces);
    QFETCH(QString, mitre);
    QFETCH(QString, blade);
    const std::vector<double> in{tilt, faces};
    const std::vector<double> results = boxResults(in);
    const std::vector<Detail> details = BoxDetails(in, results);
    QCOMPARE(keysOf(details), (QStringList{u"box.edge.width"_s, u"box.edge.thickness"_s, u"box.flat.mitre"_s,
                                           u"box.flat.blade"_s, u"box.dihedral"_s}));
    QCOMPARE(details[0].value, results[0]);
    QCOMPARE(details[1].value, results[1]);
    // The expected angles have two decimals, so they are compared as texts; the edge angles above
    // are compared as numbers because they are taken straight from the results.
    QCOMPARE(text(details[2].value), mitre);
    QCOMPARE(text(details[3].value), blade);
}

void TestDetails::boxDihedralAgainstTheConstruction_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("faces");
    QTest::newRow("upright square box") << 0.0 << 4.0;
    QTest::newRow("splayed square box") << 15.0 << 4.0;
    QTest::newRow("steep pyramid") << 60.0 << 4.0;
    QTest::newRow("triangle") << 30.0 << 3.0;
    QTest::newRow("hexagon") << 10.0 << 6.0;
    QTest::newRow("octagon") << 22.5 << 8.0;
}

// Two adjacent faces built in space, each leaning out at the top by the tilt:
// the angle inside the box between them is 180 degrees less the angle between
// their outward normals.
void TestDetails::boxDihedralAgainstTheConstruction()
{
    QFETCH(double, tilt);
    QFETCH(double, faces);
    const double t = tilt * Pi / 180;
    // A unit vector: the horizontal part points away from the box in the direction around, and the
    // vertical part is negative because a face leaning out at the top looks downwards. With length
    // 1, the dot product below is the cosine of the angle directly.
    auto outward = [&](double around) {
        return std::array<double, 3>{std::cos(around) * std::cos(t), std::sin(around) * std::cos(t), -std::sin(t)};
    };
    const auto a = outward(0.0);
    // Going round the box once is a full turn shared among the faces, so neighbouring normals are
    // 2 pi / faces apart in plan. For 15 degrees and 4 faces the dot product is sin(15) squared,
    // 0.067, so the normals are 86.16 degrees apart and the inside angle is 93.84.
    const auto b = outward(2 * Pi / faces);
    const double between = std::acos(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) * 180 / Pi;

    const std::vector<double> in{tilt, faces};
    const std::vector<Detail> details = BoxDetails(in, boxResults(in));
    QVERIFY2(near(details[4].value, 180 - between, 1e-9), qPrintable(text(details[4].value)));
    // The exact comparison is sound because tilt comes straight from the table. Upright sides must
    // meet at the corner angle of the regular polygon, 90 degrees for four.
    if (tilt == 0.0)
        QVERIFY(near(details[4].value, 180 - 360 / faces, 1e-9));
}

void TestDetails::arcAgainstTheCircle_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("angle"); // at the centre, degrees

    QTest::newRow("shallow") << 925.0 << 30.0;
    QTest::newRow("quarter circle") << 300.0 << 90.0;
    // At a half circle the rise equals the radius and the width is the full diameter, the turning
    // point between the rows before and after.
    QTest::newRow("half circle") << 100.0 << 180.0;
    // Here the width, 70.71, is less than the diameter while the rise, 85.36, is more than the
    // radius. An arcsine of half the width over the radius would give 90 degrees in all, so the
    // rise has to decide that it is 270.
    QTest::newRow("more than half") << 50.0 << 270.0;
}

// Width and rise taken from a circle of known radius and angle.
void TestDetails::arcAgainstTheCircle()
{
    QFETCH(double, radius);
    QFETCH(double, angle);
    const double half = angle / 2 * Pi / 180;
    // Chord and height of the arc, measured from its middle line. A radius of 300 and 90 degrees
    // give a width of 424.26 and a rise of 87.87, from which the calculation must find its way
    // back to 300.
    const std::vector<double> in{2 * radius * std::sin(half), radius * (1 - std::cos(half))};
    const std::vector<double> results = arcResults(in);
    const std::vector<Detail> details = ArcDetails(in, results);
    QCOMPARE(keysOf(details), (QStringList{u"arc.radius"_s, u"arc.angle"_s, u"arc.length"_s}));
    QCOMPARE(details[0].value, results[0]);
    // The limit grows with the radius, so large and small circles are held to the same relative
    // accuracy; the angle has a fixed limit.
    QVERIFY(near(details[0].value, radius, 1e-9 * radius));
    QVERIFY2(near(details[1].value, angle, 1e-9), qPrintable(text(details[1].value)));
    QVERIFY2(near(details[2].value, radius * angle * Pi / 180, 1e-9 * radius), qPrintable(text(details[2].value)));
    QCOMPARE(details[1].unit, Unit::Degree);
    QCOMPARE(details[2].unit, Unit::Millimetre);
}

void TestDetails::coveCut_data()
{
    QTest::addColumn<std::vector<double>>("in"); // diameter, depth, width, offset
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("offset");

    // The saw set to 64.53 and 9.33 degrees cuts a little wider than asked.
    QTest::newRow("lopsided") << std::vector<double>{254, 12.7, 50.8, 2} << u"50.82"_s << u"1.88"_s;
    // An empty expected text means that the figure is not pinned for this row. The comparison with
    // the construction and the tolerances still apply to it.
    QTest::newRow("symmetric") << std::vector<double>{254, 12.7, 50.8, 0} << QString() << u"0.00"_s;
    QTest::newRow("blade above 40 degrees") << std::vector<double>{254, 12.7, 50.8, 11} << QString() << QString();
    QTest::newRow("200 mm blade") << std::vector<double>{200, 20, 80, 10} << QString() << QString();
    QTest::newRow("wide, blade at 33 degrees") << std::vector<double>{254, 12.7, 120, 1} << QString() << QString();
}

// What the saw cuts, by the search's own measure of a cut taken at the shown
// angles, lies within the search's tolerances of what was asked for.
void TestDetails::coveCut()
{
    QFETCH(std::vector<double>, in);
    QFETCH(QString, width);
    QFETCH(QString, offset);
    const std::vector<double> results = coveResults(in);
    const std::vector<Detail> details = CoveDetails(in, results);
    QCOMPARE(keysOf(details), (QStringList{u"cove.fence"_s, u"cove.fence.blade"_s, u"cove.blade"_s,
                                           u"cove.width.cut"_s, u"cove.offset.cut"_s}));
    QCOMPARE(details[0].value, results[0]);
    // The same fence setting measured from the other reference: the two angles add up to 90
    // degrees.
    QCOMPARE(details[1].value, 90.0 - results[0]);
    QCOMPARE(details[2].value, results[1]);

    const double rad = Pi / 180;
    // The angles are read back from their two-decimal texts because the saw is set to what is
    // shown. CoveDetails must work from the rounded angles as well, or the 1e-9 comparisons below
    // would fail.
    const double F = text(results[0]).toDouble() * rad;
    const double beta = text(results[1]).toDouble() * rad;
    // A blade leaning by beta must reach further along its own plane to cut to the same depth. h
    // is that reach, and chord is the width of the blade's circle at that distance from its rim.
    const double h = in[1] / std::cos(beta);
    const double chord = 2 * std::sqrt(in[0] * h - h * h);
    // For the lopsided row h is 12.87 and chord 111.4; turned by 64.53 degrees that gives 47.91,
    // and the second term adds 2.91, in all 50.82.
    const double cut = chord * std::cos(F) + 3.175 / std::cos(beta) * std::sin(F);
    // The lowest point moves sideways with the blade's lean: 12.7 * tan(9.33) * sin(64.53) is
    // 1.88, against the 2 asked for. An upright blade gives 0.
    const double apex = in[1] * std::tan(beta) * std::sin(F);
    QVERIFY2(near(details[3].value, cut, 1e-9), qPrintable(text(details[3].value) + u" vs "_s + text(cut)));
    QVERIFY2(near(details[4].value, apex, 1e-9), qPrintable(text(details[4].value) + u" vs "_s + text(apex)));
    // 0.001 in of width and 0.005 in of offset, and a little for the two decimals.
    QVERIFY(near(details[3].value, in[2], 0.0254 + 0.03));
    QVERIFY(near(details[4].value, in[3], 0.127 + 0.02));
    // Fixed texts guard the shown figures themselves, which the wider tolerances above would let
    // drift.
    if (!width.isEmpty())
        QCOMPARE(text(details[3].value), width);
    if (!offset.isEmpty())
        QCOMPARE(text(details[4].value), offset);
}

void TestDetails::texts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("expected"); // value, unit, slope

    const int deg = int(Unit::Degree);
    const int mm = int(Unit::Millimetre);
    // 10 sin 15 = 2.588 (the 15-degree box's flat mitre, atan(sin 15)).
    QTest::newRow("gentle angle") << std::atan(std::sin(15 * Pi / 180)) * 180 / Pi << deg << QChar(u'.')
                                  << QStringList{u"14.51"_s, u"度"_s, u"2.59寸勾配"_s};
    // 10 tan 20 / tan 30 = 6.304 (the chair's plan direction).
    QTest::newRow("steep angle") << std::atan(std::tan(30 * Pi / 180) / std::tan(20 * Pi / 180)) * 180 / Pi << deg
                                 << QChar(u'.') << QStringList{u"57.77"_s, u"度"_s, u"6.30寸返し"_s};
    // The separator has to reach the slope as well as the value. The complement of 57.77 is 32.23,
    // and ten times its tangent is 6.30.
    QTest::newRow("decimal comma") << 57.77 << deg << QChar(u',') << QStringList{u"57,77"_s, u"度"_s, u"6,30寸返し"_s};
    // A length has no slope, so that column holds a dash.
    QTest::newRow("length") << 484.2822 << mm << QChar(u'.') << QStringList{u"484.28"_s, u"mm"_s, u"-"_s};
    QTest::newRow("length, decimal comma") << 50.818 << mm << QChar(u',') << QStringList{u"50,82"_s, u"mm"_s, u"-"_s};
    QTest::newRow("not a number") << std::nan("") << deg << QChar(u'.') << QStringList{u"NAN"_s, u"度"_s, u"-"_s};
    // Past 90 degrees a plain angle has no slope reading, though its value is still shown.
    QTest::newRow("angle beyond square") << 138.59 << deg << QChar(u'.') << QStringList{u"138.59"_s, u"度"_s, u"-"_s};
}

void TestDetails::texts()
{
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(QChar, separator);
    QFETCH(QStringList, expected);
    // The unit travels through the table as an int and is cast back here. The meaning is left
    // empty, as none of the three texts compared comes from it.
    const DetailTexts t = TextsOf(Detail{"x", value, Unit(unit), ""}, separator.unicode());
    QCOMPARE((QStringList{QString::fromStdU16String(t.value), QString::fromStdU16String(t.unit),
                          QString::fromStdU16String(t.slope)}),
             expected);
}

// A bearing is laid from whichever end of the front-back line is nearer the
// foot, so its reading is of that angle, with either sign; beside it the plain
// angle keeps its rule, so the flag is what makes the difference.
void TestDetails::bearingTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("bearing");
    QTest::addColumn<QString>("plain");
    // From the back end of the line the angle is 180 - 106.55 = 73.45 degrees. That is steeper
    // than 45, so its complement, 16.55, gives 10 * tan(16.55) = 2.97.
    QTest::newRow("back and out") << 106.55 << u"2.97寸返し"_s << u"-"_s;
    QTest::newRow("back and in") << -106.55 << u"2.97寸返し"_s << u"-"_s;
    QTest::newRow("front and out") << 48.38 << u"8.88寸返し"_s << u"8.88寸返し"_s;
    // The sign tells the side and is dropped from the slope: 10 * tan(20) is 3.64. This side of 90
    // degrees the plain reading is the same.
    QTest::newRow("front and in") << -20.0 << u"3.64寸勾配"_s << u"3.64寸勾配"_s;
    // Lies on the line itself, so the angle from the back end is 0 and the slope reads 0.00 rather
    // than a dash.
    QTest::newRow("straight back") << 180.0 << u"0.00寸勾配"_s << u"-"_s;
    // Square to the line neither end is nearer and the tangent has no finite value, so both
    // readings give a dash.
    QTest::newRow("square to the line") << 90.0 << u"-"_s << u"-"_s;
    QTest::newRow("not a number") << std::nan("") << u"-"_s << u"-"_s;
}

void TestDetails::bearingTexts()
{
    QFETCH(double, value);
    QFETCH(QString, bearing);
    QFETCH(QString, plain);
    // The last member is the bearing flag; the second call leaves it out, and the two differ in
    // nothing else.
    QCOMPARE(QString::fromStdU16String(TextsOf(Detail{"x", value, Unit::Degree, "", true}, u'.').slope), bearing);
    QCOMPARE(QString::fromStdU16String(TextsOf(Detail{"x", value, Unit::Degree, ""}, u'.').slope), plain);
}

// Each calculator's details hold its results, in write order; keys are
// unique (a tab's begin with its name; a whole piece has the shell to itself);
// the wrong counts give nothing rather than a read past the end. A tab's
// details follow from the results given, a whole piece's from its inputs.
// Only the feet's bearings are read from the nearer end of their line.
void TestDetails::everyCalculatorHasItsDetails()
{
    // Keys gather from one tab to the next, so a key repeated between two tabs is caught as well
    // as one repeated within a tab.
    std::set<std::string> keys;
    std::vector<std::string> bearings;
    for (const Calculator& calc : Calculators()) {
        const DetailsFunction details = FindDetails(calc.name);
        QVERIFY2(details, calc.name.data());
        // For a tab the numbers are placeholders: ones for the inputs and 10, 11, 12 and so on for
        // the results. The results all differ, so the order check below cannot match one in place
        // of another.
        std::vector<double> in(std::size_t(calc.inputCount), 1.0);
        std::vector<double> results(std::size_t(calc.outputCount));
        for (std::size_t i = 0; i < results.size(); ++i)
            results[i] = 10.0 + double(i);
        if (!calc.windowTab) {
            // A piece's quantities need inputs it can build: its example, the
            // hopper's with its boards butted.
            std::vector<std::u16string> fields(calc.example.begin(), calc.example.end());
            if (calc.name == "hopper")
                fields.at(7) = u"butt-long";
            MathLib math;
            const Outcome outcome = Calculate(calc, fields, u'.', math);
            QCOMPARE(outcome.status, Status::Ok);
            in = outcome.inputValues;
            results = outcome.resultValues;
            // Forgets the keys of earlier calculators, so a piece may reuse them; repeats within
            // the piece are still caught.
            keys.clear();
        }
        const std::vector<Detail> all = details(in, results);
        // There must be more details than results: passing the results on alone is not enough.
        QVERIFY(all.size() > results.size());
        for (const Detail& d : all) {
            if (calc.windowTab)
                QVERIFY2(d.key.starts_with(std::string(calc.name) + "."), d.key.data());
            // insert reports false for a key already in the set, and the key itself is printed as
            // the failure message.
            QVERIFY2(keys.insert(d.key).second, d.key.data());
            QVERIFY(!d.meaning.empty());
            if (d.bearing)
                bearings.push_back(d.key);
        }
        // Walks the details once and moves on each time the next expected result turns up. next
        // reaches the end only if all results occur in write order, with other details allowed
        // between them. The exact == asks for the values passed on unchanged, not worked out
        // again.
        std::size_t next = 0;
        for (const Detail& d : all)
            if (next < results.size() && d.value == results[next])
                ++next;
        QCOMPARE(next, results.size());
        // One input too few, then one result too few: in both cases the details function must
        // return an empty list.
        QVERIFY(details(std::span(in).first(in.size() - 1), results).empty());
        QVERIFY(details(in, std::span(results).first(results.size() - 1)).empty());
    }
    // A name that belongs to no calculator gives a null function, so callers have to test for it.
    QVERIFY(!FindDetails("bench"));
    // The list was filled in table order, so this also fixes the leg's place before the piece that
    // has front and back bearings. A detail newly flagged as a bearing must be added here.
    QCOMPARE(bearings, (std::vector<std::string>{"leg.bearing", "front.bearing", "back.bearing"}));
}

QTEST_APPLESS_MAIN(TestDetails)
#include "tst_details.moc"
