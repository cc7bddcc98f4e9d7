/*
 * Checks that a project keeps its content when written and read back, that malformed project bytes
 * are refused with a telling message, and that a job's fields convert to shell arguments and back.
 * The round-trip tests call WriteProject and ReadProject directly. The refusal tests are
 * table-driven: Qt Test calls the slot ending in _data first, then runs its partner once per row,
 * and a row passes when ProjectError is thrown with the row's phrase in its message. The shell
 * tests share one made-up calculator, so their tables depend on its field order, defaults and
 * option names.
 */
#include "job.h"
#include "project.h"
#include "projectfixtures.h"
#include "table.h"

#include <QtTest>

#include <array>
#include <string>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

using test::ExampleProject;
using test::q;
using test::U;

// A job with a defaulted trailing field and named options, as the shell takes them.
constexpr std::array<std::u16string_view, 2> Joints{u"butt", u"mitre"};
// The first two fields have no option name and are given by position; the last three are given as
// name=value. The first has no default, so it is the one the required-field row can leave out.
// Reordering or renaming entries changes the shell forms and messages expected in the tables
// below.
constexpr std::array<InputField, 5> FakeInputs{{
    {u"高さ", Unit::Millimetre, "height", HoldAsIs},
    {u"幅", Unit::Millimetre, "width", HoldAsIs, {}, {}, {}, u"100"},
    {u"脚の太さ", Unit::Millimetre, "leg size", HoldAsIs, {}, {}, "leg-size", u"40"},
    {u"継手", Unit::None, "joint", nullptr, Joints, Joints, "joint", u"butt"},
    {u"くせ", Unit::Millimetre, "twist", HoldAsIs, {}, {}, "twist", u"0"},
}};
// The null members are enough because Fake is passed just to ShellInputs and FieldInputs; nothing
// here calculates with it.
const Calculator Fake{"fake", u"fake", Piece, 5, 0, FakeInputs, {}, nullptr, nullptr, nullptr, nullptr, nullptr, {}, ""};

} // namespace

class TestProject : public QObject {
    Q_OBJECT

private slots:
    void savesAndReadsBackEveryJob();
    void keepsWhatItDoesNotKnow();
    void refuses_data();
    void refuses();
    void writesOptionsAfterPositionalFields_data();
    void writesOptionsAfterPositionalFields();
    void refusesShellFormsThatDoNotFit_data();
    void refusesShellFormsThatDoNotFit();
};

void TestProject::savesAndReadsBackEveryJob()
{
    const Project saved = ExampleProject();
    const std::string bytes = WriteProject(saved);
    QVERIFY(bytes.find("\"format\": \"mokusan-project\"") != std::string::npos);
    const Project read = ReadProject(bytes);
    QCOMPARE(q(read.name), q(saved.name));
    QCOMPARE(q(read.notes), q(saved.notes));
    QCOMPARE(q(read.page), q(saved.page));
    // The count is taken from the calculator table, so a job lost in writing or reading, or a
    // calculator the example lacks, fails here.
    QCOMPARE(read.jobs.size(), Calculators().size());
    for (std::size_t i = 0; i < read.jobs.size(); ++i) {
        // This compares pointers: reading must resolve a job's name to the same Calculator object,
        // not to an equal copy.
        QCOMPARE(read.jobs[i].job, saved.jobs[i].job);
        QCOMPARE(read.jobs[i].inputs, saved.jobs[i].inputs);
    }
    // Written again unchanged, the file is the same to the byte.
    QCOMPARE(q(WriteProject(read)), q(bytes));
}

// Puts three unknown things in one file: a member at the top (colour), a member inside a known job
// (locked) and a whole job (lathe). After a read, an edit, a write and a second read they must
// still be found in kept, while the edit shows in jobs.
void TestProject::keepsWhatItDoesNotKnow()
{
    const std::string bytes = R"({"format": "mokusan-project", "version": 1, "colour": {"wood": "hinoki", "n": 1.50e3},
        "jobs": {"leg": {"inputs": ["10", "5.5", "0", "400"], "locked": true},
                 "lathe": {"inputs": ["1"]}}})";
    Project project = ReadProject(bytes);
    // lathe matches no calculator, so it makes no entry in jobs and lives on in kept alone.
    QCOMPARE(project.jobs.size(), std::size_t(1));
    QCOMPARE(project.jobs[0].job->name, std::string_view("leg"));
    // Changing an input makes the writer put out a new inputs list for leg, which must not drop
    // the locked member beside it.
    project.jobs[0].inputs[3] = u"420";
    const Project again = ReadProject(WriteProject(project));
    const json::Value* colour = again.kept.find("colour");
    QVERIFY(colour);
    QCOMPARE(q(colour->find("wood")->text), QStringLiteral("hinoki"));
    // A kept number must hold its spelling: 1.50e3 written back as 1500 would fail.
    QCOMPARE(q(colour->find("n")->text), QStringLiteral("1.50e3"));
    const json::Value* jobs = again.kept.find("jobs");
    QVERIFY(jobs->find("lathe"));
    QCOMPARE(jobs->find("leg")->find("locked")->boolean, true);
    QCOMPARE(q(again.jobs[0].inputs[3]), QStringLiteral("420"));
}

void TestProject::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // head ends in a comma, so a row that adds just a closing brace has a trailing comma.
    const QByteArray head = R"({"format": "mokusan-project", "version": 1, )";
    QTest::newRow("empty") << QByteArray() << u"not a project file: unexpected end"_s;
    QTest::newRow("cut short") << head + R"("jobs": {"leg": {"inputs": ["10",)" << u"not a project file: unexpected end"_s;
    QTest::newRow("where it stops") << QByteArray("{\n  \"format\": x}") << u"(line 2, column 13)"_s;
    // This text has a trailing comma too, so the byte order mark must be noticed before the
    // members are parsed.
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + head + "}" << u"byte order mark"_s;
    QTest::newRow("not UTF-8") << head + "\"name\": \"\xFF\"}" << u"not UTF-8"_s;
    QTest::newRow("overlong UTF-8") << head + "\"name\": \"\xC0\xAF\"}" << u"not UTF-8"_s;
    // The raw string passes the backslash escape through to the JSON reader. A high surrogate
    // followed by x instead of a low surrogate has no partner.
    QTest::newRow("unpaired surrogate") << head + R"("name": "\uD800x"})" << u"unpaired surrogate"_s;
    QTest::newRow("trailing text") << QByteArray(R"({"format": "mokusan-project", "version": 1} {})") << u"text after the end"_s;
    QTest::newRow("trailing comma") << head + "}" << u"expected a member's name"_s;
    // The 200 brackets are never closed, so the depth limit must trip before the end of the text
    // is reached, or the message would be the one for a cut-short file.
    QTest::newRow("nested too deeply") << head + R"("x": )" + QByteArray(200, '[') << u"nested too deeply"_s;
    QTest::newRow("another format") << QByteArray(R"({"format": "mokusan-settings", "version": 1})") << u"does not say \"format\""_s;
    QTest::newRow("an array") << QByteArray("[]") << u"does not say \"format\""_s;
    QTest::newRow("no version") << QByteArray(R"({"format": "mokusan-project"})") << u"no \"version\""_s;
    QTest::newRow("version as text") << QByteArray(R"({"format": "mokusan-project", "version": "1"})") << u"whole number"_s;
    QTest::newRow("version 1.5") << QByteArray(R"({"format": "mokusan-project", "version": 1.5})") << u"whole number"_s;
    QTest::newRow("newer version") << QByteArray(R"({"format": "mokusan-project", "version": 2})") << u"newer version of the program (project version 2;"_s;
    // Twenty digits do not fit a 64-bit integer, yet the version must still be reported as newer,
    // not as malformed or wrapped to a small number.
    QTest::newRow("far newer version") << QByteArray(R"({"format": "mokusan-project", "version": 99999999999999999999})") << u"newer version"_s;
    QTest::newRow("version 0") << QByteArray(R"({"format": "mokusan-project", "version": 0})") << u"1 or more"_s;
    QTest::newRow("name a number") << head + R"("name": 5})" << u"\"name\" must be a text"_s;
    QTest::newRow("jobs a list") << head + R"("jobs": []})" << u"\"jobs\" must be an object"_s;
    QTest::newRow("job without inputs") << head + R"("jobs": {"box": {}}})" << u"box has no \"inputs\" list"_s;
    QTest::newRow("number, not text") << head + R"("jobs": {"leg": {"inputs": [10, 5, 0, 400]}}})" << u"each input must be a text"_s;
    // The expected phrase stops at the opening bracket, so the row does not depend on the field's
    // label.
    QTest::newRow("text where a number belongs") << head + R"("jobs": {"leg": {"inputs": ["10", "five", "0", "400"]}}})" << u"leg: 「"_s;
    QTest::newRow("too few inputs") << head + R"("jobs": {"leg": {"inputs": ["10", "5"]}}})" << u"is missing"_s;
    QTest::newRow("too many inputs") << head + R"("jobs": {"leg": {"inputs": ["10", "5", "0", "400", "1"]}}})" << u"inputs at most"_s;
    QTest::newRow("choice it does not have") << head + R"("jobs": {"hopper": {"inputs": ["10", "25", "90", "400", "250", "200", "18", "dovetail"]}}})" << u"takes one of"_s;
}

void TestProject::refuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // An exception of another type is not caught here and so fails the test.
    try {
        (void)ReadProject(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        QFAIL("read without complaint");
    } catch (const ProjectError& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(reason), qPrintable(message));
    }
}

void TestProject::writesOptionsAfterPositionalFields_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("shell");
    QTest::newRow("all given") << QStringList{u"300"_s, u"120"_s, u"45"_s, u"mitre"_s, u"1.5"_s}
                               << QStringList{u"300"_s, u"120"_s, u"leg-size=45"_s, u"joint=mitre"_s, u"twist=1.5"_s};
    // An empty field stands for its default. The width is positional, but with nothing after it by
    // position it can be dropped along with the unused options.
    QTest::newRow("defaulted trailing field left out") << QStringList{u"300"_s, u""_s, u""_s, u""_s, u""_s} << QStringList{u"300"_s};
    QTest::newRow("one option") << QStringList{u"300"_s, u""_s, u""_s, u""_s, u"2"_s} << QStringList{u"300"_s, u"twist=2"_s};
    // The empty first argument holds the place of the height: without it, 120 would be read as the
    // height.
    QTest::newRow("empty leading field kept") << QStringList{u""_s, u"120"_s, u""_s, u""_s, u""_s} << QStringList{u""_s, u"120"_s};
}

void TestProject::writesOptionsAfterPositionalFields()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, shell);
    QCOMPARE(ShellInputs(Fake, U(fields)), U(shell));
    // The way back must return all five fields, with an empty text for what was not given: 300
    // alone becomes 300 and four empty texts, the defaults not filled in.
    QCOMPARE(FieldInputs(Fake, U(shell)), U(fields));
}

void TestProject::refusesShellFormsThatDoNotFit_data()
{
    QTest::addColumn<QStringList>("shell");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown option") << QStringList{u"300"_s, u"120"_s, u"legs=4"_s} << u"has no option 「legs」"_s;
    QTest::newRow("option twice") << QStringList{u"300"_s, u"twist=1"_s, u"twist=2"_s} << u"is given twice"_s;
    QTest::newRow("positional after option") << QStringList{u"300"_s, u"twist=1"_s, u"120"_s} << u"comes after the named options"_s;
    // With options alone, the first positional field is the one reported, since it has no default.
    QTest::newRow("required field missing") << QStringList{u"twist=1"_s} << u"「高さ」 is missing"_s;
    QTest::newRow("option value not a number") << QStringList{u"300"_s, u"leg-size=thick"_s} << u"「脚の太さ」 takes a number"_s;
    // The message lists the choices in the order of Joints.
    QTest::newRow("option choice it lacks") << QStringList{u"300"_s, u"joint=dovetail"_s} << u"takes one of butt, mitre"_s;
}

void TestProject::refusesShellFormsThatDoNotFit()
{
    QFETCH(QStringList, shell);
    QFETCH(QString, reason);
    try {
        (void)FieldInputs(Fake, U(shell));
        QFAIL("taken without complaint");
    } catch (const ProjectError& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(reason), qPrintable(message));
    }
}

QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"

