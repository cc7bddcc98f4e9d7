/*
 * Tests the model behind a tab without a window: texts go in by position, calculate turns them
 * into result texts, and a flag says whether those results still belong to the inputs. The model's
 * signals are recorded as strings that carry the flag's value at that moment, so comparing one
 * list checks both what was told and in what order.
 */
#include "table.h"
#include "mathlib.h"
#include "tabmodel.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// An unknown name ends the program at once, so a caller that gets a reference can use it without a
// check.
const mokusan::Calculator& Job(const char* name)
{
    const mokusan::Calculator* job = mokusan::FindCalculator(name);
    if (!job)
        qFatal("no job %s", name);
    return *job;
}

// What a model told, in the order it told it.
QStringList Heard(const TabModel& model, const std::function<void()>& action)
{
    QStringList heard;
    // The connections are bound to context, which is destroyed before heard on return, so the
    // lambdas cannot write to a list that is gone while the model lives on.
    QObject context;
    QObject::connect(&model, &TabModel::inputChanged, &context, [&](qsizetype i) {
        // The flag is read while the signal is being delivered, and a bool prints as 0 or 1.
        heard << u"input %1, current %2"_s.arg(i).arg(model.resultsCurrent());
    });
    QObject::connect(&model, &TabModel::resultChanged, &context, [&](qsizetype i) {
        heard << u"result %1 %2, current %3"_s.arg(i).arg(model.results()[i]).arg(model.resultsCurrent());
    });
    QObject::connect(&model, &TabModel::resultsCurrentChanged, &context,
                     [&](bool current) { heard << u"current %1"_s.arg(current); });
    action();
    return heard;
}

void Fill(TabModel& model, const QStringList& texts)
{
    for (qsizetype i = 0; i < texts.size(); ++i)
        model.setInput(i, texts[i]);
}

// The inputs typed and calculated once: the results are current.
void Calculated(TabModel& model, const QStringList& texts)
{
    Fill(model, texts);
    mokusan::MathLib math;
    QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Ok);
    QVERIFY(model.resultsCurrent());
}

} // namespace

class TestTabModel : public QObject {
    Q_OBJECT

private slots:
    void calculateSetsResultsThenCurrent();
    void anyEditMakesResultsStale();
    void aFaultPartWayLeavesNothingCurrent();
    void refusalChangesNothing();
    void clearEmptiesEverything();
    void reportIsTheCoresLines();
};

void TestTabModel::calculateSetsResultsThenCurrent()
{
    TabModel model(Job("box"));
    QCOMPARE(model.inputs(), (QStringList{QString(), QString()}));
    QCOMPARE(model.results(), (QStringList{QString(), QString()}));
    // Before the first run the value is NaN, which equals nothing, not even itself, hence isnan.
    QVERIFY(std::isnan(model.resultValue(0)));
    Fill(model, {u"10"_s, u"4"_s});
    mokusan::MathLib math;
    const QStringList heard = Heard(model, [&] { QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Ok); });
    // Both results are told while the flag is still 0, so whoever hears current 1 finds them
    // already set.
    QCOMPARE(heard, (QStringList{u"result 0 45.44, current 0"_s, u"result 1 7.05, current 0"_s, u"current 1"_s}));
    // The value is the one computed, not the two decimals shown.
    QVERIFY(model.resultValue(0) > 45.4385 && model.resultValue(0) < 45.4386);
    QCOMPARE(model.resultTexts(), (std::vector<std::u16string>{u"45.44", u"7.05"}));
}

void TestTabModel::anyEditMakesResultsStale()
{
    TabModel model(Job("arc"));
    Calculated(model, {u"600"_s, u"50"_s});
    mokusan::MathLib math;
    // Stale before the text is heard of, even when the edit gives back the same text.
    QCOMPARE(Heard(model, [&] { model.setInput(1, u"50"_s); }), (QStringList{u"current 0"_s, u"input 1, current 0"_s}));
    // An edit only lowers the flag; the old result text stays.
    QCOMPARE(model.results(), QStringList{u"925.00"_s});

    // The same results again: nothing to redraw but the current flag.
    QCOMPARE(Heard(model, [&] { (void)model.calculate(u'.', math); }), QStringList{u"current 1"_s});
}

void TestTabModel::aFaultPartWayLeavesNothingCurrent()
{
    TabModel model(Job("leg"));
    Calculated(model, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    mokusan::MathLib math;
    // Two of three results are written before the length overflows.
    Fill(model, {u"60"_s, u"20"_s, u"0"_s, u"1e308"_s});
    const QStringList heard = Heard(model, [&] {
        QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::Overflow);
    });
    // Fill has already lowered the flag, and the failed run must not raise it over results that
    // come from two runs.
    QVERIFY(!heard.contains(u"current 1"_s));
    QVERIFY(!model.resultsCurrent());
    QCOMPARE(model.results()[0], u"78.13"_s);
    QCOMPARE(model.results()[2], u"484.28"_s); // the old length, beside new angles
}

void TestTabModel::refusalChangesNothing()
{
    TabModel model(Job("box"));
    Calculated(model, {u"10"_s, u"4"_s});
    // Edited outside Heard, so the list below holds only what the refused calculate tells, which
    // is nothing.
    model.setInput(1, u"2"_s);
    mokusan::MathLib math;
    const QStringList heard = Heard(model, [&] { QCOMPARE(model.calculate(u'.', math).status, mokusan::Status::FaceCount); });
    QCOMPARE(heard, QStringList());
    QCOMPARE(model.results(), (QStringList{u"45.44"_s, u"7.05"_s}));
    QVERIFY(!model.resultsCurrent());
}

void TestTabModel::clearEmptiesEverything()
{
    TabModel model(Job("arc"));
    Calculated(model, {u"600"_s, u"50"_s});
    model.clear();
    QCOMPARE(model.inputs(), (QStringList{QString(), QString()}));
    // The result is emptied, not removed: the list keeps its one entry.
    QCOMPARE(model.results(), QStringList{QString()});
    QVERIFY(std::isnan(model.resultValue(0)));
    QVERIFY(!model.resultsCurrent());
}

void TestTabModel::reportIsTheCoresLines()
{
    TabModel model(Job("arc"));
    Calculated(model, {u"600"_s, u"50"_s});
    // Inputs appear as typed, then an empty line, then the result with two decimals: (300 * 300 +
    // 50 * 50) / (2 * 50) = 925.00.
    QCOMPARE(model.reportLines(),
             (QStringList{u"円弧区間の幅 : 600mm"_s, u"弧の出 : 50mm"_s, QString(), u"円弧の半径 : 925.00mm"_s}));
}

// The model needs no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestTabModel)
#include "tst_tabmodel.moc"
