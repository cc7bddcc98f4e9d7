/*
 * Exercises the main window as a user meets it: names and captions, the rule that enables the
 * command groups, calculation and its faults, clearing, keyboard handling and the fixed size. Most
 * tests fill the legs tab through fillLegs, run Calculate, and read both command groups through
 * groups(), which also checks that buttons and menu items agree. Faults are triggered inside
 * answerModals, which returns the boxes that came up. Each test and data row gets a fresh window,
 * and the last two tests check plain text rules without using the window.
 */
#include "guitest.h"

#include "table.h"
#include "messages.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The order is that of the values given to fillLegs, and the field column of the bad text rows is
// an index into it.
const char* const LegInputs[] = {"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"};

QString title() { return mokusan::ApplicationTitle(); }

// Enabled state of the Calculate group and of the output group, checking
// that button and menu item always agree.
struct Groups {
    bool calc;
    bool output;
};

// Calculate and its menu item stand for one group; Copy, Save and their menu items stand for the
// other. Returning a pair lets a test compare the state before and after a step.
Groups groups(const Forms& f)
{
    const bool calc = f.button("CalcButton")->isEnabled();
    const bool output = f.button("CopyButton")->isEnabled();
    // QVERIFY returns without a value and so cannot be used in a function that returns one. qFatal
    // ends the program instead, so a disagreement cannot pass unnoticed in any test that calls
    // this.
    if (f.action("Calc")->isEnabled() != calc || f.button("SaveButton")->isEnabled() != output
        || f.action("Copy")->isEnabled() != output || f.action("Save")->isEnabled() != output)
        qFatal("a button and its menu item disagree");
    return {calc, output};
}

// Takes the values in the order of LegInputs and needs at least four. It fills the fields of the
// legs tab but neither selects that tab nor calculates.
void fillLegs(const Forms& f, const QStringList& values)
{
    for (int i = 0; i < 4; ++i)
        f.type(LegInputs[i], values[i]);
}

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row too. Tests may therefore leave results, a hidden window or another
    // tab behind without affecting the next one.
    void init() { forms = std::make_unique<Forms>(); }
    void cleanup() { forms.reset(); }

    void membersHaveTheirNamesAndKinds();
    void tabsAreTheFourJobsOnly();
    void captions_data();
    void captions();
    void editsBehave();
    void startUpState();
    void calculateWritesResultsAndEnablesOutput();
    void menuCalculateActsAsTheButton();
    void badTextGivesOneMessageAndChangesNothing_data();
    void badTextGivesOneMessageAndChangesNothing();
    void sameBadTextInTwoFieldsGivesOneMessage();
    void overflowKeepsEarlierResults_data();
    void overflowKeepsEarlierResults();
    void enableRule();
    void tabSwitchRunsTheRule();
    void staleResultsAreNeverReported();
    void allClearEmptiesTheActiveTabOnly();
    void boxFaceCountTakesTypedDigitsOnly();
    void resultEditsAreReadOnlyButSelectable();
    void resultShowsItsFirstDigits();
    void badTextTakesTheFocus_data();
    void badTextTakesTheFocus();
    void altKeysNeverType_data();
    void altKeysNeverType();
    void keysNeverReachAHiddenPage();
    void tabOrder();
    void accessKeysPressButtons();
    void sizeStaysFixed();
    void minMaxRecord();
    void exitClosesWithoutQuestion();
    void applicationTitleRule_data();
    void applicationTitleRule();
    void errorBoxTextRule_data();
    void errorBoxTextRule();

private:
    std::unique_ptr<Forms> forms;
};

void TestMainForm::membersHaveTheirNamesAndKinds()
{
    const Forms& f = *forms;
    // Despite its name it counts nothing: it looks up each name below the main window and checks
    // the kind. A failed check leaves only the lambda, so the next groups are still examined.
    auto count = [&](const QMetaObject& type, QStringList names) {
        for (const QString& n : names) {
            QObject* o = f.main()->findChild<QObject*>(n);
            QVERIFY2(o, qPrintable(n));
            // Accepts subclasses, so a field or button may be of a derived class as long as it
            // still is the kind asked for.
            QVERIFY2(o->metaObject()->inherits(&type), qPrintable(n));
        }
    };
    count(QTabWidget::staticMetaObject, {u"MainPageControl"_s});
    count(QWidget::staticMetaObject, {u"LegTabSheet"_s, u"BoxTabSheet"_s, u"ArcTabSheet"_s, u"CoveTabSheet"_s});
    QStringList panels;
    for (const char* t : {"Leg", "Box", "Arc", "Cove"})
        panels << QString::fromLatin1(t) + u"InputPanel"_s << QString::fromLatin1(t) + u"OutputPanel"_s;
    count(QFrame::staticMetaObject, panels);
    count(QLabel::staticMetaObject, {u"LegInputImage"_s, u"LegOutputImage"_s, u"Image1"_s, u"Image2"_s});
    count(QPlainTextEdit::staticMetaObject, {u"DataMemo"_s});
    count(QPushButton::staticMetaObject, {u"CalcButton"_s, u"AllClearButton"_s, u"CopyButton"_s, u"SaveButton"_s});
    count(QMenuBar::staticMetaObject, {u"MainMenu"_s});
    count(QMenu::staticMetaObject, {u"File"_s, u"Edit"_s, u"Help"_s});
    count(QAction::staticMetaObject, {u"Exit"_s, u"Calc"_s, u"AllClear"_s, u"Copy"_s, u"Save"_s,
                                      u"HelpMenu"_s, u"Version"_s});

    // Seven edits on the legs tab, four on the box tab, three on the arc tab and six on the cove
    // tab make 20.
    QCOMPARE(f.find("ClientArea")->findChildren<QLineEdit*>().size(), 20);
    // Two labels for each edit, one for the caption and one for the unit, as with LegHeightLabel
    // and LegHeightUnitLabel. The pattern takes names that end in Label, so the picture labels
    // checked above are not counted.
    QCOMPARE(f.find("ClientArea")->findChildren<QLabel*>(QRegularExpression(u"Label$"_s)).size(), 40);
    QVERIFY(!f.find("DataMemo")->isVisible());
    // The memo must not be a direct child of the page control, besides being hidden.
    QVERIFY(f.find("DataMemo")->parentWidget() != f.find("MainPageControl"));

    auto* pages = f.find<QTabWidget>("MainPageControl");
    QCOMPARE(pages->count(), 4);
    QCOMPARE(pages->widget(0), f.find("LegTabSheet"));
    QCOMPARE(pages->widget(3), f.find("CoveTabSheet"));
    QCOMPARE(f.main()->font().pixelSize(), 12);
}

void TestMainForm::tabsAreTheFourJobsOnly()
{
    // The job table also holds whole pieces; the window shows the four tabs'
    // rows alone, in their order, and menus without the pieces.
    auto* pages = forms->find<QTabWidget>("MainPageControl");
    const QStringList expected{u"四方転び(脚)"_s, u"四方転び(箱・錐)"_s, u"半径(円弧天板)"_s, u"円形溝(昇降盤)"_s};
    QStringList shown;
    for (int i = 0; i < pages->count(); ++i)
        shown << pages->tabText(i);
    QCOMPARE(shown, expected);
    QStringList pieces;
    // The rows that are not window tabs are collected from the table itself and then compared with
    // the known names, so a new piece in the table fails here until this list is extended.
    for (const mokusan::Calculator& job : mokusan::Calculators()) {
        if (!job.windowTab)
            pieces << QString::fromStdU16String(std::u16string(job.tabName));
    }
    QCOMPARE(pieces, QStringList({u"スツール"_s, u"ホッパー・箱"_s}));
    // Searches all actions below the window and not just those of the menu bar, so a piece offered
    // in a submenu would be found as well.
    for (const QAction* action : forms->main()->findChildren<QAction*>()) {
        for (const QString& piece : pieces)
            QVERIFY2(!action->text().contains(piece), qPrintable(action->text()));
    }
    QStringList file;
    for (const QAction* action : forms->find<QMenu>("File")->actions())
        file << action->text();
    // The whole File menu in order. A separator is an action with empty text, which is what the
    // two empty strings stand for.
    QCOMPARE(file, QStringList({u"作業台(&W)..."_s, QString(), u"型紙をPDFに保存(&P)..."_s, u"型紙を印刷(&R)..."_s,
                                QString(), u"終了(&E)"_s}));
}

// The ampersand marks the access key and is part of the comparison, so moving a key to another
// letter fails even if the visible words stay the same.
void TestMainForm::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const QList<std::pair<const char*, QString>> rows = {
        {"LegFrontLabel", u"正面から見た垂直に対する傾斜角度"_s},
        {"LegBevelLabel", u"転び方向への傾斜(脚の挿入)角度"_s},
        {"LegHeightUnitLabel", u"mm"_s},
        {"BoxMenLabel", u"面数 (3以上)"_s},
        {"BoxMenUnitLabel", u"面"_s},
        {"ArcHeightLabel", u"弧の出"_s},
        {"CoveApexOffsetLabel", u"半円の頂点からのオフセット"_s},
        {"CoveBladeAngleUnitLabel", u"度"_s},
        {"CalcButton", u"演算(&G)"_s},
        {"AllClearButton", u"全ｸﾘｱ(&A)"_s},
        {"CopyButton", u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ(&C)"_s},
        {"SaveButton", u"ﾃｷｽﾄﾌｧｲﾙに保存(&T)"_s},
        {"Exit", u"終了(&E)"_s},
        {"Save", u"ﾃｷｽﾄﾌｧｲﾙに出力(&T)"_s},
        {"HelpMenu", u"ﾍﾙﾌﾟ...(&H)"_s},
        {"Version", u"ﾊﾞｰｼﾞｮﾝ...(&V)"_s},
        {"File", u"ﾌｧｲﾙ(&F)"_s},
        {"Edit", u"編集(&E)"_s},
        {"Help", u"ﾍﾙﾌﾟ(&H)"_s},
    };
    for (const auto& [name, caption] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << caption;
}

void TestMainForm::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QObject* o = forms->main()->findChild<QObject*>(name);
    QVERIFY(o);
    QString text;
    // Each kind of object keeps its caption under a different getter. An object of none of these
    // kinds leaves the text empty and so fails against its row.
    if (auto* label = qobject_cast<QLabel*>(o))
        text = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(o))
        text = button->text();
    else if (auto* action = qobject_cast<QAction*>(o))
        text = action->text();
    else if (auto* menu = qobject_cast<QMenu*>(o))
        text = menu->title();
    QCOMPARE(text, caption);

    auto* pages = forms->find<QTabWidget>("MainPageControl");
    QCOMPARE(pages->tabText(1), u"四方転び(箱・錐)"_s);
    QCOMPARE(forms->main()->windowTitle(), u"Mokusan"_s);
}

void TestMainForm::editsBehave()
{
    const auto edits = forms->find("ClientArea")->findChildren<QLineEdit*>();
    for (QLineEdit* e : edits) {
        QVERIFY2(e->alignment() & Qt::AlignRight, qPrintable(e->objectName()));
        // With the input method off, keys go to the field directly and no composed text can arrive
        // while numbers are typed.
        QVERIFY2(!e->testAttribute(Qt::WA_InputMethodEnabled), qPrintable(e->objectName()));
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    }
    // No length limit: a long pasted text stays whole.
    const QString longText(40000, u'1');
    // The default limit of a QLineEdit is 32767 characters. 40000 is above it, so the text would
    // be cut if the field had kept that default.
    forms->edit("LegHeightEdit")->setText(longText);
    QCOMPARE(forms->edit("LegHeightEdit")->text().size(), longText.size());
}

// With empty fields there is nothing to calculate or report, but clearing, leaving and the two
// dialogs must be available from the start.
void TestMainForm::startUpState()
{
    const Forms& f = *forms;
    QCOMPARE(f.find<QTabWidget>("MainPageControl")->currentWidget(), f.find("LegTabSheet"));
    const Groups g = groups(f);
    QVERIFY(!g.calc);
    QVERIFY(!g.output);
    QVERIFY(f.button("AllClearButton")->isEnabled());
    QVERIFY(f.action("AllClear")->isEnabled());
    QVERIFY(f.action("Exit")->isEnabled());
    QVERIFY(f.action("HelpMenu")->isEnabled());
    QVERIFY(f.action("Version")->isEnabled());
}

void TestMainForm::calculateWritesResultsAndEnablesOutput()
{
    const Forms& f = *forms;
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    QVERIFY(groups(f).calc);
    QVERIFY(!groups(f).output);
    // Worked by hand for tilts of 30 and 20 with a level seat: the angle is atan(tan 30 / tan 20)
    // = 57.77, the lean is atan(sqrt(tan² 30 + tan² 20)) = 34.31, and the length is 400 * sqrt(1 +
    // tan² 30 + tan² 20) = 484.28. These numbers return in many tests below.
    const auto boxes = answerModals([&] { QTest::mouseClick(f.button("CalcButton"), Qt::LeftButton); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(f.texts({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}),
             QStringList({u"57.77"_s, u"34.31"_s, u"484.28"_s}));
    QVERIFY(groups(f).output);
    // Inputs are never touched by the command.
    QCOMPARE(f.texts({"LegFrontEdit", "LegHeightEdit"}), QStringList({u"30"_s, u"400"_s}));
}

void TestMainForm::menuCalculateActsAsTheButton()
{
    const Forms& f = *forms;
    // Equal tilts give an easy check: the first angle is atan(1) = 45.
    fillLegs(f, {u"10"_s, u"10"_s, u"0"_s, u"450"_s});
    f.action("Calc")->trigger();
    QCOMPARE(f.texts({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}),
             QStringList({u"45.00"_s, u"14.00"_s, u"463.78"_s}));
    QVERIFY(groups(f).output);
}

// Covers each of the four legs fields with a text that cannot be converted. The height row with
// 1e5000 belongs here because it exceeds even the extended range, whereas 1e309 can be read and
// only fails when it is stored as a double, with the overflow text.
void TestMainForm::badTextGivesOneMessageAndChangesNothing_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters in the front tilt") << 0 << u"abc"_s;
    QTest::newRow("decimal comma in the side tilt") << 1 << u"1,5"_s;
    QTest::newRow("full-width digits in the seat tilt") << 2 << u"１２"_s;
    QTest::newRow("a blank as the height") << 3 << u" "_s;
    QTest::newRow("beyond the extended range") << 3 << u"1e5000"_s;
}

void TestMainForm::badTextGivesOneMessageAndChangesNothing()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    const Forms& f = *forms;
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    f.button("CalcButton")->click();
    // A full calculation comes first, so that there are results which a refused one could wrongly
    // change or clear.
    const QStringList before = f.texts({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"});

    f.edit(LegInputs[field])->setText(text);
    // Taken after the bad text is set and not before. The edit itself already makes the results
    // stale and disables the output group; the comparison below is about what the refused
    // Calculate does.
    const Groups groupsBefore = groups(f);
    const auto boxes = answerModals([&] { f.button("CalcButton")->click(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, u"無効な値があります"_s);
    QCOMPARE(boxes[0].caption, title());
    QCOMPARE(f.texts({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}), before);
    QCOMPARE(groups(f).output, groupsBefore.output);
    QCOMPARE(groups(f).calc, groupsBefore.calc);
}

// Conversion stops at the first bad field, so the second one brings no further box. The results
// were never written and must still be empty.
void TestMainForm::sameBadTextInTwoFieldsGivesOneMessage()
{
    const Forms& f = *forms;
    fillLegs(f, {u"abc"_s, u"abc"_s, u"0"_s, u"400"_s});
    const auto boxes = answerModals([&] { f.button("CalcButton")->click(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(f.texts({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}), QStringList({{}, {}, {}}));
}

void TestMainForm::overflowKeepsEarlierResults_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("shown");
    // Results of a first run (10, 10, 0, 450) stay where no new text came.
    QTest::newRow("length overflows") << QStringList{u"60"_s, u"20"_s, u"0"_s, u"1e308"_s}
                                      << QStringList{u"78.13"_s, u"60.53"_s, u"463.78"_s};
    // The height fails while the inputs are being read, before any result exists, so all three
    // results of the first run stay. In the row above the fault comes only at the length, after
    // both angles were written.
    QTest::newRow("height cannot be stored") << QStringList{u"60"_s, u"20"_s, u"0"_s, u"1e309"_s}
                                             << QStringList{u"45.00"_s, u"14.00"_s, u"463.78"_s};
}

void TestMainForm::overflowKeepsEarlierResults()
{
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, shown);
    const Forms& f = *forms;
    fillLegs(f, {u"10"_s, u"10"_s, u"0"_s, u"450"_s});
    f.button("CalcButton")->click();

    fillLegs(f, inputs);
    // The inputs were changed after the first run, so the output group is disabled at this point,
    // and the fault must not enable it.
    const Groups before = groups(f);
    const auto boxes = answerModals([&] { f.button("CalcButton")->click(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, u"浮動小数点数のオーバーフロー."_s);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].caption, title());
    QCOMPARE(f.texts({"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}), shown);
    QCOMPARE(groups(f).output, before.output);

    // The program goes on working.
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    // A fault must leave nothing behind that spoils the next calculation, neither in the window
    // nor in the floating-point state.
    f.button("CalcButton")->click();
    QCOMPARE(f.edit("LegLengthEdit")->text(), u"484.28"_s);
}

void TestMainForm::enableRule()
{
    const Forms& f = *forms;
    // Calculate comes with the fourth filled field.
    for (int i = 0; i < 3; ++i) {
        // The rule looks only at whether the fields are filled, so any text will do. Three filled
        // fields are not enough.
        f.type(LegInputs[i], u"1"_s);
        QVERIFY(!groups(f).calc);
    }
    f.type(LegInputs[3], u"1"_s);
    QVERIFY(groups(f).calc);
    QVERIFY(!groups(f).output);

    f.button("CalcButton")->click();
    QVERIFY(groups(f).output);

    // Changing an input leaves the results stale: no report pairs them with the new input...
    f.type("LegHeightEdit", u"2"_s);
    QVERIFY(groups(f).calc);
    QVERIFY(!groups(f).output);
    // ...emptying one disables both although the results are still shown.
    f.type("LegHeightEdit", QString());
    QVERIFY(!groups(f).calc);
    QVERIFY(!groups(f).output);
    // The disabled state comes from the empty input and not from missing results, which are still
    // on display.
    QVERIFY(!f.edit("LegLengthEdit")->text().isEmpty());

    // A blank counts as filled; Calculate then refuses it.
    f.type("LegHeightEdit", u" "_s);
    QVERIFY(groups(f).calc);
    const auto boxes = answerModals([&] { f.button("CalcButton")->click(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, u"無効な値があります"_s);
}

void TestMainForm::tabSwitchRunsTheRule()
{
    const Forms& f = *forms;
    auto* pages = f.find<QTabWidget>("MainPageControl");

    // Box inputs filled while the legs tab is empty: the box tab shows its own state.
    pages->setCurrentWidget(f.find("BoxTabSheet"));
    // Set while the box tab is shown, so both fields are filled before the switches that follow.
    // What is tested is the state found on returning, not the typing.
    f.edit("BoxSideEdit")->setText(u"10"_s);
    f.edit("BoxMenEdit")->setText(u"4"_s);
    pages->setCurrentWidget(f.find("LegTabSheet"));
    QVERIFY(!groups(f).calc);
    pages->setCurrentWidget(f.find("BoxTabSheet"));
    QVERIFY(groups(f).calc);
    QVERIFY(!groups(f).output);

    // A calculated legs tab, then an untouched arc tab: nothing there to calculate or report.
    pages->setCurrentWidget(f.find("LegTabSheet"));
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    f.button("CalcButton")->click();
    pages->setCurrentWidget(f.find("ArcTabSheet"));
    QVERIFY(!groups(f).calc);
    QVERIFY(!groups(f).output);
    // Back on the legs tab its results are still the answer to its inputs.
    pages->setCurrentWidget(f.find("LegTabSheet"));
    QVERIFY(groups(f).calc);
    QVERIFY(groups(f).output);
    // Each tab kept its texts.
    QCOMPARE(f.edit("LegLengthEdit")->text(), u"484.28"_s);
    QCOMPARE(f.edit("BoxSideEdit")->text(), u"10"_s);
}

// Follows one tab through its life: calculated, changed, calculated again, left half-written by a
// fault, and cleared. resultsCurrent, the output group and the text colour must agree with each
// other, and the signal must mark the changes.
void TestMainForm::staleResultsAreNeverReported()
{
    const Forms& f = *forms;
    auto* leg = f.find("LegTabSheet");
    QSignalSpy changes(f.main(), &TMainForm::resultsStateChanged);
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    QVERIFY(!f.main()->resultsCurrent(leg));
    f.button("CalcButton")->click();
    QVERIFY(f.main()->resultsCurrent(leg));
    // One signal only: filling the four fields changed nothing, as there were no current results
    // to lose.
    QCOMPARE(changes.size(), 1);
    QLineEdit* length = f.edit("LegLengthEdit");
    const QColor normal = length->palette().color(QPalette::Active, QPalette::Text);
    // Makes sure that the two colours differ in this style. If they were the same, the check for
    // the stale colour further down would pass without meaning anything.
    QVERIFY(normal != length->palette().color(QPalette::Disabled, QPalette::Text));

    // A new height beside the length of the old one: no Copy, not even by its access key.
    QGuiApplication::clipboard()->setText(u"before"_s);
    f.type("LegHeightEdit", u"450"_s);
    QVERIFY(!f.main()->resultsCurrent(leg));
    // The second signal is for the results becoming stale through the new height.
    QCOMPARE(changes.size(), 2);
    QVERIFY(!groups(f).output);
    // Sent to the window and not to a widget, so that it passes through the access key handling as
    // a real key press does.
    QTest::keyClick(f.main()->windowHandle(), Qt::Key_C, Qt::AltModifier);
    // An access key clicks its button after a short delay. There is no event to wait for when
    // nothing should happen, so the test gives a wrong copy time to show.
    QTest::qWait(50);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
    // The key must not end up as a letter in the field that has the focus either.
    QCOMPARE(f.edit("LegHeightEdit")->text(), u"450"_s);
    // The old results stay visible, drawn as stale.
    QCOMPARE(length->text(), u"484.28"_s);
    QCOMPARE(length->palette().color(QPalette::Active, QPalette::Text),
             length->palette().color(QPalette::Disabled, QPalette::Text));

    // Calculate again: the report pairs the new height with its own length.
    f.button("CalcButton")->click();
    QVERIFY(groups(f).output);
    QCOMPARE(length->palette().color(QPalette::Active, QPalette::Text), normal);
    f.button("CopyButton")->click();
    const QString report = QGuiApplication::clipboard()->text();
    // The report ends its lines with carriage return and line feed, and this is part of the
    // comparison.
    QVERIFY2(report.contains(u"側面から見た座板までの高さ : 450mm\r\n"_s), qPrintable(report));
    // The length belongs to the new height: 450 * 1.2107 = 544.82, where 400 gave 484.28.
    QVERIFY2(report.contains(u"転んだ脚の実長 : 544.82mm\r\n"_s), qPrintable(report));

    // A fault part-way leaves new results beside old ones: not reportable.
    fillLegs(f, {u"60"_s, u"20"_s, u"0"_s, u"1e308"_s});
    // The boxes are not examined here, since overflowKeepsEarlierResults covers them. The call is
    // needed so that the error box gets answered.
    answerModals([&] { f.button("CalcButton")->click(); });
    // 78.13 is new, from the tilt of 60, while the length beside it is still that of the earlier
    // inputs. Such a mixture must not count as current.
    QCOMPARE(f.edit("LegAngleEdit")->text(), u"78.13"_s);
    QVERIFY(!f.main()->resultsCurrent(leg));
    QVERIFY(!groups(f).output);
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    f.button("CalcButton")->click();
    QVERIFY(groups(f).output);

    // All Clear makes nothing current; the other tabs keep their state.
    QVERIFY(!f.main()->resultsCurrent(f.find("BoxTabSheet")));
    f.button("AllClearButton")->click();
    QVERIFY(!f.main()->resultsCurrent(leg));
    QVERIFY(!f.main()->resultsCurrent(f.main())); // not a tab
}

// Both the button and the menu item act on the tab that is shown. The legs tab is calculated first
// and then left, so the test can see that its inputs and results survive a clearing of the box
// tab.
void TestMainForm::allClearEmptiesTheActiveTabOnly()
{
    const Forms& f = *forms;
    auto* pages = f.find<QTabWidget>("MainPageControl");
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    f.button("CalcButton")->click();
    pages->setCurrentWidget(f.find("BoxTabSheet"));
    for (const char* name : {"BoxSideEdit", "BoxMenEdit"})
        f.edit(name)->setText(u"4"_s);
    // The hidden memo belongs to no tab, so clearing must leave its text alone.
    f.find<QPlainTextEdit>("DataMemo")->setPlainText(u"kept"_s);

    QTest::mouseClick(f.button("AllClearButton"), Qt::LeftButton);
    QCOMPARE(f.texts({"BoxSideEdit", "BoxMenEdit", "BoxWidthEdit", "BoxHeightEdit"}),
             QStringList({{}, {}, {}, {}}));
    QVERIFY(!groups(f).calc);
    QVERIFY(!groups(f).output);
    QCOMPARE(f.texts({"LegFrontEdit", "LegLengthEdit"}), QStringList({u"30"_s, u"484.28"_s}));
    QCOMPARE(f.find<QPlainTextEdit>("DataMemo")->toPlainText(), u"kept"_s);

    // The menu item clears the legs tab the same way.
    pages->setCurrentWidget(f.find("LegTabSheet"));
    f.action("AllClear")->trigger();
    QCOMPARE(f.texts({"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit", "LegAngleEdit",
                      "LegBevelEdit", "LegLengthEdit"}),
             QStringList({{}, {}, {}, {}, {}, {}, {}}));
}

void TestMainForm::boxFaceCountTakesTypedDigitsOnly()
{
    const Forms& f = *forms;
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find("BoxTabSheet"));
    QLineEdit* men = f.edit("BoxMenEdit");
    men->setFocus();
    // Of these keys only 5 and 4 are digits, so the sign, point, exponent letter, blank and comma
    // all vanish and 54 remains.
    QTest::keyClicks(men, u"a-.5e+4 ,"_s);
    QCOMPARE(men->text(), u"54"_s);
    // The filter must let editing keys through, or a wrong digit could not be removed.
    QTest::keyClick(men, Qt::Key_Backspace);
    QCOMPARE(men->text(), u"5"_s);

    // Pasted text is not filtered.
    QGuiApplication::clipboard()->setText(u"3.5x"_s);
    men->selectAll();
    // The paste shortcut has to pass the key filter, and what it inserts is not filtered. This is
    // how a count such as 2.999 can reach Calculate, which therefore has to check it again.
    QTest::keyClick(men, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(men->text(), u"3.5x"_s);

    // Every other input takes the same keys.
    QLineEdit* side = f.edit("BoxSideEdit");
    // The filter belongs to the face count alone. Bad text in another field is accepted here and
    // refused by Calculate.
    side->setFocus();
    QTest::keyClicks(side, u"a-.5"_s);
    QCOMPARE(side->text(), u"a-.5"_s);
}

void TestMainForm::resultEditsAreReadOnlyButSelectable()
{
    const Forms& f = *forms;
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    f.button("CalcButton")->click();
    QLineEdit* angle = f.edit("LegAngleEdit");
    QVERIFY(angle->isReadOnly());
    // The results can be reached with the Tab key although they take no typing, so they can be
    // selected and copied from the keyboard.
    QVERIFY(angle->focusPolicy() & Qt::TabFocus);
    angle->setFocus();
    QTest::keyClicks(angle, u"99"_s);
    QCOMPARE(angle->text(), u"57.77"_s);
    angle->selectAll();
    QCOMPARE(angle->selectedText(), u"57.77"_s);
}

void TestMainForm::resultShowsItsFirstDigits()
{
    const Forms& f = *forms;
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find("ArcTabSheet"));
    f.type("ArcWidthEdit", u"600"_s);
    // A very flat arc gives a long number: (300 * 300 + 0.1 * 0.1) / (2 * 0.1) = 450000.05.
    f.type("ArcHeightEdit", u"0.1"_s);
    f.button("CalcButton")->click();
    QLineEdit* radius = f.edit("ArcRadiusEdit");
    QCOMPARE(radius->text(), u"450000.05"_s);
    // Confirms that the number really is wider than the field. If it fitted, the cursor check
    // below would not show which end is visible.
    QVERIFY(radius->fontMetrics().horizontalAdvance(radius->text()) > radius->width() - 6); // clipped
    // With the cursor at the start the field shows the leading digits. At the end it would scroll
    // and hide them, and a clipped number could be read as a much smaller one.
    QCOMPARE(radius->cursorPosition(), 0);
    // The tool tip gives the whole number while the field cannot. It has to go when the field is
    // cleared, or it would show a result that is no longer there.
    QCOMPARE(radius->toolTip(), u"450000.05"_s);
    f.button("AllClearButton")->click();
    QCOMPARE(radius->toolTip(), QString());
}

void TestMainForm::badTextTakesTheFocus_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("focused");
    const QStringList legs{u"LegFrontEdit"_s, u"LegSideEdit"_s, u"LegSeatEdit"_s, u"LegHeightEdit"_s};
    QTest::newRow("legs, side tilt") << u"LegTabSheet"_s << legs << QStringList{u"30"_s, u"abc"_s, u"0"_s, u"400"_s}
                                     << u"LegSideEdit"_s;
    // The blank in the seat tilt and the letter in the height are both bad. The focus goes to the
    // first in reading order, which is also the one the message is about.
    QTest::newRow("legs, the first of two") << u"LegTabSheet"_s << legs
                                            << QStringList{u"30"_s, u"20"_s, u" "_s, u"x"_s} << u"LegSeatEdit"_s;
    QTest::newRow("box, pasted count") << u"BoxTabSheet"_s << QStringList{u"BoxSideEdit"_s, u"BoxMenEdit"_s}
                                       << QStringList{u"10"_s, u"4x"_s} << u"BoxMenEdit"_s;
    QTest::newRow("cove, the last field")
        << u"CoveTabSheet"_s
        << QStringList{u"CoveBladeDiaEdit"_s, u"CoveDepthEdit"_s, u"CoveLengthEdit"_s, u"CoveApexOffsetEdit"_s}
        << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2,0"_s} << u"CoveApexOffsetEdit"_s;
}

void TestMainForm::badTextTakesTheFocus()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, names);
    QFETCH(QStringList, inputs);
    QFETCH(QString, focused);
    const Forms& f = *forms;
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find(tab.toLatin1().constData()));
    for (qsizetype i = 0; i < names.size(); ++i)
        f.edit(names[i].toLatin1().constData())->setText(inputs[i]);
    // Puts the focus somewhere else first, so that finding it in the field afterwards can only
    // come from the refusal.
    f.button("CalcButton")->setFocus();
    const auto boxes = answerModals([&] { f.button("CalcButton")->click(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, u"無効な値があります"_s);
    // The field takes the focus as the window becomes active again.
    QLineEdit* expected = f.edit(focused.toLatin1().constData());
    // Asks the window which child holds its focus. This is already settled while the window is
    // still inactive after the box, whereas the application's focus widget is set only when the
    // window is active again.
    QCOMPARE(f.main()->focusWidget(), expected);
    f.main()->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    // The bad text is selected as a whole, so the next key replaces it.
    QCOMPARE(expected->selectedText(), expected->text());
}

// Keys and modifiers are stored as int, which needs no registration as a data type, and are turned
// back in the test. The rows cover access keys of disabled buttons, a combination with no access
// key, a digit in the filtered field, and the Meta key.
void TestMainForm::altKeysNeverType_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+C, Copy disabled") << u"LegFrontEdit"_s << int(Qt::Key_C) << alt;
    QTest::newRow("Alt+T, Save disabled") << u"LegHeightEdit"_s << int(Qt::Key_T) << alt;
    QTest::newRow("Alt+Shift+X, no access key") << u"LegSideEdit"_s << int(Qt::Key_X) << int(alt | Qt::ShiftModifier);
    QTest::newRow("Alt+5 in the face count") << u"BoxMenEdit"_s << int(Qt::Key_5) << alt;
    QTest::newRow("Meta+E") << u"CoveDepthEdit"_s << int(Qt::Key_E) << int(Qt::MetaModifier);
}

void TestMainForm::altKeysNeverType()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const Forms& f = *forms;
    QLineEdit* e = f.edit(field.toLatin1().constData());
    // An edit sits on a panel and the panel on its tab sheet, so the grandparent is the page to
    // show. Another layer between them would break this.
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(e->parentWidget()->parentWidget());
    e->setText(u"50"_s);
    e->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), e);
    // Goes through the window, so that shortcuts and access keys get their chance before the field
    // does.
    QTest::keyClick(f.main()->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(e->text(), u"50"_s);
    // The same key without the modifier types as usual.
    QTest::keyClick(f.main()->windowHandle(), Qt::Key(key));
    // Proves that the key does reach the field without the modifier: 50 plus one character makes
    // three. The face count row uses a digit, since a letter would be filtered out there and the
    // check would fail.
    QCOMPARE(e->text().size(), 3);
}

// Alt puts the menu bar in charge of the keys; a click on another tab and
// Escape then hand them back. They must go to the page shown: the field they
// came from is hidden, and what is typed there nobody would see.
void TestMainForm::keysNeverReachAHiddenPage()
{
    const Forms& f = *forms;
    auto* pages = f.find<QTabWidget>("MainPageControl");
    QLineEdit* cove = f.edit("CoveDepthEdit");
    pages->setCurrentWidget(cove->parentWidget()->parentWidget());
    cove->setText(u"50"_s);
    cove->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), cove);
    // Pressing Alt alone moves the focus to the menu bar, which remembers the field it came from.
    // The next line waits for that before the tab is clicked.
    QTest::keyClick(f.main()->windowHandle(), Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), f.find("MainMenu"));
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCOMPARE(pages->currentIndex(), 0);
    QTest::keyClick(f.main()->windowHandle(), Qt::Key_Escape);
    // Escape leaves the menu bar. The focus must then be on some widget, but the test does not fix
    // which one, only that it can be seen.
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != f.find("MainMenu"));
    QVERIFY2(QApplication::focusWidget()->isVisible(), qPrintable(QApplication::focusWidget()->objectName()));
    QTest::keyClick(f.main()->windowHandle(), Qt::Key_Delete);
    // The cursor stands behind the 0 after setText, so a Backspace that reached the hidden field
    // would turn 50 into 5.
    QTest::keyClick(f.main()->windowHandle(), Qt::Key_Backspace);
    QCOMPARE(cove->text(), u"50"_s);
}

void TestMainForm::tabOrder()
{
    const Forms& f = *forms;
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s}); // Calculate enabled, Copy and Save not
    auto* pages = f.find<QTabWidget>("MainPageControl");
    QTabBar* bar = pages->tabBar();
    bar->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), bar);

    QList<QWidget*> expected;
    for (const char* n : {"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit", "LegAngleEdit",
                          "LegBevelEdit", "LegLengthEdit", "CalcButton", "AllClearButton"})
        expected << f.find(n);
    // The round ends where it began. Copy and Save are missing from the list because a disabled
    // button is skipped by the Tab key.
    expected << bar;
    QList<QWidget*> visited;
    for (int i = 0; i < expected.size(); ++i) {
        // Sent to whichever widget has the focus now, so each step starts from where the last one
        // ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

// The first key calculates and the second clears. Waiting for the result in between keeps the
// clearing from overtaking the calculation.
void TestMainForm::accessKeysPressButtons()
{
    const Forms& f = *forms;
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    QTest::keyClick(f.main()->windowHandle(), Qt::Key_G, Qt::AltModifier);
    // A button pressed by its access key clicks after a short animation.
    QTRY_COMPARE(f.edit("LegAngleEdit")->text(), u"57.77"_s);
    QTest::keyClick(f.main()->windowHandle(), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(f.edit("LegAngleEdit")->text(), QString());
}

void TestMainForm::sizeStaysFixed()
{
    TMainForm* w = forms->main();
    QCOMPARE(w->frameGeometry().size(), TMainForm::FixedOuterSize);
    w->resize(800, 600);
    // The window system may apply a new size later, so the comparison is repeated until it holds
    // or times out.
    QTRY_COMPARE(w->frameGeometry().size(), TMainForm::FixedOuterSize);
    w->setGeometry(10, 10, 300, 200);
    QTRY_COMPARE(w->frameGeometry().size(), TMainForm::FixedOuterSize);
    w->showMaximized();
    // Without the pause the comparison could succeed at once on the old size, before the request
    // to maximise has had any effect.
    QTest::qWait(50);
    QTRY_COMPARE(w->frameGeometry().size(), TMainForm::FixedOuterSize);
    // The page control spans the client width.
    QCOMPARE(forms->find("MainPageControl")->width(), forms->find("ClientArea")->width());
}

void TestMainForm::minMaxRecord()
{
    TMainForm* w = forms->main();
    MinMaxInfo info;
    // Called directly with an empty record, since the test only looks at what the handler fills
    // in. Both maximum sizes equal the present outer size, which is what holds the window to it.
    w->WMGetMinMaxInfo(info);
    QCOMPARE(info.minTrackSize, QSize(491, 481));
    QCOMPARE(info.maxTrackSize, w->frameGeometry().size());
    QCOMPARE(info.maxSize, w->frameGeometry().size());
}

void TestMainForm::exitClosesWithoutQuestion()
{
    const Forms& f = *forms;
    // Calculated results that were neither copied nor saved are on the screen, the case in which a
    // program might ask before closing.
    fillLegs(f, {u"30"_s, u"20"_s, u"0"_s, u"400"_s});
    f.button("CalcButton")->click();
    const auto boxes = answerModals([&] { f.action("Exit")->trigger(); });
    QCOMPARE(boxes.size(), 0);
    QVERIFY(!f.main()->isVisible());
}

// The title is the file name without its folder, cut at the first full stop. Letters after the
// first become small, so MOKUSAN.EXE gives Mokusan, but a small first letter is not raised.
void TestMainForm::applicationTitleRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << u"/usr/bin/mokusan"_s << u"mokusan"_s;
    QTest::newRow("extension and capitals") << u"C:/Tools/MOKUSAN.EXE"_s << u"Mokusan"_s;
    QTest::newRow("cut at the first full stop") << u"/opt/Moku.san.exe"_s << u"Moku"_s;
}

void TestMainForm::applicationTitleRule()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(mokusan::ApplicationTitle(path), title);
}

// A full stop is added when the last character comes after the full stop in character order, as
// the Japanese one does. The exclamation mark is U+0021 and comes before U+002E, so Done! stays as
// it is. An empty message has no last character and stays empty.
void TestMainForm::errorBoxTextRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Japanese message") << u"0 による浮動小数点数除算"_s << u"0 による浮動小数点数除算."_s;
    QTest::newRow("already a full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("ends in a character before the full stop") << u"Done!"_s << u"Done!"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestMainForm::errorBoxTextRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(mokusan::ErrorBoxText(message), shown);
}

MOKUSAN_GUI_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
