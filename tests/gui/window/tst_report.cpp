/*
 * Takes the report of the calculator window from the fields to the clipboard and to disk, and
 * checks the text, the bytes and what a failed save leaves behind. Most tests run showBoxResults
 * first, so that the results are current, then press Save through save(), where a timer answers
 * the modal dialog while the click is still waiting. SaveAnswer carries the wanted file name in
 * and what the dialog showed out. Two failures are made by hand: a file size limit, and an open64
 * of this program's own that refuses new files in the folder named by noNewFilesIn. Both reach the
 * whole process, so they are undone before the test checks anything.
 */
#include "guitest.h"

#include "messages.h"
#include "reportfile.h"

#include <QClipboard>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// The report that belongs to the values showBoxResults enters: inputs, an empty line, then
// results, with CRLF after every line. Tests compare it with the clipboard and, once encoded, with
// saved files byte for byte, so it must change together with showBoxResults and BoxReportCp932.
const QString BoxReport = u"側面から見た垂直に対する傾斜角度 : 10度\r\n"
                          u"面数 (3以上) : 4面\r\n"
                          u"\r\n"
                          u"面材の幅側への傾斜角度 : 45.44度\r\n"
                          u"面材の厚み側への傾斜角度 : 7.05度\r\n"_s;

// The same report in code page 932, from an independent encoder.
const QByteArray BoxReportCp932 = QByteArray::fromHex(
    "91a496ca82a982e78ca982bd908292bc82c991ce82b782e98c588ece8a709378203a20313093780d0a96ca909420283388c88fe3"
    "29203a203496ca0d0a0d0a96ca8dde82cc959d91a482d682cc8c588ece8a709378203a2034352e343493780d0a96ca8dde82cc8c"
    "fa82dd91a482d682cc8c588ece8a709378203a20372e303593780d0a");

// A folder in which no new file can be created, as the system answers for a
// folder without write access. Set by a test; root ignores real permissions.
QByteArray noNewFilesIn;

// Tells whether an open is one that would make a new file in the closed folder. Opening an
// existing file for writing still goes through, so a save that fell back to writing straight over
// the old file would succeed and be noticed by the test.
bool deniedCreation(const char* path, int flags)
{
    // O_TMPFILE consists of several bits and shares one with O_DIRECTORY, so it is compared as a
    // whole; a plain bit test would also match the listing of a folder.
    if (noNewFilesIn.isEmpty() || !((flags & O_CREAT && flags & O_EXCL) || (flags & O_TMPFILE) == O_TMPFILE))
        return false;
    // O_TMPFILE is given the folder itself as path, the other way of creating a path inside it.
    // The added slash keeps neighbours out: with /tmp/a closed, /tmp/a/x is refused and /tmp/ab/x
    // is not.
    const QByteArray p(path);
    return p == noNewFilesIn || p.startsWith(noNewFilesIn + '/');
}

} // namespace

// Every file Qt opens goes through here in this test program.
extern "C" int open64(const char* path, int flags, ...)
{
    // The caller passes a mode only with flags that can create a file. Reading the argument in
    // other cases would be undefined, so it stays 0 there.
    mode_t mode = 0;
    if (flags & O_CREAT || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if (deniedCreation(path, flags)) {
        // Callers of open read the reason from errno, so it has to be set along with the -1.
        errno = EACCES;
        return -1;
    }
    using Open = int (*)(const char*, int, ...);
    // RTLD_NEXT finds the definition after this one in the search order, which is the C library's.
    // Looking the name up the ordinary way would find this function again and recurse without end.
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open64"));
    return next(path, flags, mode);
}

namespace {

// Gives a marker text when the file cannot be opened, so that a missing file is not mistaken for
// an empty one in a comparison.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// QVERIFY returns from the function it stands in, which is why this helper returns void. The file
// is closed, and its bytes flushed, when it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// How the test answers the save dialog.
struct SaveAnswer {
    // The folder defaults to the one of the file name. Members are initialised in the order of
    // their declaration, so fileName must stay above folder: the initialiser of folder reads the
    // member, the parameter having been moved from.
    explicit SaveAnswer(QString name = {}, QString in = {})
        : fileName(std::move(name)), folder(in.isEmpty() ? QFileInfo(fileName).absolutePath() : std::move(in)) {}
    QString fileName; // empty: cancel
    QString folder;   // where the dialog is taken before the name is typed
    QString offered;  // what the dialog offered as file name
    QStringList filters;
    QString defaultSuffix;
    // Starts as true, so a test that wants no question passes only when the dialog itself said so.
    bool confirmsOverwrite = true;
    // Tells a save without error boxes from a Save button that opened no dialog at all.
    bool shown = false;
};

// Presses Save and answers the dialog; returns the error boxes that followed.
QList<BoxSeen> save(const Forms& f, SaveAnswer& answer)
{
    // The click on Save does not come back while a modal dialog is open, so the answers are given
    // by a timer that fires in the dialog's own event loop. On each tick it looks at the active
    // modal widget, handles a file dialog or a message box, and ignores anything else.
    QList<BoxSeen> boxes;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && dialog->isVisible()) {
            answer.shown = true;
            answer.filters = dialog->nameFilters();
            answer.defaultSuffix = dialog->defaultSuffix();
            answer.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            // Read before a name is typed, since typing changes the selection.
            const QStringList selected = dialog->selectedFiles();
            answer.offered = selected.isEmpty() ? QString() : QFileInfo(selected.front()).fileName();
            if (answer.fileName.isEmpty()) {
                dialog->reject();
            } else {
                // As a user would: go to the folder, type the name, press Enter.
                dialog->setDirectory(answer.folder);
                // This is the name of the line edit inside Qt's own file dialog; a native dialog
                // of the platform has no such child.
                auto* nameEdit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
                // The name is typed relative to the folder, so it may contain a subfolder:
                // missing-folder/box.txt is typed in that form when the answer's folder is the one
                // above.
                nameEdit->setText(QDir(answer.folder).relativeFilePath(answer.fileName));
                QTest::keyClick(nameEdit, Qt::Key_Return);
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            // The box is recorded before OK is pressed, while its texts and icon are still there
            // to read.
            boxes << BoxSeen{box->windowTitle(), box->text(), box->icon(), u"QMessageBox"_s};
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer.start();
    f.button("SaveButton")->click();
    timer.stop();
    return boxes;
}

// Brings the window to the state BoxReport describes: 10 degrees and 4 sides give 45.44 and 7.05.
// The closing comparison makes a wrong calculation show up here and not as a wrong report later.
void showBoxResults(const Forms& f)
{
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find("BoxTabSheet"));
    f.type("BoxSideEdit", u"10"_s);
    f.type("BoxMenEdit", u"4"_s);
    f.button("CalcButton")->click();
    QCOMPARE(f.texts({"BoxWidthEdit", "BoxHeightEdit"}), QStringList({u"45.44"_s, u"7.05"_s}));
}

} // namespace

// Runs each test function, and each data row of one, on a new Forms, so that an encoding, field
// text or offered file name does not carry over. Qt calls cleanup after a failed test as well, so
// the window goes away then too.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    void init() { forms = std::make_unique<Forms>(); }
    void cleanup() { forms.reset(); }

    void reportOfEachTab_data();
    void reportOfEachTab();
    void copyPutsTheReportOnTheClipboard();
    void saveWritesTheSystemEncoding();
    void saveWritesCodePage932();
    void unrepresentableCharactersBecomeQuestionMarks_data();
    void unrepresentableCharactersBecomeQuestionMarks();
    void cancelWritesNothing();
    void overwritesWithoutQuestionAndOffersTheLastName();
    void addsTheTxtSuffix();
    void unwritablePathShowsTheErrorBox();
    void failedSaveKeepsTheOldFile();
    void noTemporaryFileKeepsTheOldFile();

private:
    std::unique_ptr<Forms> forms;
};

// Each row gives a tab, the fields to fill, their texts in the same order and the report expected.
// The result fields are filled by hand too, so the rows test the wording and layout and not the
// calculation.
void TestReport::reportOfEachTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("report");

    QTest::newRow("box")
        << u"BoxTabSheet"_s << QStringList{u"BoxSideEdit"_s, u"BoxMenEdit"_s, u"BoxWidthEdit"_s, u"BoxHeightEdit"_s}
        << QStringList{u"10"_s, u"4"_s, u"45.44"_s, u"7.05"_s} << BoxReport;
    // Texts go into the report as they stand. The space in " 10" gives two spaces after the colon,
    // "10.0" is not shortened, and "abc" is reported although it is no number.
    QTest::newRow("legs, texts verbatim")
        << u"LegTabSheet"_s
        << QStringList{u"LegFrontEdit"_s, u"LegSideEdit"_s, u"LegSeatEdit"_s, u"LegHeightEdit"_s,
                       u"LegAngleEdit"_s, u"LegBevelEdit"_s, u"LegLengthEdit"_s}
        << QStringList{u" 10"_s, u"10.0"_s, u"abc"_s, u"400"_s, u"45.00"_s, u"14.00"_s, u"412.25"_s}
        << u"正面から見た垂直に対する傾斜角度 :  10度\r\n"
           u"側面から見た垂直に対する傾斜角度 : 10.0度\r\n"
           u"座板の水平に対する傾斜角度 : abc度\r\n"
           u"側面から見た座板までの高さ : 400mm\r\n"
           u"\r\n"
           u"平面から見た転び方向 : 45.00度\r\n"
           u"転び方向への傾斜(脚の挿入)角度 : 14.00度\r\n"
           u"転んだ脚の実長 : 412.25mm\r\n"_s;
    // With no names the filling loop does not run. An empty field leaves the label and unit in
    // place, so the line reads ": mm".
    QTest::newRow("arc, empty fields")
        << u"ArcTabSheet"_s << QStringList{} << QStringList{}
        << u"円弧区間の幅 : mm\r\n弧の出 : mm\r\n\r\n円弧の半径 : mm\r\n"_s;
    QTest::newRow("cove")
        << u"CoveTabSheet"_s
        << QStringList{u"CoveBladeDiaEdit"_s, u"CoveDepthEdit"_s, u"CoveLengthEdit"_s, u"CoveApexOffsetEdit"_s,
                       u"CoveFenceAngleEdit"_s, u"CoveBladeAngleEdit"_s}
        << QStringList{u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s, u"64.53"_s, u"9.33"_s}
        << u"カッターの直径 : 254mm\r\n"
           u"半円溝の深さ(刃の出) : 12.7mm\r\n"
           u"半円溝の幅 : 50.8mm\r\n"
           u"半円の頂点からのオフセット : 2mm\r\n"
           u"\r\n"
           u"昇降盤のフェンスの角度 : 64.53度\r\n"
           u"カッターの刃の角度 : 9.33度\r\n"_s;
}

void TestReport::reportOfEachTab()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(QString, report);
    const Forms& f = *forms;
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find(tab.toLatin1().constData()));
    // The two lists are paired by index, so a row needs at least as many texts as names.
    for (qsizetype i = 0; i < names.size(); ++i)
        f.edit(names[i].toLatin1().constData())->setText(texts[i]);

    f.main()->BuildReport();
    QCOMPARE(f.main()->reportText(), report);
    // The memo holds the lines; nothing else changed.
    QCOMPARE(f.find<QPlainTextEdit>("DataMemo")->toPlainText() + u"\n"_s,
             QString(report).replace(u"\r\n"_s, u"\n"_s));
    QVERIFY(!f.find("DataMemo")->isVisible());
}

void TestReport::copyPutsTheReportOnTheClipboard()
{
    const Forms& f = *forms;
    showBoxResults(f);
    // A known text goes in first, so a copy that did nothing cannot pass on what an earlier test
    // left on the clipboard.
    QGuiApplication::clipboard()->setText(u"old"_s);
    const auto boxes = answerModals([&] { QTest::mouseClick(f.button("CopyButton"), Qt::LeftButton); });
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), BoxReport);

    // A new input is never paired with the old results; after Calculate the
    // menu item copies the new pair.
    f.type("BoxSideEdit", u"11"_s);
    QVERIFY(!f.action("Copy")->isEnabled());
    f.action("Calc")->trigger();
    QVERIFY(f.action("Copy")->isEnabled());
    f.action("Copy")->trigger();
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(u"側面から見た垂直に対する傾斜角度 : 11度\r\n"_s));
    const QString thickness = f.edit("BoxHeightEdit")->text();
    // The results must differ between 10 and 11 degrees; otherwise the next check could not tell a
    // new report from one with the old results.
    QVERIFY(thickness != u"7.05"_s);
    QVERIFY(QGuiApplication::clipboard()->text().endsWith(u" : "_s + thickness + u"度\r\n"_s));
}

void TestReport::saveWritesTheSystemEncoding()
{
    // The tests run in a UTF-8 locale (or C, whose system encoding Qt takes as UTF-8).
    const Forms& f = *forms;
    showBoxResults(f);
    QTemporaryDir dir;
    SaveAnswer answer{dir.filePath(u"box.txt"_s)};
    const auto boxes = save(f, answer);
    QVERIFY(answer.shown);
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(answer.filters, QStringList({u"ﾃｷｽﾄ(*.txt)"_s}));
    QCOMPARE(answer.defaultSuffix, u"txt"_s);
    QCOMPARE(readAll(dir.filePath(u"box.txt"_s)), BoxReport.toUtf8());
    // A UTF-8 file starts directly with the text, without a byte order mark.
    QVERIFY(!readAll(dir.filePath(u"box.txt"_s)).startsWith("\xEF\xBB\xBF"));
}

void TestReport::saveWritesCodePage932()
{
    const Forms& f = *forms;
    showBoxResults(f);
    f.main()->setReportEncoding("Shift_JIS");
    QTemporaryDir dir;
    SaveAnswer answer{dir.filePath(u"box.txt"_s)};
    save(f, answer);
    QCOMPARE(readAll(dir.filePath(u"box.txt"_s)), BoxReportCp932);
}

// These rows call the encoder directly. A character that code page 932 lacks becomes one question
// mark, and its neighbours keep their own bytes.
void TestReport::unrepresentableCharactersBecomeQuestionMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("euro sign") << u"1€"_s << QByteArray("1?");
    QTest::newRow("umlaut") << u"ü度"_s << QByteArray("?\x93\x78");
    // The emoji takes two UTF-16 units, so the text has four units but only three bytes are
    // expected; replacing unit by unit would give two marks.
    QTest::newRow("character outside the BMP is one mark") << u"a😀b"_s << QByteArray("a?b");
    // Half-width katakana are part of the code page, with a single byte for each: four characters,
    // four bytes.
    QTest::newRow("half-width katakana") << u"ﾃｷｽﾄ"_s << QByteArray("\xC3\xB7\xBD\xC4");
}

void TestReport::unrepresentableCharactersBecomeQuestionMarks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(mokusan::EncodeReport(text, "Shift_JIS"), bytes);
}

void TestReport::cancelWritesNothing()
{
    const Forms& f = *forms;
    showBoxResults(f);
    auto* memo = f.find<QPlainTextEdit>("DataMemo");
    // The marker would be replaced if the report were built before the dialog is answered; after a
    // cancel the memo must still hold it.
    memo->setPlainText(u"previous report"_s);
    QTemporaryDir dir;
    SaveAnswer answer; // cancels
    const auto boxes = save(f, answer);
    QVERIFY(answer.shown);
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(memo->toPlainText(), u"previous report"_s);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestReport::overwritesWithoutQuestionAndOffersTheLastName()
{
    const Forms& f = *forms;
    showBoxResults(f);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.txt"_s);
    writeFile(path, "an older, longer text that must disappear completely\r\n");
    SaveAnswer answer{path};
    const auto boxes = save(f, answer);
    QCOMPARE(boxes.size(), 0);
    // The dialog itself is told not to ask, so an existing file is replaced as soon as the name is
    // accepted.
    QVERIFY(!answer.confirmsOverwrite);
    QCOMPARE(readAll(path), BoxReport.toUtf8());

    // save() notes the offered name before it cancels, so an empty answer is enough to look at the
    // dialog.
    SaveAnswer again; // cancel, but see what is offered
    save(f, again);
    QCOMPARE(again.offered, u"old.txt"_s);
}

void TestReport::addsTheTxtSuffix()
{
    const Forms& f = *forms;
    showBoxResults(f);
    QTemporaryDir dir;
    SaveAnswer answer{dir.filePath(u"report"_s)};
    save(f, answer);
    QCOMPARE(readAll(dir.filePath(u"report.txt"_s)), BoxReport.toUtf8());
    // The suffix is added to the typed name, and no second file is left under the bare one.
    QVERIFY(!QFileInfo::exists(dir.filePath(u"report"_s)));
}

void TestReport::unwritablePathShowsTheErrorBox()
{
    const Forms& f = *forms;
    showBoxResults(f);
    const auto stateBefore = std::make_pair(f.button("CopyButton")->isEnabled(), f.button("CalcButton")->isEnabled());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"missing-folder/box.txt"_s);
    // The dialog is taken to the existing folder while the name points into a missing one, so the
    // name is accepted and the failure comes from writing.
    SaveAnswer answer{path, dir.path()};
    const auto boxes = save(f, answer);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].caption, mokusan::ApplicationTitle());
    QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(boxes[0].text));
    // The reason is the system's own English text for a missing path, so this check depends on the
    // language of the system messages.
    QVERIFY2(boxes[0].text.contains(u"No such file or directory"_s), qPrintable(boxes[0].text));
    // The report was built; nothing else changed, and the program goes on.
    QCOMPARE(f.main()->reportText(), BoxReport);
    QCOMPARE(std::make_pair(f.button("CopyButton")->isEnabled(), f.button("CalcButton")->isEnabled()), stateBefore);
    QCOMPARE(f.texts({"BoxSideEdit", "BoxWidthEdit"}), QStringList({u"10"_s, u"45.44"_s}));
    f.button("CopyButton")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), BoxReport);
}

void TestReport::failedSaveKeepsTheOldFile()
{
    const Forms& f = *forms;
    showBoxResults(f);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"keep.txt"_s);
    // These 14 bytes fit under the limit of 16 set below, while the report does not.
    const QByteArray old = "old contents\r\n";
    writeFile(path, old);

    // A file size limit makes every write past 16 bytes fail, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays as it was, which lets an ordinary user
    // raise the soft limit again afterwards.
    small.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveAnswer answer{path};
    const auto boxes = save(f, answer);
    // Restored before the checks, because a failing check returns at once and would leave later
    // tests, and their output, under the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(answer.shown);

    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(boxes[0].text));
    QCOMPARE(readAll(path), old);
    // The unfinished new file must be gone as well, not just the old one intact.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({u"keep.txt"_s}));
}

void TestReport::noTemporaryFileKeepsTheOldFile()
{
    const Forms& f = *forms;
    showBoxResults(f);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"keep.txt"_s);
    const QByteArray old = "a writable report in a folder that takes no new files\r\n";
    writeFile(path, old);

    // The path is encoded as Qt encodes it for the system, since deniedCreation compares raw
    // bytes. An empty value switches the refusal off, which is why it is cleared again before the
    // first check.
    noNewFilesIn = QFile::encodeName(dir.path());
    SaveAnswer answer{path};
    const auto boxes = save(f, answer);
    noNewFilesIn.clear();
    QVERIFY(answer.shown);

    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(path)), qPrintable(boxes[0].text));
    // The old file could still be opened for writing, so this shows that the save gave up instead
    // of overwriting it in place.
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({u"keep.txt"_s}));
}

MOKUSAN_GUI_TEST_MAIN(TestReport)
#include "tst_report.moc"
