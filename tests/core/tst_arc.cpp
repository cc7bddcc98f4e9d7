/*
 * Holds the arc calculator to a table of inputs and exact result texts. Qt Test runs
 * calculate_data() first and then calls calculate() once per row, where QFETCH reads the row back
 * by column name and type, so the two methods must agree on both.
 */
#include "calcrun.h"

#include <QtTest>

class TestArc : public QObject {
    Q_OBJECT

private slots:
    void calculate_data();
    void calculate();
};

void TestArc::calculate_data()
{
    QTest::addColumn<QStringList>("fields"); // chord width, rise (mm)
    QTest::addColumn<QStringList>("written"); // radius (mm)
    QTest::addColumn<QString>("fault");

    auto row = [](const char* tag, const QString& width, const QString& rise, QStringList written,
                  const QString& fault = {}) {
        QTest::newRow(tag) << QStringList{width, rise} << written << fault;
    };
    // The radii follow width squared / (8 times rise) + rise / 2: for 600 and 50 that is 360000 /
    // 400 + 25 = 925.
    row("typical curved top", u"600"_qs, u"50"_qs, {u"925.00"_qs});
    row("1000 by 100", u"1000"_qs, u"100"_qs, {u"1300.00"_qs});
    row("flat arc", u"900"_qs, u"30"_qs, {u"3390.00"_qs});
    row("500 by 30", u"500"_qs, u"30"_qs, {u"1056.67"_qs});
    row("350 by 12", u"350"_qs, u"12"_qs, {u"1282.04"_qs});
    row("half circle", u"300"_qs, u"150"_qs, {u"150.00"_qs});
    row("more than a half circle", u"300"_qs, u"200"_qs, {u"156.25"_qs});
    row("no width", u"0"_qs, u"10"_qs, {u"5.00"_qs});
    row("sign of the width does not matter", u"-600"_qs, u"50"_qs, {u"925.00"_qs});
    row("negative rise", u"600"_qs, u"-50"_qs, {u"-925.00"_qs});
    // 1.625 exactly, but the stored inch values put the result just below it.
    row("rounding of the inch values shows", u"3"_qs, u"1"_qs, {u"1.62"_qs});

    // With a rise of zero the formula divides by zero; with the width zero as well it is 0 / 0,
    // which is expected as a different fault.
    row("zero rise", u"600"_qs, u"0"_qs, {}, u"EZeroDivide"_qs);
    row("zero width and rise", u"0"_qs, u"0"_qs, {}, u"EInvalidOp"_qs);
    row("width beyond the double range in inches", u"1e307"_qs, u"1"_qs, {}, u"EOverflow"_qs);
    row("radius beyond the double range", u"1e300"_qs, u"1e-300"_qs, {}, u"EOverflow"_qs);
}

void TestArc::calculate()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, written);
    QFETCH(QString, fault);
    const CalcRun run = runCalculator("arc", fields);
    QCOMPARE(run.fault, fault);
    QCOMPARE(run.results, written);
}

QTEST_APPLESS_MAIN(TestArc)
#include "tst_arc.moc"
