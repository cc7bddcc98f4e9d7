// The yardstick for start-up time: a bare main window with a menu bar and one
// label, built with the same Qt. Built with BARE_LATIN, nothing is Japanese,
// which shows what finding a Japanese font costs.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
#ifdef BARE_LATIN
    const bool latin = true;
#else
    const bool latin = false;
#endif
    QMainWindow window;
    window.menuBar()->addMenu(latin ? u"&File"_s : u"ﾌｧｲﾙ(&F)"_s);
    window.setCentralWidget(new QLabel(latin ? u"Splayed legs"_s : u"四方転び(脚)"_s));
    window.resize(483, 448);
    window.show();
    return QApplication::exec();
}
