// Shows the main window and the workbench as a user sees them and saves the
// whole screen: for the README's pictures, under run-with-wm.sh.
//   workbench-screenshot FILE.png [--maximized] [--dark] [--tab N] [--page JOB [--input N=TEXT]] [--zoom-out N]
//                        [--set N=TEXT]... [--guide PAGE]
// --page shows the page of a job by its command-line name (a whole piece with
// its example, --input changing one of its text fields); --guide shows that
// page of the usage guide instead, --scroll F (0 to 1) that far down; --zoom-out N
// zooms both drawings out N steps (as far as they go); --set N=TEXT (repeated)
// sets a field of the page, a choice by its name.
#include "application.h"
#include "figurecanvas.h"
#include "guide.h"
#include "help.h"
#include "main.h"
#include "messages.h"
#include "version.h"
#include "workbench.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    mokusan::SetApplicationIdentity();
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    if (args.contains(u"--dark"_s)) {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(55, 55, 58));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(60, 110, 180));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        dark.setColor(QPalette::Link, QColor(110, 170, 255));
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
        QApplication::setPalette(dark);
    }
    auto option = [&args](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    const int tab = option(u"--tab"_s).toInt();
    const QString job = option(u"--page"_s);
    const QString guidePage = option(u"--guide"_s);

    // Every piece with its example, not what an earlier run left.
    QSettings().remove(QLatin1StringView(JobModel::InputsGroup));
    TMainForm form;
    form.move(0, 0);
    form.show();

    const QStringList values[] = {{u"12"_s, u"8"_s, u"3"_s, u"420"_s},
                                  {u"15"_s, u"6"_s},
                                  {u"600"_s, u"50"_s},
                                  {u"254"_s, u"12.7"_s, u"50.8"_s, u"2"_s}};
    auto* pages = form.findChild<QTabWidget*>(u"MainPageControl"_s);
    pages->setCurrentIndex(tab);
    if (!guidePage.isEmpty()) {
        TUsageGuide* guide = ShowUsageGuide(form, guidePage, form.decimalSeparator());
        guide->setGeometry(QApplication::primaryScreen()->availableGeometry().adjusted(40, 40, -10, -10));
        QTimer::singleShot(1500, &app, [&] {
            if (auto* browser = guide->findChild<QTextBrowser*>()) {
                QScrollBar* bar = browser->verticalScrollBar();
                bar->setValue(int(bar->maximum() * option(u"--scroll"_s).toDouble()));
            }
            QApplication::processEvents();
            QApplication::primaryScreen()->grabWindow(0).save(args[1]);
            app.quit();
        });
        return QApplication::exec();
    }
    form.openWorkbench(pages->currentWidget());
    Workbench* bench = form.workbench();
    if (!job.isEmpty())
        bench->showJob(job);
    WorkbenchPage* page = bench->currentPage();
    if (job.isEmpty()) {
        for (int i = 0; i < values[tab].size(); ++i)
            page->model().setInput(i, values[tab][i]);
    } else if (const QString change = option(u"--input"_s); change.contains(u'=')) {
        if (QLineEdit* edit = page->input(change.section(u'=', 0, 0).toInt())) {
            // As typed: the page follows its fields' edits.
            edit->setText(change.section(u'=', 1));
            emit edit->textEdited(edit->text());
        }
    }
    // --set N=TEXT sets a field of the page's model, a choice's too.
    for (qsizetype at = args.indexOf(u"--set"_s); at > 0 && at + 1 < args.size(); at = args.indexOf(u"--set"_s, at + 1)) {
        const QString set = args[at + 1];
        page->model().setInput(set.section(u'=', 0, 0).toInt(), set.section(u'=', 1));
    }
    // Otherwise where it places itself on opening.
    if (args.contains(u"--maximized"_s))
        bench->showMaximized();

    QTimer::singleShot(1500, &app, [&] {
        for (int i = 0; i < option(u"--zoom-out"_s).toInt(); ++i) {
            page->inputFigure()->zoomOut();
            page->resultFigure()->zoomOut();
        }
        page->inputFigure()->setFocus();
        QTimer::singleShot(300, &app, [&] {
            QApplication::primaryScreen()->grabWindow(0).save(args[1]);
            app.quit();
        });
    });
    return QApplication::exec();
}
