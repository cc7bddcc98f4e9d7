// No text on a line or on another text in the workbench's drawings, as the
// workbench lays them out: each view in the cell its canvas gives it, and
// each view alone, at the window sizes from the smallest to a large screen's,
// for ordinary and extreme inputs of every job.

#include "guitest.h"

#include "figurecanvas.h"
#include "textboxes.h"
#include "workbench.h"

#include <QComboBox>
#include <QSettings>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

// Gives one "text × other" pair per clash, joined by "; ", to go into the failure message.
QString Describe(const std::vector<TextClash>& clashes)
{
    QStringList lines;
    for (const TextClash& c : clashes)
        lines << QString::fromStdU16String(c.text) + u" × "_s + QString::fromStdU16String(c.with);
    return lines.join(u"; "_s);
}

} // namespace

// One test function, run once per data row. A row opens the workbench, fills in one job's inputs,
// then checks both of its canvases at four window sizes.
class TestWorkbenchLayout : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, so a value stored under this key by an earlier row
    // or run cannot carry over into the layout.
    void init() { QSettings().remove(QLatin1StringView(Workbench::SplitKey)); }
    void textsClearOfLinesAndTexts_data();
    void textsClearOfLinesAndTexts();
};

void TestWorkbenchLayout::textsClearOfLinesAndTexts_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("inputs");
    // The fields are split at each single space and matched to the job's inputs by position: "30
    // 20 0 400" sets inputs 0 to 3. A doubled space would put in an empty input and shift the
    // rest.
    auto row = [](const char* job, const QString& fields) {
        QTest::addRow("%s %s", job, qPrintable(fields)) << QString::fromLatin1(job) << fields.split(u' ');
    };
    for (const char* fields : {"30 20 0 400", "12 8 3 450", "-10 10 0 400", "30 20 -10 400", "0 0 0 400",
                               "20 15 0 400", "15 0 0 400", "45 45 0 400", "-30 -20 10 400", "75 75 30 5",
                               "1 1 0 99999"})
        row("leg", QString::fromLatin1(fields));
    for (const char* fields : {"10 4", "30 3", "10 6", "0 4", "-10 4", "45 8", "60 24", "89 3", "15 2"})
        row("box", QString::fromLatin1(fields));
    for (const char* fields : {"600 50", "2000 300", "300 150", "600 1", "600 -50", "100 90"})
        row("arc", QString::fromLatin1(fields));
    for (const char* fields : {"254 12.7 50.8 0", "254 12.7 50.8 2", "254 12.7 50.8 -2", "254 25 100 10",
                               "254 6 20 0", "305 40 150 -20", "254 260 60 0"})
        row("cove", QString::fromLatin1(fields));
    for (const char* fields : {"10 8 12 3 450 300 250 150", "21.8014 21.8014 21.8014 0 450 300 300 150",
                               "10 8 12 -5 450 300 250 150", "10 6 8 6 450 300 250 150", "-5 8 8 0 450 300 250 150",
                               "0 0 0 0 450 300 250 150", "40 40 40 20 450 300 250 100", "5 5 5 0 300 1500 1200 100",
                               "3 3 3 0 2000 200 150 1500", "10 8 12 3 450 300 250 1", "10 8 12 3 450 300 250 500"})
        row("stool", QString::fromLatin1(fields));
    // The eighth field is a word, passed on as text like the numbers; it must hold no space, or it
    // would split in two.
    for (const char* fields : {"10 25 90 400 250 200 18 butt-long", "10 25 90 400 250 200 18 butt-short",
                               "10 25 90 400 250 200 18 mitre", "15 15 120 300 300 150 18 mitre",
                               "12 12 150 100 100 80 12 mitre", "10 20 100 400 250 200 18 mitre",
                               "15 15 90 900 600 500 20 mitre", "-10 -10 90 400 250 200 18 mitre",
                               "45 45 90 400 250 200 18 butt-long", "1 1 90 400 250 20 5 mitre",
                               "20 5 90 2000 150 120 15 butt-short", "60 60 90 100 100 500 18 mitre",
                               "-30 -30 90 100 100 500 18 mitre"})
        row("hopper", QString::fromLatin1(fields));
}

void TestWorkbenchLayout::textsClearOfLinesAndTexts()
{
    QFETCH(QString, job);
    QFETCH(QStringList, inputs);
    Forms forms;
    forms.main()->openWorkbench(forms.main()->findChild<QWidget*>(u"LegTabSheet"_s));
    Workbench* bench = forms.main()->workbench();
    QVERIFY(bench);
    bench->showJob(job);
    WorkbenchPage* page = bench->currentPage();
    // Guards the inputs below, which go in by index alone and would otherwise land in another
    // job's model.
    QCOMPARE(page->model().name(), job);
    for (int i = 0; i < inputs.size(); ++i)
        page->model().setInput(i, inputs[i]);
    page->recalculate();

    // Gathers the clashes over all sizes, canvases and views, so that one run reports them
    // together instead of stopping at the first.
    QStringList found;
    const QSize sizes[] = {{720, 540}, {800, 600}, {1280, 800}, {1920, 1080}};
    for (const QSize size : sizes) {
        bench->resize(size);
        // A window may take its new size only after events are handled; measuring before that
        // would test the old layout.
        QTRY_COMPARE(bench->size(), size);
        QApplication::processEvents(); // the input figure's redraw, the panes' layout
        for (FigureCanvas* canvas : {page->inputFigure(), page->resultFigure()}) {
            QVERIFY(canvas->isVisible());
            const QString where = u"%1 at %2x%3"_s.arg(canvas->objectName()).arg(size.width()).arg(size.height());
            // -1 shows the views together, 0 and up one view alone. Three views give -1, 0, 1, 2;
            // a single view gives only -1, as alone it would be the same picture. The cast keeps
            // the comparison signed: against an unsigned size, -1 would count as huge and the loop
            // would never run.
            for (int shown = -1; shown < int(canvas->views().size()); ++shown) {
                if (shown >= 0 && canvas->views().size() < 2)
                    break;
                canvas->showView(shown);
                // Read after showView, as the cells depend on which views are shown.
                const std::vector<FigureCanvas::Cell> cells = canvas->cells();
                QVERIFY(!cells.empty());
                for (const FigureCanvas::Cell& cell : cells) {
                    const NamedFigure& view = canvas->views().at(cell.view);
                    // A collapsed cell ends the test here, before the clashes found so far are
                    // reported.
                    QVERIFY(cell.rect.width() > 100 && cell.rect.height() > 60);
                    const std::vector<TextClash> clashes = FittedTextClashes(view.figure, cell.rect.width(),
                                                                             cell.rect.height(), canvas->textPixels());
                    if (!clashes.empty())
                        found << where + u", "_s + QString::fromStdU16String(view.name)
                                     + (shown < 0 ? u" among the others: "_s : u" alone: "_s) + Describe(clashes);
                }
            }
            // Puts all views back before the next resize.
            canvas->showView(-1);
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"\n   "_s)));
}

// The class is defined in a .cpp file, so its moc output has to be included after it.
MOKUSAN_GUI_TEST_MAIN(TestWorkbenchLayout)
#include "tst_workbenchlayout.moc"
