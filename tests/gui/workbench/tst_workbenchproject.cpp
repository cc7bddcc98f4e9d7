/*
 * Drives the workbench's project commands through the real windows: saving, opening, starting
 * anew, closing, the recent list and the printed shop sheet. A test types into the main window and
 * the job pages, takes a snapshot of all pages' inputs, runs a command and compares what is shown
 * and what is on disk. Commands that may raise a modal box run inside a helper that answers it,
 * since the call does not return until the box is closed. Windows, kept settings and target folder
 * are renewed before each test, so no test depends on another's files or inputs.
 */
#include "guitest.h"

#include "projectcommands.h"
#include "table.h"
#include "templatepages.h"
#include "workbench.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Selecting everything first makes the typed keys replace the old text instead of adding to it. An
// empty text has no keys to click, so the selection is removed with Delete; either way the field
// hears real key events, as from a user.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every page's input texts, as the workbench shows them.
QList<QStringList> Shown(const Workbench& bench)
{
    // One list per page in page order, one text per input, so two snapshots are equal only when
    // every input of every page matches.
    QList<QStringList> all;
    for (int p = 0; p < bench.pageCount(); ++p) {
        QStringList texts;
        for (int i = 0; i < int(bench.page(p)->job().inputs.size()); ++i)
            texts << bench.page(p)->inputText(i);
        all << texts;
    }
    return all;
}

// Runs the action, answering the unsaved-changes question (if it comes) with
// the button of that name and any other box with its OK; what else was shown.
struct Answered {
    bool asked = false;
    // The boxes other than the unsaved-changes question, in the order they came up.
    QList<BoxSeen> boxes;
};
// A modal box runs its own event loop inside the action, and the timer keeps firing in that loop;
// this is how a box gets answered while the action is still waiting for it. The timer is local and
// is also the context of the connection, so nothing fires once the captured locals are gone.
Answered Answering(const QString& button, const std::function<void()>& action)
{
    Answered answered;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal widget, or one that is not a message box, gives null here; a box not yet on
        // screen is left for a later tick.
        if (!box || !box->isVisible())
            return;
        if (box->objectName() == u"ProjectUnsaved"_s) {
            answered.asked = true;
            // The button is found by its object name, so the caller must pass the name of one the
            // question really has.
            box->findChild<QPushButton*>(button)->click();
            return;
        }
        // What the box says is copied out before the click closes it. A box reaching this point
        // must have an OK button.
        answered.boxes << BoxSeen{box->windowTitle(), box->text(), box->icon(), QString()};
        box->button(QMessageBox::Ok)->click();
    });
    timer.start();
    action();
    return answered;
}

} // namespace

// Qt Test runs init() before and cleanup() after every test function, and again for each row of a
// function that has a _data slot, so each row gets its own windows and folder.
class TestWorkbenchProject : public QObject {
    Q_OBJECT

private slots:
    void init();
    // The windows go first, while the temporary folder still exists; the folder is replaced by the
    // next init().
    void cleanup() { forms.reset(); }

    void savedProjectReopensAsTyped();
    void shellAnswersAsTheWorkbenchShows();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void unwritableTargetKeepsTheChanges();
    void unsavedChangesAskFirst_data();
    void unsavedChangesAskFirst();
    void quittingWithoutAProjectDoesNotAsk();
    void titleShowsTheNameAsWritten();
    void recentProjectsReopen();
    void shopSheetOfThePageAndTheProject();

private:
    Workbench* bench() const;
    // Types into the main window's leg tab and both pieces' pages.
    void typeProject() const;
    std::unique_ptr<Forms> forms;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestWorkbenchProject::init()
{
    // Kept inputs and the recent list outlive a test, so they are removed before the windows are
    // built and can read them. The test of the recent list counts on finding only its own two
    // files there.
    QSettings().remove(QLatin1StringView(JobModel::InputsGroup));
    QSettings().remove(QLatin1StringView(ProjectCommands::RecentKey));
    dir = std::make_unique<QTemporaryDir>();
    forms = std::make_unique<Forms>();
    // The workbench is opened as a user would, from its menu action; bench() is used only after
    // this.
    forms->action("WorkbenchMenu")->trigger();
    // The native window must exist from here on, as tests read the title from windowHandle().
    QVERIFY(QTest::qWaitForWindowExposed(bench()));
}

// Asked of the main form each time rather than stored, so no pointer is left from the windows of
// an earlier test.
Workbench* TestWorkbenchProject::bench() const { return forms->main()->workbench(); }

void TestWorkbenchProject::typeProject() const
{
    forms->type("LegFrontEdit", u"12.5"_s);
    forms->type("LegSideEdit", u"5"_s);
    forms->type("LegSeatEdit", u"0"_s);
    forms->type("LegHeightEdit", u"420"_s);
    forms->type("CoveBladeDiaEdit", u"255"_s);
    forms->type("CoveDepthEdit", u"12.7"_s);
    forms->type("CoveLengthEdit", u"50.8"_s);
    forms->type("CoveApexOffsetEdit", u"2"_s);
    Workbench* b = bench();
    // currentPage() below is the stool's only because its job is shown first; the input numbers
    // are those of the page's own job.
    b->showJob(u"stool"_s);
    typeInto(b->currentPage()->input(4), u"460"_s);
    typeInto(b->currentPage()->input(0), u"8,5"_s); // typed with another separator: kept as typed
    // The hopper is shown last and so is the current page when a test saves; the reopening test
    // expects to come back to it.
    b->showJob(u"hopper"_s);
    typeInto(b->currentPage()->input(5), u"180"_s);
    QComboBox* joint = b->currentPage()->choice(7);
    joint->setCurrentIndex(1);
    // A choice's input text is its fixed name, not the label in the combo box. A failed check here
    // leaves only this helper, and the calling test runs on.
    QCOMPARE(b->currentPage()->inputText(7), u"butt-long"_s);
}

void TestWorkbenchProject::savedProjectReopensAsTyped()
{
    typeProject();
    ProjectCommands& project = bench()->project();
    QVERIFY(project.modified());
    const QList<QStringList> typed = Shown(*bench());
    // The main window's own fields are taken apart from the snapshot, which reads the workbench's
    // pages only.
    const QStringList legTyped = forms->texts({"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"});
    const QString path = dir->filePath(u"stool.mokusan"_s);
    // An empty list from answerModals means the save went through without showing a box.
    QVERIFY(answerModals([&] { QVERIFY(project.saveAs(path)); }).isEmpty());
    QVERIFY(!project.modified());

    // Everything goes back to a new project's state, then the file brings it back.
    QVERIFY(project.newProject());
    // The main window is emptied along with the workbench, though the command was given to the
    // workbench's project.
    QCOMPARE(forms->edit("LegHeightEdit")->text(), QString());
    // Without this difference the comparison after opening would pass even if the file were never
    // read.
    QVERIFY(Shown(*bench()) != typed);
    // Another page than the saved one is put in front, so that finding the hopper again below is
    // the work of open().
    bench()->showJob(u"leg"_s);
    QVERIFY(project.open(path));
    QCOMPARE(Shown(*bench()), typed);
    QCOMPARE(forms->texts({"LegFrontEdit", "LegSideEdit", "LegSeatEdit", "LegHeightEdit"}), legTyped);
    QCOMPARE(forms->edit("CoveBladeDiaEdit")->text(), u"255"_s);
    QCOMPARE(bench()->currentPage()->objectName(), u"hopperPage"_s); // the page shown when saved
    // Opening fills the fields, but that filling must not count as a change of the user's.
    QVERIFY(!project.modified());
    QCOMPARE(project.path(), path);
}

void TestWorkbenchProject::shellAnswersAsTheWorkbenchShows()
{
    typeProject();
    const QString path = dir->filePath(u"shell.mokusan"_s);
    QVERIFY(bench()->project().saveAs(path));
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C locale keeps the machine's language and number format out of the child's output, which
    // is compared text by text.
    env.insert(u"LC_ALL"_s, u"C"_s);
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral(MOKUSAN_CALC), {u"--project"_s, path});
    QVERIFY(shell.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The shell prints one line per job, in the order of the pages; the empty part after the last
    // newline was dropped by the split.
    QCOMPARE(lines.size(), bench()->pageCount());
    int answered = 0;
    for (int p = 0; p < bench()->pageCount(); ++p) {
        WorkbenchPage* page = bench()->page(p);
        // Brings the page's results up to date with its inputs before they are read, so both sides
        // answer the same texts.
        page->recalculate();
        QStringList shown;
        if (page->resultsShown()) {
            for (int r = 0; r < int(page->job().outputs.size()); ++r)
                shown << page->result(r)->text();
            ++answered;
        }
        // A line is the job's name, a status and then the results, separated by tabs.
        QStringList fields = lines[p].split(u'\t');
        QCOMPARE(fields.value(0), page->model().name());
        // With any status but ok, nothing may follow the status field. A line too short to have a
        // status gives an empty string from value(), which also counts as not ok.
        QCOMPARE(fields.mid(2), fields.value(1) == u"ok"_s ? shown : QStringList());
        QCOMPARE(fields.value(1) == u"ok"_s, page->resultsShown());
    }
    // The leg, cove and hopper at least, so the comparison is of numbers.
    QVERIFY2(answered >= 3, qPrintable(lines.join(u'\n')));
}

void TestWorkbenchProject::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The JSON breaks off after the leg's key, so it cannot be parsed at all.
    QTest::newRow("corrupt") << QByteArray(R"({"format": "mokusan-project", "version": 1, "jobs": {"leg": )")
                             << u"not a project file"_s;
    QTest::newRow("newer version") << QByteArray(R"({"format": "mokusan-project", "version": 2, "jobs": {}})")
                                   << u"newer version"_s;
    // The leg's inputs are good and only the box's "ten" is wrong. Applying jobs one by one while
    // reading would already have changed the leg when the fault is found, which the snapshot in
    // the test would show.
    QTest::newRow("text where a number belongs")
        << QByteArray(R"({"format": "mokusan-project", "version": 1, "jobs": {"leg": {"inputs": ["1", "2", "3", "400"]},
                         "box": {"inputs": ["ten", "4"]}}})")
        << u"box: 「"_s;
    // Empty bytes mean that no file is written. The empty reason is contained in any text, so for
    // this row only the path in the message is really checked.
    QTest::newRow("no such file") << QByteArray() << QString();
}

void TestWorkbenchProject::refusedFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = dir->filePath(u"bad.mokusan"_s);
    if (!bytes.isEmpty()) {
        // The file is closed, and its bytes flushed, when it leaves this block, before open()
        // reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    typeProject();
    ProjectCommands& project = bench()->project();
    // A good save first gives the project a path and a title of its own, which the refused file
    // must not replace.
    QVERIFY(project.saveAs(dir->filePath(u"good.mokusan"_s)));
    // One edit after the save makes the project modified, so the question is due before opening.
    forms->type("LegSideEdit", u"7"_s);
    const QList<QStringList> before = Shown(*bench());
    const QString title = bench()->windowHandle()->title();
    // Starts as true, so the false checked below can only come from open() itself.
    bool opened = true;
    const Answered answered = Answering(u"ProjectUnsavedDiscard"_s, [&] { opened = project.open(path); });
    QVERIFY2(answered.asked, "not asked about the unsaved change first");
    QCOMPARE(answered.boxes.size(), 1);
    const BoxSeen& seen = answered.boxes[0];
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.text.contains(QDir::toNativeSeparators(path)), qPrintable(seen.text));
    QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
    QVERIFY(!opened);
    QCOMPARE(Shown(*bench()), before);
    // The question was answered with discard, yet the edit survives: changes are given up only
    // once the new file has proved readable.
    QCOMPARE(forms->edit("LegSideEdit")->text(), u"7"_s);
    QCOMPARE(project.path(), dir->filePath(u"good.mokusan"_s));
    QVERIFY(project.modified());
    QCOMPARE(bench()->windowHandle()->title(), title);
}

void TestWorkbenchProject::unwritableTargetKeepsTheChanges()
{
    typeProject();
    ProjectCommands& project = bench()->project();
    // A folder where the file would go: no one, not even the superuser, writes over it.
    const QString path = dir->filePath(u"taken.mokusan"_s);
    QVERIFY(QDir(dir->path()).mkdir(u"taken.mokusan"_s));
    bool saved = true;
    const QList<BoxSeen> boxes = answerModals([&] { saved = project.saveAs(path); });
    QVERIFY(!saved);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].text.contains(u"保存できません"_s) && boxes[0].text.contains(QDir::toNativeSeparators(path)),
             qPrintable(boxes[0].text));
    // After the failed save the project still counts as modified and has not taken the refused
    // path as its own.
    QVERIFY(project.modified());
    QVERIFY(project.path().isEmpty());
    QVERIFY(QFileInfo(path).isDir());
}

void TestWorkbenchProject::unsavedChangesAskFirst_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("button");
    // Three ways to lose changes times three answers: nine rows, named like "new,
    // ProjectUnsavedSave".
    for (const QString& action : {u"new"_s, u"open"_s, u"close"_s}) {
        for (const QString& button : {u"ProjectUnsavedSave"_s, u"ProjectUnsavedDiscard"_s, u"ProjectUnsavedCancel"_s})
            QTest::addRow("%s, %s", qPrintable(action), qPrintable(button)) << action << button;
    }
}

void TestWorkbenchProject::unsavedChangesAskFirst()
{
    QFETCH(QString, action);
    QFETCH(QString, button);
    ProjectCommands& project = bench()->project();
    const QString path = dir->filePath(u"kept.mokusan"_s);
    const QString other = dir->filePath(u"other.mokusan"_s);
    // The order matters: the last saveAs() decides the project's path, so the edit below belongs
    // to kept.mokusan while other.mokusan stays empty.
    QVERIFY(project.saveAs(other)); // an empty project to open
    QVERIFY(project.saveAs(path));
    // The bytes before the edit, to tell afterwards whether the file was written again.
    const QByteArray saved = Contents(path);
    forms->type("ArcWidthEdit", u"600"_s);
    QVERIFY(project.modified());

    bool done = false;
    const Answered answered = Answering(button, [&] {
        if (action == u"new"_s)
            done = project.newProject();
        else if (action == u"open"_s)
            done = project.open(other);
        else
            done = forms->main()->close();
    });
    QVERIFY(answered.asked);
    QVERIFY(answered.boxes.isEmpty());
    // Cancel must stop the action altogether: the edit, the modified state, the file and the open
    // window all stay as they were.
    if (button == u"ProjectUnsavedCancel"_s) {
        QVERIFY(!done);
        QCOMPARE(forms->edit("ArcWidthEdit")->text(), u"600"_s);
        QVERIFY(project.modified());
        QCOMPARE(Contents(path), saved);
        QVERIFY(forms->main()->isVisible());
        return;
    }
    QVERIFY(done);
    // Inputs are stored as JSON strings, so the saved width is found with its quotes, as "600".
    if (button == u"ProjectUnsavedSave"_s)
        QVERIFY(Contents(path).contains("\"600\""));
    else
        QCOMPARE(Contents(path), saved);
    // New and the empty other project both leave the arc's width blank. After a close there is no
    // new project to look at.
    if (action != u"close"_s) {
        QCOMPARE(forms->edit("ArcWidthEdit")->text(), QString());
        QVERIFY(!project.modified());
    }
}

void TestWorkbenchProject::quittingWithoutAProjectDoesNotAsk()
{
    // The project counts as modified but has never been saved to a file, and in that state closing
    // the main window must not ask.
    forms->type("ArcWidthEdit", u"600"_s);
    QVERIFY(bench()->project().modified());
    bool closed = false;
    // Cancel is the answer held ready, so a question that did come would also keep the window from
    // closing.
    const Answered answered = Answering(u"ProjectUnsavedCancel"_s, [&] { closed = forms->main()->close(); });
    QVERIFY(!answered.asked);
    QVERIFY(closed);
}

void TestWorkbenchProject::titleShowsTheNameAsWritten()
{
    ProjectCommands& project = bench()->project();
    // Qt reads "[*]" in a window title as the place of the modified mark, so a name containing it
    // must be escaped to show as written. The line break in the name comes out as a space in the
    // title.
    project.setNameAndNotes(u"棚 [*] <b>&amp;\nline [*]"_s, u"<script>x</script>"_s);
    QVERIFY(project.saveAs(dir->filePath(u"shelf.mokusan"_s)));
    QCOMPARE(bench()->windowHandle()->title(), u"棚 [*] <b>&amp; line [*] - 作業台 - Mokusan"_s);
    forms->type("BoxSideEdit", u"3"_s);
    // The mark follows the name at once after an edit; the "[*]" inside the name stays untouched.
    QCOMPARE(bench()->windowHandle()->title(), u"棚 [*] <b>&amp; line [*]* - 作業台 - Mokusan"_s);
    // Without a name, the file's.
    project.setNameAndNotes(QString(), QString());
    // save() writes to the path chosen by the earlier saveAs(), which is why the title can fall
    // back to "shelf".
    QVERIFY(project.save());
    QCOMPARE(bench()->windowHandle()->title(), u"shelf - 作業台 - Mokusan"_s);
}

void TestWorkbenchProject::recentProjectsReopen()
{
    ProjectCommands& project = bench()->project();
    const QString first = dir->filePath(u"first.mokusan"_s);
    forms->type("BoxSideEdit", u"6"_s);
    QVERIFY(project.saveAs(first));
    QVERIFY(project.newProject());
    QVERIFY(project.saveAs(dir->filePath(u"second.mokusan"_s)));
    // The newest comes first, which puts first.mokusan at index 1, the entry triggered below.
    QCOMPARE(ProjectCommands::recentProjects(),
             (QStringList{dir->filePath(u"second.mokusan"_s), first}));
    auto* recent = bench()->findChild<QMenu*>(u"ProjectRecent"_s);
    // The menu is never popped up here, so the signal it would send on opening is sent by hand
    // before its entries are counted.
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 2);
    recent->actions().at(1)->trigger();
    QCOMPARE(project.path(), first);
    QCOMPARE(forms->edit("BoxSideEdit")->text(), u"6"_s);
}

void TestWorkbenchProject::shopSheetOfThePageAndTheProject()
{
    typeProject();
    ProjectCommands& project = bench()->project();
    // Markup in the name must reach the HTML as plain text, which the checks for &lt;b&gt; and
    // &amp; below confirm.
    project.setNameAndNotes(u"<b>stool</b> & planter"_s, u"hinoki"_s);
    const QString page = dir->filePath(u"page.html"_s);
    const QString whole = dir->filePath(u"whole.html"_s);
    // The one-page sheet is that of the page shown, so the hopper must be in front before saving.
    bench()->showJob(u"hopper"_s);
    QVERIFY(answerModals([&] {
                QVERIFY(project.saveSheet(page, false));
                QVERIFY(project.saveSheet(whole, true));
            }).isEmpty());
    const QString one = QString::fromUtf8(Contents(page));
    const QString all = QString::fromUtf8(Contents(whole));
    QVERIFY(one.contains(u"&lt;b&gt;stool&lt;/b&gt; &amp; planter"_s));
    QVERIFY(!one.contains(u"<b>stool"_s));
    QCOMPARE(one.count(u"<section>"_s), 1);
    QVERIFY(one.contains(u"<h2>"_s + bench()->currentPage()->title() + u"</h2>"_s));
    // The second argument chooses the extent: false gave one section, true gives one for every
    // page, including those whose inputs were never typed.
    QCOMPARE(all.count(u"<section>"_s), bench()->pageCount());
    for (int p = 0; p < bench()->pageCount(); ++p)
        QVERIFY(all.contains(u"<h2>"_s + bench()->page(p)->title() + u"</h2>"_s));
    // The hopper's results on its page are on its sheet, as the workbench shows them.
    bench()->currentPage()->recalculate();
    QVERIFY(bench()->currentPage()->resultsShown());
    // Looking for the text between ">" and "<" asks for a whole element, so 5.00 would not be
    // found inside 15.00.
    QVERIFY(one.contains(u">"_s + bench()->currentPage()->result(0)->text() + u"<"_s));
    // Its layout steps point to the pages of the templates the workbench writes.
    QVERIFY(one.contains(u"ページは "_s + mokusan::DefaultTemplatePageSize().key() + u" の型紙 PDF のもの"_s));
    QVERIFY(one.contains(u"<li>型紙 p. 1"_s));

    // On paper too.
    const QString paper = dir->filePath(u"page.pdf"_s);
    QVERIFY(answerModals([&] { QVERIFY(project.saveSheet(paper, false)); }).isEmpty());
    // The same call as for HTML; the .pdf name makes it write a PDF, known by its opening bytes.
    QVERIFY(Contents(paper).startsWith("%PDF-"));

    // A target that cannot be written is said, and nothing is left half-written.
    QVERIFY(QDir(dir->path()).mkdir(u"taken.html"_s));
    bool saved = true;
    const QList<BoxSeen> boxes = answerModals([&] { saved = project.saveSheet(dir->filePath(u"taken.html"_s), true); });
    QVERIFY(!saved);
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].text.contains(u"作業手順書を保存できません"_s));
}

MOKUSAN_GUI_TEST_MAIN(TestWorkbenchProject)
#include "tst_workbenchproject.moc"
