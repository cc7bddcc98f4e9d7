#include "calcrun.h"
#include "leg.h"
#include "numtext.h"
#include "table.h"
#include "seatframe.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

class TestLeg : public QObject {
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void faultsKeepEarlierResults_data();
    void faultsKeepEarlierResults();
    void anglesInTheSeatsFrame_data();
    void anglesInTheSeatsFrame();
    void footBearing_data();
    void footBearing();
};

void TestLeg::results_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("expected");

    auto row = [](const char* tag, QStringList in, QStringList out) {
        QTest::newRow(tag) << in << out;
    };
    row("typical chair", {u"30"_s, u"20"_s, u"0"_s, u"400"_s}, {u"57.77"_s, u"34.31"_s, u"484.28"_s});
    row("equal tilts", {u"10"_s, u"10"_s, u"0"_s, u"450"_s}, {u"45.00"_s, u"14.00"_s, u"463.78"_s});
    // With a tilted seat both angles are taken square to the seat, and the
    // length follows the leg's own lean, not the seat's.
    row("tilted seat", {u"12"_s, u"8"_s, u"3"_s, u"430"_s}, {u"47.81"_s, u"16.14"_s, u"443.74"_s});
    row("seat tilted back", {u"10"_s, u"10"_s, u"5"_s, u"400"_s}, {u"33.86"_s, u"17.88"_s, u"412.25"_s});
    row("seat tilted forward", {u"10"_s, u"10"_s, u"-5"_s, u"400"_s}, {u"63.35"_s, u"11.04"_s, u"412.25"_s});
    row("chair, seat tilted back", {u"30"_s, u"20"_s, u"10"_s, u"400"_s}, {u"47.34"_s, u"40.43"_s, u"484.28"_s});
    row("chair, seat tilted forward", {u"30"_s, u"20"_s, u"-10"_s, u"400"_s}, {u"72.25"_s, u"30.05"_s, u"484.28"_s});
    row("zero height, tilted seat", {u"10"_s, u"10"_s, u"5"_s, u"0"_s}, {u"33.86"_s, u"17.88"_s, u"0.00"_s});
    row("upright leg", {u"0"_s, u"0"_s, u"0"_s, u"400"_s}, {u"0.00"_s, u"0.00"_s, u"400.00"_s});
    row("upright leg, tilted seat", {u"0"_s, u"0"_s, u"10"_s, u"400"_s}, {u"0.00"_s, u"10.00"_s, u"400.00"_s});
    // No lean seen from the side: the leg splays square to the front-back
    // line, 90 degrees with the sign of tan(front tilt).
    row("front tilt only", {u"15"_s, u"0"_s, u"0"_s, u"400"_s}, {u"90.00"_s, u"15.00"_s, u"414.11"_s});
    // Square to the seat the leg leans by arctan(tan 15 x cos 5), not 15.
    row("side cancels seat", {u"15"_s, u"-5"_s, u"5"_s, u"400"_s}, {u"90.00"_s, u"14.95"_s, u"415.59"_s});
    row("negative front tilt only", {u"-10"_s, u"0"_s, u"0"_s, u"400"_s}, {u"-90.00"_s, u"10.00"_s, u"406.17"_s});
    row("sign of the tangent, not of the tilt", {u"180"_s, u"0"_s, u"0"_s, u"400"_s}, {u"-90.00"_s, u"0.00"_s, u"400.00"_s});
    row("side tilt only", {u"0"_s, u"10"_s, u"0"_s, u"400"_s}, {u"0.00"_s, u"10.00"_s, u"406.17"_s});
    row("NaN tangent with no side lean", {u"1e18"_s, u"0"_s, u"0"_s, u"400"_s}, {u"NAN"_s, u"NAN"_s, u"NAN"_s});
    // The tilt is held as a double before its tangent and the lean before its
    // cosine; wider angles would give 1.50727994899611E19.
    row("front tilt of 90 degrees", {u"90"_s, u"0"_s, u"0"_s, u"400"_s}, {u"90.00"_s, u"90.00"_s, u"6.53249574127815E18"_s});
    row("front tilt of -90 degrees", {u"-90"_s, u"0"_s, u"0"_s, u"400"_s}, {u"-90.00"_s, u"90.00"_s, u"6.53249574127815E18"_s});
    row("largest double side tilt is held", {u"10"_s, u"1.7976931348623157e308"_s, u"0"_s, u"400"_s}, {u"NAN"_s, u"NAN"_s, u"NAN"_s});
    row("negative front tilt", {u"-10"_s, u"10"_s, u"0"_s, u"400"_s}, {u"-45.00"_s, u"14.00"_s, u"412.25"_s});
    row("zero height, level seat", {u"10"_s, u"10"_s, u"0"_s, u"0"_s}, {u"45.00"_s, u"14.00"_s, u"0.00"_s});
    row("tilt beyond reduction gives NaN", {u"1e18"_s, u"10"_s, u"0"_s, u"400"_s}, {u"NAN"_s, u"NAN"_s, u"NAN"_s});
}

void TestLeg::results()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, expected);
    const CalcRun run = runCalculator("leg", inputs);
    QCOMPARE(run.fault, QString());
    QCOMPARE(run.results, expected);
}

void TestLeg::faultsKeepEarlierResults_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("fault");

    const QString overflow = u"EOverflow"_s;
    const QString invalid = u"EConvertError"_s;
    QTest::newRow("huge height overflows at the length")
        << QStringList{u"60"_s, u"20"_s, u"0"_s, u"1e308"_s} << QStringList{u"78.13"_s, u"60.53"_s} << overflow;
    QTest::newRow("height beyond the double range")
        << QStringList{u"10"_s, u"10"_s, u"0"_s, u"1e309"_s} << QStringList{} << overflow;
    QTest::newRow("tilts beyond the double range")
        << QStringList{u"1e400"_s, u"10"_s, u"0"_s, u"400"_s} << QStringList{} << overflow;
    // Each input is a double as it is read, not only after the unit conversion.
    QTest::newRow("front tilt just beyond the double range")
        << QStringList{u"1e309"_s, u"10"_s, u"0"_s, u"400"_s} << QStringList{} << overflow;
    QTest::newRow("side tilt that rounds up past the largest double")
        << QStringList{u"10"_s, u"1.7976931348623159e308"_s, u"0"_s, u"400"_s} << QStringList{} << overflow;
    QTest::newRow("seat tilt beyond the double range")
        << QStringList{u"10"_s, u"10"_s, u"-1e309"_s, u"400"_s} << QStringList{} << overflow;
    // Fields are read and held one by one: the first that fails decides.
    QTest::newRow("overflow before a later text that is not a number")
        << QStringList{u"1e400"_s, u"x"_s, u"0"_s, u"400"_s} << QStringList{} << overflow;
    QTest::newRow("text that is not a number before a later overflow")
        << QStringList{u"10"_s, u"x"_s, u"0"_s, u"1e400"_s} << QStringList{} << invalid;
}

void TestLeg::faultsKeepEarlierResults()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, written);
    QFETCH(QString, fault);
    const CalcRun run = runCalculator("leg", inputs);
    QCOMPARE(run.results, written);
    QCOMPARE(run.fault, fault);
}

void TestLeg::anglesInTheSeatsFrame_data()
{
    QTest::addColumn<double>("front");
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("seat");
    QTest::addColumn<double>("height");

    QTest::newRow("level seat") << 30.0 << 20.0 << 0.0 << 400.0;
    QTest::newRow("seat tilted back") << 30.0 << 20.0 << 10.0 << 400.0;
    QTest::newRow("seat tilted forward") << 30.0 << 20.0 << -10.0 << 400.0;
    QTest::newRow("small tilts") << 12.0 << 8.0 << 3.0 << 430.0;
    QTest::newRow("leaning in at the front") << -25.0 << 15.0 << 8.0 << 420.0;
    QTest::newRow("leaning forward, seat tilted back") << 20.0 << -12.0 << 6.0 << 380.0;
    QTest::newRow("steep seat") << 5.0 << 30.0 << -20.0 << 450.0;
    QTest::newRow("seat steeper than the side lean") << 18.0 << 4.0 << -15.0 << 400.0;
}

// Independent of the formulas: the angles read off the leg and the seat built in space.
void TestLeg::anglesInTheSeatsFrame()
{
    QFETCH(double, front);
    QFETCH(double, side);
    QFETCH(double, seat);
    QFETCH(double, height);

    std::vector<double> results;
    mokusan::MathLib math;
    mokusan::CalcLeg(front, side, seat, height, [&](double v) { results.push_back(v); }, math);
    QCOMPARE(results.size(), std::size_t(3));

    const seatframe::SeatFrameAngles expected = seatframe::construct(front, side, seat, height);
    QVERIFY2(std::fabs(results[0] - expected.plan) < 1e-9,
             qPrintable(u"plan %1, built %2"_s.arg(results[0], 0, 'g', 17).arg(expected.plan, 0, 'g', 17)));
    QVERIFY2(std::fabs(results[1] - expected.tilt) < 1e-9,
             qPrintable(u"tilt %1, built %2"_s.arg(results[1], 0, 'g', 17).arg(expected.tilt, 0, 'g', 17)));
    QVERIFY2(std::fabs(results[2] - expected.length) < 1e-9 * height,
             qPrintable(u"length %1, built %2"_s.arg(results[2], 0, 'g', 17).arg(expected.length, 0, 'g', 17)));
}

void TestLeg::footBearing_data()
{
    anglesInTheSeatsFrame_data();
    // The seat tilts past the side lean: the foot lies back-outward, though
    // the plan direction is the same line's -73.45 from the front.
    QTest::newRow("seat past the side lean") << 10.0 << 3.0 << -6.0 << 450.0;
    QTest::newRow("leaning in, level") << -10.0 << 10.0 << 0.0 << 400.0;
    QTest::newRow("leaning in and back") << -12.0 << 4.0 << -10.0 << 420.0;
    QTest::newRow("no side lean") << 15.0 << 0.0 << 0.0 << 400.0;
    QTest::newRow("straight back") << 0.0 << 5.0 << -12.0 << 400.0;
    // Side tilt and seat tilt past a right angle together: the leg rises
    // above the seat's plane, and both tangents of the seat's frame turn sign.
    QTest::newRow("rising above the seat's plane") << 75.0 << 75.0 << 30.0 << 5.0;
    QTest::newRow("rising above the seat's plane, leaning in") << -40.0 << 70.0 << 35.0 << 400.0;
}

// The details' bearing against the foot of the leg built in space.
void TestLeg::footBearing()
{
    QFETCH(double, front);
    QFETCH(double, side);
    QFETCH(double, seat);
    QFETCH(double, height);
    const std::vector<double> inputs{front, side, seat, height};
    const CalcRun run = runCalculator("leg", {QString::number(front), QString::number(side), QString::number(seat),
                                              QString::number(height)});
    std::vector<double> results;
    for (const QString& r : run.results)
        results.push_back(r.toDouble());
    const auto details = mokusan::FindDetails("leg")(inputs, results);
    const auto it = std::find_if(details.begin(), details.end(), [](const mokusan::Detail& d) { return d.key == "leg.bearing"; });
    QVERIFY(it != details.end());
    const double built = seatframe::footBearing(front, side, seat);
    QVERIFY2(std::fabs(it->value - built) < 1e-9,
             qPrintable(u"bearing %1, built %2"_s.arg(it->value, 0, 'g', 17).arg(built, 0, 'g', 17)));
    QVERIFY(it->value > -180.0 && it->value <= 180.0);
    if (front == 10.0 && side == 3.0 && seat == -6.0)
        QCOMPARE(QString::fromStdU16String(mokusan::FormatFloat(it->value)), u"106.55"_s);
}

QTEST_APPLESS_MAIN(TestLeg)
#include "tst_leg.moc"
