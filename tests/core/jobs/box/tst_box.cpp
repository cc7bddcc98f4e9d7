/*
 * Checks the box calculations at two levels. The "box" calculator is run on field texts, which
 * covers parsing, the order of its refusals and its two written tilts, while BoxFlat and SlopeText
 * are called directly with doubles. Each test reads its rows from the data function of the same
 * name, and results are compared as formatted text, so agreement is to the printed decimals.
 */
#include "box.h"
#include "calcrun.h"
#include "numtext.h"
#include "slope.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestBox : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its rows by name, calculate with calculate_data, so the two must
    // be renamed together or QFETCH finds no data.
    void calculate_data();
    void calculate();
    void flatSettings_data();
    void flatSettings();
    void slopeText_data();
    void slopeText();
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
    row("upright four faces", u"0"_s, u"4"_s, {u"45.00"_s, u"0.00"_s});
    // The tangent of the width-side tilt is cot(180 / count) / cos(tilt), here 1 / cos 10 =
    // 1.0154, which gives 45.44. The sine of the thickness-side tilt is sin(tilt) · sin(180 /
    // count), here 0.1736 · 0.7071 = 0.1228, which gives 7.05.
    row("10 degrees, four faces", u"10"_s, u"4"_s, {u"45.44"_s, u"7.05"_s});
    row("45 degrees, four faces", u"45"_s, u"4"_s, {u"54.74"_s, u"30.00"_s});
    row("negative tilt mirrors the thickness side", u"-10"_s, u"4"_s, {u"45.44"_s, u"-7.05"_s});
    row("89 degrees", u"89"_s, u"4"_s, {u"89.00"_s, u"44.99"_s});
    // cos(tilt) vanishes at 90 degrees. The thickness-side tilt expected there is 45.00 for 3, 4
    // and 1000 faces alike, although at 30 degrees it still depends on the count.
    row("90 degrees, four faces", u"90"_s, u"4"_s, {u"90.00"_s, u"45.00"_s});
    row("90 degrees, three faces", u"90"_s, u"3"_s, {u"90.00"_s, u"45.00"_s});
    row("90 degrees, a thousand faces", u"90"_s, u"1000"_s, {u"90.00"_s, u"45.00"_s});
    row("upright three faces", u"0"_s, u"3"_s, {u"30.00"_s, u"0.00"_s});
    row("10 degrees, three faces", u"10"_s, u"3"_s, {u"30.38"_s, u"8.65"_s});
    row("30 degrees, three faces", u"30"_s, u"3"_s, {u"33.69"_s, u"25.66"_s});
    row("five faces", u"15"_s, u"5"_s, {u"54.94"_s, u"8.75"_s});
    row("six faces", u"10"_s, u"6"_s, {u"60.38"_s, u"4.98"_s});
    row("eight faces", u"22.5"_s, u"8"_s, {u"69.06"_s, u"8.42"_s});
    row("hundred faces", u"0"_s, u"100"_s, {u"88.20"_s, u"0.00"_s});
    // The count need not be whole, it only has to reach 3: this row passes with 3.5, while 2.999
    // and 2.5 are refused below.
    row("pasted fractional count is used as it is", u"30"_s, u"3.5"_s, {u"42.64"_s, u"23.01"_s});
    row("a million faces", u"30"_s, u"1000000"_s, {u"90.00"_s, u"0.00"_s});
    row("-90 degrees", u"-90"_s, u"7"_s, {u"90.00"_s, u"-45.00"_s});
    // NaN is a written result here and not a fault, so the fault stays empty and both fields read
    // NAN.
    row("tilt beyond reduction gives NaN", u"1e18"_s, u"4"_s, {u"NAN"_s, u"NAN"_s});

    row("two faces refused", u"10"_s, u"2"_s, {}, u"EFaceCount"_s);
    row("zero faces refused", u"10"_s, u"0"_s, {}, u"EFaceCount"_s);
    row("00 faces refused", u"10"_s, u"00"_s, {}, u"EFaceCount"_s);
    row("just under three refused", u"10"_s, u"2.999"_s, {}, u"EFaceCount"_s);
    row("pasted 2.5 refused", u"10"_s, u"2.5"_s, {}, u"EFaceCount"_s);
    row("pasted -4 refused", u"10"_s, u"-4"_s, {}, u"EFaceCount"_s);

    // Both values are held as doubles before the count is looked at.
    row("tilt beyond the double range", u"1e311"_s, u"4"_s, {}, u"EOverflow"_s);
    // 1e311 degrees are 1.745e309 radians, above the double limit of about 1.798e308, whereas
    // 1e310 degrees give 1.745e308 and still fit. The count of 2 would be refused on its own, so
    // this row fixes which refusal wins.
    row("tilt overflow comes before the count rule", u"1e311"_s, u"2"_s, {}, u"EOverflow"_s);
    row("count beyond the double range", u"10"_s, u"1e309"_s, {}, u"EOverflow"_s);
    // The tilt is held in radians: a typed value beyond the double range that
    // fits once converted is no overflow.
    row("tilt that fits only in radians", u"1e310"_s, u"4"_s, {u"NAN"_s, u"NAN"_s});
    // With a tilt of 90 degrees, 1 / p passes the double range for counts
    // above about 3.5e292, where the arc tangent takes it.
    row("90 degrees, count below the arc tangent's limit", u"90"_s, u"3e292"_s, {u"90.00"_s, u"45.00"_s});
    row("90 degrees, count beyond the arc tangent's limit", u"90"_s, u"4e292"_s, {}, u"EOverflow"_s);
    // The tilt is converted and held before the count is read.
    row("tilt overflow before a count that is not a number", u"1e400"_s, u"abc"_s, {}, u"EOverflow"_s);
    // The mirror of the row above: whichever field fails first, in reading order, names the fault.
    row("tilt that is not a number before a count overflow", u"abc"_s, u"1e400"_s, {}, u"EConvertError"_s);
}

void TestBox::calculate()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, written);
    QFETCH(QString, fault);
    const CalcRun run = runCalculator("box", fields);
    // The fault is compared first, because a failing QCOMPARE leaves the function and the fault's
    // name says more than a missing result.
    QCOMPARE(run.fault, fault);
    QCOMPARE(run.results, written);
}

// The flat settings against the values saw charts print.
void TestBox::flatSettings_data()
{
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("count");
    QTest::addColumn<QString>("mitre");
    QTest::addColumn<QString>("blade");
    QTest::addColumn<QString>("dihedral");
    QTest::newRow("upright square box") << 0.0 << 4.0 << u"0.00"_s << u"45.00"_s << u"90.00"_s;
    // The tangent of the mitre is sin 15 · tan(180 / 4) = 0.2588, giving 14.51. The sine of the
    // blade angle is cos 15 · sin(180 / 4) = 0.6830, giving 43.08, and the dihedral is 180 - 2 ·
    // 43.08 = 93.84.
    QTest::newRow("15 degrees, four sides") << 15.0 << 4.0 << u"14.51"_s << u"43.08"_s << u"93.84"_s;
    QTest::newRow("60 degrees, four sides") << 60.0 << 4.0 << u"40.89"_s << u"20.70"_s << u"138.59"_s;
    QTest::newRow("15 degrees, hexagon") << 15.0 << 6.0 << u"8.50"_s << u"28.88"_s << u"122.24"_s;
    QTest::newRow("upright hexagon") << 0.0 << 6.0 << u"0.00"_s << u"30.00"_s << u"120.00"_s;
}

void TestBox::flatSettings()
{
    QFETCH(double, tilt);
    QFETCH(double, count);
    QFETCH(QString, mitre);
    QFETCH(QString, blade);
    QFETCH(QString, dihedral);
    const mokusan::BoxFlatSettings s = mokusan::BoxFlat(tilt, count);
    QCOMPARE(QString::fromStdU16String(mokusan::FormatFloat(s.mitre)), mitre);
    QCOMPARE(QString::fromStdU16String(mokusan::FormatFloat(s.blade)), blade);
    QCOMPARE(QString::fromStdU16String(mokusan::FormatFloat(s.dihedral)), dihedral);
}

void TestBox::slopeText_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    // The reading is the rise over a run of 10: 10 · tan 21.8014 = 4.00.
    QTest::newRow("4 sun") << 21.8014 << u"4.00寸勾配"_s;
    QTest::newRow("45 degrees is 10 either way") << 45.0 << u"10.00寸勾配"_s;
    // Above 45 degrees the complement is read and the suffix changes: 10 · tan(90 - 57.72) = 6.32.
    QTest::newRow("steep reads as the return") << 57.72 << u"6.32寸返し"_s;
    QTest::newRow("negative reads its magnitude") << -14.51 << u"2.59寸勾配"_s;
    QTest::newRow("steep and negative") << -57.72 << u"6.32寸返し"_s;
    QTest::newRow("level") << 0.0 << u"0.00寸勾配"_s;
    // An upright face and NaN both give a dash instead of a number.
    QTest::newRow("upright has no reading") << 90.0 << u"-"_s;
    QTest::newRow("not a number") << std::nan("") << u"-"_s;
}

void TestBox::slopeText()
{
    QFETCH(double, degrees);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdU16String(mokusan::SlopeText(degrees)), text);
}

QTEST_APPLESS_MAIN(TestBox)
#include "tst_box.moc"
