/*
 * Checks the model behind one job's form without any window: input texts go in, a calculation
 * turns them into result texts and values, and signals tell the views what changed. The rule
 * tested throughout is that results count as current only between a successful calculation and the
 * next edit, and that the flag turns true after the results are set. The later tests cover the
 * table of jobs, the inputs kept in the settings between runs, and optional inputs left empty.
 * Most tests fill a model, record its signals around one action and compare that record line by
 * line.
 */
#include "table.h"
#include "mathlib.h"
#include "jobmodel.h"

#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// qFatal ends the run, so a mistyped job name stops at once and the reference returned is never to
// null.
const mokusan::Calculator& Job(const char* name)
{
    const mokusan::Calculator* job = mokusan::FindCalculator(name);
    if (!job)
        qFatal("no job %s", name);
    return *job;
}

// What a model told, in the order it told it.
QStringList Heard(const JobModel& model, const std::function<void()>& action)
{
    QStringList heard;
    // The connections are bound to this local object and end with it, so the model cannot call a
    // lambda whose captured list is gone.
    QObject context;
    QObject::connect(&model, &JobModel::inputChanged, &context, [&](qsizetype i) {
        // The flag is read while the signal is being sent, so each line tells what a listener
        // would find at that moment. A bool is written as 0 or 1, as in "input 1, current 0".
        heard << u"input %1, current %2"_s.arg(i).arg(model.resultsCurrent());
    });
    QObject::connect(&model, &JobModel::resultChanged, &context, [&](qsizetype i) {
        heard << u"result %1 %2, current %3"_s.arg(i).arg(model.results()[i]).arg(model.resultsCurrent());
    });
    QObject::connect(&model, &JobModel::resultsCurrentChanged, &context,
                     [&](bool current) { heard << u"current %1"_s.arg(current); });
    action();
    return heard;
}

// Texts go in by position, from input 0 on. A list shorter than the job's inputs leaves the rest
// as they were.
void Fill(JobModel& model, const QStringList& texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i)
        model.setInput(i, texts[i]);
}

// The inputs typed and calculated once: the results are current.
void Calculated(JobModel& model, const QStringList& texts)
{
    Fill(model, texts);
    mokusan::MathLib math;
    // The first argument is the decimal separator the texts are read with. A failed check returns
    // from this helper only, not from the test that called it.
    QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Ok);
    QVERIFY(model.resultsCurrent());
}

} // namespace

class TestJobModel : public QObject {
    Q_OBJECT

private slots:
    // Kept inputs land in the test folder, never among the user's settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void calculateSetsResultsThenCurrent();
    void anyEditMakesResultsStale();
    void aFaultPartWayLeavesNothingCurrent();
    void refusalChangesNothing();
    void clearEmptiesEverything();
    void reportIsTheCoresLines();

    void examplesAreTheRows();
    void keptInputsComeBack_data();
    void keptInputsComeBack();
    void keptInputsAreWrittenUnderTheJobsKey();
    void oneModelPerRowReadingNothingAtStart();
    void emptyOptionsTakeTheirDefaults();
};

void TestJobModel::calculateSetsResultsThenCurrent()
{
    JobModel model(Job("box"));
    // A new model has a slot for each input and result, all empty, and reports NaN for a value not
    // yet calculated.
    QCOMPARE(model.inputs(), (QStringList{QString(), QString()}));
    QCOMPARE(model.results(), (QStringList{QString(), QString()}));
    QVERIFY(std::isnan(model.resultValue(0)));
    Fill(model, {u"10"_s, u"4"_s});
    mokusan::MathLib math;
    const QStringList heard = Heard(model, [&] { QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Ok); });
    // All results are set while the flag is still 0, and the flag comes last. A view that waits
    // for the flag can therefore read any result without meeting an old one.
    QCOMPARE(heard, (QStringList{u"result 0 45.44, current 0"_s, u"result 1 7.05, current 0"_s, u"current 1"_s}));
    // The value is the one computed, not the two decimals shown.
    QVERIFY(model.resultValue(0) > 45.4385 && model.resultValue(0) < 45.4386);
    // The texts are the rounded ones: 45.4385... is shown as 45.44.
    QCOMPARE(model.resultTexts(), (std::vector<std::u16string>{u"45.44", u"7.05"}));
}

void TestJobModel::anyEditMakesResultsStale()
{
    JobModel model(Job("arc"));
    // A chord of 600 with a rise of 50 gives a radius of (300 * 300 + 50 * 50) / (2 * 50) = 925,
    // the result expected below.
    Calculated(model, {u"600"_s, u"50"_s});
    mokusan::MathLib math;
    // Stale before the text is heard of, even when the edit gives back the same text.
    QCOMPARE(Heard(model, [&] { model.setInput(1, u"50"_s); }), (QStringList{u"current 0"_s, u"input 1, current 0"_s}));
    // An edit makes the result stale but does not erase it.
    QCOMPARE(model.results(), QStringList{u"925.00"_s});

    // The same results again: nothing to redraw but the current flag.
    QCOMPARE(Heard(model, [&] { (void)model.calculate(u'.', math); }), QStringList{u"current 1"_s});
}

void TestJobModel::aFaultPartWayLeavesNothingCurrent()
{
    JobModel model(Job("leg"));
    Calculated(model, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    mokusan::MathLib math;
    // Two of three results are written before the length overflows.
    Fill(model, {u"60"_s, u"20"_s, u"0"_s, u"1e308"_s});
    // 1e308 is still a finite double, the largest being about 1.8e308, so it is accepted as an
    // input. The sloping leg comes out about twice as long as its height, and only that product
    // overflows, after both angles are done.
    const QStringList heard = Heard(model, [&] {
        QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Overflow);
    });
    // The edits made before recording had already cleared the flag, and the failed calculation
    // must not raise it again.
    QVERIFY(!heard.contains(u"current 1"_s));
    QVERIFY(!model.resultsCurrent());
    QCOMPARE(model.results()[0], u"78.13"_s);
    QCOMPARE(model.results()[2], u"484.28"_s); // the old length, beside new angles
}

void TestJobModel::refusalChangesNothing()
{
    JobModel model(Job("box"));
    Calculated(model, {u"10"_s, u"4"_s});
    // This edit is made outside the recording, so the signals it sends are not in the list
    // expected to be empty.
    model.setInput(1, u"2"_s);
    mokusan::MathLib math;
    // Two sides make no box, and the input is refused before any result is written. That is the
    // difference from an overflow, which can strike when some results are already replaced.
    const QStringList heard = Heard(model, [&] { QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::FaceCount); });
    QCOMPARE(heard, QStringList());
    // These are still the answers for four sides, kept but not current.
    QCOMPARE(model.results(), (QStringList{u"45.44"_s, u"7.05"_s}));
    QVERIFY(!model.resultsCurrent());
}

void TestJobModel::clearEmptiesEverything()
{
    JobModel model(Job("arc"));
    Calculated(model, {u"600"_s, u"50"_s});
    model.clear();
    QCOMPARE(model.inputs(), (QStringList{QString(), QString()}));
    QCOMPARE(model.results(), QStringList{QString()});
    // The value goes back to NaN too, so an old number cannot be read behind an empty text.
    QVERIFY(std::isnan(model.resultValue(0)));
    QVERIFY(!model.resultsCurrent());
}

void TestJobModel::reportIsTheCoresLines()
{
    JobModel model(Job("arc"));
    Calculated(model, {u"600"_s, u"50"_s});
    // Inputs appear as typed, 600 and not 600.00, while the result has its two decimals. The empty
    // string is the blank line between the two groups.
    QCOMPARE(model.reportLines(),
             (QStringList{u"円弧区間の幅 : 600mm"_s, u"弧の出 : 50mm"_s, QString(), u"円弧の半径 : 925.00mm"_s}));
}

void TestJobModel::examplesAreTheRows()
{
    // Runs over the whole table, so a job added to it is covered without a change here.
    for (const mokusan::Calculator& row : mokusan::Calculators()) {
        const QStringList example = JobModel(row).example();
        QCOMPARE(example.size(), qsizetype(row.inputs.size()));
        for (qsizetype i = 0; i < example.size(); ++i)
            QCOMPARE(example[i].toStdU16String(), std::u16string(row.example[std::size_t(i)]));
    }
    // Input 7 is a choice, and its example is the choice's name.
    QCOMPARE(JobModel(Job("hopper")).example().at(7), u"mitre"_s);
}

void TestJobModel::keptInputsComeBack_data()
{
    QTest::addColumn<QString>("job");
    // An invalid QVariant stands for no entry at all, which differs from an entry holding an empty
    // list.
    QTest::addColumn<QVariant>("kept"); // what the settings hold; none when invalid
    QTest::addColumn<QStringList>("expected");
    // The stool's stock and joints are left to their defaults.
    const QStringList defaults(6);
    // Eight example values and six empty options make the stool's 14 inputs.
    const QStringList stoolExample =
        QStringList{u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s} + defaults;
    QTest::newRow("nothing kept: the example") << u"stool"_s << QVariant() << stoolExample;
    // All 14 texts are present and come back unchanged, even "abc" and "x" in number fields:
    // numbers are not judged when restoring, only choices are.
    const QStringList typed{u"-2.5"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"abc"_s,
                            u"square"_s, u"50"_s, QString(), u"x"_s, QString(), u"yes"_s};
    QTest::newRow("kept, even what is no number") << u"stool"_s << QVariant(typed) << typed;
    // Two texts cannot cover the eight inputs that have no default, so the list is dropped as a
    // whole instead of being mixed with the example.
    QTest::newRow("kept for other inputs: the example")
        << u"stool"_s << QVariant(QStringList{u"1"_s, u"2"_s}) << stoolExample;
    // Kept before the stool had its stock: the inputs added since take their defaults.
    const QStringList frameOnly{u"5"_s, u"6"_s, u"7"_s, u"1"_s, u"400"_s, u"280"_s, u"240"_s, u"120"_s};
    QTest::newRow("kept without the options added since") << u"stool"_s << QVariant(frameOnly) << frameOnly + defaults;
    // 15 texts for 14 inputs: the list cannot belong to this job as it stands, so none of it is
    // used.
    QTest::newRow("kept with more inputs than it has: the example")
        << u"stool"_s << QVariant(typed + QStringList{u"1"_s}) << stoolExample;
    // Only the unknown choices "oval" and "maybe" are replaced, here by the empty text that is
    // their example. The 50 between them stays.
    QTest::newRow("an option's choice it does not know: the example's")
        << u"stool"_s << QVariant(frameOnly + QStringList{u"oval"_s, u"50"_s, QString(), QString(), QString(), u"maybe"_s})
        << frameOnly + QStringList{QString(), u"50"_s, QString(), QString(), QString(), QString()};
    // The joint has an example of its own, so the unknown one becomes "mitre" and not empty. The
    // eight kept texts are filled up to the hopper's ten inputs.
    QTest::newRow("a joint it does not know: the example's")
        << u"hopper"_s
        << QVariant(QStringList{u"1"_s, u"2"_s, u"90"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"dovetail"_s})
        << QStringList{u"1"_s, u"2"_s, u"90"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"mitre"_s, QString(), QString()};
    QTest::newRow("a joint it knows")
        << u"hopper"_s
        << QVariant(QStringList{u"1"_s, u"2"_s, u"90"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"butt-short"_s})
        << QStringList{u"1"_s, u"2"_s, u"90"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"butt-short"_s, QString(), QString()};
}

void TestJobModel::keptInputsComeBack()
{
    QFETCH(QString, job);
    QFETCH(QVariant, kept);
    QFETCH(QStringList, expected);
    // Cleared for every row, so that the row with nothing kept does not find the entry of the row
    // before it.
    QSettings().remove(QLatin1StringView(JobModel::InputsGroup));
    // The key earlier versions kept them under, so a user's kept inputs still load.
    if (kept.isValid())
        QSettings().setValue(u"Workbench/inputs/"_s + job, kept);
    JobModel model(Job(qPrintable(job)));
    // Constructing the model reads nothing; the kept texts arrive only with restoreInputs().
    QVERIFY(model.inputs().join(QString()).isEmpty());
    QStringList heard;
    QObject::connect(&model, &JobModel::inputChanged, &model,
                     [&](qsizetype i) { heard << u"%1 %2"_s.arg(i).arg(model.inputs()[i]); });
    model.restoreInputs();
    QCOMPARE(model.inputs(), expected);
    // Each heard as an edit, so every view follows.
    QCOMPARE(heard.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(heard[i], u"%1 %2"_s.arg(i).arg(expected[i]));
}

void TestJobModel::keptInputsAreWrittenUnderTheJobsKey()
{
    QSettings().remove(QLatin1StringView(JobModel::InputsGroup));
    JobModel model(Job("hopper"));
    // Nothing is kept at this point, so the hopper starts from its example and the two edits below
    // are laid over it.
    model.restoreInputs();
    model.setInput(0, u"12"_s);
    model.setInput(7, u"butt-long"_s);
    model.keepInputs();
    const QStringList kept = QSettings().value(u"Workbench/inputs/hopper"_s).toStringList();
    QCOMPARE(kept, model.inputs());
    QCOMPARE(kept.front(), u"12"_s);
    // Another job's are its own.
    QVERIFY(!QSettings().contains(u"Workbench/inputs/stool"_s));
    // A second model of the same job reads back what the first one wrote, which closes the circle
    // from keeping to restoring.
    JobModel again(Job("hopper"));
    again.restoreInputs();
    QCOMPARE(again.inputs(), model.inputs());
    // The test-mode folder shows in the settings' path, proof that no user's own settings were
    // written.
    QVERIFY(QSettings().fileName().contains(u".qttest"_s));
}

void TestJobModel::oneModelPerRowReadingNothingAtStart()
{
    // Something is kept for the stool on purpose: its model being empty below then means that it
    // was not read, not that there was nothing to read.
    QSettings().setValue(u"Workbench/inputs/stool"_s,
                         QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    const JobModels models;
    const std::span<const mokusan::Calculator> rows = mokusan::Calculators();
    QCOMPARE(models.size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JobModel& model = models.at(qsizetype(i));
        // Addresses are compared, not contents: a model refers to the row in the table itself, so
        // the table must outlive it.
        QCOMPARE(&model.job(), &rows[i]);
        QCOMPARE(models.find(rows[i].name), &model);
        // Nothing is read until a view asks for it.
        QVERIFY(model.inputs().join(QString()).isEmpty());
    }
    // An unknown name gives null, so a caller looking up a name from outside must check the
    // result.
    QCOMPARE(models.find("nosuch"), nullptr);
}

// An optional input left empty is its default for the calculation and for
// what is shown of it, while the model keeps it empty.
void TestJobModel::emptyOptionsTakeTheirDefaults()
{
    JobModel model(Job("stool"));
    // The stool's example leaves inputs 8 to 13 empty, so this sets up exactly the case of options
    // not given.
    Fill(model, model.example());
    QCOMPARE(model.inputs().at(9), QString());
    // heldTexts() puts the defaults in place of the empty options, while inputs() still returns
    // them empty.
    const std::vector<std::u16string> held = model.heldTexts();
    QCOMPARE(held.at(8), u"round");
    QCOMPARE(held.at(9), u"30");
    QCOMPARE(held.at(13), u"no");
    mokusan::MathLib math;
    QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Ok);
    // A round leg has no kuse.
    QCOMPARE(model.results().at(17), u"0.00"_s);
    // The report names the default of 30mm, so a printed sheet tells what was really calculated
    // with, even though the field is blank.
    QVERIFY2(model.reportLines().join(u'\n').contains(u"脚の太さ(丸は直径、角は面の間) : 30mm"_s),
             qPrintable(model.reportLines().join(u'\n')));

    // With the leg now square, result 17 turns from zero to a positive value, so the chosen
    // options do reach the calculation.
    model.setInput(8, u"square"_s);
    model.setInput(9, u"50"_s);
    QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Ok);
    QVERIFY(model.resultValue(17) > 0.0);
    // Input 10 is still empty after two calculations: defaults are never written back into the
    // inputs.
    QCOMPARE(model.inputs().at(10), QString());
}

// Models, signals and settings need no display, so the tests run with a plain core application.
QTEST_GUILESS_MAIN(TestJobModel)
#include "tst_jobmodel.moc"
