#include "application.h"
#include "main.h"
#include "projectcommands.h"
#include "messages.h"
#include "settings.h"
#include "translations.h"
#include "workbench.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    // Answered before QApplication, which would want a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("mokusan " MOKUSAN_VERSION);
        return 0;
    }
    QApplication application(argc, argv);
    mokusan::SetApplicationIdentity();
    std::unique_ptr<TMainForm> mainForm;
    const int exitCode = mokusan::RunGuarded([&] {
        mokusan::InstallQtTranslations(application);
        mainForm = std::make_unique<TMainForm>();
        // The icons are the first images read, which makes Qt look through its
        // image plugins: they wait for the first paint, a few milliseconds.
        // The dialogs are made when first opened.
        mainForm->afterFirstPaint([] {
            QIcon icon;
            for (int size : {16, 32, 48, 64, 128, 256})
                icon.addFile(QStringLiteral(":/res/mokusan-%1.png").arg(size), QSize(size, size));
            QApplication::setWindowIcon(icon);
        });
        mainForm->show();
        // mokusan FILE.mokusan: the project on the workbench, as a double-click in a file manager asks.
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1) {
            mainForm->openWorkbench(nullptr);
            (void)mainForm->workbench()->project().open(arguments.at(1));
        }
    });
    return exitCode;
}
