/*
 * Runs the real window through its calculation tabs as a table of cases. Each row names a tab, the
 * texts for its fields, the boxes that should open and the texts that should stand in the result
 * fields afterwards. A map turns the tab's short name into widget names, and the boxes met during
 * the click become tagged strings, so one comparison covers their kind, text and order.
 */
#include "guitest.h"

#include "messages.h"

#include <QFileInfo>
#include <QTabWidget>

namespace {

// Widget names for one tab, in the order of a row's texts, since the two are matched by position
// alone.
struct TabFields {
    const char* sheet;
    QList<const char*> inputs;
    QList<const char*> outputs;
};

const QMap<QString, TabFields>& tabs()
{
    static const QMap<QString, TabFields> map{
        {u"leg"_qs, {"LegTabSheet", {"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"},
                     {"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}}},
        {u"box"_qs, {"BoxTabSheet", {"BoxSideEdit", "BoxMenEdit"}, {"BoxWidthEdit", "BoxHeightEdit"}}},
        {u"arc"_qs, {"ArcTabSheet", {"ArcWidthEdit", "ArcHeightEdit"}, {"ArcRadiusEdit"}}},
        {u"cove"_qs, {"CoveTabSheet", {"CoveBladeDiaEdit", "CoveDepthEdit", "CoveLengthEdit", "CoveApexOffsetEdit"},
                      {"CoveFenceAngleEdit", "CoveBladeAngleEdit"}}},
    };
    return map;
}

// How a box looked: "message: <text>", "error: <text>" (the application's
// error box) or "math: <text>" (the mathematics library's box).
QString describe(const BoxSeen& box)
{
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (box.icon == QMessageBox::NoIcon && box.caption == mokusan::ApplicationTitle())
        return u"message: "_qs + box.text;
    // A text beginning with pow is kept out here so that it can still reach the math case below
    // when the title and the file name are the same.
    if (box.icon == QMessageBox::Critical && box.caption == mokusan::ApplicationTitle() && !box.text.startsWith(u"pow"_qs))
        return u"error: "_qs + box.text;
    if (box.icon == QMessageBox::Critical && box.caption == exe)
        return u"math: "_qs + box.text;
    // No row expects this form, so an unforeseen box fails the comparison and shows its caption
    // and text.
    return u"unexpected box: "_qs + box.caption + u" / "_qs + box.text;
}

} // namespace

class TestCalculate : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each data row, so no row sees texts or an enabled button left by
    // another.
    void init() { forms = std::make_unique<Forms>(); }
    void cleanup() { forms.reset(); }

    void eachTab_data();
    void eachTab();

private:
    std::unique_ptr<Forms> forms;
};

void TestCalculate::eachTab_data()
{
    // The << values of a row fill these columns in this order and must have the declared types;
    // QFETCH finds a column by its name.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("outputs"); // "old" where the earlier text stays
    QTest::addColumn<bool>("ruleRuns");

    const QString invalid = u"message: 無効な値があります"_qs;
    const QString zeroDivide = u"error: 0 による浮動小数点数除算."_qs;
    const QString invalidOp = u"error: 不正な浮動小数点数演算命令."_qs;
    const QString overflow = u"error: 浮動小数点数のオーバーフロー."_qs;
    const QString domain = u"math: pow: DOMAIN error"_qs;
    const QString old = u"old"_qs;

    QTest::newRow("box") << u"box"_qs << QStringList{u"10"_qs, u"4"_qs} << QStringList{}
                         << QStringList{u"45.44"_qs, u"7.05"_qs} << true;
    QTest::newRow("box, two faces") << u"box"_qs << QStringList{u"30"_qs, u"2"_qs}
                                    << QStringList{u"message: 面数は 3 以上を指定してください"_qs}
                                    << QStringList{old, old} << false;
    // The count is not rounded before the limit is applied: 2.999 is still below 3.
    QTest::newRow("box, pasted count below three") << u"box"_qs << QStringList{u"30"_qs, u"2.999"_qs}
                                                   << QStringList{u"message: 面数は 3 以上を指定してください"_qs}
                                                   << QStringList{old, old} << false;
    // Both fields are bad but one box is expected: the tilt is read before the count is judged.
    QTest::newRow("box, bad tilt before the count") << u"box"_qs << QStringList{u"abc"_qs, u"2"_qs}
                                                    << QStringList{invalid} << QStringList{old, old} << false;
    QTest::newRow("box, tilt beyond the double range") << u"box"_qs << QStringList{u"1e400"_qs, u"2"_qs}
                                                       << QStringList{overflow} << QStringList{old, old} << false;
    QTest::newRow("arc") << u"arc"_qs << QStringList{u"600"_qs, u"50"_qs} << QStringList{}
                         << QStringList{u"925.00"_qs} << true;
    // The rise is a divisor: a width of 600 over 0 is a zero divide, while 0 over 0 in the next
    // row is an invalid operation.
    QTest::newRow("arc, no rise") << u"arc"_qs << QStringList{u"600"_qs, u"0"_qs} << QStringList{zeroDivide}
                                  << QStringList{old} << false;
    QTest::newRow("arc, nothing at all") << u"arc"_qs << QStringList{u"0"_qs, u"0"_qs} << QStringList{invalidOp}
                                         << QStringList{old} << false;
    QTest::newRow("cove") << u"cove"_qs << QStringList{u"254"_qs, u"12.7"_qs, u"50.8"_qs, u"2"_qs} << QStringList{}
                          << QStringList{u"64.53"_qs, u"9.33"_qs} << true;
    QTest::newRow("cove, no setting") << u"cove"_qs << QStringList{u"254"_qs, u"12.7"_qs, u"120"_qs, u"0"_qs}
                                      << QStringList{u"message: 条件に合う設定が見つかりません"_qs}
                                      << QStringList{old, old} << false;
    QTest::newRow("cove, zero reference width") << u"cove"_qs << QStringList{u"254"_qs, u"0"_qs, u"50"_qs, u"0"_qs}
                                                << QStringList{zeroDivide} << QStringList{old, old} << false;
    // A depth of 200 exceeds the 127 radius of a 254 blade. The two pow faults open boxes but do
    // not end the run, so results are written and Copy is enabled.
    QTest::newRow("cove, beyond the blade's reach")
        << u"cove"_qs << QStringList{u"254"_qs, u"200"_qs, u"50"_qs, u"5"_qs} << QStringList{domain, domain}
        << QStringList{u"NAN"_qs, u"45.00"_qs} << true;
    // 1e308 still fits a double, so it is accepted as input and overflows only at the length. The
    // two angles already written stay, yet Copy remains disabled.
    QTest::newRow("legs, overflow after two results")
        << u"leg"_qs << QStringList{u"60"_qs, u"20"_qs, u"0"_qs, u"1e308"_qs} << QStringList{overflow}
        << QStringList{u"78.13"_qs, u"60.53"_qs, old} << false;
}

void TestCalculate::eachTab()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, outputs);
    QFETCH(bool, ruleRuns);
    const Forms& f = *forms;
    // Indexing a const map returns a copy, which this reference keeps alive; an unlisted tab would
    // give empty fields.
    const TabFields& fields = tabs()[tab];
    // The same CalcButton is clicked for every tab, so the page must be current first.
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find(fields.sheet));

    // setText is not held back by a validator, so a row can put in text that typing might not.
    for (qsizetype i = 0; i < inputs.size(); ++i)
        f.edit(fields.inputs[i])->setText(inputs[i]);
    // Results of an earlier run, written after the rule last ran: the output
    // group is still disabled, and only a run of the rule enables it.
    for (const char* name : fields.outputs)
        f.edit(name)->setText(u"old"_qs);
    QVERIFY(!f.button("CopyButton")->isEnabled());

    QStringList seen;
    for (const BoxSeen& box : answerModals([&] { f.button("CalcButton")->click(); }))
        seen << describe(box);
    QCOMPARE(seen, boxes);
    QStringList shown;
    for (const char* name : fields.outputs)
        shown << f.edit(name)->text();
    QCOMPARE(shown, outputs);
    QCOMPARE(f.button("CopyButton")->isEnabled(), ruleRuns);
}

QTEST_MAIN(TestCalculate)
#include "tst_calculate.moc"
