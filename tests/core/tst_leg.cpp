/*
 * Holds the leg calculator to exact result texts, and checks that results written before a fault
 * are kept. runLeg() turns field texts into numbers, runs CalcLeg() and collects what it writes
 * one text at a time. results() demands a run without a fault, while faultsKeepEarlierResults()
 * compares the texts written so far together with the fault's message. The two tables are kept
 * apart because only the second has a fault column.
 */
#include "errors.h"
#include "leg.h"
#include "mathlib.h"
#include "numtext.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace mokusan;

namespace {

// Runs the calculator as the window does: field texts in, result texts out,
// with the texts written before a fault kept.
struct LegRun {
    QStringList results;
    QString fault;
};

LegRun runLeg(const QStringList& fields)
{
    LegRun run;
    MathLib math;
    // The conversions stand inside the try too, so a field beyond the double range ends in
    // run.fault just as a fault of the calculation does. An exception that is not an EMathError
    // leaves the function and fails the test.
    try {
        Ext in[4];
        for (int i = 0; i < 4; ++i)
            in[i] = StrToFloat(fields[i].toStdU16String());
        CalcLeg(in[0], in[1], in[2], in[3],
                [&](double v) { run.results << QString::fromStdU16String(FormatFloat(v)); }, math);
    } catch (const EMathError& e) {
        run.fault = QString::fromUtf8(e.what());
    }
    return run;
}

} // namespace

class TestLeg : public QObject {
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void faultsKeepEarlierResults_data();
    void faultsKeepEarlierResults();
};

void TestLeg::results_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("expected");

    auto row = [](const char* tag, QStringList in, QStringList out) {
        QTest::newRow(tag) << in << out;
    };
    // Worked: the length is 400 times sqrt(1 + tan²30 + tan²20) = 400 times 1.2107 = 484.28, and
    // the first angle is atan(tan 30 / tan 20) = 57.77.
    row("typical chair", {u"30"_s, u"20"_s, u"0"_s, u"400"_s}, {u"57.77"_s, u"34.31"_s, u"484.28"_s});
    row("equal tilts", {u"10"_s, u"10"_s, u"0"_s, u"450"_s}, {u"45.00"_s, u"14.00"_s, u"463.78"_s});
    // With a tilted seat the length follows the leg's own lean, not the seat's.
    row("tilted seat", {u"12"_s, u"8"_s, u"3"_s, u"430"_s}, {u"47.56"_s, u"16.07"_s, u"443.74"_s});
    row("seat tilted back", {u"10"_s, u"10"_s, u"5"_s, u"400"_s}, {u"33.35"_s, u"17.78"_s, u"412.25"_s});
    row("seat tilted forward", {u"10"_s, u"10"_s, u"-5"_s, u"400"_s}, {u"63.61"_s, u"11.14"_s, u"412.25"_s});
    row("zero height, tilted seat", {u"10"_s, u"10"_s, u"5"_s, u"0"_s}, {u"33.35"_s, u"17.78"_s, u"0.00"_s});
    row("upright leg", {u"0"_s, u"0"_s, u"0"_s, u"400"_s}, {u"0.00"_s, u"0.00"_s, u"400.00"_s});
    row("upright leg, tilted seat", {u"0"_s, u"0"_s, u"10"_s, u"400"_s}, {u"0.00"_s, u"10.00"_s, u"400.00"_s});
    row("front tilt only", {u"15"_s, u"0"_s, u"0"_s, u"400"_s}, {u"0.00"_s, u"15.00"_s, u"414.11"_s});
    row("side cancels seat", {u"15"_s, u"-5"_s, u"5"_s, u"400"_s}, {u"0.00"_s, u"15.00"_s, u"415.59"_s});
    row("negative front tilt", {u"-10"_s, u"10"_s, u"0"_s, u"400"_s}, {u"-45.00"_s, u"14.00"_s, u"412.25"_s});
    row("zero height, level seat", {u"10"_s, u"10"_s, u"0"_s, u"0"_s}, {u"45.00"_s, u"14.00"_s, u"0.00"_s});
    row("tilt beyond reduction gives NaN", {u"1e18"_s, u"10"_s, u"0"_s, u"400"_s}, {u"NAN"_s, u"NAN"_s, u"NAN"_s});
}

void TestLeg::results()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, expected);
    const LegRun run = runLeg(inputs);
    QCOMPARE(run.fault, QString());
    QCOMPARE(run.results, expected);
}

void TestLeg::faultsKeepEarlierResults_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("fault");

    const QString overflow = u"浮動小数点数のオーバーフロー"_s;
    // The factor for these tilts is sqrt(1 + 3 + 0.1325) = 2.03, so 1e308 becomes 2.03e308, above
    // the largest double of about 1.8e308. Both angles do not depend on the height and are already
    // written.
    QTest::newRow("huge height overflows at the length")
        << QStringList{u"60"_s, u"20"_s, u"0"_s, u"1e308"_s} << QStringList{u"78.13"_s, u"60.53"_s} << overflow;
    QTest::newRow("height beyond the double range")
        << QStringList{u"10"_s, u"10"_s, u"0"_s, u"1e309"_s} << QStringList{} << overflow;
    QTest::newRow("tilts beyond the double range")
        << QStringList{u"1e400"_s, u"10"_s, u"0"_s, u"400"_s} << QStringList{} << overflow;
}

void TestLeg::faultsKeepEarlierResults()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, written);
    QFETCH(QString, fault);
    const LegRun run = runLeg(inputs);
    QCOMPARE(run.results, written);
    QCOMPARE(run.fault, fault);
}

QTEST_APPLESS_MAIN(TestLeg)
#include "tst_leg.moc"
