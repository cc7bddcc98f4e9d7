/*
 * Checks how a calculator's command-line arguments become one text per input, how omitted inputs
 * take defaults, and how bad values are reported. The tests share one constant row, Job, whose run
 * function echoes the values it receives, so the results show what the calculation read. Arguments
 * pass through Texts into ArrangeShellFields and come back through List for comparison, while the
 * last tests call Calculate directly with fields already in input order.
 */
#include "calculate.h"
#include "job.h"
#include "mathlib.h"
#include "shellfields.h"

#include <QtTest>

#include <array>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

// No scaling by unit, so a typed 5 comes out as 5 and the tests can compare whole numbers exactly.
double holdAsIs(Ext value) { return Store(value); }

// Two positional fields, the second of which may be left out, then two named
// options; it writes what it was given, as held.
constexpr std::array<std::u16string_view, 2> Shapes{u"round", u"square"};
// The order here is the order of the arranged fields and of the held values, and a field's index
// is what invalidField reports: size is 2, shape is 3.
constexpr std::array Inputs{
    InputField{u"高さ", Unit::Millimetre, "height (mm)", &holdAsIs},
    InputField{u"幅", Unit::Millimetre, "width (mm)", &holdAsIs, {}, {}, {}, u"5"},
    InputField{u"太さ", Unit::Millimetre, "size (mm)", &holdAsIs, {}, {}, "size", u"30"},
    InputField{u"断面", Unit::None, "section", nullptr, Shapes, Shapes, "shape", u"square"},
};
// One output per input, since writeHeld writes one result for each held value.
constexpr std::array Outputs{OutputField{u"a", Unit::None, "a"}, OutputField{u"b", Unit::None, "b"},
                             OutputField{u"c", Unit::None, "c"}, OutputField{u"d", Unit::None, "d"}};
constexpr std::array<std::u16string_view, 4> Example{u"1", u"", u"", u""};
void writeHeld(std::span<const double> held, const ResultWriter& write, MathLib&)
{
    for (const double value : held)
        write(value);
}
constexpr Calculator Job = JobRow("opt", u"任意", Piece, Inputs, Outputs, &writeHeld, nullptr, nullptr, nullptr,
                                  nullptr, Example, "\n");

// A null QString becomes an empty text, which is how the rows below leave a field blank.
std::vector<std::u16string> Texts(const QStringList& list)
{
    std::vector<std::u16string> out;
    for (const QString& text : list)
        out.push_back(text.toStdU16String());
    return out;
}

QStringList List(const std::vector<std::u16string>& texts)
{
    QStringList out;
    for (const std::u16string& text : texts)
        out << QString::fromStdU16String(text);
    return out;
}

} // namespace

// Qt Test pairs each test slot with the slot of the same name plus _data, so the two must be
// renamed together.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    void layout();
    void rowChecks();
    void arranged_data();
    void arranged();
    void refused_data();
    void refused();
    void calculateReadsDefaults();
    void badValueNamesTheField_data();
    void badValueNamesTheField();
};

void TestOptions::layout()
{
    // The two unnamed fields are positional, and only the first lacks a default. These counts are
    // the "1 to 2 fields" in the refusal messages.
    QCOMPARE(PositionalCount(Job), 2);
    QCOMPARE(RequiredCount(Job), 1);
}

// Each rule the shell relies on, broken once.
void TestOptions::rowChecks()
{
    // The sound row must pass first, or a check that rejected everything would satisfy the rest of
    // this test.
    QVERIFY(OptionalInputsConsistent(Inputs));
    const InputField number{u"x", Unit::Millimetre, "x", &holdAsIs};
    const InputField optional{u"y", Unit::Millimetre, "y", &holdAsIs, {}, {}, {}, u"5"};
    const InputField named{u"z", Unit::Millimetre, "z", &holdAsIs, {}, {}, "z", u"1"};
    const std::array positionalAfterNamed{number, named, number};
    const std::array requiredAfterOptional{optional, number};
    // The last field stops after its name, so its default stays empty.
    const std::array namedWithoutDefault{number, InputField{u"z", Unit::Millimetre, "z", &holdAsIs, {}, {}, "z"}};
    const std::array sameNameTwice{named, named};
    const std::array choiceDefaultNotAChoice{
        InputField{u"c", Unit::None, "c", nullptr, Shapes, Shapes, "shape", u"oval"}};
    // A number, but not a whole one. Whole defaults such as 5 and 30 read the same under the
    // decimal comma and the point that later tests pass.
    const std::array fractionalDefault{InputField{u"f", Unit::Millimetre, "f", &holdAsIs, {}, {}, "f", u"2.5"}};
    QVERIFY(!OptionalInputsConsistent(positionalAfterNamed));
    QVERIFY(!OptionalInputsConsistent(requiredAfterOptional));
    QVERIFY(!OptionalInputsConsistent(namedWithoutDefault));
    QVERIFY(!OptionalInputsConsistent(sameNameTwice));
    QVERIFY(!OptionalInputsConsistent(choiceDefaultNotAChoice));
    QVERIFY(!OptionalInputsConsistent(fractionalDefault));
}

void TestOptions::arranged_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("required only") << QStringList{u"1"_s} << QStringList{u"1"_s, u"5"_s, u"30"_s, u"square"_s};
    QTest::newRow("every positional") << QStringList{u"1"_s, u"2"_s} << QStringList{u"1"_s, u"2"_s, u"30"_s, u"square"_s};
    // Options land in input order, not typed order: size fills the third field and shape the
    // fourth, though shape came first.
    QTest::newRow("options in any order")
        << QStringList{u"1"_s, u"shape=round"_s, u"size=12"_s} << QStringList{u"1"_s, u"5"_s, u"12"_s, u"round"_s};
    QTest::newRow("options after every positional")
        << QStringList{u"1"_s, u"2"_s, u"size=12"_s} << QStringList{u"1"_s, u"2"_s, u"12"_s, u"square"_s};
    QTest::newRow("empty texts take defaults")
        << QStringList{u"1"_s, QString(), u"size="_s} << QStringList{u"1"_s, u"5"_s, u"30"_s, u"square"_s};
    // The value is handed on as typed, for the calculation to refuse.
    QTest::newRow("value kept as typed")
        << QStringList{u"1"_s, u"size= 1e3 "_s, u"shape=Round"_s} << QStringList{u"1"_s, u"5"_s, u" 1e3 "_s, u"Round"_s};
    // Only the first equals sign separates name from value, so size=a=b gives a=b.
    QTest::newRow("an equals sign in a value") << QStringList{u"1"_s, u"size=a=b"_s}
                                               << QStringList{u"1"_s, u"5"_s, u"a=b"_s, u"square"_s};
}

void TestOptions::arranged()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, fields);
    const std::vector<std::u16string> given = Texts(args);
    const ShellFields out = ArrangeShellFields(Job, given);
    // Compared first because a failed QCOMPARE leaves the function, so an unexpected refusal shows
    // its message rather than a field mismatch.
    QCOMPARE(QString::fromStdString(out.error), QString());
    QCOMPARE(List(out.fields), fields);
}

void TestOptions::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("nothing") << QStringList{} << u"opt takes 1 to 2 fields, got 0 (before its NAME=VALUE options: size, shape)"_s;
    QTest::newRow("too many positional") << QStringList{u"1"_s, u"2"_s, u"3"_s} << u"takes 1 to 2 fields, got 3"_s;
    // Options do not count toward the positional fields, so the required one is still absent.
    QTest::newRow("options only") << QStringList{u"size=3"_s} << u"got 0"_s;
    QTest::newRow("unknown name") << QStringList{u"1"_s, u"colour=red"_s}
                                  << u"opt has no option \"colour\" (its options: size, shape)"_s;
    // Names match by exact case, so Size=2 is no repeat of size. Coming after an option, it is
    // refused for its place, not as an unknown name like colour=red above.
    QTest::newRow("name in another case is unknown")
        << QStringList{u"1"_s, u"size=1"_s, u"Size=2"_s} << u"\"Size=2\" follows the options"_s;
    QTest::newRow("given twice") << QStringList{u"1"_s, u"size=1"_s, u"size=2"_s} << u"option \"size\" given twice"_s;
    QTest::newRow("positional after an option")
        << QStringList{u"1"_s, u"shape=round"_s, u"2"_s} << u"\"2\" follows the options"_s;
}

void TestOptions::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const std::vector<std::u16string> given = Texts(args);
    const ShellFields out = ArrangeShellFields(Job, given);
    // Rows may give just a part of the message; the full text is printed on failure.
    QVERIFY2(QString::fromStdString(out.error).contains(says), out.error.c_str());
}

// The calculation sees every input, an empty optional one as its default;
// the details get the same values.
void TestOptions::calculateReadsDefaults()
{
    MathLib math;
    const Outcome outcome = Calculate(Job, Texts({u"7"_s, QString(), QString(), QString()}), u',', math);
    QCOMPARE(outcome.status, Status::Ok);
    // A choice is held as its index in Shapes, so the default square becomes 1. The outer
    // parentheses keep the macro from splitting the braces at their commas.
    QCOMPARE(outcome.resultValues, (std::vector<double>{7, 5, 30, 1}));
    QCOMPARE(outcome.inputValues, (std::vector<double>{7, 5, 30, 1}));
    // The given 8 stays and only the empty texts are filled.
    QCOMPARE(List(WithDefaults(Job, Texts({u"7"_s, QString(), u"8"_s, QString()}))),
             (QStringList{u"7"_s, u"5"_s, u"8"_s, u"square"_s}));
}

void TestOptions::badValueNamesTheField_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("message");
    // The index counts from 0 across all inputs, named ones included, so the third field is 2.
    QTest::newRow("number option") << QStringList{u"1"_s, u"2"_s, u"thick"_s, u"round"_s} << 2
                                   << u"「太さ」は数値ではありません"_s;
    QTest::newRow("choice option") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"oval"_s} << 3
                                   << u"「断面」は round、square のどれかにしてください"_s;
}

void TestOptions::badValueNamesTheField()
{
    QFETCH(QStringList, fields);
    QFETCH(int, field);
    QFETCH(QString, message);
    MathLib math;
    const Outcome outcome = Calculate(Job, Texts(fields), u'.', math);
    QCOMPARE(outcome.status, Status::Invalid);
    QCOMPARE(outcome.invalidField, field);
    QCOMPARE(QString::fromStdString(outcome.message), message);
}

// Runs without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestOptions)
#include "tst_options.moc"
