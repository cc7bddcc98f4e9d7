/*
 * Drives Calculate on the window's four tabs and compares the boxes that appear, the result texts
 * and the state of Copy with a table of cases. A row goes from eachTab_data to eachTab, which
 * finds the tab's widgets through tabs(), fills the inputs, clicks, and has describe turn each box
 * into a prefixed string. The window is rebuilt for each row, so no text or enabled state carries
 * over. The last test leaves the fields alone and throws inside Guarded, to see the error box that
 * a handler's exception becomes.
 */
#include "guitest.h"

#include "messages.h"

#include <QFileInfo>
#include <QTabWidget>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The widget names of one tab. The order is a contract with eachTab_data: inputs[i] of a row goes
// into the i-th input named here, and the outputs are read back in the order listed.
struct TabFields {
    const char* sheet;
    QList<const char*> inputs;
    QList<const char*> outputs;
};

// Built once on first use and shared by the rows. A tab key that is not in the map would give an
// empty TabFields, so a new key in eachTab_data needs an entry here too.
const QMap<QString, TabFields>& tabs()
{
    static const QMap<QString, TabFields> map{
        {u"leg"_s, {"LegTabSheet", {"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"},
                     {"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}}},
        {u"box"_s, {"BoxTabSheet", {"BoxSideEdit", "BoxMenEdit"}, {"BoxWidthEdit", "BoxHeightEdit"}}},
        {u"arc"_s, {"ArcTabSheet", {"ArcWidthEdit", "ArcHeightEdit"}, {"ArcRadiusEdit"}}},
        {u"cove"_s, {"CoveTabSheet", {"CoveBladeDiaEdit", "CoveDepthEdit", "CoveLengthEdit", "CoveApexOffsetEdit"},
                      {"CoveFenceAngleEdit", "CoveBladeAngleEdit"}}},
    };
    return map;
}

// How a box looked: "message: <text>", "error: <text>" (the application's
// error box) or "math: <text>" (the mathematics library's box).
QString describe(const BoxSeen& box)
{
    // The mathematics library's box is told from the application's by its caption, which is the
    // file name of the running program and not the application title.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (box.icon == QMessageBox::NoIcon && box.caption == mokusan::ApplicationTitle())
        return u"message: "_s + box.text;
    // A text that begins with "pow" under the application's own title is not accepted as an error
    // box. It falls through to "unexpected box", so a mathematics report shown by the wrong route
    // fails the row.
    if (box.icon == QMessageBox::Critical && box.caption == mokusan::ApplicationTitle() && !box.text.startsWith(u"pow"_s))
        return u"error: "_s + box.text;
    if (box.icon == QMessageBox::Critical && box.caption == exe)
        return u"math: "_s + box.text;
    // No row expects this prefix, so an unknown box fails the comparison, and the failure output
    // shows its caption and text.
    return u"unexpected box: "_s + box.caption + u" / "_s + box.text;
}

} // namespace

class TestCalculate : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, not just around each test function, so
    // every row starts with an empty window whose output group is disabled.
    void init() { forms = std::make_unique<Forms>(); }
    void cleanup() { forms.reset(); }

    void eachTab_data();
    void eachTab();
    void refusedFieldCountIsAnErrorBox();

private:
    std::unique_ptr<Forms> forms;
};

// The rows cover plain results, refused values, floating-point faults and the order in which these
// are noticed. The boxes are listed in the order they must appear, and ruleRuns is true in the
// rows that end without a box.
void TestCalculate::eachTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("outputs"); // "old" where the earlier text stays
    QTest::addColumn<bool>("ruleRuns");

    const QString invalid = u"message: 無効な値があります"_s;
    const QString zeroDivide = u"error: 0 による浮動小数点数除算."_s;
    const QString invalidOp = u"error: 不正な浮動小数点数演算命令."_s;
    const QString overflow = u"error: 浮動小数点数のオーバーフロー."_s;
    const QString powOverflow = u"math: pow: OVERFLOW error"_s;
    const QString noSetting = u"message: 条件に合う設定が見つかりません"_s;
    // A marker, not a result: eachTab writes this same text into the output fields before the
    // click, so finding it afterwards proves that the field was not written.
    const QString old = u"old"_s;

    QTest::newRow("box") << u"box"_s << QStringList{u"10"_s, u"4"_s} << QStringList{}
                         << QStringList{u"45.44"_s, u"7.05"_s} << true;
    QTest::newRow("box, two faces") << u"box"_s << QStringList{u"30"_s, u"2"_s}
                                    << QStringList{u"message: 面数は 3 以上を指定してください"_s}
                                    << QStringList{old, old} << false;
    // The count is compared as it stands and not rounded first: 2.999 would become 3 and pass. The
    // test sets the text directly, as a paste would, because typed keys are filtered to digits in
    // this field.
    QTest::newRow("box, pasted count below three") << u"box"_s << QStringList{u"30"_s, u"2.999"_s}
                                                   << QStringList{u"message: 面数は 3 以上を指定してください"_s}
                                                   << QStringList{old, old} << false;
    // Both fields are bad here. Only the message about the invalid text may come, which shows that
    // the tilt is converted before the count is checked.
    QTest::newRow("box, bad tilt before the count") << u"box"_s << QStringList{u"abc"_s, u"2"_s}
                                                    << QStringList{invalid} << QStringList{old, old} << false;
    // 1e400 is a readable number but lies beyond the largest double, about 1.8e308, so it gives an
    // overflow and not the invalid value message. The bad count of 2 is not reported either.
    QTest::newRow("box, tilt beyond the double range") << u"box"_s << QStringList{u"1e400"_s, u"2"_s}
                                                       << QStringList{overflow} << QStringList{old, old} << false;
    // Worked by hand from half the width and the rise: (300 * 300 + 50 * 50) / (2 * 50) = 92500 /
    // 100 = 925.
    QTest::newRow("arc") << u"arc"_s << QStringList{u"600"_s, u"50"_s} << QStringList{}
                         << QStringList{u"925.00"_s} << true;
    // With no rise the same quotient is 90000 / 0, a division by zero.
    QTest::newRow("arc, no rise") << u"arc"_s << QStringList{u"600"_s, u"0"_s} << QStringList{zeroDivide}
                                  << QStringList{old} << false;
    // Here the quotient is 0 / 0, which floating-point arithmetic reports as an invalid operation
    // and not as a division by zero. The two cases have different texts.
    QTest::newRow("arc, nothing at all") << u"arc"_s << QStringList{u"0"_s, u"0"_s} << QStringList{invalidOp}
                                         << QStringList{old} << false;
    QTest::newRow("cove") << u"cove"_s << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s} << QStringList{}
                          << QStringList{u"64.53"_s, u"9.33"_s} << true;
    QTest::newRow("cove, no setting") << u"cove"_s << QStringList{u"254"_s, u"12.7"_s, u"120"_s, u"0"_s}
                                      << QStringList{noSetting}
                                      << QStringList{old, old} << false;
    QTest::newRow("cove, zero reference width") << u"cove"_s << QStringList{u"254"_s, u"0"_s, u"50"_s, u"0"_s}
                                                << QStringList{zeroDivide} << QStringList{old, old} << false;
    // No mathematics box and no NaN: beyond the blade's reach there is no setting.
    QTest::newRow("cove, beyond the blade's reach")
        << u"cove"_s << QStringList{u"254"_s, u"200"_s, u"50"_s, u"5"_s} << QStringList{noSetting}
        << QStringList{old, old} << false;
    QTest::newRow("cove, deeper than the blade")
        << u"cove"_s << QStringList{u"254"_s, u"260"_s, u"50"_s, u"0"_s} << QStringList{noSetting}
        << QStringList{old, old} << false;
    // The mathematics library's own box still comes first where it reports.
    QTest::newRow("cove, square of the depth overflows")
        << u"cove"_s << QStringList{u"1"_s, u"1e200"_s, u"50"_s, u"0"_s} << QStringList{powOverflow, noSetting}
        << QStringList{old, old} << false;
    // The two angles do not depend on the height, so they are written before the length fails. The
    // length factor is sqrt(1 + tan² 60 + tan² 20) = 2.03, and 2.03e308 is past the largest
    // double. Only the third field keeps its earlier text.
    QTest::newRow("legs, overflow after two results")
        << u"leg"_s << QStringList{u"60"_s, u"20"_s, u"0"_s, u"1e308"_s} << QStringList{overflow}
        << QStringList{u"78.13"_s, u"60.53"_s, old} << false;

    // Each field is converted and held as its calculator stores it before the
    // next is read, so an overflow comes before a later text that is not a number.
    QTest::newRow("box, tilt overflow before a count that is not a number")
        << u"box"_s << QStringList{u"1e400"_s, u"abc"_s} << QStringList{overflow} << QStringList{old, old} << false;
    // The overflow is in the first field and the text "x" in the last. If all the texts were
    // checked before any was stored, this row would show the invalid value message instead.
    QTest::newRow("cove, overflow before a text that is not a number")
        << u"cove"_s << QStringList{u"1e500"_s, u"68"_s, u"5"_s, u"x"_s} << QStringList{overflow}
        << QStringList{old, old} << false;
    // The mirror of the row above: the bad text stands before the overflow, so it is the one
    // reported.
    QTest::newRow("cove, text that is not a number before an overflow")
        << u"cove"_s << QStringList{u"254"_s, u"x"_s, u"5"_s, u"1e500"_s} << QStringList{invalid}
        << QStringList{old, old} << false;
    QTest::newRow("legs, front tilt beyond the double range")
        << u"leg"_s << QStringList{u"1e309"_s, u"10"_s, u"0"_s, u"400"_s} << QStringList{overflow}
        << QStringList{old, old, old} << false;
    // The largest double is about 1.7976931348623157e308. This text is more than half a step above
    // it, so it rounds to infinity and not back to the largest value.
    QTest::newRow("legs, side tilt that rounds past the largest double")
        << u"leg"_s << QStringList{u"10"_s, u"1.7976931348623159e308"_s, u"0"_s, u"400"_s} << QStringList{overflow}
        << QStringList{old, old, old} << false;
    // Angles held as doubles before the mathematics functions take them.
    QTest::newRow("legs, front tilt of 90 degrees")
        << u"leg"_s << QStringList{u"90"_s, u"0"_s, u"0"_s, u"400"_s} << QStringList{}
        << QStringList{u"90.00"_s, u"90.00"_s, u"6.53249574127815E18"_s} << true;
    QTest::newRow("box, 90 degrees and a count beyond the arc tangent's limit")
        << u"box"_s << QStringList{u"90"_s, u"4e292"_s} << QStringList{overflow} << QStringList{old, old} << false;
    // No lean seen from the side: the leg splays square to the front-back line.
    QTest::newRow("legs, front tilt only")
        << u"leg"_s << QStringList{u"15"_s, u"0"_s, u"0"_s, u"400"_s} << QStringList{}
        << QStringList{u"90.00"_s, u"15.00"_s, u"414.11"_s} << true;
    // The sign of the tilt shows in the first angle, -90, while the second stays positive at 10.
    // The length is 400 / cos 10 = 406.17, the same as for a tilt of +10.
    QTest::newRow("legs, negative front tilt only")
        << u"leg"_s << QStringList{u"-10"_s, u"0"_s, u"0"_s, u"400"_s} << QStringList{}
        << QStringList{u"-90.00"_s, u"10.00"_s, u"406.17"_s} << true;
}

// Runs one row. The tab is chosen first because Calculate works on the tab that is shown, and the
// output texts are planted last, just before the click.
void TestCalculate::eachTab()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, outputs);
    QFETCH(bool, ruleRuns);
    const Forms& f = *forms;
    const TabFields& fields = tabs()[tab];
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find(fields.sheet));

    // Set directly and not typed, so that texts the key filter of the face count would drop, such
    // as 2.999 or 4e292, reach the calculation whole.
    for (qsizetype i = 0; i < inputs.size(); ++i)
        f.edit(fields.inputs[i])->setText(inputs[i]);
    // Results of an earlier run, written after the rule last ran: the output
    // group is still disabled, and only a run of the rule enables it.
    for (const char* name : fields.outputs)
        f.edit(name)->setText(u"old"_s);
    // A precondition for the last check: if Copy were enabled already, its state after the click
    // would say nothing about this run.
    QVERIFY(!f.button("CopyButton")->isEnabled());

    QStringList seen;
    for (const BoxSeen& box : answerModals([&] { f.button("CalcButton")->click(); }))
        seen << describe(box);
    // The whole list is compared, so a missing box, an extra one or a changed order fails. The pow
    // row depends on this, as it expects two boxes in turn.
    QCOMPARE(seen, boxes);
    QStringList shown;
    for (const char* name : fields.outputs)
        shown << f.edit(name)->text();
    QCOMPARE(shown, outputs);
    // A refused or partly finished calculation must leave Copy disabled, even in the legs row
    // where two new results were written before the overflow.
    QCOMPARE(f.button("CopyButton")->isEnabled(), ruleRuns);
}

// Calculate refuses a tab whose fields do not match its calculator by throwing;
// in a handler that becomes the error box, and the window goes on.
void TestCalculate::refusedFieldCountIsAnErrorBox()
{
    QStringList seen;
    for (const BoxSeen& box : answerModals([] {
             mokusan::Guarded([] { throw std::invalid_argument("field count does not match the calculator"); });
         }))
        seen << describe(box);
    // The thrown text has no full stop at its end. The error box adds one, which is why the
    // expected text differs from the message by that character.
    QCOMPARE(seen, QStringList{u"error: field count does not match the calculator."_s});
    QVERIFY(forms->main()->isVisible());
}

MOKUSAN_GUI_TEST_MAIN(TestCalculate)
#include "tst_calculate.moc"
