#include "guitest.h"

#include "cutlisttable.h"
#include "detailstable.h"
#include "figurecanvas.h"
#include "guide.h"
#include "picturebox.h"
#include "mathlib.h"
#include "table.h"
#include "textboxes.h"
#include "typedtext.h"
#include "valuestepper.h"
#include "workbench.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLabel>
#include <QMetaEnum>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

// One tab: the main window's sheet and input fields, the workbench's page name.
struct TabNames {
    const char* sheet;
    const char* page;
    std::vector<const char*> inputs;
    std::vector<const char*> outputs;
};

const TabNames& Tab(const QString& page)
{
    static const std::vector<TabNames> tabs = {
        {"LegTabSheet", "legPage", {"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"},
         {"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}},
        {"BoxTabSheet", "boxPage", {"BoxSideEdit", "BoxMenEdit"}, {"BoxWidthEdit", "BoxHeightEdit"}},
        {"ArcTabSheet", "arcPage", {"ArcWidthEdit", "ArcHeightEdit"}, {"ArcRadiusEdit"}},
        {"CoveTabSheet", "covePage", {"CoveBladeDiaEdit", "CoveDepthEdit", "CoveLengthEdit", "CoveApexOffsetEdit"},
         {"CoveFenceAngleEdit", "CoveBladeAngleEdit"}},
    };
    for (const TabNames& tab : tabs) {
        if (page == QLatin1StringView(tab.page))
            return tab;
    }
    qFatal("no tab %s", qPrintable(page));
}

// Types as a user would, replacing what the field held.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Types as a Japanese input method does: ASCII keys, then the text it
// composed (寸, full-width digits) committed in one event.
void typeWithInputMethod(QLineEdit* edit, const QString& keys, const QString& composed)
{
    typeInto(edit, keys);
    QInputMethodEvent commit;
    commit.setCommitString(composed);
    QApplication::sendEvent(edit, &commit);
}

// The angle (degrees, counter-clockwise from +x, y up) a segment is drawn at.
double DrawnAngle(const mokusan::FigureView& view, mokusan::Point a, mokusan::Point b)
{
    const QPointF p = view.map(a);
    const QPointF q = view.map(b);
    return std::atan2(-(q.y() - p.y()), q.x() - p.x()) * 180.0 / M_PI;
}

const mokusan::Polyline* Named(const mokusan::Figure& figure, const std::string& name)
{
    for (const mokusan::Primitive& item : figure.items) {
        if (const auto* line = std::get_if<mokusan::Polyline>(&item); line && line->style.name == name)
            return line;
    }
    return nullptr;
}

bool AnyNeutral(const mokusan::Figure& figure)
{
    for (const mokusan::Primitive& item : figure.items) {
        const bool neutral = std::visit([](const auto& p) { return p.style.neutral; }, item);
        if (neutral)
            return true;
    }
    return false;
}

// The second lines the figure's labels offer (their 寸勾配 readings).
QStringList Readings(const mokusan::Figure& figure)
{
    QStringList readings;
    for (const mokusan::Primitive& item : figure.items) {
        if (const auto* label = std::get_if<mokusan::Label>(&item); label && !label->more.empty())
            readings << QString::fromStdU16String(label->more);
    }
    return readings;
}

bool AnyLabelSays(const mokusan::Figure& figure, const QString& text)
{
    for (const mokusan::Primitive& item : figure.items) {
        if (const auto* label = std::get_if<mokusan::Label>(&item);
            label && QString::fromStdU16String(label->text).contains(text))
            return true;
        if (const auto* dim = std::get_if<mokusan::Dimension>(&item);
            dim && QString::fromStdU16String(dim->text).contains(text))
            return true;
    }
    return false;
}

// Picks a list's entry from the keyboard: to the first, then down.
void chooseByKeys(QComboBox* list, int index)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Fills a page's inputs as a user would: typed, or a choice picked by its
// name among the input's choices.
void fill(WorkbenchPage* page, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (QComboBox* list = page->choice(i)) {
            const mokusan::InputField& field = page->job().inputs[std::size_t(i)];
            const auto found = std::find(field.choices.begin(), field.choices.end(), texts[i].toStdU16String());
            QVERIFY2(found != field.choices.end(), qPrintable(texts[i]));
            chooseByKeys(list, int(found - field.choices.begin()));
        } else {
            typeInto(page->input(i), texts[i]);
        }
    }
}

// What mokusan-calc prints for these arguments, and its exit code.
std::pair<int, QString> Shell(const QStringList& arguments)
{
    QProcess shell;
    shell.start(QStringLiteral(MOKUSAN_CALC), arguments);
    if (!shell.waitForFinished(10000))
        return {-1, QString()};
    return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardOutput())};
}

QStringList ResultTexts(const WorkbenchPage* page)
{
    QStringList texts;
    for (std::size_t i = 0; i < page->job().outputs.size(); ++i)
        texts << page->result(int(i))->text();
    return texts;
}

bool AnyDrawn(const mokusan::Figure& figure) { return !figure.items.empty(); }

// A text of the figure written as results are (two decimals), or nothing.
QString NumberShown(const mokusan::Figure& figure)
{
    static const QRegularExpression number(u"[0-9][.,][0-9][0-9]"_s);
    for (const mokusan::Primitive& item : figure.items) {
        QString text;
        if (const auto* label = std::get_if<mokusan::Label>(&item))
            text = QString::fromStdU16String(label->text);
        else if (const auto* dim = std::get_if<mokusan::Dimension>(&item))
            text = QString::fromStdU16String(dim->text);
        if (text.contains(number))
            return text;
    }
    return {};
}

} // namespace

class TestWorkbench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { forms.reset(); }

    void opensFromTheMenuOnTheActiveTab_data();
    void opensFromTheMenuOnTheActiveTab();
    void opensByDoubleClickOnAPicture_data();
    void opensByDoubleClickOnAPicture();
    void shortcutIsNoStandardKey();
    void typingInEitherWindowShowsInTheOther_data();
    void typingInEitherWindowShowsInTheOther();
    void liveResultsWithoutCalculate_data();
    void liveResultsWithoutCalculate();
    void refusalsAndFaultsInWords_data();
    void refusalsAndFaultsInWords();
    void steppingByKeyAndWheel_data();
    void steppingByKeyAndWheel();
    void zoomKeepsTrueAngles();
    void zoomingOutKeepsTextsClear();
    void detailsCopyAsTabSeparatedText_data();
    void detailsCopyAsTabSeparatedText();
    void detailsAreTheShellsDetails_data();
    void detailsAreTheShellsDetails();
    void remembersItsSizeAndPlace();
    void firstOpensBesideOrHidingLeast_data();
    void firstOpensBesideOrHidingLeast();
    void reopensOnThePieceLastUsed();
    void keepsTheSplitWhereItWasDragged();
    void helpOpensTheGuideAtThePageShown_data();
    void helpOpensTheGuideAtThePageShown();
    void scrollingThePanelChangesNoValue();
    void pieceDrawingsComeAsViews();
    void savesFiguresInTrueMillimetres();
    void piecesArePagesOfTheirOwn();
    void pieceResultsAreTheShells_data();
    void pieceResultsAreTheShells();
    void jointIsChosenFromAList_data();
    void jointIsChosenFromAList();
    void pieceRefusalsNameAndMarkTheField_data();
    void pieceRefusalsNameAndMarkTheField();
    void piecesStartWithAnExampleAndKeepTheirInputs();
    void pieceDrawingsAndTemplates_data();
    void pieceDrawingsAndTemplates();
    void typedFormsBecomeTheMainWindowsText_data();
    void typedFormsBecomeTheMainWindowsText();
    void optionsAndCutListAsTheShellGivesThem();

private:
    Workbench* open(const char* sheet);
    // The workbench opened from the legs tab, on the page of that job.
    WorkbenchPage* openPiece(const QString& job);
    WorkbenchPage* pageNamed(const QString& name) const;

    std::unique_ptr<Forms> forms;
};

void TestWorkbench::initTestCase()
{
    // A size and place left by an earlier run would be restored.
    QSettings().remove(QLatin1StringView(Workbench::PlaceKey));
}

void TestWorkbench::init()
{
    // Nor the page or split one before left.
    QSettings().remove(QLatin1StringView(Workbench::PageKey));
    QSettings().remove(QLatin1StringView(Workbench::SplitKey));
    // Each test starts from the pieces' examples, not from what one before left.
    QSettings().remove(QLatin1StringView(JobModel::InputsGroup));
    forms = std::make_unique<Forms>();
}

Workbench* TestWorkbench::open(const char* sheet)
{
    auto* pages = forms->find<QTabWidget>("MainPageControl");
    pages->setCurrentWidget(forms->find<QWidget>(sheet));
    forms->action("WorkbenchMenu")->trigger();
    Workbench* bench = forms->main()->workbench();
    if (bench)
        (void)QTest::qWaitForWindowExposed(bench);
    return bench;
}

WorkbenchPage* TestWorkbench::openPiece(const QString& job)
{
    Workbench* bench = open("LegTabSheet");
    if (!bench)
        return nullptr;
    bench->showJob(job);
    WorkbenchPage* page = bench->currentPage();
    return page && page->objectName() == job + u"Page"_s ? page : nullptr;
}

WorkbenchPage* TestWorkbench::pageNamed(const QString& name) const
{
    Workbench* bench = forms->main()->workbench();
    return bench ? bench->findChild<WorkbenchPage*>(name) : nullptr;
}

void TestWorkbench::opensFromTheMenuOnTheActiveTab_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("byKey");
    for (const char* page : {"legPage", "boxPage", "arcPage", "covePage"}) {
        QTest::addRow("%s, menu item", page) << QString::fromLatin1(page) << false;
        QTest::addRow("%s, shortcut", page) << QString::fromLatin1(page) << true;
    }
}

void TestWorkbench::opensFromTheMenuOnTheActiveTab()
{
    QFETCH(QString, page);
    QFETCH(bool, byKey);
    const TabNames& tab = Tab(page);
    auto* pages = forms->find<QTabWidget>("MainPageControl");
    pages->setCurrentWidget(forms->find<QWidget>(tab.sheet));
    QAction* item = forms->action("WorkbenchMenu");
    QVERIFY(item->text().contains(u"(&W)"_s));
    QVERIFY(item->isEnabled());
    const QList<BoxSeen> boxes = answerModals([&] {
        if (byKey)
            QTest::keySequence(forms->main(), item->shortcut());
        else
            item->trigger();
    });
    QVERIFY(boxes.isEmpty());
    Workbench* bench = forms->main()->workbench();
    QVERIFY(bench);
    QVERIFY(QTest::qWaitForWindowExposed(bench));
    // A new project, nothing changed yet.
    QCOMPARE(bench->windowHandle()->title(), u"無題 - 作業台 - Mokusan"_s);
    QVERIFY(bench->isWindow());
    QVERIFY(bench->maximumWidth() > 4000); // resizable and maximizable
    QVERIFY(!(bench->windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
    QCOMPARE(bench->currentPage()->objectName(), page);
    // A page per tab, in the tabs' order, then one per whole piece.
    const auto pieces = std::ranges::count_if(mokusan::Calculators(), [](const mokusan::Calculator& job) { return !job.windowTab; });
    QCOMPARE(bench->pageCount(), pages->count() + int(pieces));
    for (int i = 0; i < pages->count(); ++i) {
        QCOMPARE(bench->page(i)->model().name(), pages->widget(i)->property("job").toString());
        // The very model the main window's tab is bound to.
        QCOMPARE(&bench->page(i)->model(), forms->main()->models().find(bench->page(i)->job().name));
    }
    // The main window keeps its fixed size.
    QCOMPARE(forms->main()->minimumSize(), forms->main()->maximumSize());
}

void TestWorkbench::opensByDoubleClickOnAPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("page");
    const std::pair<const char*, const char*> rows[] = {
        {"LegInputImage", "legPage"}, {"LegOutputImage", "legPage"}, {"BoxInputImage", "boxPage"},
        {"BoxOutputImage", "boxPage"}, {"ArcInputImage", "arcPage"},  {"ArcOutputImage", "arcPage"},
        {"Image1", "covePage"},        {"Image2", "covePage"}};
    for (const auto& [picture, page] : rows)
        QTest::newRow(picture) << QString::fromLatin1(picture) << QString::fromLatin1(page);
}

void TestWorkbench::opensByDoubleClickOnAPicture()
{
    QFETCH(QString, picture);
    QFETCH(QString, page);
    const TabNames& tab = Tab(page);
    // Another page is open already: the double-click brings this one forward.
    Workbench* bench = open(page == u"legPage" ? "CoveTabSheet" : "LegTabSheet");
    QVERIFY(bench);
    QVERIFY(bench->currentPage()->objectName() != page);

    auto* pages = forms->find<QTabWidget>("MainPageControl");
    pages->setCurrentWidget(forms->find<QWidget>(tab.sheet));
    auto* box = forms->find<PictureBox>(qPrintable(picture));
    QTest::mouseDClick(box, Qt::LeftButton, {}, box->rect().center());
    QCOMPARE(bench->currentPage()->objectName(), page);
    QVERIFY(bench->isVisible());
}

void TestWorkbench::shortcutIsNoStandardKey()
{
    const QKeySequence shortcut = forms->action("WorkbenchMenu")->shortcut();
    QVERIFY(!shortcut.isEmpty());
    const QMetaEnum keys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int i = 0; i < keys.keyCount(); ++i) {
        const auto key = QKeySequence::StandardKey(keys.value(i));
        if (QKeySequence::keyBindings(key).contains(shortcut))
            QFAIL(qPrintable(u"the shortcut is the standard key "_s + QString::fromLatin1(keys.key(i))));
    }
}

void TestWorkbench::typingInEitherWindowShowsInTheOther_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inWorkbench");
    QTest::newRow("legs, height, typed in the workbench") << u"legPage"_s << 3 << u"420"_s << true;
    QTest::newRow("legs, front tilt, typed in the main window") << u"legPage"_s << 0 << u"12.5"_s << false;
    QTest::newRow("box, face count, typed in the workbench") << u"boxPage"_s << 1 << u"6"_s << true;
    // The same text typed over itself: an edit all the same, made after the results.
    QTest::newRow("box, face count, typed over itself in the workbench") << u"boxPage"_s << 1 << u"4"_s << true;
    QTest::newRow("arc, rise, typed in the main window") << u"arcPage"_s << 1 << u"50"_s << false;
    QTest::newRow("cove, offset, typed in the workbench") << u"covePage"_s << 3 << u"-2"_s << true;
    QTest::newRow("cove, emptied in the workbench") << u"covePage"_s << 0 << QString() << true;
}

void TestWorkbench::typingInEitherWindowShowsInTheOther()
{
    QFETCH(QString, page);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, inWorkbench);
    const TabNames& tab = Tab(page);
    // Every field filled and calculated in the main window first.
    const QStringList filled = {u"10"_s, u"4"_s, u"12"_s, u"30"_s};
    auto* pages = forms->find<QTabWidget>("MainPageControl");
    pages->setCurrentWidget(forms->find<QWidget>(tab.sheet));
    for (std::size_t i = 0; i < tab.inputs.size(); ++i)
        forms->type(tab.inputs[i], filled[qsizetype(i)]);
    (void)answerModals([&] { forms->button("CalcButton")->click(); });

    Workbench* bench = open(tab.sheet);
    QVERIFY(bench);
    WorkbenchPage* shown = pageNamed(page);
    QVERIFY(shown);
    for (std::size_t i = 0; i < tab.inputs.size(); ++i)
        QCOMPARE(shown->input(int(i))->text(), forms->edit(tab.inputs[i])->text());

    QLineEdit* mainEdit = forms->edit(tab.inputs[std::size_t(field)]);
    QLineEdit* benchEdit = shown->input(field);
    const bool copyBefore = forms->button("CopyButton")->isEnabled();
    if (inWorkbench) {
        bench->activateWindow();
        typeInto(benchEdit, text);
    } else {
        typeInto(mainEdit, text);
    }
    QCOMPARE(mainEdit->text(), text);
    QCOMPARE(benchEdit->text(), text);
    // Both through the one model of the job.
    const JobModel* model = forms->main()->models().find(shown->job().name);
    QCOMPARE(&shown->model(), model);
    QCOMPARE(model->inputs()[field], text);
    QCOMPARE(forms->main()->activeModel(), model);
    // The main window's rule saw an edit: its results are no longer current.
    if (copyBefore)
        QVERIFY(!forms->button("CopyButton")->isEnabled());
    QCOMPARE(forms->button("CalcButton")->isEnabled(), !text.isEmpty());

    // A key typed mid-text comes back from the model unchanged: the cursor
    // stays after it in the field typed into.
    QLineEdit* typedInto = inWorkbench ? benchEdit : mainEdit;
    QLineEdit* other = inWorkbench ? mainEdit : benchEdit;
    typedInto->setFocus();
    QTest::keyClick(typedInto, Qt::Key_Home);
    QTest::keyClick(typedInto, Qt::Key_1);
    QCOMPARE(typedInto->text(), u"1"_s + text);
    QCOMPARE(typedInto->cursorPosition(), 1);
    QCOMPARE(other->text(), u"1"_s + text);
    QCOMPARE(model->inputs()[field], u"1"_s + text);
}

void TestWorkbench::liveResultsWithoutCalculate_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("resultFigureSays");
    QTest::addColumn<QString>("reading"); // one of the result figure's readings, when not empty
    // Results known apart from the program (the first results where only
    // those have a textbook form): the leg's direction atan(tan F / tan S),
    // its lean atan(sqrt(tan^2 F + tan^2 S)) and height / cos(lean); the box's
    // width side 90 - atan(cos t tan(180/n)); the arc's radius (w^2/4 + h^2) / 2h.
    // The cove row is the main window's own.
    QTest::newRow("legs") << u"legPage"_s << QStringList{u"30"_s, u"20"_s, u"0"_s, u"400"_s}
                          << QStringList{u"57.77"_s, u"34.31"_s, u"484.28"_s} << u"484.28"_s << QString();
    QTest::newRow("box") << u"boxPage"_s << QStringList{u"10"_s, u"4"_s} << QStringList{u"45.44"_s} << u"45.44"_s
                         << QString();
    // 90 - atan(cos 5° tan 60°) = 30.0947: 10 tan of it is 5.80, of its text 30.09 5.79.
    QTest::newRow("box, the reading of the exact angle") << u"boxPage"_s << QStringList{u"5"_s, u"3"_s}
                                                         << QStringList{u"30.09"_s} << u"30.09"_s << u"5.80寸勾配"_s;
    QTest::newRow("arc") << u"arcPage"_s << QStringList{u"600"_s, u"50"_s} << QStringList{u"925.00"_s} << u"925.00"_s
                         << QString();
    QTest::newRow("arc, comma-free whole numbers") << u"arcPage"_s << QStringList{u"100"_s, u"10"_s}
                                                   << QStringList{u"130.00"_s} << u"130.00"_s << QString();
    QTest::newRow("cove") << u"covePage"_s << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s}
                          << QStringList{u"64.53"_s, u"9.33"_s} << u"64.53"_s << QString();
}

void TestWorkbench::liveResultsWithoutCalculate()
{
    QFETCH(QString, page);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, results);
    QFETCH(QString, resultFigureSays);
    QFETCH(QString, reading);
    const TabNames& tab = Tab(page);
    Workbench* bench = open(tab.sheet);
    QVERIFY(bench);
    WorkbenchPage* shown = pageNamed(page);
    QVERIFY(shown);
    const QList<BoxSeen> boxes = answerModals([&] {
        for (int i = 0; i < inputs.size(); ++i)
            typeInto(shown->input(i), inputs[i]);
        QVERIFY(shown->pending());
        QTRY_VERIFY(!shown->pending());
    });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.front().text));
    QVERIFY(shown->resultsShown());
    for (int i = 0; i < results.size(); ++i)
        QCOMPARE(shown->result(i)->text(), results[i]);
    QVERIFY(shown->message()->text().isEmpty());
    QVERIFY(AnyLabelSays(shown->resultFigure()->figure(), resultFigureSays));
    if (!reading.isEmpty())
        QVERIFY2(Readings(shown->resultFigure()->figure()).contains(reading),
                 qPrintable(Readings(shown->resultFigure()->figure()).join(u", "_s)));
    QVERIFY(shown->details()->rowCount() >= results.size());
    // The main window's results and output commands move only with its own 演算.
    for (const char* output : tab.outputs)
        QVERIFY(forms->edit(output)->text().isEmpty());
    QVERIFY(!forms->button("CopyButton")->isEnabled());
    QVERIFY(forms->button("CalcButton")->isEnabled());
}

void TestWorkbench::refusalsAndFaultsInWords_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("says"); // parts of the message
    QTest::newRow("text that is not a number names its field")
        << u"legPage"_s << QStringList{u"10"_s, u"abc"_s, u"0"_s, u"400"_s}
        << QStringList{u"無効な値があります"_s, u"側面から見た垂直に対する傾斜角度"_s};
    QTest::newRow("face count below 3") << u"boxPage"_s << QStringList{u"10"_s, u"2"_s}
                                        << QStringList{u"面数は 3 以上を指定してください"_s};
    QTest::newRow("no setting for the cove") << u"covePage"_s << QStringList{u"254"_s, u"12.7"_s, u"120"_s, u"0"_s}
                                             << QStringList{u"条件に合う設定が見つかりません"_s};
    QTest::newRow("zero divide says what to change")
        << u"arcPage"_s << QStringList{u"600"_s, u"0"_s} << QStringList{u"0 で割る計算"_s, u"変えてください"_s};
    QTest::newRow("overflow says what to change") << u"boxPage"_s << QStringList{u"1e400"_s, u"4"_s}
                                                  << QStringList{u"小さくしてください"_s};
}

void TestWorkbench::refusalsAndFaultsInWords()
{
    QFETCH(QString, page);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, says);
    const TabNames& tab = Tab(page);
    Workbench* bench = open(tab.sheet);
    QVERIFY(bench);
    WorkbenchPage* shown = pageNamed(page);
    QVERIFY(shown);
    // Good inputs first, so there are results to lose.
    const QStringList good = page == u"legPage"   ? QStringList{u"10"_s, u"10"_s, u"0"_s, u"400"_s}
                             : page == u"boxPage" ? QStringList{u"10"_s, u"4"_s}
                             : page == u"arcPage" ? QStringList{u"600"_s, u"50"_s}
                                                  : QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s};
    for (int i = 0; i < good.size(); ++i)
        typeInto(shown->input(i), good[i]);
    QTRY_VERIFY(shown->resultsShown());
    QVERIFY(!AnyNeutral(shown->resultFigure()->figure()) || page == u"legPage");
    const QString oldResult = shown->result(0)->text();

    const QList<BoxSeen> boxes = answerModals([&] {
        for (int i = 0; i < inputs.size(); ++i)
            typeInto(shown->input(i), inputs[i]);
        QTRY_VERIFY(!shown->pending());
        QTest::qWait(50);
    });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.front().text));
    QVERIFY(!shown->resultsShown());
    for (int i = 0; i < int(tab.outputs.size()); ++i)
        QVERIFY(shown->result(i)->text().isEmpty());
    for (const QString& part : says)
        QVERIFY2(shown->message()->text().contains(part), qPrintable(shown->message()->text()));
    QVERIFY(shown->message()->property("error").toBool());
    // In the error colour: not the colour of ordinary text.
    QVERIFY(shown->message()->palette().color(QPalette::WindowText) != bench->palette().color(QPalette::WindowText));
    QVERIFY(AnyNeutral(shown->resultFigure()->figure()));
    QVERIFY(!AnyLabelSays(shown->resultFigure()->figure(), oldResult));
    QCOMPARE(shown->details()->rowCount(), 0);
}

void TestWorkbench::steppingByKeyAndWheel_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key"); // 0: the wheel, one notch up
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("after");
    QTest::newRow("angle up") << u"legPage"_s << 0 << u"10"_s << int(Qt::Key_Up) << false << u"10.5"_s;
    QTest::newRow("angle down, finely") << u"legPage"_s << 1 << u"10.5"_s << int(Qt::Key_Down) << true << u"10.45"_s;
    QTest::newRow("angle through zero") << u"legPage"_s << 2 << u"0.25"_s << int(Qt::Key_Down) << false << u"-0.25"_s;
    QTest::newRow("angle by the wheel") << u"boxPage"_s << 0 << u"7"_s << 0 << false << u"7.5"_s;
    QTest::newRow("angle by the wheel, finely") << u"boxPage"_s << 0 << u"7"_s << 0 << true << u"7.05"_s;
    QTest::newRow("length up") << u"legPage"_s << 3 << u"400"_s << int(Qt::Key_Up) << false << u"401"_s;
    QTest::newRow("length up, finely") << u"arcPage"_s << 1 << u"50"_s << int(Qt::Key_Up) << true << u"50.1"_s;
    QTest::newRow("length keeps its decimals") << u"covePage"_s << 1 << u"12.70"_s << int(Qt::Key_Down) << false
                                               << u"11.70"_s;
    QTest::newRow("face count") << u"boxPage"_s << 1 << u"4"_s << int(Qt::Key_Up) << true << u"5"_s;
    QTest::newRow("empty counts from zero") << u"arcPage"_s << 0 << QString() << int(Qt::Key_Up) << false << u"1"_s;
    QTest::newRow("not a number stays") << u"arcPage"_s << 0 << u"abc"_s << int(Qt::Key_Up) << false << u"abc"_s;
}

void TestWorkbench::steppingByKeyAndWheel()
{
    QFETCH(QString, page);
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(QString, after);
    const TabNames& tab = Tab(page);
    Workbench* bench = open(tab.sheet);
    QVERIFY(bench);
    WorkbenchPage* shown = pageNamed(page);
    QLineEdit* edit = shown->input(field);
    typeInto(edit, before);
    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    if (key != 0) {
        QTest::keyClick(edit, Qt::Key(key), modifiers);
    } else {
        const QPointF at = QRectF(edit->rect()).center();
        QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &wheel);
    }
    QCOMPARE(edit->text(), after);
    // A step is an edit like typing: the main window's field follows.
    QCOMPARE(forms->edit(tab.inputs[std::size_t(field)])->text(), after);
}

void TestWorkbench::zoomKeepsTrueAngles()
{
    // The front view's leg leans from the vertical by the front tilt: drawn
    // at 90 - tilt degrees from the horizontal, leaning one way or the other.
    Workbench* bench = open("LegTabSheet");
    QVERIFY(bench);
    WorkbenchPage* shown = pageNamed(u"legPage"_s);
    const double tilt = 17.5;
    typeInto(shown->input(0), u"17.5"_s);
    QTRY_VERIFY(!shown->pending());
    FigureCanvas* canvas = shown->inputFigure();
    bench->resize(900, 700);
    QTRY_VERIFY(canvas->width() > 200);
    const mokusan::Polyline* leg = Named(canvas->figure(), "front-leg");
    QVERIFY(leg);
    QVERIFY(leg->points.size() >= 2);
    auto check = [&](const char* when) {
        const double angle = DrawnAngle(canvas->view(), leg->points.front(), leg->points.back());
        // The drawn line's lean from the vertical, whichever way it points.
        const double lean = std::fabs(90.0 - std::fmod(std::fabs(angle), 180.0));
        if (std::fabs(lean - tilt) > 1e-9)
            QFAIL(qPrintable(QString::asprintf("%s: the leg is drawn at %.12f degrees", when, angle)));
        // Unit length in both directions: no stretch.
        const mokusan::FigureView view = canvas->view();
        const QPointF o = view.map({0, 0});
        const QPointF x = view.map({10, 0});
        const QPointF y = view.map({0, 10});
        QCOMPARE(std::hypot(x.x() - o.x(), x.y() - o.y()), std::hypot(y.x() - o.x(), y.y() - o.y()));
    };
    check("fitted");
    const double fittedScale = canvas->view().unitsPerMm;
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(canvas->zoom(), FigureCanvas::ZoomStep);
    QVERIFY(std::fabs(canvas->view().unitsPerMm - fittedScale * FigureCanvas::ZoomStep) < 1e-9 * fittedScale);
    check("zoomed in");
    // Ctrl+wheel about a point keeps that point of the figure under the mouse.
    const QPointF at(canvas->width() * 0.3, canvas->height() * 0.6);
    const mokusan::FigureView beforeWheel = canvas->view();
    const mokusan::Point under{(at.x() - beforeWheel.origin.x()) / beforeWheel.unitsPerMm,
                               (beforeWheel.origin.y() - at.y()) / beforeWheel.unitsPerMm};
    QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    const QPointF still = canvas->view().map(under);
    QVERIFY(std::hypot(still.x() - at.x(), still.y() - at.y()) < 1e-6);
    check("zoomed by the wheel");
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas, QPoint(160, 140));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(160, 140));
    check("panned");
    QTest::keyClick(canvas, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Minus, Qt::ControlModifier);
    check("zoomed out");
    QTest::keyClick(canvas, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(canvas->zoom(), 1.0);
    QVERIFY(std::fabs(canvas->view().unitsPerMm - fittedScale) < 1e-9 * fittedScale);
}

// Zooming out shrinks the drawing but not its texts: it goes no further than
// the texts stay clear of the lines and of each other as they are fitted.
void TestWorkbench::zoomingOutKeepsTextsClear()
{
    WorkbenchPage* shown = openPiece(u"hopper"_s);
    QVERIFY(shown);
    shown->window()->resize(1400, 1000);
    QTRY_VERIFY(!shown->pending());
    FigureCanvas* canvas = shown->resultFigure();
    QTRY_VERIFY(canvas->width() > 400);
    QVERIFY(canvas->views().size() > 1);
    canvas->showView(0);
    const mokusan::Figure& drawn = canvas->views().front().figure;
    // Drawn alone, its texts have the whole area, in millimetres as the view maps it.
    const QRectF cell = canvas->cells().front().rect;
    const mokusan::FigureView fitted = canvas->view();
    const double px = canvas->textPixels();
    auto clashesAt = [&](double units) {
        const mokusan::FigureView& v = fitted;
        const double zoom = units / v.unitsPerMm;
        const QPointF middle = cell.center();
        const QPointF origin = middle + (v.origin - middle) * zoom;
        mokusan::Bounds area;
        area.add({(cell.left() - origin.x()) / units, (origin.y() - cell.top()) / units});
        area.add({(cell.right() - origin.x()) / units, (origin.y() - cell.bottom()) / units});
        const mokusan::Figure placed = mokusan::PlaceFittedLabels(drawn, units, px, area);
        return mokusan::TextClashes(placed, mokusan::FittedTextGap(units, px), mokusan::FittedTextScale(units, px), 0.05,
                                    &area)
            .size();
    };
    const std::size_t atFit = clashesAt(fitted.unitsPerMm);
    canvas->setFocus();
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(canvas, Qt::Key_Minus, Qt::ControlModifier);
    const double least = canvas->zoom();
    QVERIFY2(least < 1 / FigureCanvas::ZoomStep, qPrintable(QString::number(least))); // it does zoom out
    QVERIFY2(least > FigureCanvas::MinZoom, qPrintable(QString::number(least)));
    // Zoomed about the middle, as the keys zoom, so the area is the one counted above.
    const mokusan::FigureView now = canvas->view();
    const QPointF middle = cell.center();
    const QPointF expected = middle + (fitted.origin - middle) * least;
    QVERIFY(std::hypot(now.origin.x() - expected.x(), now.origin.y() - expected.y()) < 1e-6);
    QCOMPARE(clashesAt(now.unitsPerMm), atFit);
    QTest::keyClick(canvas, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(canvas->zoom(), least);
    // Where it stopped, a step further would have put a text on a line or past the edge.
    QVERIFY(clashesAt(fitted.unitsPerMm * least / FigureCanvas::ZoomStep) > atFit);
}

void TestWorkbench::detailsCopyAsTabSeparatedText_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("heading"); // after the program's name
    QTest::addColumn<QString>("first");       // the first quantity
    QTest::newRow("arc") << u"arcPage"_s << QStringList{u"600"_s, u"50"_s}
                         << QStringList{u"半径(円弧天板)"_s, u"円弧区間の幅\t600\tmm"_s, u"弧の出\t50\tmm"_s}
                         << u"arc.radius\t925.00\tmm\t-\t円弧の半径"_s;
    // A choice is copied as it reads in its list, not by the name the shell takes.
    QTest::newRow("hopper") << u"hopperPage"_s
                            << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s}
                            << QStringList{} << QString();
}

void TestWorkbench::detailsCopyAsTabSeparatedText()
{
    QFETCH(QString, page);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, heading);
    QFETCH(QString, first);
    WorkbenchPage* shown = nullptr;
    if (page == u"hopperPage"_s) {
        shown = openPiece(u"hopper"_s);
    } else {
        QVERIFY(open(Tab(page).sheet));
        shown = pageNamed(page);
    }
    QVERIFY(shown);
    fill(shown, inputs);
    QTRY_VERIFY(!shown->pending());
    QVERIFY2(shown->resultsShown(), qPrintable(shown->message()->text()));
    DetailsTable* table = shown->details();
    table->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    // A header, the page's name, a line per input, a blank line, then the quantities under their header.
    const qsizetype count = shown->job().inputs.size();
    QVERIFY(lines.size() > count + 4);
    QVERIFY(lines[0].startsWith(u"Mokusan"_s));
    QCOMPARE(lines[1], shown->title());
    for (qsizetype i = 0; i < count; ++i) {
        const QStringList cells = lines[2 + i].split(u'\t');
        QCOMPARE(cells.size(), 3);
        QCOMPARE(cells[0], shown->inputCaption(int(i)));
        if (QComboBox* list = shown->choice(int(i)))
            QCOMPARE(cells[1], list->currentText());
        else
            QCOMPARE(cells[1], inputs[i]);
    }
    if (!heading.isEmpty())
        QCOMPARE(lines.mid(1, heading.size()), heading);
    QCOMPARE(lines[2 + count], QString());
    QCOMPARE(lines[3 + count], u"名前\t値\t単位\t寸勾配\t意味"_s);
    QCOMPARE(lines.back(), QString()); // every line ends
    QCOMPARE(lines.size() - (count + 5), table->rowCount());
    // The quantities in the shell's order, each as its row shows it.
    for (int r = 0; r < table->rowCount(); ++r) {
        const auto cell = [&](int c) { return table->item(r, c)->text(); };
        QCOMPARE(lines[4 + count + r],
                 QStringList({cell(DetailsTable::KeyColumn), cell(DetailsTable::ValueColumn), cell(DetailsTable::UnitColumn),
                              cell(DetailsTable::SlopeColumn), cell(DetailsTable::MeaningColumn)})
                     .join(u'\t'));
        // The meaning is read first; cut short, whole in its tooltip.
        QVERIFY(table->item(r, 0)->toolTip().contains(cell(DetailsTable::MeaningColumn)));
    }
    if (!first.isEmpty())
        QCOMPARE(lines[4 + count], first);
}

void TestWorkbench::detailsAreTheShellsDetails_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("legs") << u"legPage"_s << QStringList{u"30"_s, u"20"_s, u"0"_s, u"400"_s};
    QTest::newRow("legs, tilted seat") << u"legPage"_s << QStringList{u"12"_s, u"8"_s, u"3"_s, u"420"_s};
    QTest::newRow("legs, front tilt only") << u"legPage"_s << QStringList{u"15"_s, u"0"_s, u"0"_s, u"400"_s};
    QTest::newRow("box") << u"boxPage"_s << QStringList{u"10"_s, u"4"_s};
    QTest::newRow("box, six faces, steep") << u"boxPage"_s << QStringList{u"40"_s, u"6"_s};
    QTest::newRow("arc") << u"arcPage"_s << QStringList{u"600"_s, u"50"_s};
    QTest::newRow("arc, past a half circle") << u"arcPage"_s << QStringList{u"100"_s, u"80"_s};
    QTest::newRow("cove") << u"covePage"_s << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s};
    QTest::newRow("cove, centred") << u"covePage"_s << QStringList{u"200"_s, u"15"_s, u"50"_s, u"0"_s};
    QTest::newRow("stool, tilted seat")
        << u"stoolPage"_s << QStringList{u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s};
    QTest::newRow("stool, 4 sun slope, level seat")
        << u"stoolPage"_s
        << QStringList{u"21.8014"_s, u"21.8014"_s, u"21.8014"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s};
    QTest::newRow("hopper, mitred")
        << u"hopperPage"_s << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s};
    QTest::newRow("hopper, short boards through")
        << u"hopperPage"_s << QStringList{u"15"_s, u"5"_s, u"90"_s, u"500"_s, u"300"_s, u"150"_s, u"20"_s, u"butt-short"_s};
    QTest::newRow("hopper, hexagon butted")
        << u"hopperPage"_s << QStringList{u"15"_s, u"15"_s, u"120"_s, u"200"_s, u"200"_s, u"100"_s, u"12"_s, u"butt-long"_s};
}

void TestWorkbench::detailsAreTheShellsDetails()
{
    QFETCH(QString, page);
    QFETCH(QStringList, inputs);
    const QString job = page.chopped(4);
    WorkbenchPage* shown = nullptr;
    if (job == u"stool" || job == u"hopper") {
        shown = openPiece(job);
    } else {
        QVERIFY(open(Tab(page).sheet));
        shown = pageNamed(page);
    }
    QVERIFY(shown);
    fill(shown, inputs);
    QTRY_VERIFY(!shown->pending());
    QVERIFY2(shown->resultsShown(), qPrintable(shown->message()->text()));

    QStringList arguments{u"--details"_s, job};
    arguments << inputs;
    const auto [exitCode, expected] = Shell(arguments);
    QCOMPARE(exitCode, 0);
    QVERIFY(!expected.isEmpty());
    QString table = shown->details()->tabSeparatedText();
    table.remove(0, table.indexOf(u'\n') + 1); // the header line
    QCOMPARE(table, expected);
}

void TestWorkbench::remembersItsSizeAndPlace()
{
    Workbench* bench = open("LegTabSheet");
    QVERIFY(bench);
    bench->resize(873, 611);
    QTRY_COMPARE(bench->size(), QSize(873, 611));
    bench->close();
    QVERIFY(!bench->isVisible());
    forms.reset();

    forms = std::make_unique<Forms>();
    Workbench* again = open("BoxTabSheet");
    QVERIFY(again);
    QCOMPARE(again->size(), QSize(873, 611));
    // Kept in the test folder, never in the user's settings.
    QVERIFY(QSettings().fileName().contains(u".qttest"_s));
}

void TestWorkbench::firstOpensBesideOrHidingLeast_data()
{
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<bool>("clear"); // beside the main window, over none of it
    const QRect main(0, 0, 491, 481);
    QTest::newRow("1280 x 800") << QRect(0, 0, 1280, 772) << main << true;
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1052) << main << true;
    QTest::newRow("1280 x 800, main window on the right") << QRect(0, 0, 1280, 772) << main.translated(780, 100) << true;
    QTest::newRow("1280 x 800, main window in the middle") << QRect(0, 0, 1280, 772) << main.translated(395, 0) << false;
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 572) << main << false;
    QTest::newRow("1024 x 768, panel on the left") << QRect(60, 0, 964, 768) << main.translated(60, 0) << false;
}

void TestWorkbench::firstOpensBesideOrHidingLeast()
{
    QFETCH(QRect, room);
    QFETCH(QRect, main);
    QFETCH(bool, clear);
    const QSize least(600, 400);
    const QSize frame(8, 32);
    const QRect placed = Workbench::FirstPlace(room, main, least, frame);
    QVERIFY2(room.contains(placed), qPrintable(u"%1,%2 %3x%4"_s.arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    QVERIFY(placed.width() >= least.width() + frame.width());
    QCOMPARE(!placed.intersects(main), clear);
    if (clear) {
        QVERIFY(placed.width() >= Workbench::MinimumFirstWidth);
    } else {
        // As narrow as it may be to work in, against the far edge: no other place of that size hides less.
        QCOMPARE(placed.width(), std::min(room.width(), Workbench::MinimumFirstWidth + frame.width()));
        const int hidden = placed.intersected(main).width();
        for (int x = room.left(); x + placed.width() <= room.right() + 1; x += 7)
            QVERIFY(QRect(x, placed.y(), placed.width(), placed.height()).intersected(main).width() >= hidden);
    }
}

void TestWorkbench::reopensOnThePieceLastUsed()
{
    WorkbenchPage* hopper = openPiece(u"hopper"_s);
    QVERIFY(hopper);
    forms->main()->workbench()->close();
    forms.reset();

    forms = std::make_unique<Forms>();
    Workbench* again = open("LegTabSheet");
    QVERIFY(again);
    QCOMPARE(again->currentPage()->objectName(), u"hopperPage"_s);
    // Asked for from a tab once it is open, it shows that tab's page.
    again->close();
    QCOMPARE(open("ArcTabSheet")->currentPage()->objectName(), u"arcPage"_s);
}

void TestWorkbench::keepsTheSplitWhereItWasDragged()
{
    WorkbenchPage* page = openPiece(u"stool"_s);
    QVERIFY(page);
    Workbench* bench = forms->main()->workbench();
    bench->resize(1200, 700);
    QTRY_COMPARE(bench->size(), QSize(1200, 700));
    QSplitter* split = page->split();
    const int before = split->sizes().at(0);
    QSplitterHandle* handle = split->handle(1);
    const QPoint from = handle->rect().center();
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(90, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(90, 0), Qt::NoButton);
    const int dragged = split->sizes().at(0);
    QVERIFY2(dragged > before + 60, qPrintable(u"%1 -> %2"_s.arg(before).arg(dragged)));
    bench->close();
    forms.reset();

    forms = std::make_unique<Forms>();
    WorkbenchPage* again = openPiece(u"stool"_s);
    QVERIFY(again);
    QTRY_COMPARE(forms->main()->workbench()->size(), QSize(1200, 700));
    QTRY_COMPARE(again->split()->sizes().at(0), dragged);
}

void TestWorkbench::helpOpensTheGuideAtThePageShown_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("stool, F1") << u"stool"_s << true;
    QTest::newRow("hopper, menu") << u"hopper"_s << false;
    QTest::newRow("cove, F1") << u"cove"_s << true;
}

void TestWorkbench::helpOpensTheGuideAtThePageShown()
{
    QFETCH(QString, job);
    QFETCH(bool, byKey);
    Workbench* bench = open("LegTabSheet");
    QVERIFY(bench);
    bench->showJob(job);
    QAction* guide = bench->findChild<QAction*>(u"WorkbenchGuide"_s);
    QVERIFY(guide);
    QVERIFY(bench->findChild<QMenu*>(u"WorkbenchHelp"_s)->actions().contains(guide));
    QCOMPARE(guide->shortcut(), QKeySequence(Qt::Key_F1));
    if (byKey) {
        bench->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(bench));
        QTest::keyClick(bench->currentPage()->input(0) ? static_cast<QWidget*>(bench->currentPage()->input(0)) : bench, Qt::Key_F1);
    } else {
        guide->trigger();
    }
    auto* shown = forms->main()->findChild<TUsageGuide*>();
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(shown->currentPage(), job);
    // Its whole frame on the screen, whatever the screen's size.
    const QRect room = shown->screen()->availableGeometry();
    QTRY_VERIFY2(room.contains(shown->frameGeometry()),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(shown->frameGeometry().x()).arg(shown->frameGeometry().y())
                                .arg(shown->frameGeometry().width()).arg(shown->frameGeometry().height())));
}

void TestWorkbench::scrollingThePanelChangesNoValue()
{
    WorkbenchPage* page = openPiece(u"hopper"_s);
    QVERIFY(page);
    Workbench* bench = forms->main()->workbench();
    // Small enough that the fields' panel scrolls.
    bench->resize(720, 400);
    QTRY_COMPARE(bench->size(), QSize(720, 400));
    auto* panel = page->findChild<QScrollArea*>(u"hopperFields"_s);
    QVERIFY(panel);
    QTRY_VERIFY(panel->verticalScrollBar()->maximum() > 0);
    QLineEdit* focused = page->input(3);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    QStringList before;
    for (int i = 0; i < int(page->job().inputs.size()); ++i)
        before << page->inputText(i);
    // A notch under the pointer, handed on to the parents while none takes it, as the
    // application hands on a real wheel's (a sent one it gives to the receiver alone).
    auto wheel = [](QWidget* over, int notches) {
        const QPoint global = over->mapToGlobal(over->rect().center());
        for (QWidget* w = over; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            const QPointF at = w->mapFromGlobal(global);
            QWheelEvent event(at, QPointF(global), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &event);
            if (event.isAccepted())
                return;
        }
    };
    // Over fields without the focus (a number and the list), the panel scrolls; then the
    // scrolling brings the focused field under the pointer and the next notches land on it.
    const int top = panel->verticalScrollBar()->value();
    wheel(page->input(0), 1);
    QVERIFY(panel->verticalScrollBar()->value() > top);
    wheel(page->choice(7), 1);
    wheel(focused, 2);
    wheel(focused, 1);
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(page->inputText(i), before[i]);
    // Once the panel has rested, the wheel over the focused field steps it.
    QTest::qWait(WorkbenchPage::WheelHeldMs + 100);
    wheel(focused, -1);
    QCOMPARE(page->inputText(3), QString::number(before[3].toInt() + 1));
}

// A piece's result drawing comes as its views, each fitted to its own part of
// the canvas; one picked shows alone, filling it.
void TestWorkbench::pieceDrawingsComeAsViews()
{
    WorkbenchPage* page = openPiece(u"stool"_s);
    QVERIFY(page);
    Workbench* bench = forms->main()->workbench();
    bench->resize(1900, 1000);
    QTRY_COMPARE(bench->size(), QSize(1900, 1000));
    page->recalculate();
    FigureCanvas* canvas = page->resultFigure();
    QCOMPARE(canvas->views().size(), std::size_t(7));
    QStringList names;
    for (const mokusan::NamedFigure& view : canvas->views())
        names << QString::fromStdU16String(view.name);
    QCOMPARE(names.mid(2), (QStringList{u"側面の貫"_s, u"前の貫"_s, u"後ろの貫"_s, u"前脚"_s, u"後脚"_s}));
    auto* list = canvas->findChild<QTabBar*>(u"FigureViews"_s);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->count(), 8);
    // Every view at once, side by side and one under another, none over another.
    const std::vector<FigureCanvas::Cell> all = canvas->cells();
    QCOMPARE(all.size(), std::size_t(7));
    for (std::size_t a = 0; a < all.size(); ++a) {
        QVERIFY(QRectF(canvas->rect()).contains(all[a].rect));
        for (std::size_t b = a + 1; b < all.size(); ++b)
            QVERIFY(!all[a].rect.intersects(all[b].rect));
    }
    const double together = canvas->view().unitsPerMm;
    list->setCurrentIndex(1);
    QCOMPARE(canvas->shownView(), 0);
    QCOMPARE(canvas->cells().size(), std::size_t(1));
    QVERIFY(canvas->view().unitsPerMm > 1.5 * together);
    // A drawing worked out again keeps the view picked.
    page->recalculate();
    QCOMPARE(canvas->shownView(), 0);
    // Double-clicked, the view under the pointer; again, all of them.
    canvas->showView(-1);
    const QPoint onThird = canvas->cells().at(2).rect.center().toPoint();
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, onThird);
    QCOMPARE(canvas->shownView(), 2);
    QCOMPARE(list->currentIndex(), 3);
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, onThird);
    QCOMPARE(canvas->shownView(), -1);
}

void TestWorkbench::savesFiguresInTrueMillimetres()
{
    Workbench* bench = open("ArcTabSheet");
    QVERIFY(bench);
    WorkbenchPage* shown = pageNamed(u"arcPage"_s);
    typeInto(shown->input(0), u"600"_s);
    typeInto(shown->input(1), u"50"_s);
    QTRY_VERIFY(shown->resultsShown());
    QTemporaryDir dir;
    const QString svg = dir.filePath(u"arc.svg"_s);
    QVERIFY(shown->resultFigure()->saveSvg(svg));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The page holds the 600 mm chord at 1:1, with a margin: its width in mm
    // is a little more than 600 (and the arc's own span).
    const QRegularExpression width(u"width=\"([0-9.]+)mm\""_s);
    const QRegularExpressionMatch m = width.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text.left(400)));
    const double mm = m.captured(1).toDouble();
    QVERIFY2(mm >= 600 && mm < 700, qPrintable(m.captured(0)));
    QVERIFY(!shown->resultFigure()->saveSvg(dir.filePath(u"no/such/folder/arc.svg"_s)));
    QVERIFY(shown->resultFigure()->savePdf(dir.filePath(u"arc.pdf"_s)));
    QVERIFY(!shown->resultFigure()->savePdf(dir.filePath(u"no/such/folder/arc.pdf"_s)));
}

void TestWorkbench::piecesArePagesOfTheirOwn()
{
    Workbench* bench = open("CoveTabSheet");
    QVERIFY(bench);
    QCOMPARE(bench->currentPage()->objectName(), u"covePage"_s);
    const std::pair<QString, QString> pieces[] = {{u"stoolPage"_s, u"スツール"_s}, {u"hopperPage"_s, u"ホッパー・箱"_s}};
    auto* pageTabs = bench->findChild<QTabWidget*>(u"WorkbenchPages"_s);
    QVERIFY(pageTabs);
    for (int i = 0; i < 2; ++i) {
        WorkbenchPage* page = bench->page(4 + i);
        QVERIFY(page);
        QCOMPARE(page->objectName(), pieces[i].first);
        QCOMPARE(pageTabs->tabText(4 + i), pieces[i].second);
        QVERIFY(page->isPiece());
        QVERIFY(!page->job().windowTab);
        // Its model is no tab's.
        for (int t = 0; t < 4; ++t)
            QVERIFY(&bench->page(t)->model() != &page->model());
        for (std::size_t f = 0; f < page->job().inputs.size(); ++f) {
            // Nothing of the main window's: its fields are its own.
            QVERIFY(!forms->find("ClientArea")->isAncestorOf(page->inputWidget(int(f))));
        }
    }
    // The main window keeps its four tabs, none of them a piece.
    auto* tabs = forms->find<QTabWidget>("MainPageControl");
    QCOMPARE(tabs->count(), 4);
    for (int i = 0; i < tabs->count(); ++i) {
        QVERIFY(tabs->tabText(i) != pieces[0].second && tabs->tabText(i) != pieces[1].second);
        QVERIFY(!bench->page(i)->isPiece());
    }
    QCOMPARE(forms->find("ClientArea")->findChildren<QLineEdit*>().size(), 20);
    // Typing on a piece touches nothing of the main window.
    const bool calcBefore = forms->button("CalcButton")->isEnabled();
    bench->showJob(u"stool"_s);
    typeInto(bench->currentPage()->input(4), u"420"_s);
    QTRY_VERIFY(!bench->currentPage()->pending());
    QCOMPARE(forms->button("CalcButton")->isEnabled(), calcBefore);
    for (QLineEdit* edit : forms->find("ClientArea")->findChildren<QLineEdit*>())
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
}

void TestWorkbench::pieceResultsAreTheShells_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("known"); // worked out apart from the program; empty: the shell's only
    // 4 sun slopes (tan = 0.4) both ways, level seat: the lean's tangent is
    // 0.4 x sqrt 2, so the insertion is atan(0.5657) = 29.50, the length
    // 450 x sqrt(1 + 0.32) = 517.01, the sightline 45; every stretcher the
    // spacing plus 2 x (450 - 150) x 0.4 = 540.
    QTest::newRow("stool, 4 sun slopes, level seat")
        << u"stool"_s
        << QStringList{u"21.8014"_s, u"21.8014"_s, u"21.8014"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s}
        << QStringList{u"45.00"_s, u"29.50"_s, u"517.01"_s, u"45.00"_s, u"29.50"_s, u"517.01"_s, u"540.00"_s,
                       u"540.00"_s, u"540.00"_s};
    // Level seat, splay only: the legs lean square to the front-back line,
    // front and back alike; stretchers 300 + 2 x 250 x tan 10 = 388.16
    // across, the side ones as long as the spacing.
    QTest::newRow("stool, splay only")
        << u"stool"_s << QStringList{u"10"_s, u"0"_s, u"0"_s, u"0"_s, u"400"_s, u"300"_s, u"250"_s, u"150"_s}
        << QStringList{u"90.00"_s, u"10.00"_s, u"406.17"_s, u"90.00"_s, u"10.00"_s, u"406.17"_s, u"250.00"_s,
                       u"388.16"_s, u"388.16"_s};
    QTest::newRow("stool, tilted seat") << u"stool"_s
                                        << QStringList{u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s,
                                                       u"250"_s, u"150"_s}
                                        << QStringList{};
    QTest::newRow("stool, seat down at the front") << u"stool"_s
                                                   << QStringList{u"8"_s, u"5"_s, u"10"_s, u"-4"_s, u"430"_s,
                                                                  u"280"_s, u"240"_s, u"120"_s}
                                                   << QStringList{};
    // The published chart's hopper: a = 10, b = 25, square corners;
    // widths 200 / cos a and 200 / cos b; the dihedral
    // acos(-sin a sin b) = 94.21.
    QTest::newRow("hopper, mitred")
        << u"hopper"_s << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"mitre"_s}
        << QStringList{u"24.67"_s, u"42.90"_s, u"203.09"_s, u"9.08"_s, u"42.90"_s, u"220.68"_s, u"94.21"_s};
    QTest::newRow("hopper, long boards through")
        << u"hopper"_s
        << QStringList{u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s, u"butt-long"_s}
        << QStringList{u"24.67"_s, u"4.21"_s, u"203.09"_s, u"9.08"_s, u"4.21"_s, u"220.68"_s, u"94.21"_s};
    // A hexagon: the box tab's flat settings for 15 degrees and six faces.
    QTest::newRow("hopper, hexagon")
        << u"hopper"_s << QStringList{u"15"_s, u"15"_s, u"120"_s, u"300"_s, u"300"_s, u"100"_s, u"15"_s, u"mitre"_s}
        << QStringList{u"8.50"_s, u"28.88"_s};
}

void TestWorkbench::pieceResultsAreTheShells()
{
    QFETCH(QString, job);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, known);
    WorkbenchPage* page = openPiece(job);
    QVERIFY(page);
    const QList<BoxSeen> boxes = answerModals([&] {
        fill(page, inputs);
        QTRY_VERIFY(!page->pending());
    });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.front().text));
    QVERIFY2(page->resultsShown(), qPrintable(page->message()->text()));
    QVERIFY(page->message()->text().isEmpty());
    QCOMPARE(page->markedInput(), -1);

    QStringList arguments{job};
    arguments << inputs;
    const auto [exitCode, printed] = Shell(arguments);
    QCOMPARE(exitCode, 0);
    QCOMPARE(ResultTexts(page), printed.trimmed().split(u'\t'));
    for (int i = 0; i < known.size(); ++i)
        QCOMPARE(page->result(i)->text(), known[i]);
}

void TestWorkbench::jointIsChosenFromAList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("blade"); // both boards', lying flat
    // a = 10, b = 25, square corners: mitred, each end tilts 90 - D/2 =
    // 42.90; butted, either way, |D - 90| = 4.21.
    QTest::newRow("butted, long boards through") << 1 << u"4.21"_s;
    QTest::newRow("butted, short boards through") << 2 << u"4.21"_s;
    QTest::newRow("mitred again") << 0 << u"42.90"_s;
}

void TestWorkbench::jointIsChosenFromAList()
{
    QFETCH(int, index);
    QFETCH(QString, blade);
    WorkbenchPage* page = openPiece(u"hopper"_s);
    QVERIFY(page);
    fill(page, {u"10"_s, u"25"_s, u"90"_s, u"400"_s, u"250"_s, u"200"_s, u"18"_s});
    QComboBox* joint = page->choice(7);
    QVERIFY(joint);
    QVERIFY(!page->input(7));
    // The window's names for the joints, read by a screen reader under the field's caption.
    const mokusan::InputField& field = page->job().inputs[7];
    QCOMPARE(joint->count(), int(field.choiceCaptions.size()));
    for (int i = 0; i < joint->count(); ++i)
        QCOMPARE(joint->itemText(i), QString::fromStdU16String(std::u16string(field.choiceCaptions[std::size_t(i)])));
    QCOMPARE(joint->accessibleName(), u"接ぎ方"_s);
    QVERIFY(joint->focusPolicy() & Qt::TabFocus);
    QVERIFY(!joint->findChild<ValueStepper*>());
    bool labelled = false;
    for (const QLabel* label : page->findChildren<QLabel*>())
        labelled = labelled || (label->buddy() == joint && label->text() == u"接ぎ方"_s);
    QVERIFY(labelled);
    // Wide enough on the page for its longest name.
    int longest = 0;
    for (int i = 0; i < joint->count(); ++i)
        longest = std::max(longest, joint->fontMetrics().horizontalAdvance(joint->itemText(i)));
    QTRY_VERIFY(joint->isVisible());
    QVERIFY2(joint->width() > longest, qPrintable(QStringLiteral("%1 for %2").arg(joint->width()).arg(longest)));

    // Start from mitred, with results to lose.
    chooseByKeys(joint, 0);
    QTRY_VERIFY(page->resultsShown());
    QCOMPARE(page->result(1)->text(), u"42.90"_s);
    chooseByKeys(joint, index);
    QCOMPARE(joint->currentIndex(), index);
    QCOMPARE(page->inputText(7), QString::fromStdU16String(std::u16string(field.choices[std::size_t(index)])));
    if (index != 0)
        QVERIFY(!page->resultsShown()); // the old results went at once
    QTRY_VERIFY(!page->pending());
    QVERIFY(page->resultsShown());
    QCOMPARE(page->result(1)->text(), blade);
    QCOMPARE(page->result(4)->text(), blade);
    // The flat mitre gauge is the same for every joint.
    QCOMPARE(page->result(0)->text(), u"24.67"_s);
    QCOMPARE(page->result(3)->text(), u"9.08"_s);
}

void TestWorkbench::pieceRefusalsNameAndMarkTheField_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");
    QTest::addColumn<int>("marked");
    QTest::newRow("stool: not a number") << u"stool"_s << 0 << u"abc"_s << u"数値ではありません"_s << 0;
    QTest::newRow("stool: a lean of 90") << u"stool"_s << 2 << u"90"_s << u"90 度より小さい"_s << 2;
    QTest::newRow("stool: no height") << u"stool"_s << 4 << u"0"_s << u"0 より大きい"_s << 4;
    QTest::newRow("stool: negative spacing") << u"stool"_s << 6 << u"-250"_s << u"0 より大きい"_s << 6;
    QTest::newRow("stool: stretchers above the seat") << u"stool"_s << 7 << u"500"_s << u"ほぞ穴より低い"_s << 7;
    QTest::newRow("stool: legs crossing") << u"stool"_s << 0 << u"-40"_s << u"交わります"_s << 0;
    QTest::newRow("hopper: not a number") << u"hopper"_s << 6 << u"1x8"_s << u"数値ではありません"_s << 6;
    QTest::newRow("hopper: a flat corner") << u"hopper"_s << 2 << u"180"_s << u"180 度より小さい"_s << 2;
    QTest::newRow("hopper: no corner") << u"hopper"_s << 2 << u"0"_s << u"0 度より大きく"_s << 2;
    QTest::newRow("hopper: no thickness") << u"hopper"_s << 6 << u"0"_s << u"0 より大きい"_s << 6;
    // Short boards leaning far inward pull the long boards' top ends past each other.
    QTest::newRow("hopper: boards with no length left")
        << u"hopper"_s << 1 << u"-60"_s << u"板の長さがなくなります"_s << 5;
}

void TestWorkbench::pieceRefusalsNameAndMarkTheField()
{
    QFETCH(QString, job);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, says);
    QFETCH(int, marked);
    WorkbenchPage* page = openPiece(job);
    QVERIFY(page);
    // The example first: results to lose.
    QTRY_VERIFY(page->resultsShown());
    const QColor ordinary = page->inputWidget(marked)->palette().color(QPalette::Text);
    const QString before = page->input(field)->text();
    const QList<BoxSeen> boxes = answerModals([&] {
        typeInto(page->input(field), text);
        QTRY_VERIFY(!page->pending());
    });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.front().text));

    QVERIFY(!page->resultsShown());
    for (const QString& result : ResultTexts(page))
        QVERIFY(result.isEmpty());
    QCOMPARE(page->details()->rowCount(), 0);
    // The result drawing is a neutral sketch: no number reads as a result.
    QVERIFY(AnyDrawn(page->resultFigure()->figure()));
    QVERIFY2(NumberShown(page->resultFigure()->figure()).isEmpty(),
             qPrintable(NumberShown(page->resultFigure()->figure())));
    const QString message = page->message()->text();
    QVERIFY2(message.contains(says), qPrintable(message));
    QVERIFY(page->message()->property("error").toBool());
    // The field named once, in 「」.
    const QString named = u"「"_s + page->inputCaption(marked) + u"」"_s;
    QVERIFY2(message.count(named) == 1, qPrintable(message));
    // ... and marked where it is.
    QCOMPARE(page->markedInput(), marked);
    QWidget* markedWidget = page->inputWidget(marked);
    QVERIFY(markedWidget->property("refused").toBool());
    QVERIFY(markedWidget->palette().color(QPalette::Text) != ordinary);
    QCOMPARE(markedWidget->toolTip(), message);
    for (int i = 0; i < int(page->job().inputs.size()); ++i) {
        if (i != marked)
            QVERIFY(!page->inputWidget(i)->property("refused").toBool());
    }

    // Put right, the mark goes and the results come back.
    typeInto(page->input(field), before);
    QTRY_VERIFY(page->resultsShown());
    QCOMPARE(page->markedInput(), -1);
    QVERIFY(!markedWidget->property("refused").toBool());
    QCOMPARE(markedWidget->palette().color(QPalette::Text), ordinary);
    QVERIFY(markedWidget->toolTip().isEmpty());
}

void TestWorkbench::piecesStartWithAnExampleAndKeepTheirInputs()
{
    const QStringList stoolExample{u"10"_s, u"8"_s, u"12"_s, u"3"_s, u"450"_s, u"300"_s, u"250"_s, u"150"_s};
    WorkbenchPage* stool = openPiece(u"stool"_s);
    QVERIFY(stool);
    QStringList shown;
    for (int i = 0; i < stoolExample.size(); ++i)
        shown << stool->inputText(i);
    QCOMPARE(shown, stoolExample);
    // Results at once, without a key pressed.
    QVERIFY(stool->resultsShown());
    QStringList arguments{u"stool"_s};
    arguments << stoolExample;
    QCOMPARE(ResultTexts(stool), Shell(arguments).second.trimmed().split(u'\t'));
    Workbench* bench = forms->main()->workbench();
    bench->showJob(u"hopper"_s);
    WorkbenchPage* hopper = bench->currentPage();
    QCOMPARE(hopper->inputText(7), u"mitre"_s);
    QVERIFY(hopper->resultsShown());

    // Changed, then the program closed and started again.
    typeInto(stool->input(3), u"-2.5"_s);
    typeInto(stool->input(7), u"abc"_s);
    chooseByKeys(hopper->choice(7), 2);
    QTRY_VERIFY(!stool->pending() && !hopper->pending());
    forms.reset();
    forms = std::make_unique<Forms>();
    stool = openPiece(u"stool"_s);
    QVERIFY(stool);
    QCOMPARE(stool->input(3)->text(), u"-2.5"_s);
    QCOMPARE(stool->input(7)->text(), u"abc"_s);
    QCOMPARE(stool->markedInput(), 7);
    forms->main()->workbench()->showJob(u"hopper"_s);
    QCOMPARE(forms->main()->workbench()->currentPage()->inputText(7), u"butt-short"_s);
    // Kept in the test folder, never in the user's settings.
    QVERIFY(QSettings().fileName().contains(u".qttest"_s));

    // Texts kept for other inputs than these (another version's) are not used.
    forms.reset();
    QSettings().setValue(QLatin1StringView(JobModel::InputsGroup) + u"/stool"_s, QStringList{u"1"_s, u"2"_s});
    QSettings().setValue(QLatin1StringView(JobModel::InputsGroup) + u"/hopper"_s,
                         QStringList{u"1"_s, u"2"_s, u"90"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"dovetail"_s});
    forms = std::make_unique<Forms>();
    stool = openPiece(u"stool"_s);
    QVERIFY(stool);
    QCOMPARE(stool->input(0)->text(), stoolExample[0]);
    forms->main()->workbench()->showJob(u"hopper"_s);
    hopper = forms->main()->workbench()->currentPage();
    QCOMPARE(hopper->input(0)->text(), u"1"_s);
    QCOMPARE(hopper->inputText(7), u"mitre"_s); // a joint it does not know: the example's
}

// The stool's stock and joints: shown with their defaults when left empty,
// a choice from a list, the results and cut list those of the shell given the
// same as NAME=VALUE, the cut list copied with the piece's inputs.
void TestWorkbench::optionsAndCutListAsTheShellGivesThem()
{
    WorkbenchPage* stool = openPiece(u"stool"_s);
    QVERIFY(stool);
    const QStringList frame{u"21.8014"_s, u"21.8014"_s, u"21.8014"_s, u"0"_s, u"450"_s, u"300"_s, u"300"_s, u"150"_s};
    fill(stool, frame);
    for (int i = 8; i < 14; ++i) {
        if (QLineEdit* edit = stool->input(i))
            edit->clear();
        stool->model().setInput(i, QString());
    }
    QTRY_VERIFY(stool->resultsShown());
    QCOMPARE(stool->choice(8)->currentText(), u"丸"_s);
    QCOMPARE(stool->input(9)->placeholderText(), u"30"_s);
    QCOMPARE(ResultTexts(stool), Shell(QStringList{u"stool"_s} + frame).second.trimmed().split(u'\t'));

    chooseByKeys(stool->choice(8), 1);
    typeInto(stool->input(9), u"50"_s);
    chooseByKeys(stool->choice(13), 1);
    QTRY_VERIFY(!stool->pending() && stool->resultsShown());
    QCOMPARE(stool->inputText(8), u"square"_s);
    const QStringList options{u"leg-section=square"_s, u"leg-size=50"_s, u"through=yes"_s};
    QCOMPARE(ResultTexts(stool), Shell(QStringList{u"stool"_s} + frame + options).second.trimmed().split(u'\t'));

    CutListTable* table = stool->cutList();
    QVERIFY(table);
    const QStringList shell =
        Shell(QStringList{u"--cutlist"_s, u"stool"_s} + frame + options).second.trimmed().split(u'\n');
    QCOMPARE(table->rowCount(), shell.size() - 1);
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        QCOMPARE(cells.join(u'\t'), shell[r + 1]);
    }
    table->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY2(copied.startsWith(u"スツール\n正面から見た脚の傾斜角度\t21.8014\t度\n"_s), qPrintable(copied));
    QVERIFY2(copied.contains(u"\n脚の断面\t角\t\n"_s), qPrintable(copied));
    QVERIFY2(copied.contains(u"\n貫のほぞの長さ\t20\tmm\n"_s), qPrintable(copied));
    QVERIFY2(copied.contains(u"\n\n部材\t本数\t長さ\t幅(丸は径)\t厚さ\t余長の内訳\n"_s + shell[1] + u'\n'),
             qPrintable(copied));
    QVERIFY(copied.endsWith(shell.back() + u'\n'));

    // Refused, the table empties with the results.
    typeInto(stool->input(10), u"60"_s);
    QTRY_VERIFY(!stool->pending());
    QVERIFY(!stool->resultsShown());
    QCOMPARE(stool->markedInput(), 10);
    QCOMPARE(table->rowCount(), 0);
}

void TestWorkbench::pieceDrawingsAndTemplates_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("line"); // a report line on the templates' title block
    QTest::newRow("stool") << u"stool"_s << u"貫の床からの高さ : 150mm"_s;
    // The joint as the window names it, not as the shell takes it.
    QTest::newRow("hopper") << u"hopper"_s << u"接ぎ方 : 留め接ぎ"_s;
}

void TestWorkbench::pieceDrawingsAndTemplates()
{
    QFETCH(QString, job);
    QFETCH(QString, line);
    WorkbenchPage* page = openPiece(job);
    QVERIFY(page);
    QTRY_VERIFY(page->resultsShown());
    QVERIFY2(AnyDrawn(page->inputFigure()->figure()), "no input drawing");
    QVERIFY2(AnyDrawn(page->resultFigure()->figure()), "no result drawing");
    QVERIFY(AnyLabelSays(page->resultFigure()->figure(), page->result(0)->text()));
    const std::optional<mokusan::TemplateDocument> document = page->templateDocument();
    QVERIFY2(document, qPrintable(page->message()->text()));
    QVERIFY(!document->sheets.empty());
    QVERIFY2(document->reportLines.contains(line), qPrintable(document->reportLines.join(u'\n')));
    QCOMPARE(document->tabName, page->title());

    // Refused: no results drawn, no templates.
    const QString oldResult = page->result(0)->text();
    typeInto(page->input(4), u"0"_s);
    QTRY_VERIFY(!page->pending());
    QVERIFY(!page->resultsShown());
    QVERIFY(!AnyLabelSays(page->resultFigure()->figure(), oldResult));
    QVERIFY(!page->templateDocument());
}

// 寸勾配 and full-width digits count while they are typed; once the field is
// left they become the text the main window's rules take (degrees for an
// angle, with its 寸勾配 beside the field), in the one model both windows show.
void TestWorkbench::typedFormsBecomeTheMainWindowsText_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("keys");     // typed key by key
    QTest::addColumn<QString>("composed"); // committed by the input method
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QString>("reading");

    const double sun = std::atan(0.4) * 180 / M_PI;
    const QString four = QString::fromStdU16String(mokusan::DegreesText(sun));
    QTest::newRow("legs, 4寸") << u"legPage"_s << 0 << u"4"_s << u"寸"_s << four << u"4寸勾配"_s;
    QTest::newRow("legs, full-width height") << u"legPage"_s << 3 << QString() << u"４００"_s << u"400"_s << QString();
    QTest::newRow("box, full-width ten faces") << u"boxPage"_s << 1 << QString() << u"１０"_s << u"10"_s << QString();
    QTest::newRow("legs, full-width minus") << u"legPage"_s << 0 << QString() << u"－３０"_s << u"-30"_s << QString();
    QTest::newRow("cove, full-width stop") << u"covePage"_s << 1 << QString() << u"１２．７"_s << u"12.7"_s << QString();
    QTest::newRow("stool, 4寸返し") << u"stoolPage"_s << 1 << u"4"_s << u"寸返し"_s
                                    << QString::fromStdU16String(mokusan::DegreesText(90 - sun)) << u"4寸返し"_s;
    QTest::newRow("stool, full-width ten degrees") << u"stoolPage"_s << 0 << QString() << u"１０"_s << u"10"_s
                                                   << QString();
    QTest::newRow("hopper, full-width 4寸") << u"hopperPage"_s << 0 << QString() << u"４寸"_s << four << u"4寸勾配"_s;
}

void TestWorkbench::typedFormsBecomeTheMainWindowsText()
{
    QFETCH(QString, page);
    QFETCH(int, field);
    QFETCH(QString, keys);
    QFETCH(QString, composed);
    QFETCH(QString, settled);
    QFETCH(QString, reading);
    const bool piece = page == u"stoolPage"_s || page == u"hopperPage"_s;
    WorkbenchPage* shown = nullptr;
    if (piece) {
        shown = openPiece(page.chopped(4));
    } else {
        const TabNames& tab = Tab(page);
        auto* pages = forms->find<QTabWidget>("MainPageControl");
        pages->setCurrentWidget(forms->find<QWidget>(tab.sheet));
        const QStringList filled = page == u"legPage"_s   ? QStringList{u"30"_s, u"20"_s, u"0"_s, u"400"_s}
                                   : page == u"boxPage"_s ? QStringList{u"10"_s, u"4"_s}
                                                          : QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s};
        for (std::size_t i = 0; i < tab.inputs.size(); ++i)
            forms->type(tab.inputs[i], filled[qsizetype(i)]);
        QVERIFY(open(tab.sheet));
        shown = pageNamed(page);
    }
    QVERIFY(shown);
    QLineEdit* edit = shown->input(field);
    QVERIFY(edit->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(shown->reading(field) || reading.isEmpty());

    // The results of the settled text, to compare those of the typed one with.
    std::vector<std::u16string> plain = shown->model().inputTexts();
    plain[std::size_t(field)] = settled.toStdU16String();
    mokusan::MathLib math;
    const mokusan::Outcome expected = mokusan::Calculate(shown->job(), plain, u'.', math);
    QCOMPARE(expected.status, mokusan::Status::Ok);
    auto resultsAreExpected = [&] {
        for (std::size_t i = 0; i < expected.results.size(); ++i) {
            if (shown->result(int(i))->text() != QString::fromStdU16String(expected.results[i]))
                return false;
        }
        return true;
    };

    const QList<BoxSeen> boxes = answerModals([&] {
        typeWithInputMethod(edit, keys, composed);
        QCOMPARE(edit->text(), keys + composed);
        QTRY_VERIFY(!shown->pending());
        // Live results while the typed form is still in the field.
        QVERIFY2(shown->resultsShown(), qPrintable(shown->message()->text()));
        QVERIFY(resultsAreExpected());

        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), settled);
        QCOMPARE(shown->model().inputs()[field], settled);
        if (shown->reading(field))
            QCOMPARE(shown->reading(field)->text(), reading);
        QTRY_VERIFY(shown->resultsShown());
        QVERIFY(resultsAreExpected());
        if (!piece) {
            // The main window shows the settled text, and its 演算 takes it.
            const TabNames& tab = Tab(page);
            QCOMPARE(forms->edit(tab.inputs[std::size_t(field)])->text(), settled);
            forms->button("CalcButton")->click();
            for (std::size_t i = 0; i < tab.outputs.size(); ++i)
                QCOMPARE(forms->edit(tab.outputs[i])->text(), QString::fromStdU16String(expected.results[i]));
        }
        // An edit of the degrees drops the reading: it no longer says what the field holds.
        if (shown->reading(field)) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_1);
            QCOMPARE(shown->reading(field)->text(), QString());
        }
    });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.front().text));
}

MOKUSAN_GUI_TEST_MAIN(TestWorkbench)
#include "tst_workbench.moc"
