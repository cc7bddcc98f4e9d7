/*
 * Runs the "arc" calculator on typed field texts and checks either the radius it writes or the
 * name of the fault it ends with. The data function fills a table of chord widths and rises, and
 * calculate plays one row at a time. The expected radii follow width² / (8 · rise) + rise / 2.
 */
#include "calcrun.h"

#include <QtTest>

using namespace Qt::StringLiterals;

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
    // 600² / (8 · 50) is 900 and half the rise adds 25, which gives 925.00.
    row("typical curved top", u"600"_s, u"50"_s, {u"925.00"_s});
    row("1000 by 100", u"1000"_s, u"100"_s, {u"1300.00"_s});
    row("flat arc", u"900"_s, u"30"_s, {u"3390.00"_s});
    row("500 by 30", u"500"_s, u"30"_s, {u"1056.67"_s});
    row("350 by 12", u"350"_s, u"12"_s, {u"1282.04"_s});
    row("half circle", u"300"_s, u"150"_s, {u"150.00"_s});
    row("more than a half circle", u"300"_s, u"200"_s, {u"156.25"_s});
    row("no width", u"0"_s, u"10"_s, {u"5.00"_s});
    row("sign of the width does not matter", u"-600"_s, u"50"_s, {u"925.00"_s});
    row("negative rise", u"600"_s, u"-50"_s, {u"-925.00"_s});
    // 1.625 exactly, but the stored inch values put the result just below it.
    row("rounding of the inch values shows", u"3"_s, u"1"_s, {u"1.62"_s});

    // A zero rise leaves a nonzero number divided by zero; with a zero width as well it is 0 / 0,
    // a different fault.
    row("zero rise", u"600"_s, u"0"_s, {}, u"EZeroDivide"_s);
    row("zero width and rise", u"0"_s, u"0"_s, {}, u"EInvalidOp"_s);
    row("width beyond the double range in inches", u"1e307"_s, u"1"_s, {}, u"EOverflow"_s);
    // Both inputs fit a double here, but 1e600 / 8e-300 is 1.25e899.
    row("radius beyond the double range", u"1e300"_s, u"1e-300"_s, {}, u"EOverflow"_s);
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
