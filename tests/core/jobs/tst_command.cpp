/*
 * Feeds lists of typed field texts to Calculate and checks the Outcome that comes back: its
 * status, the index of the failing field, the message, the result texts and the values behind
 * them. Qt Test runs a slot once for each row filled in by its _data partner, and the slot fetches
 * the columns by name, so names and types must agree between the two. Calculators are mostly
 * looked up with FindCalculator, while the choice tests use a small job defined here. A MathLib is
 * constructed afresh inside the test, so nothing carries over from one row to the next.
 */
#include "calculate.h"
#include "table.h"
#include "mathlib.h"
#include "numtext.h"
#include "typedtext.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <numbers>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

// Order and count are kept, and an empty QString becomes an empty string rather than being
// dropped, so an index in invalidField points at the same place in the QStringList of the row.
std::vector<std::u16string> texts(const QStringList& fields)
{
    std::vector<std::u16string> out;
    for (const QString& f : fields)
        out.push_back(f.toStdU16String());
    return out;
}

// A job with a number and a choice, as a joint is chosen; it writes what it
// was given, as held.
constexpr std::array<std::u16string_view, 3> Joints{u"mitre", u"butt-long", u"butt-short"};
// No scaling takes place here, so a typed 12.5 is written back as 12.50. The step from Ext to
// double is still one that can overflow, which the 1e400 row of choiceInputs relies on.
double holdAsIs(Ext value) { return Store(value); }
// Position matters: the width is field 0 and the joint field 1, the indexes the choice rows expect
// in invalidField. The joint has no hold function, because its held value comes from its place in
// Joints.
constexpr std::array ChoiceInputs{
    InputField{u"幅", Unit::Millimetre, "width (mm)", &holdAsIs},
    InputField{u"継手", Unit::None, "joint", nullptr, Joints},
};
constexpr std::array ChoiceOutputs{OutputField{u"幅", Unit::Millimetre, "width (mm)"}, OutputField{u"継手", Unit::None, "joint"}};
const Calculator ChoiceJob{"choice", u"選択", false, 2, 2, ChoiceInputs, ChoiceOutputs,
                           [](std::span<const double> held, const ResultWriter& write, MathLib&) {
                               // Both values go out through the ordinary number format, so a
                               // choice shows up as its index with two decimals: butt-short is
                               // third in Joints, is held as 2 and is written as 2.00.
                               write(held[0]);
                               write(held[1]);
                           },
                           nullptr, nullptr, nullptr, nullptr, {}, {}};

} // namespace

// Qt Test finds the private slots through the meta-object and runs a slot ending in _data first,
// to build the table for its namesake. A slot without such a partner, like
// fieldCountMismatchTouchesNothing, runs once and does its own looping.
class TestCommand : public QObject {
    Q_OBJECT

private slots:
    void firstFailingFieldDecides_data();
    void firstFailingFieldDecides();
    void fieldCountMismatchTouchesNothing();
    void choiceInputs_data();
    void choiceInputs();
    void fullStopRule_data();
    void fullStopRule();
    void valuesAtFullPrecision_data();
    void valuesAtFullPrecision();
    void refusalsNameTheField_data();
    void refusalsNameTheField();
    void piecesTakeTypedForms_data();
    void piecesTakeTypedForms();
    void tabsKeepTheStrictRules_data();
    void tabsKeepTheStrictRules();
};

// Fields are converted and held one at a time; where the first one fails
// decides the outcome and, for a text that is not a number, names the field.
void TestCommand::firstFailingFieldDecides_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Status>("status");
    // Counted from zero. The overflow rows expect -1, since an overflow is reported without naming
    // a field.
    QTest::addColumn<int>("invalidField");
    QTest::addColumn<QString>("message");

    const QString overflow = u"浮動小数点数のオーバーフロー."_s;
    const QString invalid = u"無効な値があります"_s;
    // Fields 1 and 3 are both unreadable; expecting 1 pins the reading order from left to right.
    QTest::newRow("leg, second field") << u"leg"_s << QStringList{u"30"_s, u"x"_s, u"0"_s, u"y"_s}
                                       << Status::Invalid << 1 << invalid;
    // An empty text counts as not a number here, and it is found only after the three good fields
    // before it have been taken.
    QTest::newRow("leg, last field") << u"leg"_s << QStringList{u"30"_s, u"20"_s, u"0"_s, u""_s}
                                     << Status::Invalid << 3 << invalid;
    QTest::newRow("box, overflow first") << u"box"_s << QStringList{u"1e400"_s, u"abc"_s}
                                         << Status::Overflow << -1 << overflow;
    // The limit applies to the held value: 1e311 degrees times pi/180 is about 1.75e309, above the
    // largest double of about 1.80e308, so field 0 overflows before the bad text in field 1 is
    // looked at.
    QTest::newRow("box, overflow of the tilt in radians only") << u"box"_s << QStringList{u"1e311"_s, u"abc"_s}
                                                               << Status::Overflow << -1 << overflow;
    // 1e310 is itself too large for a double, yet in radians it is about 1.75e308 and fits. Field
    // 0 therefore passes and the text in field 1 decides, which shows that the conversion is done
    // in a wider range than double.
    QTest::newRow("box, tilt that fits in radians") << u"box"_s << QStringList{u"1e310"_s, u"abc"_s}
                                                    << Status::Invalid << 1 << invalid;
    // 1e307 is a valid double as typed, so the overflow can come only from the change to the held
    // unit.
    QTest::newRow("arc, width overflows in its held unit") << u"arc"_s << QStringList{u"1e307"_s, u"abc"_s}
                                                           << Status::Overflow << -1 << overflow;
    // This row and the next put the two kinds of failure in opposite order: 1e500 before x gives
    // Overflow, x before 1e500 gives Invalid.
    QTest::newRow("cove, third field overflows") << u"cove"_s << QStringList{u"254"_s, u"12.7"_s, u"1e500"_s, u"x"_s}
                                                 << Status::Overflow << -1 << overflow;
    QTest::newRow("cove, not a number first") << u"cove"_s << QStringList{u"x"_s, u"1e500"_s, u"5"_s, u"0"_s}
                                              << Status::Invalid << 0 << invalid;
}

void TestCommand::firstFailingFieldDecides()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, fields);
    QFETCH(Status, status);
    QFETCH(int, invalidField);
    QFETCH(QString, message);
    const Calculator* calc = FindCalculator(calculator.toStdString());
    QVERIFY(calc);
    MathLib math;
    int written = 0;
    // The callback is called for each result as it is written, so a count of zero shows that no
    // result went out before the failing field was met. The empty outcome.results below checks the
    // same thing for the collected texts.
    const Outcome outcome = Calculate(*calc, texts(fields), u'.', math, [&](const std::u16string&) { ++written; });
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.invalidField, invalidField);
    QCOMPARE(QString::fromStdString(outcome.message), message);
    QCOMPARE(written, 0);
    QVERIFY(outcome.results.empty());
}

// A front end whose fields do not match its calculator is a fault of the
// program: it is refused before any text is read or any result written.
void TestCommand::fieldCountMismatchTouchesNothing()
{
    // Going through the whole table means a newly added calculator is checked without a new row.
    for (const Calculator& calc : Calculators()) {
        // Trailing inputs with a default may be left out; one fewer than those that may not is the slip.
        int required = calc.inputCount;
        // Fields are matched by position, so inputs can be left out only from the end. The walk
        // back stops at the last input without a default, and required is then the smallest count
        // accepted. At least one such input is needed, since required - 1 becomes a vector size
        // below.
        while (required > 0 && !calc.inputs[static_cast<std::size_t>(required - 1)].byDefault.empty())
            --required;
        // The two counts lie just outside the accepted range, one below the minimum and one above
        // the full number of inputs.
        for (const int count : {required - 1, calc.inputCount + 1}) {
            // The text 10 is a readable number but not a joint, so for the hopper's long list an
            // Invalid outcome would mean the texts had been read before the count was checked.
            const std::vector<std::u16string> fields(static_cast<std::size_t>(count), u"10");
            MathLib math;
            int written = 0;
            // Text the user typed wrongly comes back as an Outcome, but a wrong count is thrown,
            // so callers cannot mistake one for the other.
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                     (void)Calculate(calc, fields, u'.', math,
                                                     [&](const std::u16string&) { ++written; }));
            QCOMPARE(written, 0);
        }
    }
}

// A choice is held as the index of its text among the choices; any other
// text, a near miss in case included, is refused as a number that is not one.
void TestCommand::choiceInputs_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Status>("status");
    QTest::addColumn<int>("invalidField");
    QTest::addColumn<QStringList>("results");
    // mitre is the first choice and is held as 0, so a held value of zero is a proper choice and
    // not a sign of a missing one.
    QTest::newRow("first choice") << QStringList{u"12.5"_s, u"mitre"_s} << Status::Ok << -1
                                  << QStringList{u"12.50"_s, u"0.00"_s};
    QTest::newRow("last choice") << QStringList{u"3"_s, u"butt-short"_s} << Status::Ok << -1
                                 << QStringList{u"3.00"_s, u"2.00"_s};
    QTest::newRow("not a choice") << QStringList{u"3"_s, u"Mitre"_s} << Status::Invalid << 1 << QStringList{};
    // 1 is the held index of butt-long, but the index is not accepted in place of the text.
    QTest::newRow("a number is no choice") << QStringList{u"3"_s, u"1"_s} << Status::Invalid << 1 << QStringList{};
    QTest::newRow("the number read first") << QStringList{u"x"_s, u"y"_s} << Status::Invalid << 0 << QStringList{};
    // 1e400 is read as a number and fails when it is stored as a double. That happens before y is
    // compared with the choices, so the outcome is Overflow with no field, not Invalid at field 1.
    QTest::newRow("held before the choice is read") << QStringList{u"1e400"_s, u"y"_s} << Status::Overflow << -1
                                                    << QStringList{};
}

void TestCommand::choiceInputs()
{
    QFETCH(QStringList, fields);
    QFETCH(Status, status);
    QFETCH(int, invalidField);
    QFETCH(QStringList, results);
    MathLib math;
    // No writer is passed, so the results are taken from the Outcome alone; for a refused row that
    // list must be empty.
    const Outcome outcome = Calculate(ChoiceJob, texts(fields), u'.', math);
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.invalidField, invalidField);
    QStringList written;
    for (const std::u16string& r : outcome.results)
        written << QString::fromStdU16String(r);
    QCOMPARE(written, results);
}

// The error box adds a full stop after a message that ends in a character
// sorting after it; the rule is the same on UTF-8 and on UTF-16 text.
void TestCommand::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese message") << u"0 による浮動小数点数除算"_s << u"0 による浮動小数点数除算."_s;
    QTest::newRow("ends in a letter") << u"pow"_s << u"pow."_s;
    QTest::newRow("ends in a digit") << u"line 2"_s << u"line 2."_s;
    // The comparison is strict: a last character equal to the full stop gets nothing added.
    QTest::newRow("already a full stop") << u"Done."_s << u"Done."_s;
    // The exclamation mark is U+0021 and the full stop U+002E, so the message sorts before it and
    // stays as it is. The hyphen, U+002D, and the slash, U+002F, in the next rows are the
    // neighbours on either side of the limit.
    QTest::newRow("ends in a character before the full stop") << u"Done!"_s << u"Done!"_s;
    QTest::newRow("ends in a hyphen") << u"a-"_s << u"a-"_s;
    QTest::newRow("ends in a slash, just after the full stop") << u"a/"_s << u"a/."_s;
    // The last unit is not a whole character in either encoding: in UTF-16 it is the low surrogate
    // DC0B, in UTF-8 the byte 8B. Both must count as greater than 2E, so the byte has to be
    // compared as unsigned; as a signed char it would be negative.
    QTest::newRow("ends beyond the BMP") << u"木𠀋"_s << u"木𠀋."_s;
    // There is no last character to look at, and the text must stay empty instead of becoming a
    // lone full stop.
    QTest::newRow("empty") << QString() << QString();
}

void TestCommand::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    const std::string utf8 = message.toStdString();
    QCOMPARE(QString::fromStdString(WithFullStop<char>(utf8)), shown);
    const std::u16string utf16 = message.toStdU16String();
    QCOMPARE(QString::fromStdU16String(WithFullStop<char16_t>(utf16)), shown);
    // Applying it to its own result changes nothing.
    QCOMPARE(QString::fromStdString(WithFullStop<char>(WithFullStop<char>(utf8))), shown);
}

void TestCommand::valuesAtFullPrecision_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<std::vector<double>>("inputs");

    // As typed: the cove's millimetres and the box's degrees, not the units they are held in.
    QTest::newRow("leg") << u"leg"_s << QStringList{u"30"_s, u"20"_s, u"10"_s, u"400"_s}
                         << std::vector<double>{30, 20, 10, 400};
    QTest::newRow("box") << u"box"_s << QStringList{u"15"_s, u"4"_s} << std::vector<double>{15, 4};
    QTest::newRow("cove") << u"cove"_s << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s}
                          << std::vector<double>{254, 12.7, 50.8, 2};
    // With 60 and 20 degrees the length is about 2.03 times the height, so 1e308 gives about
    // 2.03e308, past the range of a double. The two results written before it stay in the Outcome,
    // and the typed inputs are reported too.
    QTest::newRow("leg, overflow after two results") << u"leg"_s << QStringList{u"60"_s, u"20"_s, u"0"_s, u"1e308"_s}
                                                     << std::vector<double>{60, 20, 0, 1e308};
}

// Each result text is its value's; the values are the results themselves, not the texts read back.
void TestCommand::valuesAtFullPrecision()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, fields);
    QFETCH(std::vector<double>, inputs);
    MathLib math;
    const Outcome outcome = Calculate(*FindCalculator(calculator.toStdString()), texts(fields), u'.', math);
    // The vectors are compared as wholes, so 12.7 has to come back as typed, without a trace of
    // the trip through its held unit.
    QCOMPARE(outcome.inputValues, inputs);
    QCOMPARE(outcome.resultValues.size(), outcome.results.size());
    // Without this the loop below could pass by having nothing to check. The status is not
    // compared, because the overflow row ends in a failure with results.
    QVERIFY(!outcome.results.empty());
    for (std::size_t i = 0; i < outcome.results.size(); ++i) {
        QCOMPARE(FormatFloat(outcome.resultValues[i]), outcome.results[i]);
        QVERIFY(outcome.resultValues[i] != QString::fromStdU16String(outcome.results[i]).toDouble());
    }
}

// A whole piece has many fields and no field to select, so its refusals say
// which field; a tab of the window keeps its one message for any field.
void TestCommand::refusalsNameTheField_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Status>("status");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");

    // The stool's stock and joints left empty: their defaults.
    const QStringList stool =
        QStringList{u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s} + QStringList(6);
    const QStringList hopper{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s};
    // The list is taken by value, so the base list stays unchanged and calls can be nested to
    // spoil two fields in one row.
    auto with = [](QStringList fields, qsizetype index, const QString& text) {
        fields[index] = text;
        return fields;
    };
    // The text holds two letters O, not zeros, so it looks like 300 but cannot be read as a
    // number.
    QTest::newRow("stool, not a number") << u"stool"_s << with(stool, 5, u"3OO"_s) << Status::Invalid << 5
                                         << u"「ほぞ穴の左右の間隔」は数値ではありません"_s;
    // 460 is a good number and would pass alone; it fails against the front mortises, so the
    // status is OutOfRange rather than Invalid while the index still points at the field to
    // change.
    QTest::newRow("stool, stretchers above the front mortises")
        << u"stool"_s << with(stool, 7, u"460"_s) << Status::OutOfRange << 7
        << u"「貫の床からの高さ」は前のほぞ穴より低い値にしてください"_s;
    // The limits are exclusive: 90 itself is refused.
    QTest::newRow("stool, a rake of 90 degrees") << u"stool"_s << with(stool, 2, u"90"_s) << Status::OutOfRange << 2
                                                 << u"「側面から見た後脚の傾斜角度」は -90 度より大きく 90 度より小さい値にしてください"_s;
    // A default stands in for an empty text only; an optional field that has been filled in
    // wrongly is still refused.
    QTest::newRow("stool, a leg size that is not a number")
        << u"stool"_s << with(stool, 9, u"5O"_s) << Status::Invalid << 9 << u"「脚の太さ(丸は直径、角は面の間)」は数値ではありません"_s;
    QTest::newRow("stool, through, by another name")
        << u"stool"_s << with(stool, 13, u"true"_s) << Status::Invalid << 13 << u"「脚のほぞ」は no、yes のどれかにしてください"_s;
    // Fields 7 and 11 are both out of range, and the frame's field is the one reported.
    QTest::newRow("stool, a frame field before an option") << u"stool"_s << with(with(stool, 11, u"-1"_s), 7, u"460"_s)
                                                           << Status::OutOfRange << 7
                                                           << u"「貫の床からの高さ」は前のほぞ穴より低い値にしてください"_s;
    QTest::newRow("stool, no tenon") << u"stool"_s << with(stool, 11, u"0"_s) << Status::OutOfRange << 11
                                     << u"「貫のほぞの長さ」は 0 より大きい値にしてください"_s;
    QTest::newRow("hopper, no thickness") << u"hopper"_s << with(hopper, 6, u"0"_s) << Status::OutOfRange << 6
                                          << u"「板厚」は 0 より大きい値にしてください"_s;
    QTest::newRow("hopper, a joint by another name") << u"hopper"_s << with(hopper, 7, u"留め"_s) << Status::Invalid << 7
                                                     << u"「接ぎ方」は mitre、butt-long、butt-short のどれかにしてください"_s;
    // The joint is wrong as well, but the empty first angle comes earlier and is the field named.
    QTest::newRow("hopper, the number read first") << u"hopper"_s << with(with(hopper, 7, u"x"_s), 0, u""_s)
                                                   << Status::Invalid << 0 << u"「長い側板の傾斜角度」は数値ではありません"_s;
    // Same kind of mistake as in the stool's first row, but a tab answers with its general
    // message; the field is still given by its index.
    QTest::newRow("legs tab, any field") << u"leg"_s << QStringList{u"30"_s, u"x"_s, u"0"_s, u"400"_s} << Status::Invalid
                                         << 1 << u"無効な値があります"_s;
}

void TestCommand::refusalsNameTheField()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, fields);
    QFETCH(Status, status);
    QFETCH(int, field);
    QFETCH(QString, message);
    MathLib math;
    int written = 0;
    const Outcome outcome = Calculate(*FindCalculator(calculator.toStdString()), texts(fields), u'.', math,
                                      [&](const std::u16string&) { ++written; });
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.invalidField, field);
    QCOMPARE(QString::fromStdString(outcome.message), message);
    QCOMPARE(written, 0);
    QVERIFY(outcome.results.empty());
    // Invalid and OutOfRange both lead to exit code 1.
    QCOMPARE(ExitCode(outcome.status), 1);
}

// A whole piece takes 寸勾配 in its angle fields and full-width forms in any
// number field: the same results as the degrees and digits they stand for.
void TestCommand::piecesTakeTypedForms_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("plain");

    const QChar point(u'.');
    // A slope of 4寸 rises 4 over a run of 10, so the angle is atan(0.4), about 21.80 degrees. The
    // 返し form on the next line is measured from the other side and gives the complement, about
    // 68.20 degrees.
    const QString four = QString::fromStdU16String(DegreesText(std::atan(0.4) * 180 / std::numbers::pi));
    const QString fourBack = QString::fromStdU16String(DegreesText(90 - std::atan(0.4) * 180 / std::numbers::pi));
    // Three spellings of one slope, the short form, the form with 勾配 and the full-width digit,
    // must all come to the same angle.
    QTest::newRow("stool, 4寸 each way")
        << u"stool"_s << point << QStringList{u"4寸"_s, u"4寸勾配"_s, u"４寸"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s}
        << QStringList{four, four, four, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s};
    QTest::newRow("stool, full-width digits, signs and stop")
        << u"stool"_s << point
        << QStringList{u"１０"_s, u"８"_s, u"１２．５"_s, u"−３"_s, u"４５０"_s, u"３００"_s, u"２５０"_s, u"１５０"_s}
        << QStringList{u"10"_s, u"8"_s, u"12.5"_s, u"-3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s};
    QTest::newRow("hopper, 寸返し for the corner, full-width lengths")
        << u"hopper"_s << point
        << QStringList{u"1寸"_s, u"２寸"_s, u"4寸返し"_s, u"４００"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s}
        << QStringList{QString::fromStdU16String(DegreesText(std::atan(0.1) * 180 / std::numbers::pi)),
                       QString::fromStdU16String(DegreesText(std::atan(0.2) * 180 / std::numbers::pi)), fourBack,
                       u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s};
    // The separator applies to slopes as well as to plain numbers, in either width: 2,5寸 is
    // atan(0.25), about 14.04 degrees. The plain text is made with the same comma, since both
    // lists are read with that separator.
    QTest::newRow("hopper, decimal comma, full-width comma")
        << u"hopper"_s << QChar(u',')
        << QStringList{u"１０，５"_s, u"2,5寸"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"１８，５"_s, u"butt-long"_s}
        << QStringList{u"10,5"_s, QString::fromStdU16String(DegreesText(std::atan(0.25) * 180 / std::numbers::pi, u',')),
                       u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18,5"_s, u"butt-long"_s};
}

void TestCommand::piecesTakeTypedForms()
{
    QFETCH(QString, calculator);
    QFETCH(QChar, separator);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, plain);
    const Calculator& job = *FindCalculator(calculator.toStdString());
    MathLib math;
    const Outcome fromTyped = Calculate(job, texts(typed), separator.unicode(), math);
    const Outcome fromPlain = Calculate(job, texts(plain), separator.unicode(), math);
    // Both calls must succeed before the results are compared, because two refusals would have
    // equal, empty results.
    QCOMPARE(fromTyped.status, Status::Ok);
    QCOMPARE(fromPlain.status, Status::Ok);
    QCOMPARE(fromTyped.results.size(), std::size_t(job.outputCount));
    QCOMPARE(fromTyped.results, fromPlain.results);
    // The angle is worked out at extended precision, the texts above from a
    // double: they may part in the last place, not more.
    QCOMPARE(fromTyped.inputValues.size(), fromPlain.inputValues.size());
    // The bound is relative, about 2e-12 for an angle near 21.8 degrees. The comparison has to be
    // <= and not <, as a field of 0 gives a bound of 0 and must match exactly.
    for (std::size_t i = 0; i < fromTyped.inputValues.size(); ++i)
        QVERIFY2(std::fabs(fromTyped.inputValues[i] - fromPlain.inputValues[i]) <= 1e-13 * std::fabs(fromPlain.inputValues[i]),
                 qPrintable(QString::number(i)));
}

// The window's tabs read their texts by the strict rules, whatever the
// pieces take; a piece takes 寸勾配 in an angle field only.
void TestCommand::tabsKeepTheStrictRules_data()
{
    QTest::addColumn<QString>("calculator");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("field");

    // The same text is accepted in the stool's first field in the table above, so the refusal
    // comes from the calculator's rules and not from the text.
    QTest::newRow("leg, 寸勾配") << u"leg"_s << QStringList{u"4寸"_s, u"20"_s, u"0"_s, u"400"_s} << 0;
    QTest::newRow("leg, full-width digits") << u"leg"_s << QStringList{u"30"_s, u"２０"_s, u"0"_s, u"400"_s} << 1;
    QTest::newRow("box, full-width count") << u"box"_s << QStringList{u"10"_s, u"４"_s} << 1;
    QTest::newRow("arc, full-width stop") << u"arc"_s << QStringList{u"600"_s, u"50．5"_s} << 1;
    QTest::newRow("cove, minus sign") << u"cove"_s << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"−2"_s} << 3;
    // The first four fields are angles and field 4 is a length, where a slope has no meaning, so
    // reading gets as far as 4 and stops.
    QTest::newRow("stool, 寸勾配 in a length")
        << u"stool"_s << QStringList{u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"4寸"_s, u"300"_s, u"250"_s, u"150"_s} << 4;
    // A piece accepts these forms only when they are complete and well formed: a doubled 寸 here
    // and a 寸 with no number in the next row are not numbers, even in an angle field.
    QTest::newRow("stool, 寸 twice")
        << u"stool"_s << QStringList{u"4寸寸"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s} << 0;
    QTest::newRow("hopper, 寸 without its number")
        << u"hopper"_s << QStringList{u"10"_s, u"寸"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s} << 1;
}

void TestCommand::tabsKeepTheStrictRules()
{
    QFETCH(QString, calculator);
    QFETCH(QStringList, fields);
    QFETCH(int, field);
    MathLib math;
    const Outcome outcome = Calculate(*FindCalculator(calculator.toStdString()), texts(fields), u'.', math);
    QCOMPARE(outcome.status, Status::Invalid);
    QCOMPARE(outcome.invalidField, field);
    QVERIFY(outcome.results.empty());
}

// Supplies a main without an application object, as these tests need no event loop. The moc output
// is included afterwards because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_APPLESS_MAIN(TestCommand)
#include "tst_command.moc"
