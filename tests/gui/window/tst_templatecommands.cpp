/*
 * Checks the commands that turn a tab's results into template pages, saved as PDF or printed. The
 * window tests fill a tab from Cases() with calculate(), then look at the menu items, the report
 * texts or the file that savePdf() produced. The printer tests leave the window aside and go
 * through MakeTemplateDocument, PlanTemplatePages and PaintTemplatePages in that order, since each
 * step needs what the one before returned. Page counts are read back with the external program
 * pdfinfo, without which those tests fail.
 */
#include "guitest.h"

#include "messages.h"
#include "templatepages.h"
#include "report.h"
#include "table.h"

#include <QFileDialog>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// The marker for a file that cannot be opened differs from an empty file and from any PDF header.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// One tab with a set of valid inputs. The sheet is the object name of the tab in the window, the
// calculator the id that FindCalculator takes. Inputs and results are listed in the order of the
// report's lines, because they are later handed over as plain lists without names.
struct TabCase {
    const char* sheet;
    const char* calculator;
    QList<std::pair<const char*, QString>> inputs;
    QList<const char*> results;
};

// The list is built on the first call and shared from then on. Tests pick entries by position, 1
// for the box, 2 for the arc and 3 for the cove, so a new case belongs at the end.
const QList<TabCase>& Cases()
{
    static const QList<TabCase> cases{
        {"LegTabSheet", "leg", {{"LegFrontEdit", u"30"_s}, {"LegSideEdit", u"20"_s}, {"LegSeatEdit", u"0"_s}, {"LegHeightEdit", u"400"_s}},
         {"LegAngleEdit", "LegBevelEdit", "LegLengthEdit"}},
        {"BoxTabSheet", "box", {{"BoxSideEdit", u"10"_s}, {"BoxMenEdit", u"4"_s}}, {"BoxWidthEdit", "BoxHeightEdit"}},
        {"ArcTabSheet", "arc", {{"ArcWidthEdit", u"600"_s}, {"ArcHeightEdit", u"50"_s}}, {"ArcRadiusEdit"}},
        {"CoveTabSheet", "cove",
         {{"CoveBladeDiaEdit", u"254"_s}, {"CoveDepthEdit", u"12.7"_s}, {"CoveLengthEdit", u"50.8"_s}, {"CoveApexOffsetEdit", u"2"_s}},
         {"CoveFenceAngleEdit", "CoveBladeAngleEdit"}},
    };
    return cases;
}

// Leaves the window with current results for the tab, which the template commands need before they
// are enabled. The tab is selected first, so that Calculate works on the one just filled.
void calculate(const Forms& f, const TabCase& tab)
{
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find(tab.sheet));
    for (const auto& [name, text] : tab.inputs)
        f.type(name, text);
    f.button("CalcButton")->click();
}

// An aggregate, filled by position: the file name goes in, and the rest is written by savePdf.
struct SaveAnswer {
    QString fileName; // typed in the dialog
    QStringList filters;
    QString defaultSuffix;
    bool shown = false;
};

// Runs 型紙をPDFに保存 and answers its dialog (and the question whether to
// replace a file); returns the error and message boxes that followed.
QList<BoxSeen> savePdf(const Forms& f, SaveAnswer& answer)
{
    // The triggered command is held up by its dialog, so a timer running in the dialog's event
    // loop gives the answers. It can meet the file dialog, then a question, then an error box, one
    // after the other.
    QList<BoxSeen> boxes;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The dialog stays visible until the queued Return arrives, so further ticks may find it
        // again. The shown flag makes sure that it is filled in and confirmed only once.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && dialog->isVisible() && !answer.shown) {
            answer.shown = true;
            answer.filters = dialog->nameFilters();
            answer.defaultSuffix = dialog->defaultSuffix();
            // The folder is set before the name, so the bare file name typed next is taken
            // relative to it.
            dialog->setDirectory(QFileInfo(answer.fileName).absolutePath());
            auto* nameEdit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            nameEdit->setText(QFileInfo(answer.fileName).fileName());
            // Pressed from the event loop, not from this timer's slot: the
            // question to replace a file opens inside it and needs the timer.
            QMetaObject::invokeMethod(nameEdit, [nameEdit] { QTest::keyClick(nameEdit, Qt::Key_Return); }, Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            // A box with a Yes button is the question about replacing a file. It is answered and
            // left out of the list, so the list holds only the boxes that report something.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click(); // replace the existing file
                return;
            }
            boxes << BoxSeen{box->windowTitle(), box->text(), box->icon(), u"QMessageBox"_s};
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer.start();
    // Comes back when the command is done, boxes included, so the timer can stop here.
    f.action("SaveTemplatePdf")->trigger();
    timer.stop();
    return boxes;
}

// Takes the number from the pdfinfo line that begins with "Pages:". The result is -1 when there is
// no such line, which covers an unreadable file and a pdfinfo that did not start; no expected
// count equals it.
int pdfPages(const QString& path)
{
    QProcess info;
    info.start(u"pdfinfo"_s, {path});
    info.waitForFinished(60000);
    // The multiline option lets ^ match at the start of each line, since the page count is not on
    // the first one.
    const auto m = QRegularExpression(u"^Pages: +(\\d+)"_s, QRegularExpression::MultilineOption)
                       .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Each test function and each data row starts with a new Forms, so no results are current at the
// start and the commands begin disabled.
class TestTemplateCommands : public QObject {
    Q_OBJECT

private slots:
    void init() { forms = std::make_unique<Forms>(); }
    void cleanup() { forms.reset(); }

    void menuItems();
    void enabledWithCopy();
    void disabledForResultsThatAreNotNumbers();
    void windowTextsAreThePagesTexts_data();
    void windowTextsAreThePagesTexts();
    void savesThePdf();
    void failedSaveKeepsTheOldFile();
    void printsOnAPrinter();
    void tilesFitThePrintersMargins_data();
    void tilesFitThePrintersMargins();

private:
    std::unique_ptr<Forms> forms;
};

void TestTemplateCommands::menuItems()
{
    const Forms& f = *forms;
    QCOMPARE(f.action("SaveTemplatePdf")->text(), u"型紙をPDFに保存(&P)..."_s);
    QCOMPARE(f.action("PrintTemplate")->text(), u"型紙を印刷(&R)..."_s);
    const QList<QAction*> file = f.find<QMenu>("File")->actions();
    QVERIFY(file.contains(f.action("SaveTemplatePdf")) && file.contains(f.action("PrintTemplate")));
    // Exit stays the last entry of the menu, so further commands go in above it.
    QCOMPARE(file.back(), f.action("Exit"));
}

// Whatever rule enables Copy, the two commands follow it step by step.
void TestTemplateCommands::enabledWithCopy()
{
    const Forms& f = *forms;
    // Compares both commands with Copy at the moment of the call, whichever state Copy is in.
    auto same = [&] {
        const bool copy = f.action("Copy")->isEnabled();
        return f.action("SaveTemplatePdf")->isEnabled() == copy && f.action("PrintTemplate")->isEnabled() == copy;
    };
    QVERIFY(!f.action("SaveTemplatePdf")->isEnabled());
    QVERIFY(same());
    calculate(f, Cases()[2]);
    QVERIFY(f.action("Copy")->isEnabled());
    QVERIFY(same());
    // Changing an input after Calculate makes the results outdated. Only the agreement with Copy
    // is checked here, as in the steps on the other tab.
    f.type("ArcHeightEdit", u"60"_s);
    QVERIFY(same());
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find("BoxTabSheet"));
    f.type("BoxSideEdit", u"1"_s);
    QVERIFY(same());
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find("ArcTabSheet"));
    f.button("AllClearButton")->click();
    QVERIFY(!f.action("Copy")->isEnabled());
    QVERIFY(same());
}

// A result that is not a finite number is never drawn: Copy may report it,
// the template commands stay off; a tab with numbers turns them on again.
void TestTemplateCommands::disabledForResultsThatAreNotNumbers()
{
    const Forms& f = *forms;
    f.find<QTabWidget>("MainPageControl")->setCurrentWidget(f.find("BoxTabSheet"));
    // The field accepts the number, but the calculation has no finite result for it and shows NAN.
    // That text can still be copied, which is where the commands part from Copy.
    f.type("BoxSideEdit", u"1e18"_s);
    f.type("BoxMenEdit", u"4"_s);
    f.button("CalcButton")->click();
    QCOMPARE(f.edit("BoxWidthEdit")->text(), u"NAN"_s);
    QVERIFY(f.action("Copy")->isEnabled());
    QVERIFY(!f.action("SaveTemplatePdf")->isEnabled());
    QVERIFY(!f.action("PrintTemplate")->isEnabled());
    f.type("BoxSideEdit", u"10"_s);
    f.button("CalcButton")->click();
    QVERIFY(f.action("SaveTemplatePdf")->isEnabled());
    QVERIFY(f.action("PrintTemplate")->isEnabled());
}

void TestTemplateCommands::windowTextsAreThePagesTexts_data()
{
    QTest::addColumn<int>("index");
    // A row carries the position in Cases() and takes the calculator's id as its name, so a new
    // case is tested without a change here.
    for (int i = 0; i < Cases().size(); ++i)
        QTest::newRow(Cases()[i].calculator) << i;
}

// mokusan-calc titles its pages from a table of the window's texts; it must
// say what the window says.
void TestTemplateCommands::windowTextsAreThePagesTexts()
{
    QFETCH(int, index);
    const Forms& f = *forms;
    const TabCase& tab = Cases()[index];
    calculate(f, tab);
    // The results are taken from the window's own fields, so both reports hold the same numbers
    // and a difference can only lie in the labels, units or layout.
    std::vector<std::u16string> inputs, results;
    for (const auto& input : tab.inputs)
        inputs.push_back(input.second.toStdU16String());
    for (const char* name : tab.results)
        results.push_back(f.edit(name)->text().toStdU16String());

    const mokusan::Calculator* texts = mokusan::FindCalculator(tab.calculator);
    QVERIFY(texts);
    auto* pages = f.find<QTabWidget>("MainPageControl");
    QCOMPARE(QString::fromStdU16String(std::u16string(texts->tabName)), pages->tabText(pages->currentIndex()));
    f.main()->BuildReport();
    QString expected;
    // Only line ends are added here, so the empty line between inputs and results must come from
    // ReportLines itself.
    for (const std::u16string& line : mokusan::ReportLines(*texts, inputs, results))
        expected += QString::fromStdU16String(line) + u"\r\n"_s;
    QCOMPARE(f.main()->reportText(), expected);
}

void TestTemplateCommands::savesThePdf()
{
    const Forms& f = *forms;
    calculate(f, Cases()[1]);
    QTemporaryDir dir;
    // The name is typed without a suffix, and the dialog's default suffix makes it box.pdf. The
    // last check shows that nothing is left under the bare name.
    SaveAnswer answer{dir.filePath(u"box"_s), {}, {}, false};
    const QList<BoxSeen> boxes = savePdf(f, answer);
    QVERIFY(answer.shown);
    QCOMPARE(boxes.size(), 0);
    QCOMPARE(answer.filters, QStringList{u"PDF (*.pdf)"_s});
    QCOMPARE(answer.defaultSuffix, u"pdf"_s);
    const QString pdf = dir.filePath(u"box.pdf"_s);
    QVERIFY(readAll(pdf).startsWith("%PDF-"));
    QCOMPARE(pdfPages(pdf), 4); // on edge and flat
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"box.pdf"_s});
}

void TestTemplateCommands::failedSaveKeepsTheOldFile()
{
    const Forms& f = *forms;
    calculate(f, Cases()[3]);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"keep.pdf"_s);
    {
        // The inner block closes the file, and so writes its 12 bytes out, before the size limit
        // applies.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    // A file size limit makes every write past 64 bytes fail, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit changes, so it can be raised again without special rights.
    small.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveAnswer answer{path, {}, {}, false};
    const QList<BoxSeen> boxes = savePdf(f, answer);
    // Undone before the first check, since a failing check would leave the function with the limit
    // still on the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(answer.shown);

    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].caption, mokusan::ApplicationTitle());
    QVERIFY2(boxes[0].text.contains(QDir::toNativeSeparators(path)) && boxes[0].text.contains(u"を作成できません"_s),
             qPrintable(boxes[0].text));
    QCOMPARE(readAll(path), QByteArray("old contents"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"keep.pdf"_s});
}

// The print command's path after its dialog: the same pages on a printer,
// here one that prints to a file, each page on the printer's paper.
void TestTemplateCommands::printsOnAPrinter()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"printed.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The plan below takes its page size from this printer, so pages made for some other default
    // size would show up in the count of letter pages.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // The values belong together: a chord of 600 with a rise of 50 has the radius (300² + 50²) /
    // (2 · 50) = 925. The last argument is the decimal separator used in the texts.
    const mokusan::TemplateDocument document = mokusan::MakeTemplateDocument(
        "arc", {u"600", u"50"}, {u"925.00"}, u'.');
    const mokusan::TemplatePlan plan = mokusan::PlanTemplatePages(document, printer.pageLayout().pageSize());
    mokusan::PaintTemplatePages(printer, document, plan);
    QCOMPARE(pdfPages(path), int(plan.pages.size()));
    QProcess info;
    // With a page range pdfinfo prints a size line for each page and not just for the first, so
    // "(letter)" must occur once per page.
    info.start(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, QString::number(plan.pages.size()), path});
    info.waitForFinished(60000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    QCOMPARE(out.count(u"(letter)"_s), int(plan.pages.size()));
}

// A printer that cannot print near the edge gets pages planned inside what
// it can reach: the margin is the printer's widest, never under 10 mm, and no
// tile is larger than the paper inside it.
void TestTemplateCommands::tilesFitThePrintersMargins_data()
{
    QTest::addColumn<QMarginsF>("printer");
    QTest::addColumn<double>("margin");
    QTest::newRow("none") << QMarginsF() << 10.0;
    QTest::newRow("narrow, as most printers") << QMarginsF(4.2, 4.2, 4.2, 4.2) << 10.0;
    // The margins are given as left, top, right, bottom. The 17 at the bottom is the widest and is
    // used on all four sides, while the 4.2 of the row above is raised to 10.
    QTest::newRow("wide on one side") << QMarginsF(6, 6, 6, 17) << 17.0;
    QTest::newRow("wide everywhere") << QMarginsF(25, 25, 25, 25) << 25.0;
}

void TestTemplateCommands::tilesFitThePrintersMargins()
{
    QFETCH(QMarginsF, printer);
    QFETCH(double, margin);
    // Again a matching set: (600² + 150²) / (2 · 150) = 1275. The arc is far wider than an A4
    // sheet, so it has to be split into tiles.
    const mokusan::TemplateDocument document = mokusan::MakeTemplateDocument("arc", {u"1200", u"150"}, {u"1275.00"}, u'.');
    const mokusan::TemplatePlan plan = mokusan::PlanTemplatePages(document, QPageSize(QPageSize::A4), printer);
    QVERIFY(plan.pages.size() > 2);
    for (const auto& sheet : plan.sheets) {
        // margins() answers in the layout's own unit, so the comparison below means millimetres
        // only if this holds.
        QCOMPARE(sheet.layout.units(), QPageLayout::Millimeter);
        QCOMPARE(sheet.layout.margins(), QMarginsF(margin, margin, margin, margin));
        // For A4, 210 by 297 mm, a margin of 10 leaves 190 by 277 mm, and one of 25 leaves 160 by
        // 247 mm.
        const QSizeF paint = sheet.layout.paintRect(QPageLayout::Millimeter).size();
        for (const mokusan::Tile& tile : sheet.tiling.tiles) {
            // A tile may fill the width exactly, so a tiny allowance covers rounding in the
            // floating-point sizes.
            QVERIFY2(tile.area.width() <= paint.width() + 1e-9, tile.name.c_str());
            // The title block takes the top of every page.
            QVERIFY2(tile.area.height() < paint.height(), tile.name.c_str());
        }
    }
    // Less paper to draw on takes no fewer pages.
    const auto wider = mokusan::PlanTemplatePages(document, QPageSize(QPageSize::A4), printer + QMarginsF(20, 20, 20, 20));
    QVERIFY(wider.pages.size() >= plan.pages.size());

    QTemporaryDir dir;
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(dir.filePath(u"margins.pdf"_s));
    mokusan::PaintTemplatePages(device, document, plan);
    // The device was given no margins here, so these can only come from the plan, set by
    // PaintTemplatePages while painting.
    QCOMPARE(device.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(margin, margin, margin, margin));
    QCOMPARE(pdfPages(dir.filePath(u"margins.pdf"_s)), int(plan.pages.size()));
}

MOKUSAN_GUI_TEST_MAIN(TestTemplateCommands)
#include "tst_templatecommands.moc"
