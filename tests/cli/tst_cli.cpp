/*
 * Runs the mokusan-calc executable as a child process and compares its standard output, standard
 * error and exit code with fixed texts. A slot ending in _data fills a table, and Qt Test calls
 * the slot of the same name once per row, which starts the program through RunCalc and compares
 * what comes back. The tests share no state except the program and files written for one run, so
 * they do not depend on each other's order. Exit codes checked here are 0 for an answer, 1 for a
 * refused value, 2 for an arithmetic fault, 64 for a wrong command line, 65 for a bad project, 70
 * without the template writer and 74 for failed input or output. In batch mode a status word at
 * the start of each answer takes the place of the first three.
 */
#include "table.h"
#include "details.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace mokusan;
using namespace Qt::StringLiterals;

namespace {

// What a window tab's calculator says about a field it cannot read, paired with exit 1. The line
// end belongs to the text because standard error is compared whole, so a second message or a
// missing line end fails the row. Whole pieces name the field instead.
const QString Invalid = u"無効な値があります\n"_s;
// Paired with exit 2 when a value leaves the range of a double, whether while a field is read or
// while a result is worked out. Results finished before it may already stand on standard output.
const QString Overflow = u"浮動小数点数のオーバーフロー.\n"_s;

// What one finished process left behind, both streams decoded from UTF-8. The default exit code of
// -1 is outside the codes the tests expect, so a Run that was not filled in cannot pass.
struct Run {
    QString out;
    QString err;
    int exitCode = -1;
};

// Every run gets an explicit locale, so the machine's own settings never
// decide a decimal separator the table does not expect.
QProcessEnvironment Environment(const QString& locale)
{
    // Starts from the machine's environment so that whatever else the program needs to start, such
    // as library paths, is kept; just the locale variables are replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so entries can be removed from env during the loop. The
    // prefix LANG also takes out LANGUAGE, which could otherwise still choose a language.
    for (const QString& key : env.keys())
        if (key.startsWith(u"LC_"_s) || key.startsWith(u"LANG"_s))
            env.remove(key);
    // LC_ALL outranks LANG and the single LC_ variables, so this one entry settles the decimal
    // separator for the child.
    env.insert(u"LC_ALL"_s, locale);
    return env;
}

// Where standard input and output go when not to the test: files, so that
// reading or writing them can fail.
struct Redirect {
    // An empty path leaves that stream connected to the test. With an input file set, the bytes
    // passed to RunProgram are not sent, as the file supplies both the data and its end.
    QString input;
    QString output;
};

// Starts the program, feeds it, waits for its end and collects both streams. A program that does
// not start, hangs or crashes aborts the whole test run through qFatal, because no exit code could
// then be compared. The program is a parameter so that templateWriterMissing can run a copy from
// another folder, and the redirect serves streamFails.
Run RunProgram(const QString& program, const QStringList& args, const QByteArray& input, const QString& locale,
               const Redirect& redirect = {})
{
    QProcess process;
    // Environment and redirections take effect when the process starts, so they have to be set
    // before start().
    process.setProcessEnvironment(Environment(locale));
    if (!redirect.input.isEmpty())
        process.setStandardInputFile(redirect.input);
    if (!redirect.output.isEmpty())
        process.setStandardOutputFile(redirect.output);
    process.start(program, args);
    if (!process.waitForStarted())
        qFatal("cannot start %s", qPrintable(program));
    // Closing the channel is what tells the child that its input has ended. Without it, batch mode
    // would wait for another line and the run would last until the time limit below, even when the
    // input is empty.
    if (redirect.input.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    // Waiting also moves data through the pipes, so input still queued by write() reaches the
    // child and its output is taken in meanwhile. The limit is 60 seconds.
    if (!process.waitForFinished(60000))
        qFatal("mokusan-calc did not finish");
    // QProcess gives a meaningful exit code only after a normal exit, so a crash must be ruled out
    // before the code is read.
    if (process.exitStatus() != QProcess::NormalExit)
        qFatal("mokusan-calc crashed");
    // Decoding shows malformed UTF-8 as U+FFFD, which no expected text holds.
    return {QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()),
            process.exitCode()};
}

// The usual way to run the program: MOKUSAN_CALC is a string literal with its path, supplied by
// the build. The default locale C makes the decimal separator a point, which most expected texts
// rely on; rows that need a comma pass their own locale.
Run RunCalc(const QStringList& args, const QByteArray& input = {}, const QString& locale = u"C"_s)
{
    // No redirection is passed, so the input goes through a pipe that is closed after it, and both
    // outputs come back in the Run.
    return RunProgram(QStringLiteral(MOKUSAN_CALC), args, input, locale);
}

// Built from pointer and length, so the conversion does not search for a terminating zero.
QString Name(const Calculator& c) { return QString::fromUtf8(c.name.data(), qsizetype(c.name.size())); }

// The fields the shell takes in order (named options come after them), and
// how many of those must be given (trailing ones with a default may be left out).
QStringList Repeated(const QString& text, int count)
{
    // Repeated(u"x", 4) gives four fields holding x, and a count of 0 or less gives an empty list.
    // The usage rows rely on that when they ask for one field fewer than a calculator requires.
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

} // namespace

// Qt Test finds the private slots through the meta-object, which is why the class needs Q_OBJECT
// and why a new test must be declared here to run. A slot ending in _data is not a test itself but
// supplies rows for its partner. The class has no fields, so each run begins from nothing.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    void single_data();
    void single();
    void usage_data();
    void usage();
    void batch_data();
    void batch();
    void batchStops_data();
    void batchStops();
    void batchAnswersEachLineAtOnce();
    void mathErrorsGoOn_data();
    void mathErrorsGoOn();
    void help_data();
    void help();
    void offsets_data();
    void offsets();
    void offsetsUsage_data();
    void offsetsUsage();
    void details_data();
    void details();
    void pieceDetails_data();
    void pieceDetails();
    void streamFails_data();
    void streamFails();
    void templateWriterMissing();
    void namedOptions();
    void cutLists_data();
    void cutLists();
    void project();
    void projectDetails();
    void projectRefused_data();
    void projectRefused();
};

namespace {

// A project file in the test's own folder.
QString WriteProjectFile(const QString& name, const QByteArray& bytes)
{
    // The absolute path matters to projectRefused, which expects the program to quote the very
    // path it was given.
    QFile file(QDir::current().filePath(name));
    // Opening for writing alone truncates, so a file left by an earlier run is replaced. A short
    // write aborts the run, since a half-written project would look like a fault of the program.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    // The name is copied into the result before QFile's destructor flushes and closes the file, so
    // a program started afterwards reads the complete text.
    return file.fileName();
}

// Four jobs in the order in which the program answers them. The arc has a rise of 0 and so fails
// on purpose, which lets the project tests check that the other jobs are still answered and that
// the exit code is 2. A change here must be repeated in the batch lines and arguments that
// project() and projectDetails() compare with.
const QByteArray StoolAndPlanter = R"({"format": "mokusan-project", "version": 1, "name": "stool & planter",
  "jobs": {
    "leg": {"inputs": ["30", "20", "0", "400"]},
    "arc": {"inputs": ["600", "0"]},
    "stool": {"inputs": ["21.8014", "21.8014", "21.8014", "0", "450", "300", "300", "150"]},
    "hopper": {"inputs": ["10", "25", "90", "400", "250", "200", "18", "mitre"]}}})";

} // namespace

// One row is one command line with the exact output, error text and exit code it must give.
// offsets_data uses the same five columns, because offsets() is checked by single().
void TestCli::single_data()
{
    // The values streamed into a row must come in the order of these columns, and single() fetches
    // them by the same names and types.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("exitCode");

    const QString c = u"C"_s;
    // For tilts of 30 and 20 degrees the tangents are 0.5774 and 0.3640. Their ratio gives atan
    // 1.586 = 57.77, their root sum of squares 0.6825 gives atan = 34.31, and the length is 400 x
    // sqrt(1 + 0.4658) = 484.28. Results are separated by tabs and closed by one line end.
    const QString chair = u"57.77\t34.31\t484.28\n"_s;
    QTest::newRow("leg, typical chair") << QStringList{u"leg"_s, u"30"_s, u"20"_s, u"0"_s, u"400"_s} << c << chair << QString() << 0;
    // The same four numbers as the row before in other spellings, so the answer must not change:
    // spaces around, a plus sign, a bare trailing point and an exponent.
    QTest::newRow("leg, spaces, sign and exponent as the window reads them")
        << QStringList{u"leg"_s, u"  +30 "_s, u"20."_s, u" 0"_s, u"4e2"_s} << c << chair << QString() << 0;
    // After the calculator's name a leading minus belongs to a number. Equal tangents of opposite
    // sign give atan -1 = -45 degrees.
    QTest::newRow("leg, negative first field is not an option")
        << QStringList{u"leg"_s, u"-10"_s, u"10"_s, u"0"_s, u"400"_s} << c << u"-45.00\t14.00\t412.25\n"_s << QString() << 0;
    // A result that is not a number is written as NAN and still counts as answered, with exit 0.
    // Batch mode gives ok for the same fields.
    QTest::newRow("leg, NaN results are texts, not faults")
        << QStringList{u"leg"_s, u"1e18"_s, u"10"_s, u"0"_s, u"400"_s} << c << u"NAN\tNAN\tNAN\n"_s << QString() << 0;
    QTest::newRow("leg, letters") << QStringList{u"leg"_s, u"30"_s, u"abc"_s, u"0"_s, u"400"_s} << c << QString() << Invalid << 1;
    // Standard error is compared exactly, so a second message for the second bad field would fail
    // this row.
    QTest::newRow("leg, the same bad text twice gives one message")
        << QStringList{u"leg"_s, u"abc"_s, u"abc"_s, u"0"_s, u"400"_s} << c << QString() << Invalid << 1;
    // An empty argument still counts as the fourth field. The count is therefore right and this is
    // a refused value with exit 1, not a usage error with exit 64.
    QTest::newRow("leg, empty field") << QStringList{u"leg"_s, u"30"_s, u"20"_s, u"0"_s, QString()} << c << QString() << Invalid << 1;
    // The window tabs' calculators refuse full-width digits, while the stool further down accepts
    // them.
    QTest::newRow("leg, full-width digits") << QStringList{u"leg"_s, u"３０"_s, u"20"_s, u"0"_s, u"400"_s} << c << QString() << Invalid << 1;
    QTest::newRow("leg, decimal comma under a decimal point")
        << QStringList{u"leg"_s, u"30,5"_s, u"20"_s, u"0"_s, u"400"_s} << c << QString() << Invalid << 1;
    // Fields are converted and held one by one: the first field that fails decides.
    QTest::newRow("leg, overflow before a later text that is not a number")
        << QStringList{u"leg"_s, u"1e400"_s, u"20"_s, u"0"_s, u"x"_s} << c << QString() << Overflow << 2;
    // The same two kinds of bad field as in the row before, in the opposite order. The message and
    // the exit code change with it, 1 in place of 2, which shows that reading stops at the first
    // failure.
    QTest::newRow("leg, text that is not a number before a later overflow")
        << QStringList{u"leg"_s, u"x"_s, u"20"_s, u"0"_s, u"1e400"_s} << c << QString() << Invalid << 1;
    QTest::newRow("box, tilt overflow before a count that is not a number")
        << QStringList{u"box"_s, u"1e400"_s, u"abc"_s} << c << QString() << Overflow << 2;
    QTest::newRow("cove, diameter overflow before a text that is not a number")
        << QStringList{u"cove"_s, u"1e500"_s, u"68"_s, u"5"_s, u"x"_s} << c << QString() << Overflow << 2;
    // Each leg input is a double from the moment it is read.
    QTest::newRow("leg, front tilt beyond the double range")
        << QStringList{u"leg"_s, u"1e309"_s, u"10"_s, u"0"_s, u"400"_s} << c << QString() << Overflow << 2;
    // The largest double is 1.7976931348623157e308. This text lies more than half a step above it,
    // so rounding to the nearest double leaves the range although the first sixteen digits agree.
    QTest::newRow("leg, side tilt that rounds past the largest double")
        << QStringList{u"leg"_s, u"10"_s, u"1.7976931348623159e308"_s, u"0"_s, u"400"_s} << c << QString() << Overflow << 2;
    // Ninety degrees in radians, rounded to a double, falls just short of the tangent's pole, so
    // the tangent is about 1.633e16 and not infinite. Times 400 that is 6.532e18, and a number
    // this large is written with an exponent instead of two decimals.
    QTest::newRow("leg, front tilt of 90 degrees")
        << QStringList{u"leg"_s, u"90"_s, u"0"_s, u"0"_s, u"400"_s} << c << u"90.00\t90.00\t6.53249574127815E18\n"_s << QString() << 0;
    // A side tilt of 0 has a tangent of 0, yet the direction must come out as 90 degrees and not
    // as a division by zero. The lean is then the front tilt alone, and the length is 400 / cos 15
    // = 414.11.
    QTest::newRow("leg, no lean seen from the side")
        << QStringList{u"leg"_s, u"15"_s, u"0"_s, u"0"_s, u"400"_s} << c << u"90.00\t15.00\t414.11\n"_s << QString() << 0;
    // The arc tangent takes a double: 1 / p is beyond it for this count.
    QTest::newRow("box, 90 degrees and a count beyond the arc tangent's limit")
        << QStringList{u"box"_s, u"90"_s, u"4e292"_s} << c << QString() << Overflow << 2;
    // 1e400 is read as a number and then overflows a double, which is exit 2. This exponent is too
    // large to be converted at all, so the field counts as text that is not a number, which is
    // exit 1.
    QTest::newRow("leg, exponent too long to convert")
        << QStringList{u"leg"_s, u"1e5000"_s, u"20"_s, u"0"_s, u"400"_s} << c << QString() << Invalid << 1;
    // The two angles are finite, but the length would be 1e308 x sqrt(1 + 3 + 0.1325), about
    // 2.03e308, which is past the largest double. The angles already written stay, and their line
    // is still ended.
    QTest::newRow("leg, overflow keeps the results written before it")
        << QStringList{u"leg"_s, u"60"_s, u"20"_s, u"0"_s, u"1e308"_s} << c << u"78.13\t60.53\n"_s << Overflow << 2;
    // Here the length itself is beyond a double when it is read, so the fault comes before any
    // result and standard output stays empty.
    QTest::newRow("leg, overflow before any result")
        << QStringList{u"leg"_s, u"10"_s, u"10"_s, u"0"_s, u"1e309"_s} << c << QString() << Overflow << 2;

    // For four faces at 10 degrees the first angle is atan(1 / cos 10) = 45.44 and the second
    // atan(tan 10 x cos 45.44) = 7.05.
    QTest::newRow("box, four faces") << QStringList{u"box"_s, u"10"_s, u"4"_s} << c << u"45.44\t7.05\n"_s << QString() << 0;
    QTest::newRow("box, fewer than three faces")
        << QStringList{u"box"_s, u"30"_s, u"2"_s} << c << QString() << u"面数は 3 以上を指定してください\n"_s << 1;
    // The count is compared as typed: 2.999 is refused, not rounded up to 3.
    QTest::newRow("box, face count just below three")
        << QStringList{u"box"_s, u"10"_s, u"2.999"_s} << c << QString() << u"面数は 3 以上を指定してください\n"_s << 1;
    QTest::newRow("box, face count beyond the double range")
        << QStringList{u"box"_s, u"10"_s, u"1e400"_s} << c << QString() << Overflow << 2;
    // The radius is ((600 / 2)² + 50²) / (2 x 50) = 92500 / 100 = 925.
    QTest::newRow("arc, radius") << QStringList{u"arc"_s, u"600"_s, u"50"_s} << c << u"925.00\n"_s << QString() << 0;
    // With no rise the same quotient has 90000 above 0, a division by zero.
    QTest::newRow("arc, zero rise") << QStringList{u"arc"_s, u"600"_s, u"0"_s} << c << QString()
                                    << u"0 による浮動小数点数除算.\n"_s << 2;
    // With no width either it is 0 over 0, which is reported as an invalid operation. Both faults
    // end with exit 2 and differ only in the message.
    QTest::newRow("arc, zero width and rise") << QStringList{u"arc"_s, u"0"_s, u"0"_s} << c << QString()
                                              << u"不正な浮動小数点数演算命令.\n"_s << 2;
    QTest::newRow("cove, centred") << QStringList{u"cove"_s, u"254"_s, u"12.7"_s, u"50.8"_s, u"0"_s} << c
                                   << u"64.36\t0.00\n"_s << QString() << 0;
    // At a depth of 12.7 a blade 254 across shows a chord of 2 x sqrt(127² - 114.3²) = 110.7, less
    // than the width of 120 asked for. The search ends without a setting, which is a refusal with
    // exit 1.
    QTest::newRow("cove, no setting found") << QStringList{u"cove"_s, u"254"_s, u"12.7"_s, u"120"_s, u"0"_s} << c
                                            << QString() << u"条件に合う設定が見つかりません\n"_s << 1;
    // The depth exceeds the blade's whole diameter of 254. That must end as a setting not found,
    // like the row before, and not as an arithmetic fault.
    QTest::newRow("cove, deeper than the blade reaches") << QStringList{u"cove"_s, u"254"_s, u"260"_s, u"60"_s, u"0"_s} << c
                                                         << QString() << u"条件に合う設定が見つかりません\n"_s << 1;

    // In this locale the comma is the separator for reading and for writing, and the point is no
    // longer accepted.
    const QString comma = u"de_DE.UTF-8"_s;
    QTest::newRow("decimal comma, comma read and written")
        << QStringList{u"leg"_s, u"30,5"_s, u"20"_s, u"0"_s, u"400"_s} << comma << u"58,29\t34,70\t486,53\n"_s << QString() << 0;
    QTest::newRow("decimal comma, point is invalid")
        << QStringList{u"leg"_s, u"30.5"_s, u"20"_s, u"0"_s, u"400"_s} << comma << QString() << Invalid << 1;
    // What counts is the locale's separator, not its language: with a point as separator, Japanese
    // behaves as C does.
    QTest::newRow("Japanese locale reads a point")
        << QStringList{u"leg"_s, u"30.5"_s, u"20"_s, u"0"_s, u"400"_s} << u"ja_JP.UTF-8"_s << u"58.29\t34.70\t486.53\n"_s << QString() << 0;

    // Whatever else a calculator does, a field that is not a number stops it
    // first; a whole piece names the field.
    for (const Calculator& calc : Calculators())
        QTest::addRow("%s, letters in every field", calc.name.data())
            << (QStringList{Name(calc)} + Repeated(u"x"_s, PositionalCount(calc))) << c << QString()
            << (calc.windowTab ? Invalid : u"「"_s + QString::fromStdU16String(std::u16string(calc.inputs[0].caption))
                                               + u"」は数値ではありません\n"_s)
            << 1;

    // Whole pieces. A level seat with both tilts at 4寸勾配 (tan = 0.4): the
    // sightline is 45 degrees, and each stretcher is its span plus twice the
    // drop from mortise to stretcher times 0.4.
    const QStringList fourSun{u"stool"_s, u"21.8014"_s, u"21.8014"_s, u"21.8014"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s};
    // With both tangents 0.4 the lean is atan(0.4 x sqrt 2) = 29.50 and the leg 450 x sqrt 1.32 =
    // 517.01; a stretcher is 300 + 2 x 300 x 0.4 = 540. Each pair 508 and 548 differs by a default
    // tenon of 20 at both ends. The last four results are zero for the default round legs.
    QTest::newRow("stool, 4寸勾配, level seat") << fourSun << c
        << u"45.00\t29.50\t517.01\t45.00\t29.50\t517.01\t540.00\t540.00\t540.00\t508.00\t548.00\t508.00\t548.00\t508.00\t548.00\t548.47\t548.47\t0.00\t0.00\t0.00\t0.00\n"_s << QString() << 0;
    // Both heights are 450. The limit is strict, so a stretcher level with the mortises is
    // refused.
    QTest::newRow("stool, stretchers at the seat")
        << QStringList{u"stool"_s, u"10"_s, u"10"_s, u"10"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"450"_s} << c
        << QString() << u"「貫の床からの高さ」は前のほぞ穴より低い値にしてください\n"_s << 1;
    // The leg tab takes 90 degrees, but a whole piece refuses it and names the field, as both ends
    // of the range from -90 to 90 are excluded.
    QTest::newRow("stool, a lean of 90 degrees")
        << QStringList{u"stool"_s, u"90"_s, u"10"_s, u"10"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s} << c
        << QString() << u"「正面から見た脚の傾斜角度」は -90 度より大きく 90 度より小さい値にしてください\n"_s << 1;
    QTest::newRow("stool, no spacing")
        << QStringList{u"stool"_s, u"10"_s, u"10"_s, u"10"_s, u"0"_s, u"450"_s, u"0"_s, u"300"_s, u"150"_s} << c
        << QString() << u"「ほぞ穴の左右の間隔」は 0 より大きい値にしてください\n"_s << 1;
    // A bad value in a known option is a refused value with exit 1. An option name the stool does
    // not have is a usage error with exit 64, as the usage rows show.
    QTest::newRow("stool, a tenon that is not a number") << (fourSun + QStringList{u"tenon=abc"_s}) << c << QString()
                                                         << u"「貫のほぞの長さ」は数値ではありません\n"_s << 1;
    QTest::newRow("stool, a section it does not know") << (fourSun + QStringList{u"leg-section=oval"_s}) << c
                                                       << QString() << u"「脚の断面」は round、square のどれかにしてください\n"_s << 1;
    // The leg's default size is also 30, and the stretcher has to be strictly thinner.
    QTest::newRow("stool, a stretcher as thick as the leg")
        << (fourSun + QStringList{u"stretcher-size=30"_s}) << c << QString()
        << u"「貫の太さ(直径)」は「脚の太さ」より小さい値にしてください\n"_s << 1;
    // A thickness of 600 is set against a mortise height of 450, so this refusal depends on two
    // fields together and its message names both.
    QTest::newRow("stool, a seat thicker than the height, through")
        << (fourSun + QStringList{u"through=yes"_s, u"seat-thickness=600"_s}) << c << QString()
        << u"「座板の厚さ」が「前のほぞ穴の床からの高さ」より厚くなります\n"_s << 1;
    // The published case: long boards leaning 10, short 25, square corners.
    // Mitred, the blade tilts 90 - D/2 for both boards; butted, |D - 90|.
    QTest::newRow("hopper, mitred")
        << QStringList{u"hopper"_s, u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s} << c
        << u"24.67\t42.90\t203.09\t9.08\t42.90\t220.68\t94.21\n"_s << QString() << 0;
    // With D = 94.21 a butted blade tilts 94.21 - 90 = 4.21, where the mitred row has 90 - 94.21 /
    // 2 = 42.90. The other five results are the same in both rows, since only the blade's tilt
    // depends on the joint.
    QTest::newRow("hopper, butted, long boards through")
        << QStringList{u"hopper"_s, u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"butt-long"_s} << c
        << u"24.67\t4.21\t203.09\t9.08\t4.21\t220.68\t94.21\n"_s << QString() << 0;
    QTest::newRow("hopper, a joint it does not know")
        << QStringList{u"hopper"_s, u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"dovetail"_s} << c
        << QString() << u"「接ぎ方」は mitre、butt-long、butt-short のどれかにしてください\n"_s << 1;
    // A corner of 180 degrees would put neighbouring boards in one line. The range excludes both
    // of its ends.
    QTest::newRow("hopper, a flat corner")
        << QStringList{u"hopper"_s, u"10"_s, u"10"_s, u"180"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s} << c
        << QString() << u"「平面で見た角の角度」は 0 度より大きく 180 度より小さい値にしてください\n"_s << 1;
    QTest::newRow("hopper, decimal comma")
        << QStringList{u"hopper"_s, u"10,0"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s} << comma
        << u"24,67\t42,90\t203,09\t9,08\t42,90\t220,68\t94,21\n"_s << QString() << 0;
    // A whole piece also takes angles as carpenters write them, and what a
    // Japanese input method types; the window's tabs do not.
    // As `stool 21.8014 21.8014 21.8014 0 450 300 300 150` answers, stock and joints at their defaults.
    const QString fourSunResults = u"45.00\t29.50\t517.01\t45.00\t29.50\t517.01\t540.00\t540.00\t540.00\t"
                                   u"508.00\t548.00\t508.00\t548.00\t508.00\t548.00\t548.47\t548.47\t0.00\t0.00\t0.00\t0.00\n"_s;
    // 4寸 stands for a slope of 4 in 10, atan 0.4 = 21.8014 degrees. The typed angle is rounded to
    // four decimals, yet both ways agree in the two decimals shown.
    QTest::newRow("stool, 4寸 typed as such")
        << QStringList{u"stool"_s, u"4寸"_s, u"4寸"_s, u"4寸"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s} << c
        << fourSunResults << QString() << 0;
    // Full-width and plain digits, with and without 勾配, may be mixed within one command; each
    // field is converted by itself.
    QTest::newRow("stool, 寸勾配 and full-width digits")
        << QStringList{u"stool"_s, u"４寸勾配"_s, u"4寸勾配"_s, u"４寸"_s, u"０"_s, u"４５０"_s, u"３００"_s, u"300"_s, u"１５０"_s}
        << c << fourSunResults << QString() << 0;
    // The unit alone has no value, so it is refused under the field's own caption.
    QTest::newRow("stool, 寸 without its number")
        << QStringList{u"stool"_s, u"寸"_s, u"10"_s, u"10"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s} << c
        << QString() << u"「正面から見た脚の傾斜角度」は数値ではありません\n"_s << 1;
    // The full-width comma stands for an ordinary one and so acts as the decimal separator only
    // because this locale uses a comma.
    QTest::newRow("hopper, full-width comma under a decimal comma")
        << QStringList{u"hopper"_s, u"１０，０"_s, u"２５"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s}
        << comma << u"24,67\t42,90\t203,09\t9,08\t42,90\t220,68\t94,21\n"_s << QString() << 0;
    // The slope notation belongs to whole pieces; for a window tab's calculator it is text that is
    // not a number.
    QTest::newRow("leg, 寸勾配") << QStringList{u"leg"_s, u"4寸"_s, u"20"_s, u"0"_s, u"400"_s} << c << QString() << Invalid << 1;
}

// Runs the row's command with no input and compares all three outcomes exactly. Output comes
// first, because a failed comparison ends the slot and a wrong result tells more than a wrong exit
// code.
void TestCli::single()
{
    QFETCH(QStringList, args);
    QFETCH(QString, locale);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, exitCode);
    const Run run = RunCalc(args, {}, locale);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
}

// Command lines the program cannot act on. Each text in the second column must appear somewhere in
// the message; the wording around them is left open.
void TestCli::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("says");

    QTest::newRow("no arguments") << QStringList{} << QStringList{u"no calculator"_s};
    // The message also has to list the calculators that do exist, which the second text checks by
    // one of their names.
    QTest::newRow("unknown calculator") << QStringList{u"bench"_s, u"1"_s} << QStringList{u"unknown calculator \"bench\""_s, u"leg"_s};
    QTest::newRow("names are case-sensitive") << QStringList{u"LEG"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}
                                              << QStringList{u"unknown calculator \"LEG\""_s};
    QTest::newRow("Japanese name") << QStringList{u"脚"_s} << QStringList{u"unknown calculator \"脚\""_s};
    QTest::newRow("unknown option") << QStringList{u"--verbose"_s} << QStringList{u"unknown option \"--verbose\""_s};
    QTest::newRow("help with an argument") << QStringList{u"--help"_s, u"leg"_s} << QStringList{u"--help takes no arguments"_s};
    QTest::newRow("version with an argument") << QStringList{u"--version"_s, u"leg"_s} << QStringList{u"--version takes no arguments"_s};
    QTest::newRow("batch with an argument") << QStringList{u"-"_s, u"leg"_s} << QStringList{u"batch mode takes no arguments"_s};
    // The number of fields is checked before their contents, so none has to be readable for this
    // message.
    QTest::newRow("no fields") << QStringList{u"leg"_s} << QStringList{u"leg takes 4 fields, got 0"_s};
    QTest::newRow("details without a name") << QStringList{u"--details"_s} << QStringList{u"--details takes NAME FIELD..."_s};
    QTest::newRow("details, too few fields") << QStringList{u"--details"_s, u"leg"_s, u"1"_s, u"2"_s}
                                             << QStringList{u"leg takes 4 fields, got 2"_s};
    QTest::newRow("details, unknown calculator") << QStringList{u"--details"_s, u"bench"_s, u"1"_s}
                                                 << QStringList{u"unknown calculator \"bench\""_s};

    // A complete set of eight fields, so that in the rows using it the options alone are at fault.
    const QStringList frame{u"stool"_s, u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s};
    // The message must offer the options the stool does have, checked by two of them.
    QTest::newRow("unknown option") << (frame + QStringList{u"tenon=20"_s, u"colour=red"_s})
                                    << QStringList{u"stool has no option \"colour\""_s, u"leg-section"_s, u"through"_s};
    QTest::newRow("option given twice") << (frame + QStringList{u"tenon=20"_s, u"tenon=25"_s})
                                        << QStringList{u"option \"tenon\" given twice"_s};
    // Fields come before options. Once a NAME=VALUE argument has been seen, a plain value is
    // refused and not counted as a ninth field.
    QTest::newRow("field after the options") << (frame + QStringList{u"tenon=20"_s, u"30"_s})
                                             << QStringList{u"\"30\" follows the options"_s};
    // Eight arguments follow the name, but tenon=20 is an option, so only seven count as fields.
    QTest::newRow("options in place of a field")
        << QStringList{u"stool"_s, u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"tenon=20"_s}
        << QStringList{u"stool takes 8 fields, got 7"_s};
    QTest::newRow("details, unknown option") << (QStringList{u"--details"_s} + frame + QStringList{u"size=3"_s})
                                             << QStringList{u"stool has no option \"size\""_s};
    QTest::newRow("cut list of a tab") << QStringList{u"--cutlist"_s, u"leg"_s, u"30"_s, u"20"_s, u"0"_s, u"400"_s}
                                       << QStringList{u"leg has no cut list (one of: stool, hopper)"_s};
    QTest::newRow("cut list without a name") << QStringList{u"--cutlist"_s} << QStringList{u"--cutlist takes NAME FIELD..."_s};

    for (const Calculator& calc : Calculators()) {
        // One field below the required count and one above the number of places; counts between
        // the two are allowed because trailing fields may have defaults. For leg, where both
        // numbers are 4, this makes rows with 3 and 5 fields. The message is matched in two
        // pieces, which leaves open how a range is worded between them.
        for (const int count : {RequiredCount(calc) - 1, PositionalCount(calc) + 1})
            QTest::addRow("%s, %d fields", calc.name.data(), count)
                << (QStringList{Name(calc)} + Repeated(u"1"_s, count))
                << QStringList{u"%1 takes %2"_s.arg(Name(calc)).arg(RequiredCount(calc)),
                               u" fields, got %1"_s.arg(count)};
    }
}

// A usage error must write nothing to standard output, so a script cannot mistake it for an
// answer, and it must point to --help.
void TestCli::usage()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, says);
    const Run run = RunCalc(args);
    // 64 is EX_USAGE in the sysexits convention, kept apart from 1 and 2, which concern the values
    // themselves.
    QCOMPARE(run.exitCode, 64);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(u"mokusan-calc: "_s), qPrintable(run.err));
    for (const QString& text : says)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
    QVERIFY2(run.err.contains(u"mokusan-calc --help"_s), qPrintable(run.err));
}

// Lines for batch mode and their answers. The input is a byte array and not a string, because some
// rows hold bytes that are not valid UTF-8.
void TestCli::batch_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString c = u"C"_s;
    // The third line overflows at its last result and keeps the two before it; the fourth
    // overflows while its length is read and has a status alone. The line after each fault is
    // still answered.
    QTest::newRow("one answer per line, each with its status")
        << "leg\t30\t20\t0\t400\nleg\tabc\t20\t0\t400\nleg\t60\t20\t0\t1e308\nleg\t10\t10\t0\t1e309\nleg\t1e18\t10\t0\t400\n"_ba << c
        << u"ok\t57.77\t34.31\t484.28\ninvalid\noverflow\t78.13\t60.53\noverflow\nok\tNAN\tNAN\tNAN\n"_s << QString();
    // Statuses appear in the order ok, invalid, facecount, nosetting, zerodivide, invalidop,
    // overflow. The remaining one, range, comes up with the whole pieces in the next row.
    QTest::newRow("every status")
        << "box\t10\t4\nleg\tx\t20\t0\t400\nbox\t30\t2\ncove\t254\t12.7\t120\t0\narc\t600\t0\narc\t0\t0\nleg\t60\t20\t0\t1e308\n"_ba
        << c << u"ok\t45.44\t7.05\ninvalid\nfacecount\nnosetting\nzerodivide\ninvalidop\noverflow\t78.13\t60.53\n"_s << QString();
    // The second stool has its stretchers level with the mortises, which is range. The second
    // hopper names a joint that does not exist, and an unknown choice counts as invalid, like text
    // in place of a number.
    QTest::newRow("whole pieces")
        << "stool\t21.8014\t21.8014\t21.8014\t0\t450\t300\t300\t150\nstool\t10\t10\t10\t0\t450\t300\t300\t450\n"
           "hopper\t10\t25\t90\t400\t250\t200\t18\tbutt-long\nhopper\t10\t25\t90\t400\t250\t200\t18\tbutt\n"_ba
        << c
        << u"ok\t45.00\t29.50\t517.01\t45.00\t29.50\t517.01\t540.00\t540.00\t540.00\t508.00\t548.00\t508.00\t548.00\t508.00\t548.00\t548.47\t548.47\t0.00\t0.00\t0.00\t0.00\nrange\n"
           "ok\t24.67\t4.21\t203.09\t9.08\t4.21\t220.68\t94.21\ninvalid\n"_s
        << QString();
    // 260 exceeds the blade's diameter of 254, and 200 exceeds only its radius of 127. Both depths
    // must end as nosetting.
    QTest::newRow("cove beyond the blade's reach") << "cove\t254\t260\t60\t0\ncove\t254\t200\t50\t5\n"_ba << c
                                                   << u"nosetting\nnosetting\n"_s << QString();
    // The carriage return is taken off with the line end and not read as part of the last field.
    // Answers end in a plain line feed.
    QTest::newRow("CRLF line ends") << "leg\t30\t20\t0\t400\r\nleg\t10\t10\t0\t450\r\n"_ba << c
                                    << u"ok\t57.77\t34.31\t484.28\nok\t45.00\t14.00\t463.78\n"_s << QString();
    QTest::newRow("last line without a line end") << "leg\t30\t20\t0\t400"_ba << c << u"ok\t57.77\t34.31\t484.28\n"_s << QString();
    QTest::newRow("fields with spaces") << "leg\t 30 \t  20\t0 \t 400\n"_ba << c << u"ok\t57.77\t34.31\t484.28\n"_s << QString();
    // The last tab opens a fourth field that is empty. The count is right, so the line is answered
    // as invalid and the batch goes on.
    QTest::newRow("empty field") << "leg\t30\t20\t0\t\n"_ba << c << u"invalid\n"_s << QString();
    QTest::newRow("space inside a number") << "leg\t3 0\t20\t0\t400\n"_ba << c << u"invalid\n"_s << QString();
    QTest::newRow("Japanese text") << "leg\t３０\t二十\t0\t400\n"_ba << c << u"invalid\n"_s << QString();
    // Bytes that do not decode spoil the field, not the batch: the line is invalid, as any other
    // unreadable number is.
    QTest::newRow("malformed UTF-8") << "leg\t3\xff\t20\t0\t400\n"_ba << c << u"invalid\n"_s << QString();
    // An array keeps its length in its type, so the zero byte in the middle is counted. A
    // QByteArray made from the pointer alone would end at that byte.
    static constexpr char nulField[] = "leg\t3\0\t20\t0\t400\n";
    // The subtraction drops the terminating zero the literal adds, leaving just the line itself.
    QTest::newRow("NUL byte in a field") << QByteArray(nulField, sizeof nulField - 1) << c << u"invalid\n"_s << QString();
    // Only a carriage return right before the line feed belongs to the line end; inside the line
    // it spoils the field it stands in.
    QTest::newRow("carriage return inside a line") << "leg\t30\r\t20\t0\t400\n"_ba << c << u"invalid\n"_s << QString();
    QTest::newRow("no input") << QByteArray() << c << QString() << QString();
    // Copied lines carry no status, so output lines still match input lines one for one and a
    // script can pair them up.
    QTest::newRow("blank lines and comments are copied as they are")
        << "# chairs\nleg\t30\t20\t0\t400\n\n# not\tread\tas\tfields\nbox\t10\t4\n#\n"_ba << c
        << u"# chairs\nok\t57.77\t34.31\t484.28\n\n# not\tread\tas\tfields\nok\t45.44\t7.05\n#\n"_s << QString();
    QTest::newRow("spaces and tabs only make a blank line") << " \t \n\t\nbox\t10\t4\n"_ba << c
                                                         << u" \t \n\t\nok\t45.44\t7.05\n"_s << QString();
    // Even a copied line loses its carriage return, so the output has one kind of line end
    // throughout.
    QTest::newRow("CRLF comment and blank line") << "# legs\r\n\r\nleg\t30\t20\t0\t400\r\n"_ba << c
                                                 << u"# legs\n\nok\t57.77\t34.31\t484.28\n"_s << QString();
    // The copy is closed with a line end although the input had none.
    QTest::newRow("comment as the last line without a line end") << "box\t10\t4\n# end"_ba << c
                                                                  << u"ok\t45.44\t7.05\n# end\n"_s << QString();
    QTest::newRow("decimal comma") << "leg\t30,5\t20\t0\t400\nleg\t30.5\t20\t0\t400\n"_ba << u"de_DE.UTF-8"_s
                                   << u"ok\t58,29\t34,70\t486,53\ninvalid\n"_s << QString();

    // Built from the calculator table, so a new calculator is covered without a new row. Each line
    // is a name followed by one tab and x per place, for leg "leg\tx\tx\tx\tx", and must give one
    // invalid without stopping the batch.
    QByteArray everyCalculator;
    QString answers;
    for (const Calculator& calc : Calculators()) {
        everyCalculator += QByteArray(calc.name.data(), qsizetype(calc.name.size())) + Repeated(u"\tx"_s, PositionalCount(calc)).join(QString()).toUtf8() + '\n';
        answers += u"invalid\n"_s;
    }
    QTest::newRow("every calculator, letters in every field") << everyCalculator << c << answers << QString();
}

// The exit code is 0 in each row, even where lines were refused or overflowed, since the status on
// the line carries that. Only a line the program cannot take apart ends a batch, which batchStops
// covers.
void TestCli::batch()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, locale);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = RunCalc({u"-"_s}, input, locale);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 0);
}

// An unknown name or a wrong number of fields ends the batch, unlike a bad value. Answers given
// before that line stay, and lines after it are not read as work.
void TestCli::batchStops_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("says");

    const QByteArray good = "leg\t30\t20\t0\t400\n"_ba;
    const QString answer = u"ok\t57.77\t34.31\t484.28\n"_s;
    // The good line after the bad one must not be answered, so only one answer is expected.
    QTest::newRow("unknown calculator on line 2") << good + "bench\t1\n"_ba + good << answer
                                                  << u"line 2: unknown calculator \"bench\""_s;
    // Line numbers count from 1, and the two lines answered before are included.
    QTest::newRow("too few fields on line 3") << good + good + "leg\t1\t2\t3\n"_ba + good << answer + answer
                                              << u"line 3: leg takes 4 fields, got 3"_s;
    // As a tab separates fields, one at the end opens a fifth, empty field. With one value fewer
    // the same ending would merely be an invalid field.
    QTest::newRow("trailing tab adds a field") << "leg\t1\t2\t3\t4\t\n"_ba << QString() << u"line 1: leg takes 4 fields, got 5"_s;
    // Only tabs separate, so the whole line is taken for the calculator's name.
    QTest::newRow("spaces instead of tabs") << "leg 30 20 0 400\n"_ba << QString() << u"line 1: unknown calculator \"leg 30 20 0 400\""_s;
    // Only a # in the first column makes a comment; the lines before count.
    QTest::newRow("# after a space") << good + "\n"_ba + " # note\n"_ba << answer + u"\n"_s
                                     << u"line 3: unknown calculator \" # note\""_s;
    // The name is a single zero byte. As above, the array and its size keep it from ending the
    // text early.
    static constexpr char nulName[] = "\0\t1\n";
    QTest::newRow("control character in the name is spelled out")
        << QByteArray(nulName, sizeof nulName - 1) << QString() << u"line 1: unknown calculator \"\\x00\""_s;
    QTest::newRow("name only") << "leg\n"_ba << QString() << u"line 1: leg takes 4 fields, got 0"_s;
}

// Checks the exit code, the answers kept from before the bad line and the message that names the
// line.
void TestCli::batchStops()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    QFETCH(QString, says);
    const Run run = RunCalc({u"-"_s}, input);
    QCOMPARE(run.exitCode, 64);
    QCOMPARE(run.out, out);
    QVERIFY2(run.err.startsWith(u"mokusan-calc: "_s + says), qPrintable(run.err));
    // One line in all, without the pointer to --help that a wrong command line gets.
    QCOMPARE(run.err.count(u'\n'), 1);
}

// Arithmetic errors that are reported but do not stop the calculation, unlike the overflow that
// ends with exit 2.
void TestCli::mathErrorsGoOn_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("exitCode");

    // Squaring a depth this large overflows; the search goes on and finds the
    // blade cannot reach it.
    QTest::newRow("one command") << QStringList{u"cove"_s, u"1"_s, u"1e200"_s, u"50"_s, u"0"_s} << QByteArray()
                                 << QString() << u"pow: OVERFLOW error\n条件に合う設定が見つかりません\n"_s << 1;
    // The line number precedes the report so it can be matched to its answer. The refusal itself
    // goes to standard output as nosetting and not to standard error, and the batch ends with 0.
    QTest::newRow("batch, each error names its line")
        << QStringList{u"-"_s} << "leg\t30\t20\t0\t400\ncove\t1\t1e200\t50\t0\nbox\t10\t4\n"_ba
        << u"ok\t57.77\t34.31\t484.28\nnosetting\nok\t45.44\t7.05\n"_s << u"line 2: pow: OVERFLOW error\n"_s << 0;
}

// Every report reaches standard error and the calculation still finishes.
void TestCli::mathErrorsGoOn()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, exitCode);
    const Run run = RunCalc(args, input);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
}

// A script that feeds lines and reads the answers must get each answer before
// it sends the next line, so answers cannot wait in a buffer.
void TestCli::batchAnswersEachLineAtOnce()
{
    // RunProgram cannot serve here: it closes the input before it reads anything, and a program
    // that held its answers back until the end would pass unnoticed.
    QProcess process;
    process.setProcessEnvironment(Environment(u"C"_s));
    process.start(QStringLiteral(MOKUSAN_CALC), {u"-"_s});
    QVERIFY(process.waitForStarted());

    // The second exchange is a refused line, so a status without results must be sent at once too.
    const QList<QPair<QByteArray, QByteArray>> exchanges{
        {"leg\t30\t20\t0\t400\n", "ok\t57.77\t34.31\t484.28\n"},
        {"leg\t1\t2\tx\t4\n", "invalid\n"},
    };
    for (const auto& [line, answer] : exchanges) {
        process.write(line);
        // waitForReadyRead lets QProcess take in output and its own result is dropped by the
        // comma; what counts is a complete line. If the answer stayed in the child's buffer this
        // would fail after 10 seconds, because the input is still open.
        QTRY_VERIFY_WITH_TIMEOUT((process.waitForReadyRead(100), process.canReadLine()), 10000);
        QCOMPARE(process.readLine(), answer);
    }
    // The end of input is the normal way to finish a batch, after which the program must leave by
    // itself with exit 0.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

// The help text states the decimal separator now in force, so the locale has to show in it.
void TestCli::help_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");

    QTest::newRow("--help") << u"--help"_s << u"C"_s << u"."_s;
    QTest::newRow("-h") << u"-h"_s << u"C"_s << u"."_s;
    QTest::newRow("--help under a decimal comma") << u"--help"_s << u"de_DE.UTF-8"_s << u","_s;
}

// Checks the help against the program's own tables, so a calculator, option or quantity added
// there without being documented fails here.
void TestCli::help()
{
    QFETCH(QString, option);
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    const Run run = RunCalc({option}, {}, locale);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(run.out.startsWith(u"Usage: mokusan-calc NAME FIELD... [OPTION=VALUE...]\n"_s));
    QVERIFY2(run.out.contains(u"(now \"%1\")"_s.arg(separator)), qPrintable(run.out));
    for (const Calculator& calc : Calculators()) {
        // For leg this looks for a line starting "  leg" with "4 fields: ", then continuation
        // lines indented by 11 spaces, an optional options part laid out the same way, and the
        // number of results. MultilineOption lets ^ match at the start of a line within the text.
        const QRegularExpression entry(u"^  %1 +%2 fields?: .*\\n(?: {11}\\S.*\\n)*(?: +options: .*\\n(?: {11}\\S.*\\n)*)? +%3 results?: "_s.arg(Name(calc)).arg(PositionalCount(calc)).arg(calc.outputCount),
                                       QRegularExpression::MultilineOption);
        QVERIFY2(run.out.contains(entry), qPrintable(Name(calc)));
    }
    // Every named option with the values it takes and its default.
    QVERIFY2(run.out.contains(u"leg-section=round|square "_s), qPrintable(run.out));
    QVERIFY2(run.out.contains(u"through=no|yes "_s), qPrintable(run.out));
    for (const Calculator& calc : Calculators()) {
        for (const InputField& field : calc.inputs) {
            // Fields without an option name are given by position; their number was checked above.
            if (field.option.empty())
                continue;
            const QString option = QString::fromLatin1(field.option.data(), qsizetype(field.option.size()));
            const QString byDefault = QString::fromStdU16String(std::u16string(field.byDefault));
            // The part without a semicolon keeps the match inside one option's entry, so a
            // neighbour's default cannot satisfy it. White space before the default may be a line
            // break where the text wraps.
            QVERIFY2(run.out.contains(QRegularExpression(
                         u"\\b%1=\\S+ [^;]*\\(default\\s+%2\\)"_s.arg(QRegularExpression::escape(option), byDefault))),
                     qPrintable(option));
        }
    }
    // A status may stand alone or within a list separated by commas on a line indented by four
    // spaces, so the pattern skips over words before it.
    for (const char* status : {"ok", "invalid", "facecount", "nosetting", "range", "zerodivide", "invalidop", "overflow"})
        QVERIFY2(run.out.contains(QRegularExpression(u"^    (\\S+, )*%1\\b"_s.arg(QLatin1StringView(status)),
                                                     QRegularExpression::MultilineOption)),
                 status);
    for (const char* topic : {"NAME<TAB>FIELD<TAB>FIELD...", "STATUS<TAB>RESULT", "CRLF", "exit 64", "line N: ",
                              "mokusan-calc offsets WIDTH RISE [STEP]", "x<TAB>height",
                              "mokusan-calc --template FILE.pdf NAME FIELD...", "exits 74",
                              "mokusan-calc --details NAME FIELD...", "KEY<TAB>VALUE<TAB>UNIT<TAB>SLOPE<TAB>MEANING",
                              "mokusan-calc --cutlist stool|hopper FIELD...",
                              "part<TAB>count<TAB>length<TAB>width<TAB>thickness<TAB>allowance", "NAME=VALUE",
                              "A blank line", "starting with #"})
        QVERIFY2(run.out.contains(QLatin1StringView(topic)), topic);
    for (const QString& typed : {u"\"4寸\""_s, u"\"4寸返し\""_s, u"full-width digits"_s})
        QVERIFY2(run.out.contains(typed), qPrintable(typed));
    // Every key the calculators give, as a word of its own.
    for (const Calculator& calc : Calculators()) {
        // The ones are placeholders. Only the keys are wanted here, and the values worked out from
        // them are ignored.
        const std::vector<double> in(std::size_t(calc.inputCount), 1.0);
        const std::vector<double> results(std::size_t(calc.outputCount), 1.0);
        for (const Detail& detail : FindDetails(calc.name)(in, results)) {
            const QString key = QString::fromLatin1(detail.key.data(), qsizetype(detail.key.size()));
            // A key has to end at a comma or white space. A plain word boundary would accept
            // "cove.fence" inside "cove.fence.blade", because a dot also ends a word.
            QVERIFY2(run.out.contains(QRegularExpression(u"[ ,]%1[,\\s]"_s.arg(QRegularExpression::escape(key)))),
                     qPrintable(key));
        }
    }
}

// Each output line is a distance from the middle of the chord and the arc's height there, from 0
// to half the width. For 600 and 50 the radius is 925, and at 50 the height is sqrt(925² - 50²) -
// 875 = 48.65.
void TestCli::offsets_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("exitCode");
    const QString c = u"C"_s;

    // Heights from sqrt(R² - x²) - (R - h), worked to 50 digits.
    QTest::newRow("default step of 50")
        << QStringList{u"offsets"_s, u"600"_s, u"50"_s} << c
        << u"0.00\t50.00\n50.00\t48.65\n100.00\t44.58\n150.00\t37.76\n200.00\t28.12\n250.00\t15.58\n300.00\t0.00\n"_s
        << QString() << 0;
    // Half of 620 is 310, which steps of 50 miss. The end is added after 300, so the list still
    // closes at height 0.
    QTest::newRow("the end off the step comes last")
        << QStringList{u"offsets"_s, u"620"_s, u"50"_s} << c
        << u"0.00\t50.00\n50.00\t48.73\n100.00\t44.92\n150.00\t38.52\n200.00\t29.50\n250.00\t17.78\n300.00\t3.25\n310.00\t0.00\n"_s
        << QString() << 0;
    QTest::newRow("step given") << QStringList{u"offsets"_s, u"600"_s, u"50"_s, u"100"_s} << c
                                << u"0.00\t50.00\n100.00\t44.58\n200.00\t28.12\n300.00\t0.00\n"_s << QString() << 0;
    // The radius is (300² + 1) / 2 = 45000.5, so the height is a small difference between two
    // large numbers and shows any precision lost on the way.
    QTest::newRow("flat arc: radius 45 m") << QStringList{u"offsets"_s, u"600"_s, u"1"_s, u"150"_s} << c
                                           << u"0.00\t1.00\n150.00\t0.75\n300.00\t0.00\n"_s << QString() << 0;
    // The radius is about 166668, and the height at 950 is 3 - 950² / (2 x 166668) = 0.29.
    QTest::newRow("long flat arc, station near the end") << QStringList{u"offsets"_s, u"2000"_s, u"3"_s, u"950"_s} << c
                                                        << u"0.00\t3.00\n950.00\t0.29\n1000.00\t0.00\n"_s << QString() << 0;
    QTest::newRow("negative rise: heights below the chord")
        << QStringList{u"offsets"_s, u"600"_s, u"-50"_s, u"100"_s} << c
        << u"0.00\t-50.00\n100.00\t-44.58\n200.00\t-28.12\n300.00\t0.00\n"_s << QString() << 0;
    QTest::newRow("sign of the width does not matter") << QStringList{u"offsets"_s, u"-600"_s, u"50"_s, u"300"_s} << c
                                                       << u"0.00\t50.00\n300.00\t0.00\n"_s << QString() << 0;
    QTest::newRow("decimal comma read and written")
        << QStringList{u"offsets"_s, u"600,5"_s, u"50,25"_s, u"100"_s} << u"de_DE.UTF-8"_s
        << u"0,00\t50,25\n100,00\t44,81\n200,00\t28,30\n300,00\t0,09\n300,25\t0,00\n"_s << QString() << 0;
    // The second character is the letter O, not a zero.
    QTest::newRow("not a number") << QStringList{u"offsets"_s, u"600"_s, u"5O"_s} << c << QString() << Invalid << 1;
    // A step that is given but empty is refused; the default of 50 applies only when the argument
    // is left out.
    QTest::newRow("step not a number") << QStringList{u"offsets"_s, u"600"_s, u"50"_s, u""_s} << c << QString() << Invalid << 1;
    QTest::newRow("decimal point under a decimal comma")
        << QStringList{u"offsets"_s, u"600.5"_s, u"50"_s} << u"de_DE.UTF-8"_s << QString() << Invalid << 1;
    QTest::newRow("zero rise, as arc") << QStringList{u"offsets"_s, u"600"_s, u"0"_s} << c << QString()
                                       << u"0 による浮動小数点数除算.\n"_s << 2;
    QTest::newRow("zero width and rise, as arc") << QStringList{u"offsets"_s, u"0"_s, u"0"_s} << c << QString()
                                                 << u"不正な浮動小数点数演算命令.\n"_s << 2;
    QTest::newRow("width beyond the double range") << QStringList{u"offsets"_s, u"1e400"_s, u"50"_s} << c << QString()
                                                   << Overflow << 2;
    // The radius overflows as on the arc tab: every height would read as the rise.
    QTest::newRow("radius beyond the double range, as arc")
        << QStringList{u"offsets"_s, u"1e200"_s, u"1"_s, u"2e199"_s} << c << QString() << Overflow << 2;
    // Squaring 1e200 gives 1e400, past a double, whichever sign the fields have. Half the width is
    // 5e199 and the step 2e199, so there are just a few stations and the limit on their number
    // cannot be what stops this run.
    QTest::newRow("the same radius with a negative rise")
        << QStringList{u"offsets"_s, u"-1e200"_s, u"-1"_s, u"2e199"_s} << c << QString() << Overflow << 2;
}

// QFETCH reads the row of the slot that is running, so single() finds the rows of offsets_data
// here. The names and types of the columns have to stay the same in both tables.
void TestCli::offsets()
{
    // The same columns as single calculations, checked the same way.
    single();
}

// Wrong use of offsets, which ends with exit 64. A step that reads as a number but is not positive
// belongs here, while one that cannot be read is a refused value with exit 1.
void TestCli::offsetsUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("one field") << QStringList{u"offsets"_s, u"600"_s} << u"offsets takes 2 or 3 fields"_s;
    QTest::newRow("four fields") << QStringList{u"offsets"_s, u"600"_s, u"50"_s, u"10"_s, u"1"_s} << u"got 4"_s;
    QTest::newRow("zero step") << QStringList{u"offsets"_s, u"600"_s, u"50"_s, u"0"_s} << u"STEP must be greater than 0"_s;
    QTest::newRow("negative step") << QStringList{u"offsets"_s, u"600"_s, u"50"_s, u"-50"_s} << u"STEP must be greater than 0"_s;
    // Half of 1e300 in steps of 50 would be 1e298 lines; the limit has to be applied before any of
    // them is written.
    QTest::newRow("too many stations") << QStringList{u"offsets"_s, u"1e300"_s, u"50"_s} << u"more than 100000 stations"_s;
}

void TestCli::offsetsUsage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    const Run run = RunCalc(args);
    QCOMPARE(run.exitCode, 64);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(u"mokusan-calc: "_s) && run.err.contains(says), qPrintable(run.err));
    QVERIFY2(run.err.contains(u"mokusan-calc --help"_s), qPrintable(run.err));
}

// An output line holds key, value, unit, slope and meaning. Up to 45 degrees the slope is 10 tan
// with 勾配, above that 10 / tan with 返し; in these rows a length, an arc's angle and the angle
// between faces have a dash instead.
void TestCli::details_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<int>("exitCode");
    const QString c = u"C"_s;
    const QStringList d{u"--details"_s};

    // The angles in the seat's frame and the lean, from the leg built in
    // space; the 寸勾配 readings from them: 10 / tan 47.34, 10 tan 40.43, 10 tan 34.31.
    QTest::newRow("leg, tilted seat") << d + QStringList{u"leg"_s, u"30"_s, u"20"_s, u"10"_s, u"400"_s} << c
        << u"leg.plan\t47.34\t度\t9.22寸返し\t平面から見た転び方向\n"
           "leg.tilt\t40.43\t度\t8.52寸勾配\t転び方向への傾斜(脚の挿入)角度\n"
           "leg.length\t484.28\tmm\t-\t転んだ脚の実長\n"
           "leg.lean\t34.31\t度\t6.83寸勾配\t脚そのものの垂直に対する傾き\n"
           "leg.bearing\t47.34\t度\t9.22寸返し\tほぞ穴から足への向き(座面に直角に見て、前から外側へ)\n"_s
        << QString() << 0;
    // W = atan 2, H = atan(tan 60 cos W); the chart's flat settings; inside,
    // 180 less the angle between two faces' normals, acos 0.75.
    QTest::newRow("box, 60 degrees, 4 sides") << d + QStringList{u"box"_s, u"60"_s, u"4"_s} << c
        << u"box.edge.width\t63.43\t度\t5.00寸返し\t面材の幅側への傾斜角度\n"
           "box.edge.thickness\t37.76\t度\t7.75寸勾配\t面材の厚み側への傾斜角度\n"
           "box.flat.mitre\t40.89\t度\t8.66寸勾配\t板を寝かせて切るときの留め定規の角度(直角から)\n"
           "box.flat.blade\t20.70\t度\t3.78寸勾配\t板を寝かせて切るときの刃の傾き(垂直から)\n"
           "box.dihedral\t138.59\t度\t-\t隣り合う面が内側でなす角度\n"_s
        << QString() << 0;
    // The radius is (100² + 100²) / 200 = 100, so the arc is half a circle and its length 100 pi =
    // 314.16.
    QTest::newRow("arc, half circle") << d + QStringList{u"arc"_s, u"200"_s, u"100"_s} << c
        << u"arc.radius\t100.00\tmm\t-\t円弧の半径\n"
           "arc.angle\t180.00\t度\t-\t円弧の中心角\n"
           "arc.length\t314.16\tmm\t-\t円弧に沿った長さ\n"_s
        << QString() << 0;
    // The two fence angles add up to 90: 64.53 + 25.47. The last two lines tell what the setting
    // found really cuts, 50.82 and 1.88 where 50.8 and 2 were asked, so they need not repeat the
    // input.
    QTest::newRow("cove, lopsided") << d + QStringList{u"cove"_s, u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s} << c
        << u"cove.fence\t64.53\t度\t4.76寸返し\t昇降盤のフェンスの角度\n"
           "cove.fence.blade\t25.47\t度\t4.76寸勾配\tフェンスと刃の線がなす角度\n"
           "cove.blade\t9.33\t度\t1.64寸勾配\tカッターの刃の角度\n"
           "cove.width.cut\t50.82\tmm\t-\tこの設定で削れる溝の幅\n"
           "cove.offset.cut\t1.88\tmm\t-\tこの設定で削れる溝の頂点のオフセット\n"_s
        << QString() << 0;
    QTest::newRow("decimal comma") << d + QStringList{u"arc"_s, u"200"_s, u"100,0"_s} << u"de_DE.UTF-8"_s
        << u"arc.radius\t100,00\tmm\t-\t円弧の半径\n"
           "arc.angle\t180,00\t度\t-\t円弧の中心角\n"
           "arc.length\t314,16\tmm\t-\t円弧に沿った長さ\n"_s
        << QString() << 0;
    // The slope column uses the locale's separator too. 45.99 degrees lies just above the change
    // of notation and reads 10 / tan 45.99 = 9.66 with 返し.
    QTest::newRow("decimal comma, slopes") << d + QStringList{u"box"_s, u"15"_s, u"4"_s} << u"de_DE.UTF-8"_s
        << u"box.edge.width\t45,99\t度\t9,66寸返し\t面材の幅側への傾斜角度\n"
           "box.edge.thickness\t10,55\t度\t1,86寸勾配\t面材の厚み側への傾斜角度\n"
           "box.flat.mitre\t14,51\t度\t2,59寸勾配\t板を寝かせて切るときの留め定規の角度(直角から)\n"
           "box.flat.blade\t43,08\t度\t9,35寸勾配\t板を寝かせて切るときの刃の傾き(垂直から)\n"
           "box.dihedral\t93,84\t度\t-\t隣り合う面が内側でなす角度\n"_s
        << QString() << 0;

    // Refusals and faults as for one calculation; no quantity is written.
    QTest::newRow("cove beyond the blade's reach") << d + QStringList{u"cove"_s, u"254"_s, u"260"_s, u"60"_s, u"0"_s}
        << c << QString() << u"条件に合う設定が見つかりません\n"_s << 1;
    QTest::newRow("not a number") << d + QStringList{u"leg"_s, u"30"_s, u"x"_s, u"0"_s, u"400"_s} << c << QString()
                                  << Invalid << 1;
    QTest::newRow("two faces") << d + QStringList{u"box"_s, u"30"_s, u"2"_s} << c << QString()
                               << u"面数は 3 以上を指定してください\n"_s << 1;
    // The plain calculation writes two results before this overflow. Here nothing is written,
    // because the quantities are worked out from a complete set of results.
    QTest::newRow("overflow after two results") << d + QStringList{u"leg"_s, u"60"_s, u"20"_s, u"0"_s, u"1e308"_s}
        << c << QString() << Overflow << 2;
    QTest::newRow("zero rise") << d + QStringList{u"arc"_s, u"600"_s, u"0"_s} << c << QString()
                               << u"0 による浮動小数点数除算.\n"_s << 2;
}

void TestCli::details()
{
    QFETCH(QStringList, args);
    QFETCH(QString, locale);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(int, exitCode);
    const Run run = RunCalc(args, {}, locale);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
}

// A whole piece's quantities, each checked against a value worked out by hand
// from its construction; every line has a key, a value, a unit, a reading
// and a meaning.
void TestCli::pieceDetails_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected"); // key=value

    // Level seat, both tilts at 4寸勾配 (tan 0.4), mortises 450 up, 300 apart
    // both ways, stretchers 150 up: each foot 450 x 0.4 further out, each
    // stretcher 2 x 300 x 0.4 longer than its span; a stretcher meets a leg
    // at asin(0.4 / sqrt(1 + 0.16 + 0.16)) from square.
    QTest::newRow("stool, 4寸勾配")
        << QStringList{u"stool"_s, u"21.8014"_s, u"21.8014"_s, u"21.8014"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s}
        << QStringList{u"front.plan=45.00"_s, u"front.tilt=29.50"_s, u"front.length=517.01"_s,
                       u"back.plan=45.00"_s, u"back.tilt=29.50"_s, u"back.length=517.01"_s,
                       u"feet.width.front=660.00"_s, u"feet.depth=660.00"_s,
                       u"stretcher.side.length=540.00"_s, u"stretcher.side.angle=20.37"_s,
                       u"stretcher.front.length=540.00"_s, u"stretcher.back.length=540.00"_s};
    // 4寸返し is the steep counterpart, tan = 10 / 4 or 68.20 degrees, here in the third field. The
    // quantities listed for the front must stay as in the row before, and those for the back are
    // left out.
    QTest::newRow("stool, 4寸 typed as such")
        << QStringList{u"stool"_s, u"4寸"_s, u"4寸"_s, u"4寸返し"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s}
        << QStringList{u"front.plan=45.00"_s, u"front.tilt=29.50"_s, u"front.length=517.01"_s,
                       u"feet.width.front=660.00"_s, u"stretcher.front.length=540.00"_s};
    // Long boards 10, short 25, square corners, 200 high: widths 200 / cos;
    // the long boards' top edge longer by 2 x 200 x tan 25.
    QTest::newRow("hopper, mitred")
        << QStringList{u"hopper"_s, u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s}
        << QStringList{u"long.flat.mitre=24.67"_s, u"long.flat.blade=42.90"_s, u"short.flat.mitre=9.08"_s,
                       u"short.flat.blade=42.90"_s, u"long.width=203.09"_s, u"short.width=220.68"_s,
                       u"long.inside.top=586.52"_s, u"long.bevel=10.00"_s, u"dihedral=94.21"_s};
    // A regular hexagon at 15 degrees: the chart's 8.50 and 28.88.
    QTest::newRow("hopper, hexagon")
        << QStringList{u"hopper"_s, u"15"_s, u"15"_s, u"120"_s, u"300"_s, u"300"_s, u"150"_s, u"18"_s, u"mitre"_s}
        << QStringList{u"long.flat.mitre=8.50"_s, u"long.flat.blade=28.88"_s, u"short.flat.mitre=8.50"_s,
                       u"short.flat.blade=28.88"_s};
}

// Adds --details to the row's fields, checks the form of each line and then compares only the
// quantities the row names. A piece may therefore give more quantities than are listed.
void TestCli::pieceDetails()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    const Run run = RunCalc(QStringList{u"--details"_s} + args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QMap<QString, QString> values;
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(u'\t');
        // Empty cells are kept by this split, so a missing column shows as a wrong count and not
        // as a shifted value.
        QCOMPARE(parts.size(), 5);
        QVERIFY2(parts[2] == u"度"_s || parts[2] == u"mm"_s, qPrintable(line));
        // A slope reading makes sense for an angle only, so a length must have the dash.
        QVERIFY2(parts[2] != u"mm"_s || parts[3] == u"-"_s, qPrintable(line));
        QVERIFY2(!parts[4].isEmpty(), qPrintable(line));
        // Keys must be unique. In the map a second one would silently replace the first, and
        // scripts that look up by key would be misled in the same way.
        QVERIFY2(!values.contains(parts[0]), qPrintable(line));
        values.insert(parts[0], parts[1]);
    }
    for (const QString& pair : expected) {
        const QString key = pair.section(u'=', 0, 0);
        QVERIFY2(values.contains(key), qPrintable(key));
        // Compared as text, so the two decimals and the separator count as well.
        QCOMPARE(values[key], pair.section(u'=', 1));
    }
}

// Streams that fail. An empty file name leaves a stream with the test, so each row breaks one side
// only.
void TestCli::streamFails_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("inputFile");
    QTest::addColumn<QString>("outputFile");
    QTest::addColumn<QString>("err");

    // On Linux each write to this device fails as if the disk were full, which makes a write error
    // happen on demand.
    const QString full = u"/dev/full"_s;
    const QString cannotWrite = u"mokusan-calc: cannot write standard output\n"_s;
    const QByteArray lines = "leg\t30\t20\t0\t400\n# comment\nbox\t10\t4\n"_ba;
    QTest::newRow("one calculation") << QStringList{u"arc"_s, u"600"_s, u"50"_s} << QByteArray() << QString() << full
                                     << cannotWrite;
    // The lost output outranks the calculation's own exit 2.
    QTest::newRow("results before an overflow") << QStringList{u"leg"_s, u"60"_s, u"20"_s, u"0"_s, u"1e308"_s}
                                                << QByteArray() << QString() << full << Overflow + cannotWrite;
    QTest::newRow("batch, every line flushed") << QStringList{u"-"_s} << lines << QString() << full << cannotWrite;
    // Text longer than the buffer already fails while it is being written, where a short answer
    // fails only when it is flushed at the end. Both have to be noticed.
    QTest::newRow("help, longer than a buffer") << QStringList{u"--help"_s} << QByteArray() << QString() << full
                                                << cannotWrite;
    QTest::newRow("version") << QStringList{u"--version"_s} << QByteArray() << QString() << full << cannotWrite;
    QTest::newRow("offsets") << QStringList{u"offsets"_s, u"600"_s, u"50"_s} << QByteArray() << QString() << full
                             << cannotWrite;
    QTest::newRow("details") << QStringList{u"--details"_s, u"arc"_s, u"200"_s, u"100"_s} << QByteArray() << QString()
                             << full << cannotWrite;
    // A folder as standard input: the read fails, which std::cin alone takes for the end.
    QTest::newRow("batch reading a folder") << QStringList{u"-"_s} << QByteArray() << QDir::tempPath() << QString()
                                            << u"mokusan-calc: cannot read standard input\n"_s;
}

// A failed read or write is an I/O error (exit 74), never an answered run.
void TestCli::streamFails()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, inputFile);
    QFETCH(QString, outputFile);
    QFETCH(QString, err);
    // A path that does not exist counts as not writable, so the rows that need the device are
    // skipped on systems without it. The row with a folder as input has no output file and still
    // runs.
    if (!outputFile.isEmpty() && !QFileInfo(outputFile).isWritable())
        QSKIP("no /dev/full here");
    const Run run = RunProgram(QStringLiteral(MOKUSAN_CALC), args, input, u"C"_s, {inputFile, outputFile});
    // Empty in the redirected rows because nothing reaches the test's pipe, and in the row with a
    // failed read because no answer may be given.
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 74);
}

// The program alone, without its template module beside it or installed:
// the calculation is answered, no file is written, and the exit is 70.
// The stool's options: in any order, the defaults the same given or left
// out, in batch mode as fields of their own; square legs at 4寸勾配 both ways
// have the carpenters' kuse.
void TestCli::namedOptions()
{
    const QStringList fourSun{u"stool"_s, u"21.8014"_s, u"21.8014"_s, u"21.8014"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s};
    // The reference for the comparisons below: eight fields and no option.
    const Run plain = RunCalc(fourSun);
    QCOMPARE(plain.exitCode, 0);
    // The options' defaults written out, in another order than other runs use. Output equal to the
    // plain run ties these values to the program's own defaults.
    const Run defaults = RunCalc(fourSun + QStringList{u"through=no"_s, u"seat-thickness=30"_s, u"tenon=20"_s,
                                                       u"stretcher-size=20"_s, u"leg-size=30"_s, u"leg-section=round"_s});
    QCOMPARE(defaults.out, plain.out);
    // An option with nothing after its equals sign takes the default, unlike an empty field given
    // by position, which is refused.
    const Run empty = RunCalc(fourSun + QStringList{u"leg-size="_s});
    QCOMPARE(empty.out, plain.out);

    const QStringList square{u"leg-section=square"_s, u"leg-size=50"_s};
    // The same four options in two orders. The outputs are compared with each other, as only their
    // equality is in question.
    const Run one = RunCalc(fourSun + square + QStringList{u"through=yes"_s, u"tenon=25"_s});
    const Run other = RunCalc(fourSun + QStringList{u"tenon=25"_s, u"through=yes"_s} + square);
    QCOMPARE(one.exitCode, 0);
    QCOMPARE(other.out, one.out);
    const QStringList results = RunCalc(fourSun + square).out.trimmed().split(u'\t');
    QCOMPARE(results.size(), 21);
    // Results 17 to 20 are an angle and a width for the front legs, then for the back. The width
    // follows from the angle and the leg size: 50 x tan 7.93 = 6.96.
    QCOMPARE(results.mid(17), (QStringList{u"7.93"_s, u"6.96"_s, u"7.93"_s, u"6.96"_s}));
    // Round legs have none; the frame is the same either way, blind.
    QCOMPARE(plain.out.trimmed().split(u'\t').mid(17), (QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}));
    QCOMPARE(results.mid(0, 9), plain.out.trimmed().split(u'\t').mid(0, 9));

    // Batch: each option a field of its own, an empty one its default.
    const QByteArray line = fourSun.join(u'\t').toUtf8();
    // Options follow the eight fields, each after a tab of its own. The second line's empty
    // leg-size must give the same answer as the plain run.
    const Run batch = RunCalc({u"-"_s}, line + "\tleg-section=square\tleg-size=50\n" + line + "\tleg-size=\n");
    QCOMPARE(batch.exitCode, 0);
    QCOMPARE(batch.out, u"ok\t"_s + results.join(u'\t') + u"\nok\t"_s + plain.out);

    // The details and the template take them too.
    const Run details = RunCalc(QStringList{u"--details"_s} + fourSun + square);
    // The leading line feed ties the key to the start of a line, and the first tab after it ties
    // it to the whole key.
    QVERIFY2(details.out.contains(u"\nfront.kuse.angle\t7.93\t度\t"_s), qPrintable(details.out));
    QVERIFY2(details.out.contains(u"\nback.kuse.width\t6.96\tmm\t-\t"_s), qPrintable(details.out));
    // The folder and the sheet in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"square.pdf"_s);
    const Run sheets = RunCalc(QStringList{u"--template"_s, pdf} + fourSun + square);
    QCOMPARE(sheets.exitCode, 0);
    // Writing a template does not replace the answer: the same results still go to standard
    // output.
    QCOMPARE(sheets.out, results.join(u'\t') + u'\n');
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// A header line, then one line per part; the stool's lengths are its blanks.
void TestCli::cutLists_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("parts"); // name and count of each line
    // Positions count from 0 in the line of a single calculation with the same fields. They tie
    // the cut list to the results without repeating numbers here.
    QTest::addColumn<QList<int>>("lengths"); // the result each length is, or -1
    const QStringList stool{u"stool"_s, u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s};
    const QStringList stoolParts{u"前脚 2"_s, u"後脚 2"_s, u"側面の貫 2"_s, u"前の貫 1"_s, u"後ろの貫 1"_s};
    // For the stool, 15 and 16 are the blanks of the front and back legs, and 10, 12 and 14 those
    // of the stretchers, tenons included. With the default tenon of 20 each stretcher blank is 40
    // longer than the result before it.
    const QList<int> stoolLengths{15, 16, 10, 12, 14};
    QTest::newRow("stool, round, blind") << stool << stoolParts << stoolLengths;
    QTest::newRow("stool, square, through")
        << stool + QStringList{u"through=yes"_s, u"leg-section=square"_s, u"leg-size=45"_s, u"tenon=30"_s}
        << stoolParts << stoolLengths;
    // No single result is a board's length, so -1 leaves that cell unchecked.
    QTest::newRow("hopper") << QStringList{u"hopper"_s, u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s,
                                           u"18"_s, u"butt-long"_s}
                            << QStringList{u"長い側板 2"_s, u"短い側板 2"_s} << QList<int>{-1, -1};
    // outside-top has no equals sign, so it is a ninth field given by position, and the option
    // comes after it. The bottom board adds a third line.
    QTest::newRow("hopper with a bottom board")
        << QStringList{u"hopper"_s, u"10"_s, u"20"_s, u"90"_s, u"500"_s, u"300"_s, u"300"_s, u"18"_s, u"butt-long"_s,
                       u"outside-top"_s, u"bottom=yes"_s}
        << QStringList{u"長い側板 2"_s, u"短い側板 2"_s, u"底板 1"_s} << QList<int>{-1, -1, -1};
}

// Compares the list with a plain calculation of the same fields, then turns one field bad to see
// the list refused.
void TestCli::cutLists()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, parts);
    QFETCH(QList<int>, lengths);
    const Run run = RunCalc(QStringList{u"--cutlist"_s} + fields);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split(u'\n');
    QCOMPARE(lines.front(), u"part\tcount\tlength\twidth\tthickness\tallowance"_s);
    QCOMPARE(lines.back(), QString());
    // The header and the empty piece after the last line end make the two extra entries.
    QCOMPARE(lines.size(), parts.size() + 2);
    const QStringList results = RunCalc(fields).out.trimmed().split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringList cells = lines[i + 1].split(u'\t');
        QCOMPARE(cells.size(), 6);
        QCOMPARE(cells[0] + u' ' + cells[1], parts[i]);
        // Text against text, so a length that was rounded in another way than the result is
        // noticed.
        if (lengths[i] >= 0)
            QCOMPARE(cells[2], results[lengths[i]]);
        QVERIFY2(cells[5].endsWith(u" mm"_s), qPrintable(cells[5]));
    }
    // Refused as one calculation is, with nothing on standard output.
    QStringList bad = fields;
    // Index 0 is the calculator's name, so this replaces the first field. Both pieces refuse 90
    // degrees there.
    bad[1] = u"90"_s;
    const Run refused = RunCalc(QStringList{u"--cutlist"_s} + bad);
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
}

void TestCli::templateWriterMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(u"mokusan-calc"_s);
    // Only the executable is copied, so the new folder holds nothing it could load the template
    // writer from.
    QVERIFY(QFile::copy(QStringLiteral(MOKUSAN_CALC), program));
    const QString pdf = dir.filePath(u"arc.pdf"_s);
    const Run run = RunProgram(program, {u"--template"_s, pdf, u"arc"_s, u"600"_s, u"50"_s}, {}, u"C"_s);
    // 70 is EX_SOFTWARE in the sysexits convention. The results are on standard output all the
    // same, since the calculation does not depend on the writer.
    QCOMPARE(run.exitCode, 70);
    QCOMPARE(run.out, u"925.00\n"_s);
    QVERIFY2(run.err.startsWith(u"mokusan-calc: the template writer "_s) && run.err.endsWith(u" is not installed\n"_s)
                 && run.err.count(u'\n') == 1,
             qPrintable(run.err));
    QVERIFY(!QFile::exists(pdf));
}


// Takes the expected answers from batch mode and not from fixed texts, so what is tested is that
// both ways agree.
void TestCli::project()
{
    const QString path = WriteProjectFile(u"stool.mokusan"_s, StoolAndPlanter);
    const Run run = RunCalc({u"--project"_s, path});
    // Each job answers as batch mode answers its line, in the table's order, led by its name.
    const Run batch = RunCalc({u"-"_s}, "leg\t30\t20\t0\t400\narc\t600\t0\n"
                                        "stool\t21.8014\t21.8014\t21.8014\t0\t450\t300\t300\t150\n"
                                        "hopper\t10\t25\t90\t400\t250\t200\t18\tmitre\n"_ba);
    const QStringList answers = batch.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(answers.size(), 4);
    QCOMPARE(run.out, u"leg\t"_s + answers[0] + u"\narc\t"_s + answers[1] + u"\nstool\t"_s + answers[2]
                          + u"\nhopper\t"_s + answers[3] + u"\n"_s);
    // Makes sure the reference really holds the fault that the exit code and the message below
    // depend on.
    QVERIFY(answers[1].startsWith(u"zerodivide"_s));
    // The worst job decides: the arc's zero divide.
    QCOMPARE(run.exitCode, 2);
    // There are no line numbers in a project, so the job's name shows where the fault lies.
    QVERIFY2(run.err.startsWith(u"arc: "_s), qPrintable(run.err));
}

void TestCli::projectDetails()
{
    const QString path = WriteProjectFile(u"details.mokusan"_s, StoolAndPlanter);
    const Run run = RunCalc({u"--project"_s, path, u"--details"_s});
    const QString leg = RunCalc({u"--details"_s, u"leg"_s, u"30"_s, u"20"_s, u"0"_s, u"400"_s}).out;
    const QString hopper = RunCalc({u"--details"_s, u"hopper"_s, u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s,
                                    u"200"_s, u"18"_s, u"mitre"_s}).out;
    // An empty reference would make the comparisons below pass without checking the job's details.
    QVERIFY(!leg.isEmpty() && !hopper.isEmpty());
    // The arc is named with nothing below it: its fault is shown by the exit code, and the stool
    // follows directly.
    QVERIFY2(run.out.startsWith(u"leg\n"_s + leg + u"arc\nstool\n"_s), qPrintable(run.out));
    QVERIFY2(run.out.endsWith(u"hopper\n"_s + hopper), qPrintable(run.out));
    QCOMPARE(run.exitCode, 2);
}

// Project files refused as a whole. 65 is EX_DATAERR, a file that was read but cannot be used, and
// 74 is EX_IOERR, a file that could not be read at all.
void TestCli::projectRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("exitCode");
    // The first 120 bytes end in the middle of the jobs, so the text is no longer valid JSON.
    QTest::newRow("corrupt") << StoolAndPlanter.left(120) << u"not a project file"_s << 65;
    QTest::newRow("newer version") << QByteArray(R"({"format": "mokusan-project", "version": 3})")
                                   << u"newer version of the program (project version 3"_s << 65;
    // One bad field refuses the project, and the message names the job and the field. In batch
    // mode the same field would be answered as invalid and the rest would go on.
    QTest::newRow("text where a number belongs")
        << QByteArray(R"({"format": "mokusan-project", "version": 1, "jobs": {"box": {"inputs": ["ten", "4"]}}})")
        << u"box: 「"_s << 65;
    // No bytes means that the file is not written at all, so an empty project file is not covered
    // by this row.
    QTest::newRow("missing") << QByteArray() << u"cannot open"_s << 74;
}

void TestCli::projectRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(int, exitCode);
    // The tests write no file of this name, so the path leads nowhere unless the row has bytes to
    // put into another file.
    QString path = QDir::current().filePath(u"missing.mokusan"_s);
    if (!bytes.isEmpty())
        path = WriteProjectFile(u"bad.mokusan"_s, bytes);
    const Run run = RunCalc({u"--project"_s, path});
    QCOMPARE(run.exitCode, exitCode);
    // Nothing may be answered before the whole file has been accepted.
    QCOMPARE(run.out, QString());
    // One line naming the file, then why.
    QVERIFY2(run.err.startsWith(u"mokusan-calc: \""_s + path + u"\""_s), qPrintable(run.err));
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
}

// No application object is created. The processes are awaited with QProcess's waitFor functions,
// which work without a running event loop. The class is defined in a source file, so its generated
// meta-object code has to be included below.
QTEST_APPLESS_MAIN(TestCli)
#include "tst_cli.moc"
