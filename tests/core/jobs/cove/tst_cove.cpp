/*
 * Checks the cove calculator, which looks for a fence angle and a blade angle that cut a cove of
 * given depth, width and apex offset. Most of the rows go through the calculator as field texts
 * and fix the settings, the refusals and the number of mathematics errors reported. A second test
 * calls CalcCove directly with its own error handler, to show that unreachable coves are refused
 * before anything is reported or written. The last one reads the label texts out of the input and
 * result pictures.
 */
#include "calcrun.h"
#include "cove.h"
#include "covefigures.h"
#include "numtext.h"

#include <QtTest>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

class TestCove : public QObject {
    Q_OBJECT

private slots:
    void calculate_data();
    void calculate();
    void beyondReachIsRefusedBeforeAnyRoot_data();
    void beyondReachIsRefusedBeforeAnyRoot();
    void picturesSayWhatTheySet_data();
    void picturesSayWhatTheySet();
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
    // The usual refusal: the search ran or was cut short and no setting exists. Faults of the
    // arithmetic keep their own names.
    const QString none = u"ENoSetting"_s;

    // Without an offset the blade stays at 0 and the fence angle alone sets the width.
    row("symmetric cove: blade upright, one pass", {u"254"_s, u"12.7"_s, u"50.8"_s, u"0"_s}, {u"64.36"_s, u"0.00"_s});
    row("lopsided cove, nine passes", {u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s}, {u"64.53"_s, u"9.33"_s});
    row("offset 5", {u"254"_s, u"12.7"_s, u"50.8"_s, u"5"_s}, {u"65.54"_s, u"22.89"_s});
    row("blade above 40 degrees: smaller blade step", {u"254"_s, u"12.7"_s, u"50.8"_s, u"11"_s}, {u"68.66"_s, u"43.23"_s});
    row("offset out of reach", {u"254"_s, u"12.7"_s, u"50.8"_s, u"15"_s}, {}, none);
    row("first blade estimate within tolerance", {u"254"_s, u"12.7"_s, u"50.8"_s, u"0.1"_s}, {u"64.36"_s, u"0.43"_s});
    // An offset of -0.1 is near enough to what an upright blade gives to be accepted with a blade
    // angle of 0.00; at -1, in the next row, it no longer is.
    row("small negative offset within tolerance", {u"254"_s, u"12.7"_s, u"50.8"_s, u"-0.1"_s}, {u"64.36"_s, u"0.00"_s});
    row("negative offset: blade stays upright", {u"254"_s, u"12.7"_s, u"50.8"_s, u"-1"_s}, {}, none);
    row("deeper cove", {u"254"_s, u"25.4"_s, u"100"_s, u"0"_s}, {u"50.19"_s, u"0.00"_s});
    row("deeper cove, offset", {u"254"_s, u"25.4"_s, u"100"_s, u"5"_s}, {u"50.87"_s, u"14.03"_s});
    row("200 mm blade", {u"200"_s, u"20"_s, u"80"_s, u"10"_s}, {u"53.40"_s, u"32.20"_s});
    // This row and the next bracket the kerf limit: 3 mm is refused, 3.2 mm is accepted with the
    // fence square to the blade.
    row("not wider than the kerf", {u"254"_s, u"12.7"_s, u"3"_s, u"0"_s}, {}, none);
    row("fence search ends at its upper clamp", {u"254"_s, u"12.7"_s, u"3.2"_s, u"0"_s}, {u"90.00"_s, u"0.00"_s});
    row("gain capped above 88 degrees", {u"254"_s, u"12.7"_s, u"5"_s, u"0"_s}, {u"89.06"_s, u"0.00"_s});
    row("gain caps above 85 degrees", {u"254"_s, u"12.7"_s, u"10"_s, u"0"_s}, {u"86.47"_s, u"0.00"_s});
    row("wide cove", {u"254"_s, u"12.7"_s, u"110"_s, u"0"_s}, {u"8.25"_s, u"0.00"_s});
    row("first fence angle already within tolerance", {u"254"_s, u"12.7"_s, u"110.7"_s, u"0"_s}, {u"0.01"_s, u"0.00"_s});
    // The upright chord at this depth is 2 · sqrt(12.7 · (254 - 12.7)) = 110.72 mm, so 110.7 above
    // still has a setting and 120 has none.
    row("wider than the upright chord", {u"254"_s, u"12.7"_s, u"120"_s, u"0"_s}, {}, none);
    // At 45 degrees the blade reaches 12.7 · sqrt(2) = 17.96 mm along its own plane. The chord
    // there is 2 · sqrt(17.96 · 236.04) = 130.2 mm, and a width of 120 fits.
    row("offset takes the chord at 45 degrees", {u"254"_s, u"12.7"_s, u"120"_s, u"1"_s}, {u"7.52"_s, u"33.44"_s});
    row("width flag of earlier passes stands", {u"200"_s, u"10"_s, u"4"_s, u"8"_s}, {u"90.00"_s, u"38.24"_s});
    row("overshooting blade step parks the blade at 0", {u"150"_s, u"70"_s, u"140"_s, u"1"_s}, {}, none);
    // A depth of zero or of the whole diameter makes the chord zero, and the division by it
    // faults. This is separate from a depth beyond the diameter, which is refused as having no
    // setting.
    row("zero depth: zero reference width", {u"254"_s, u"0"_s, u"50"_s, u"0"_s}, {}, u"EZeroDivide"_s);
    row("depth equal to the diameter, no offset", {u"254"_s, u"254"_s, u"50"_s, u"0"_s}, {}, u"EZeroDivide"_s);
    // Beyond the blade's reach there is no setting, found before any root of
    // a negative number is taken: no report and no NaN.
    row("beyond the blade's reach at 45 degrees", {u"254"_s, u"200"_s, u"50"_s, u"5"_s}, {}, none);
    row("deeper than the diameter", {u"254"_s, u"260"_s, u"50"_s, u"0"_s}, {}, none);
    // The reach is that of the reference tilt: upright, this blade reaches
    // depths it could not reach tilted to 45 degrees.
    row("beyond the reach at 45 degrees only, no offset", {u"254"_s, u"250"_s, u"50"_s, u"0"_s}, {u"40.70"_s, u"0.00"_s});

    // Further edges of the same rules.
    row("zero depth and zero width", {u"254"_s, u"0"_s, u"0"_s, u"0"_s}, {}, u"EInvalidOp"_s);
    row("beyond reach but not wider than the kerf", {u"254"_s, u"260"_s, u"3"_s, u"0"_s}, {}, none);
    // Squaring the depth overflows, which the mathematics library reports,
    // before the blade's reach is known; then there is no setting.
    row("square of the depth beyond the double range", {u"1"_s, u"1e200"_s, u"50"_s, u"0"_s}, {}, none, 1);
    // The longest searches: each pass uses up its fence steps and the passes run out too, so these
    // rows dominate the running time.
    row("all passes, 3000 fence steps each (1)", {u"200"_s, u"10"_s, u"4"_s, u"20"_s}, {}, none);
    row("all passes, 3000 fence steps each (2)", {u"254"_s, u"12.7"_s, u"3.5"_s, u"50"_s}, {}, none);
    // 1e310 / 25.4 is 3.9e308, still above the double limit of about 1.8e308.
    row("diameter beyond the double range", {u"1e310"_s, u"12.7"_s, u"50.8"_s, u"0"_s}, {}, u"EOverflow"_s);
    // Each input is divided by 25.4 and held before the next is read.
    row("overflow before a later text that is not a number", {u"1e500"_s, u"68"_s, u"5"_s, u"x"_s}, {}, u"EOverflow"_s);
    row("text that is not a number before a later overflow", {u"254"_s, u"x"_s, u"5"_s, u"1e500"_s}, {}, u"EConvertError"_s);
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
    // Checked apart from the fault, since a run can report a mathematics error and still end in a
    // plain refusal, as the row with a depth of 1e200 does.
    QCOMPARE(run.mathErrors, mathErrors);
}

void TestCove::beyondReachIsRefusedBeforeAnyRoot_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("offset");

    // D / sqrt(2) = 179.61 mm is the deepest a 254 mm blade reaches at 45 degrees.
    QTest::newRow("just beyond the reach at 45 degrees") << 254.0 << 180.0 << 50.0 << 5.0;
    // With the blade upright the reach is the diameter itself, so 260 is out while 250 would not
    // be.
    QTest::newRow("deeper than the diameter, blade upright") << 254.0 << 260.0 << 50.0 << 0.0;
    QTest::newRow("deeper than the diameter, negative offset") << 254.0 << 260.0 << 50.0 << -3.0;
    // Negative and zero lengths belong here because the square of half the chord, depth ·
    // (diameter - depth), turns negative: -12.7 · 266.7 in this row, 12.7 · -12.7 for the zero
    // diameter.
    QTest::newRow("negative depth") << 254.0 << -12.7 << 50.8 << 0.0;
    QTest::newRow("negative diameter") << -254.0 << 12.7 << 50.8 << 2.0;
    QTest::newRow("zero diameter") << 0.0 << 12.7 << 50.8 << 0.0;
    // The depth of 300 already exceeds the blade, so the excessive width never has to decide.
    QTest::newRow("wider than any chord") << 254.0 << 300.0 << 1000.0 << 0.0;
}

// The handler sees nothing, nothing is written, and the refusal is the cove's own.
void TestCove::beyondReachIsRefusedBeforeAnyRoot()
{
    using namespace mokusan;
    QFETCH(double, diameter);
    QFETCH(double, depth);
    QFETCH(double, width);
    QFETCH(double, offset);
    std::vector<std::string> reports;
    // The handler collects each report instead of only counting, so a failure shows the text of
    // what was reported.
    MathLib math([&](const std::string& text) { reports.push_back(text); });
    QStringList written;
    QVERIFY_THROWS_EXCEPTION(ENoSetting, CalcCove(HoldCoveLength(diameter), HoldCoveLength(depth), HoldCoveLength(width), HoldCoveLength(offset), [&](double v) {
        written << QString::fromStdU16String(FormatFloat(v));
    }, math));
    // Compared after the throw: a value written before the refusal would show up here.
    QCOMPARE(written, QStringList());
    QCOMPARE(reports, std::vector<std::string>());
}

void TestCove::picturesSayWhatTheySet_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("tooDeep");
    QTest::newRow("within the radius") << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s} << false;
    // The limit is half the diameter and includes it: 127 on a 254 mm blade passes, 200 against
    // 127.5 does not.
    QTest::newRow("at the radius") << QStringList{u"254"_s, u"127"_s, u"300"_s, u"0"_s} << false;
    QTest::newRow("beyond the radius") << QStringList{u"255"_s, u"200"_s, u"60"_s, u"0"_s} << true;
}

// The wanted section says when no saw raises its blade that far; the saw's
// picture names the fence angle's reference and gives the fence-to-blade angle.
void TestCove::picturesSayWhatTheySet()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, tooDeep);
    auto q = [](const QString& text) { return mokusan::QuantityOf(text.toStdU16String(), u'.'); };
    // Gathers the label texts of a figure and skips its other primitives. The separator keeps a
    // searched phrase from matching across two neighbouring labels.
    auto texts = [](const mokusan::Figure& figure) {
        QStringList all;
        for (const mokusan::Primitive& item : figure.items) {
            if (const auto* label = std::get_if<mokusan::Label>(&item))
                all << QString::fromStdU16String(label->text);
        }
        return all.join(u'|');
    };
    const QString input = texts(mokusan::CoveInputFigure({q(fields[0]), q(fields[1]), q(fields[2]), q(fields[3])}));
    // The phrase must be absent as well as present, as the row demands.
    QCOMPARE(input.contains(u"刃が届かない"_s), tooDeep);
    const QString result = texts(mokusan::CoveResultFigure({q(u"64.53"_s), q(u"9.33"_s)}));
    // The fence-to-blade angle is the complement of the fence angle: 90 - 64.53 = 25.47.
    QVERIFY2(result.contains(u"角度は直角から"_s) && result.contains(u"刃の線から 25.47°"_s), qPrintable(result));
}

QTEST_APPLESS_MAIN(TestCove)
#include "tst_cove.moc"
