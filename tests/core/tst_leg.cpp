#include "errors.h"
#include "leg.h"
#include "mathlib.h"
#include "numtext.h"

#include <QtTest>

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
    row("typical chair", {u"30"_qs, u"20"_qs, u"0"_qs, u"400"_qs}, {u"57.77"_qs, u"34.31"_qs, u"484.28"_qs});
    row("equal tilts", {u"10"_qs, u"10"_qs, u"0"_qs, u"450"_qs}, {u"45.00"_qs, u"14.00"_qs, u"463.78"_qs});
    // With a tilted seat the length follows the leg's own lean, not the seat's.
    row("tilted seat", {u"12"_qs, u"8"_qs, u"3"_qs, u"430"_qs}, {u"47.56"_qs, u"16.07"_qs, u"443.74"_qs});
    row("seat tilted back", {u"10"_qs, u"10"_qs, u"5"_qs, u"400"_qs}, {u"33.35"_qs, u"17.78"_qs, u"412.25"_qs});
    row("seat tilted forward", {u"10"_qs, u"10"_qs, u"-5"_qs, u"400"_qs}, {u"63.61"_qs, u"11.14"_qs, u"412.25"_qs});
    row("zero height, tilted seat", {u"10"_qs, u"10"_qs, u"5"_qs, u"0"_qs}, {u"33.35"_qs, u"17.78"_qs, u"0.00"_qs});
    row("upright leg", {u"0"_qs, u"0"_qs, u"0"_qs, u"400"_qs}, {u"0.00"_qs, u"0.00"_qs, u"400.00"_qs});
    row("upright leg, tilted seat", {u"0"_qs, u"0"_qs, u"10"_qs, u"400"_qs}, {u"0.00"_qs, u"10.00"_qs, u"400.00"_qs});
    row("front tilt only", {u"15"_qs, u"0"_qs, u"0"_qs, u"400"_qs}, {u"0.00"_qs, u"15.00"_qs, u"414.11"_qs});
    row("side cancels seat", {u"15"_qs, u"-5"_qs, u"5"_qs, u"400"_qs}, {u"0.00"_qs, u"15.00"_qs, u"415.59"_qs});
    row("negative front tilt", {u"-10"_qs, u"10"_qs, u"0"_qs, u"400"_qs}, {u"-45.00"_qs, u"14.00"_qs, u"412.25"_qs});
    row("zero height, level seat", {u"10"_qs, u"10"_qs, u"0"_qs, u"0"_qs}, {u"45.00"_qs, u"14.00"_qs, u"0.00"_qs});
    row("tilt beyond reduction gives NaN", {u"1e18"_qs, u"10"_qs, u"0"_qs, u"400"_qs}, {u"NAN"_qs, u"NAN"_qs, u"NAN"_qs});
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

    const QString overflow = u"浮動小数点数のオーバーフロー"_qs;
    QTest::newRow("huge height overflows at the length")
        << QStringList{u"60"_qs, u"20"_qs, u"0"_qs, u"1e308"_qs} << QStringList{u"78.13"_qs, u"60.53"_qs} << overflow;
    QTest::newRow("height beyond the double range")
        << QStringList{u"10"_qs, u"10"_qs, u"0"_qs, u"1e309"_qs} << QStringList{} << overflow;
    QTest::newRow("tilts beyond the double range")
        << QStringList{u"1e400"_qs, u"10"_qs, u"0"_qs, u"400"_qs} << QStringList{} << overflow;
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
