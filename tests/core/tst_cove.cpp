/*
 * Holds the cove calculator to exact result texts, fault names and the number of errors reported
 * by the mathematics library. calculate() sends each row's four texts through runCalculator() and
 * compares fault, results and error count in that order. domainErrorsReachTheHandler() calls
 * CalcCove() directly with its own handler instead, to see the report texts that the table only
 * counts. The expected angles come out of a stepwise search, so a change to its steps, caps or
 * tolerances can show here as a different last digit or as a refusal.
 */
#include "calcrun.h"
#include "cove.h"

#include <QtTest>

#include <string>
#include <vector>

class TestCove : public QObject {
    Q_OBJECT

private slots:
    void calculate_data();
    void calculate();
    void domainErrorsReachTheHandler();
};

void TestCove::calculate_data()
{
    QTest::addColumn<QStringList>("fields"); // diameter, depth, width, apex offset (mm)
    QTest::addColumn<QStringList>("written"); // fence angle, blade angle (degrees)
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("mathErrors");

    auto row = [](const char* tag, QStringList fields, QStringList written, const QString& fault = {},
                  int mathErrors = 0) {
        QTest::newRow(tag) << fields << written << fault << mathErrors;
    };
    const QString none = u"ENoSetting"_qs;

    row("symmetric cove: blade upright, one pass", {u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"0"_qs}, {u"64.36"_qs, u"0.00"_qs});
    row("lopsided cove, nine passes", {u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"2"_qs}, {u"64.53"_qs, u"9.33"_qs});
    row("offset 5", {u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"5"_qs}, {u"65.54"_qs, u"22.89"_qs});
    row("blade above 40 degrees: smaller blade step", {u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"11"_qs}, {u"68.66"_qs, u"43.23"_qs});
    row("offset out of reach", {u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"15"_qs}, {}, none);
    row("first blade estimate within tolerance", {u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"0.1"_qs}, {u"64.36"_qs, u"0.43"_qs});
    // An offset of -0.1 is close enough to zero to pass with an upright blade; -1 in the next row
    // is not, and ends without a setting.
    row("small negative offset within tolerance", {u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"-0.1"_qs}, {u"64.36"_qs, u"0.00"_qs});
    row("negative offset: blade stays upright", {u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"-1"_qs}, {}, none);
    row("deeper cove", {u"254"_qs, u"25.4"_qs, u"100"_qs, u"0"_qs}, {u"50.19"_qs, u"0.00"_qs});
    row("deeper cove, offset", {u"254"_qs, u"25.4"_qs, u"100"_qs, u"5"_qs}, {u"50.87"_qs, u"14.03"_qs});
    row("200 mm blade", {u"200"_qs, u"20"_qs, u"80"_qs, u"10"_qs}, {u"53.40"_qs, u"32.20"_qs});
    // The limit lies between this row and the next: a width of 3 finds no setting, 3.2 still finds
    // one with the fence at 90 degrees.
    row("not wider than the kerf", {u"254"_qs, u"12.7"_qs, u"3"_qs, u"0"_qs}, {}, none);
    row("fence search ends at its upper clamp", {u"254"_qs, u"12.7"_qs, u"3.2"_qs, u"0"_qs}, {u"90.00"_qs, u"0.00"_qs});
    row("gain capped above 88 degrees", {u"254"_qs, u"12.7"_qs, u"5"_qs, u"0"_qs}, {u"89.06"_qs, u"0.00"_qs});
    row("gain caps above 85 degrees", {u"254"_qs, u"12.7"_qs, u"10"_qs, u"0"_qs}, {u"86.47"_qs, u"0.00"_qs});
    row("wide cove", {u"254"_qs, u"12.7"_qs, u"110"_qs, u"0"_qs}, {u"8.25"_qs, u"0.00"_qs});
    // At depth 12.7 a blade of 254 has a chord of 2 times sqrt(127² - 114.3²) = 110.72 mm. A width
    // of 110.7 is therefore met with the fence almost at zero, while 120 in the next row is too
    // wide for an upright blade.
    row("first fence angle already within tolerance", {u"254"_qs, u"12.7"_qs, u"110.7"_qs, u"0"_qs}, {u"0.01"_qs, u"0.00"_qs});
    row("wider than the upright chord", {u"254"_qs, u"12.7"_qs, u"120"_qs, u"0"_qs}, {}, none);
    row("offset takes the chord at 45 degrees", {u"254"_qs, u"12.7"_qs, u"120"_qs, u"1"_qs}, {u"7.52"_qs, u"33.44"_qs});
    row("width flag of earlier passes stands", {u"200"_qs, u"10"_qs, u"4"_qs, u"8"_qs}, {u"90.00"_qs, u"38.24"_qs});
    row("overshooting blade step parks the blade at 0", {u"150"_qs, u"70"_qs, u"140"_qs, u"1"_qs}, {}, none);
    row("zero depth: zero reference width", {u"254"_qs, u"0"_qs, u"50"_qs, u"0"_qs}, {}, u"EZeroDivide"_qs);
    row("depth equal to the diameter, no offset", {u"254"_qs, u"254"_qs, u"50"_qs, u"0"_qs}, {}, u"EZeroDivide"_qs);
    // Reported for the reference chord and again for the first pass's chord.
    row("beyond the blade's reach at 45 degrees", {u"254"_qs, u"200"_qs, u"50"_qs, u"5"_qs}, {u"NAN"_qs, u"45.00"_qs}, {}, 2);
    row("deeper than the diameter", {u"254"_qs, u"260"_qs, u"50"_qs, u"0"_qs}, {u"NAN"_qs, u"0.00"_qs}, {}, 2);

    // Further edges of the same rules.
    row("zero depth and zero width", {u"254"_qs, u"0"_qs, u"0"_qs, u"0"_qs}, {}, u"EInvalidOp"_qs);
    // One report instead of two: the reference chord still fails, but the width is refused before
    // a pass works out a chord of its own.
    row("beyond reach but not wider than the kerf", {u"254"_qs, u"260"_qs, u"3"_qs, u"0"_qs}, {}, none, 1);
    row("all passes, 3000 fence steps each (1)", {u"200"_qs, u"10"_qs, u"4"_qs, u"20"_qs}, {}, none);
    row("all passes, 3000 fence steps each (2)", {u"254"_qs, u"12.7"_qs, u"3.5"_qs, u"50"_qs}, {}, none);
    row("diameter beyond the double range", {u"1e310"_qs, u"12.7"_qs, u"50.8"_qs, u"0"_qs}, {}, u"EOverflow"_qs);
}

void TestCove::calculate()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, written);
    QFETCH(QString, fault);
    QFETCH(int, mathErrors);
    const CalcRun run = runCalculator("cove", fields);
    QCOMPARE(run.fault, fault);
    QCOMPARE(run.results, written);
    QCOMPARE(run.mathErrors, mathErrors);
}

void TestCove::domainErrorsReachTheHandler()
{
    using namespace mokusan;
    std::vector<std::string> reports;
    MathLib math([&](const std::string& text) { reports.push_back(text); });
    QStringList written;
    // The same inputs as the table's row for a depth of 200, which expects two math errors and the
    // same two texts.
    CalcCove(254.0L, 200.0L, 50.0L, 5.0L,
             [&](double v) { written << QString::fromStdU16String(FormatFloat(v)); }, math);
    QCOMPARE(written, (QStringList{u"NAN"_qs, u"45.00"_qs}));
    QCOMPARE(reports, (std::vector<std::string>{"pow: DOMAIN error", "pow: DOMAIN error"}));
}

QTEST_APPLESS_MAIN(TestCove)
#include "tst_cove.moc"
