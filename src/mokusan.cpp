#include "help.h"
#include "main.h"
#include "messages.h"
#include "settings.h"
#include "translations.h"
#include "version.h"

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
    QGuiApplication::setDesktopFileName(QStringLiteral(MOKUSAN_APP_ID));
    int exitCode = 0;
    std::unique_ptr<TMainForm> mainForm;
    std::unique_ptr<TAboutBox> aboutBox;
    std::unique_ptr<THelpBox> helpBox;
    mokusan::Guarded([&] {
        mokusan::InstallQtTranslations(application);
        mainForm = std::make_unique<TMainForm>();
        // The icons and the dialogs' pictures are the first images read, which
        // makes Qt look through its image plugins: they wait for the first
        // paint, a few milliseconds (the menu items open no dialog before).
        mainForm->afterFirstPaint([&] {
            QIcon icon;
            for (int size : {16, 32, 48, 64, 128, 256})
                icon.addFile(QStringLiteral(":/res/mokusan-%1.png").arg(size), QSize(size, size));
            QApplication::setWindowIcon(icon);
            aboutBox = std::make_unique<TAboutBox>();
            AboutBox = aboutBox.get();
            helpBox = std::make_unique<THelpBox>();
            HelpBox = helpBox.get();
        });
        mainForm->show();
        exitCode = QApplication::exec();
    });
    HelpBox = nullptr;
    AboutBox = nullptr;
    return exitCode;
}
