// From a changed input to the finished drawings of a workbench page: the
// live results worked out, both figures laid out and painted, at the
// workbench's size on a small and on a large screen. The pause the page
// waits after a key is not counted: the results are asked for at once.
//   bench_redraw [--benchmark_filter=...]   (QT_QPA_PLATFORM=offscreen where there is no display)
#include "application.h"
#include "figurecanvas.h"
#include "main.h"
#include "table.h"
#include "workbench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

TMainForm* Form = nullptr;

void Redraw(benchmark::State& state, const QString& job, QSize size)
{
    Workbench* bench = Form->workbench();
    bench->resize(size);
    bench->showJob(job);
    QApplication::processEvents();
    WorkbenchPage* page = bench->currentPage();
    const QString was = page->inputText(0);
    const QString other = QString::number(was.toDouble() + 1);
    QImage input(page->inputFigure()->size(), QImage::Format_ARGB32_Premultiplied);
    QImage result(page->resultFigure()->size(), QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        page->model().setInput(0, flip ? other : was);
        page->recalculate();
        QApplication::processEvents(); // the input figure's redraw, due at once
        page->inputFigure()->render(&input);
        page->resultFigure()->render(&result);
    }
    page->model().setInput(0, was);
    page->recalculate();
    state.SetLabel(u"%1x%2 drawings %3x%4 and %5x%6"_s.arg(size.width()).arg(size.height())
                       .arg(input.width()).arg(input.height()).arg(result.width()).arg(result.height())
                       .toStdString());
}

} // namespace

int main(int argc, char* argv[])
{
    // Nothing read from or left in the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    mokusan::SetApplicationIdentity();
    TMainForm form;
    form.show();
    form.openWorkbench(form.findChild<QWidget*>(u"LegTabSheet"_s));
    Form = &form;
    for (const QSize size : {QSize(1920, 1080), QSize(800, 600)}) {
        for (const mokusan::Calculator& job : mokusan::Calculators()) {
            const QString name = QString::fromUtf8(job.name);
            const std::string title = "redraw/" + std::string(job.name) + "/" + std::to_string(size.width()) + "x"
                + std::to_string(size.height());
            benchmark::RegisterBenchmark(title.c_str(), [name, size](benchmark::State& state) { Redraw(state, name, size); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
