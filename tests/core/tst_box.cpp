/*
 * Holds the box calculator to a table of exact result texts and fault names. calculate_data()
 * gives the tilt and the face count as text, and calculate() runs once per row, comparing the
 * fault before the results so that an unexpected refusal is named first. Refused rows expect an
 * empty result list, so nothing may be written before the refusal.
 */
#include "calcrun.h"

#include <QtTest>

class TestBox : public QObject {
    Q_OBJECT

private slots:
    void calculate_data();
    void calculate();
};

void TestBox::calculate_data()
{
    QTest::addColumn<QStringList>("fields"); // face tilt (degrees), face count
    QTest::addColumn<QStringList>("written"); // width-side tilt, thickness-side tilt
    QTest::addColumn<QString>("fault");

    auto row = [](const char* tag, const QString& tilt, const QString& count, QStringList written,
                  const QString& fault = {}) {
        QTest::newRow(tag) << QStringList{tilt, count} << written << fault;
    };
    row("upright four faces", u"0"_qs, u"4"_qs, {u"45.00"_qs, u"0.00"_qs});
    // Worked for tilt t and n faces: the second result is asin(sin t times sin(180 / n)), here
    // 0.1736 times 0.7071 = 0.1228 or 7.05 degrees. The first is atan(tan(90 - 180 / n) / cos t),
    // here 1 / 0.9848 or 45.44 degrees.
    row("10 degrees, four faces", u"10"_qs, u"4"_qs, {u"45.44"_qs, u"7.05"_qs});
    row("45 degrees, four faces", u"45"_qs, u"4"_qs, {u"54.74"_qs, u"30.00"_qs});
    row("negative tilt mirrors the thickness side", u"-10"_qs, u"4"_qs, {u"45.44"_qs, u"-7.05"_qs});
    row("89 degrees", u"89"_qs, u"4"_qs, {u"89.00"_qs, u"44.99"_qs});
    row("90 degrees, four faces", u"90"_qs, u"4"_qs, {u"90.00"_qs, u"45.00"_qs});
    // At 90 degrees the thickness side is expected to be 45.00 for three, four and a thousand
    // faces alike.
    row("90 degrees, three faces", u"90"_qs, u"3"_qs, {u"90.00"_qs, u"45.00"_qs});
    row("90 degrees, a thousand faces", u"90"_qs, u"1000"_qs, {u"90.00"_qs, u"45.00"_qs});
    row("upright three faces", u"0"_qs, u"3"_qs, {u"30.00"_qs, u"0.00"_qs});
    row("10 degrees, three faces", u"10"_qs, u"3"_qs, {u"30.38"_qs, u"8.65"_qs});
    row("30 degrees, three faces", u"30"_qs, u"3"_qs, {u"33.69"_qs, u"25.66"_qs});
    row("five faces", u"15"_qs, u"5"_qs, {u"54.94"_qs, u"8.75"_qs});
    row("six faces", u"10"_qs, u"6"_qs, {u"60.38"_qs, u"4.98"_qs});
    row("eight faces", u"22.5"_qs, u"8"_qs, {u"69.06"_qs, u"8.42"_qs});
    row("hundred faces", u"0"_qs, u"100"_qs, {u"88.20"_qs, u"0.00"_qs});
    row("pasted fractional count is used as it is", u"30"_qs, u"3.5"_qs, {u"42.64"_qs, u"23.01"_qs});
    row("a million faces", u"30"_qs, u"1000000"_qs, {u"90.00"_qs, u"0.00"_qs});
    row("-90 degrees", u"-90"_qs, u"7"_qs, {u"90.00"_qs, u"-45.00"_qs});
    // A NaN is written as the text NAN and raises no fault.
    row("tilt beyond reduction gives NaN", u"1e18"_qs, u"4"_qs, {u"NAN"_qs, u"NAN"_qs});

    row("two faces refused", u"10"_qs, u"2"_qs, {}, u"EFaceCount"_qs);
    row("zero faces refused", u"10"_qs, u"0"_qs, {}, u"EFaceCount"_qs);
    row("00 faces refused", u"10"_qs, u"00"_qs, {}, u"EFaceCount"_qs);
    // The limit of three applies to the number as given, without rounding: 2.999 is refused, 3
    // passes.
    row("just under three refused", u"10"_qs, u"2.999"_qs, {}, u"EFaceCount"_qs);
    row("pasted 2.5 refused", u"10"_qs, u"2.5"_qs, {}, u"EFaceCount"_qs);
    row("pasted -4 refused", u"10"_qs, u"-4"_qs, {}, u"EFaceCount"_qs);

    // Both values are held as doubles before the count is looked at.
    row("tilt beyond the double range", u"1e311"_qs, u"4"_qs, {}, u"EOverflow"_qs);
    row("tilt overflow comes before the count rule", u"1e311"_qs, u"2"_qs, {}, u"EOverflow"_qs);
    row("count beyond the double range", u"10"_qs, u"1e309"_qs, {}, u"EOverflow"_qs);
}

void TestBox::calculate()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, written);
    QFETCH(QString, fault);
    const CalcRun run = runCalculator("box", fields);
    QCOMPARE(run.fault, fault);
    QCOMPARE(run.results, written);
}

QTEST_APPLESS_MAIN(TestBox)
#include "tst_box.moc"
