// Start-up: what the window does before the user does anything, and how the
// program ends when starting fails.
#include "guitest.h"

#include "messages.h"
#include "settings.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Counts the times anything opened a folder (to list it).
class FolderOpenWatch {
public:
    explicit FolderOpenWatch(const QString& folder)
    {
#ifdef Q_OS_LINUX
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ONLYDIR) < 0) {
            close(fd_);
            fd_ = -1;
        }
#else
        Q_UNUSED(folder);
#endif
    }
    ~FolderOpenWatch()
    {
#ifdef Q_OS_LINUX
        if (fd_ >= 0)
            close(fd_);
#endif
    }
    FolderOpenWatch(const FolderOpenWatch&) = delete;
    FolderOpenWatch& operator=(const FolderOpenWatch&) = delete;

    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    // The opens since the watch began.
    [[nodiscard]] int opens()
    {
#ifdef Q_OS_LINUX
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opens_ += (event->mask & IN_OPEN) ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
#endif
        return opens_;
    }

private:
    int fd_ = -1;
    int opens_ = 0;
};

// The window as the program starts it: no dialog made beforehand.
struct Window {
    Window()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the window was not shown");
        // Start-up ends with the work that waits for the first paint.
        if (!QTest::qWaitFor([this] { return !form.windowIcon().isNull(); }))
            qFatal("the window's start-up did not end");
        QTest::qWait(50);
    }
    TMainForm form;
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noDialogAndNoFolderReadAtStart();
    void dialogMadeOnFirstUseAndKept_data();
    void dialogMadeOnFirstUseAndKept();
    void failedStartExitsNonZero();
    void startedProgramEndsWithTheLoopsStatus();
    void settingsUnderTheOrganization();
    void earlierSettingsAdopted_data();
    void earlierSettingsAdopted();

private:
    QTemporaryDir lastFolder_;
};

void TestStartup::initTestCase()
{
    QVERIFY(QStandardPaths::isTestModeEnabled());
    QVERIFY(lastFolder_.isValid());
    // A file dialog opens in the folder last used or the working folder (the
    // home folder, started from a menu); make both one we can watch.
    QVERIFY(QDir::setCurrent(lastFolder_.path()));
    QSettings settings(QSettings::UserScope, u"QtProject"_s);
    settings.setValue(u"FileDialog/lastVisited"_s, QUrl::fromLocalFile(lastFolder_.path()).toString());
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

void TestStartup::noDialogAndNoFolderReadAtStart()
{
    FolderOpenWatch watch(lastFolder_.path());
    if (!watch.valid())
        QSKIP("no way to watch a folder being read on this system");
    {
        const Window window;
        QVERIFY2(watch.opens() == 0, "the folder a file dialog would show was read at start");
        QVERIFY(window.form.findChildren<QDialog*>().isEmpty());
        QVERIFY(!window.form.hasHelpBox());
        QVERIFY(!window.form.hasAboutBox());
    }
    // The watch sees a file dialog read the folder, so its silence above means something.
    QFileDialog dialog;
    dialog.show();
    QTRY_VERIFY(watch.opens() > 0);
}

void TestStartup::dialogMadeOnFirstUseAndKept_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("report save") << u"Save"_s << u"QFileDialog"_s << u"SaveDialog"_s;
    QTest::newRow("template save") << u"SaveTemplatePdf"_s << u"QFileDialog"_s << u"TemplateSaveDialog"_s;
    QTest::newRow("help") << u"HelpMenu"_s << u"THelpBox"_s << u"HelpBox"_s;
    QTest::newRow("version") << u"Version"_s << u"TAboutBox"_s << u"AboutBox"_s;
}

void TestStartup::dialogMadeOnFirstUseAndKept()
{
    QFETCH(QString, action);
    QFETCH(QString, dialogClass);
    QFETCH(QString, objectName);
    Window window;
    TMainForm& form = window.form;
    // Save and the templates want current results.
    form.findChild<QTabWidget*>(u"MainPageControl"_s)->setCurrentWidget(form.findChild<QWidget*>(u"ArcTabSheet"_s));
    form.findChild<QLineEdit*>(u"ArcWidthEdit"_s)->setText(u"600"_s);
    form.findChild<QLineEdit*>(u"ArcHeightEdit"_s)->setText(u"50"_s);
    form.findChild<QPushButton*>(u"CalcButton"_s)->click();
    auto* command = form.findChild<QAction*>(action);
    QVERIFY(command);
    QVERIFY(command->isEnabled());
    QVERIFY(form.findChildren<QDialog*>().isEmpty());

    QList<BoxSeen> seen = answerModals([&] { command->trigger(); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.front().className, dialogClass);
    const QList<QDialog*> made = form.findChildren<QDialog*>();
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.front()->objectName(), objectName);
    // What the tests reach through the window is what its menu showed.
    if (dialogClass == u"THelpBox"_s)
        QCOMPARE(made.front(), static_cast<QDialog*>(&form.helpBox()));
    if (dialogClass == u"TAboutBox"_s)
        QCOMPARE(made.front(), static_cast<QDialog*>(&form.aboutBox()));

    seen = answerModals([&] { command->trigger(); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(form.findChildren<QDialog*>(), made);
}

void TestStartup::failedStartExitsNonZero()
{
    int status = 0;
    const QList<BoxSeen> seen = answerModals([&] {
        status = mokusan::RunGuarded([] { throw std::runtime_error("planted start failure"); });
    });
    QCOMPARE(status, mokusan::ExitStartFailed);
    QVERIFY(status != 0);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.front().text, u"planted start failure."_s);
    QCOMPARE(seen.front().icon, QMessageBox::Critical);
}

void TestStartup::startedProgramEndsWithTheLoopsStatus()
{
    bool started = false;
    const int status = mokusan::RunGuarded([&] {
        started = true;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(3); });
    });
    QVERIFY(started);
    QCOMPARE(status, 3);
}

// The program's settings file, in the organisation's folder that the
// application id names; Qt puts it under "Unknown Organization" otherwise.
void TestStartup::settingsUnderTheOrganization()
{
    const QString organization = QCoreApplication::organizationName();
    QVERIFY(!organization.isEmpty());
    QStringList id = QCoreApplication::organizationDomain().split(u'.');
    std::reverse(id.begin(), id.end());
    QCOMPARE(id.join(u'.') + u'.' + organization, QStringLiteral(MOKUSAN_APP_ID));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(MOKUSAN_APP_ID));

    const QString file = QSettings().fileName();
    QVERIFY2(!file.contains(u"Unknown Organization"_s), qPrintable(file));
    const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QCOMPARE(QFileInfo(file).absolutePath(), config.absoluteFilePath(organization));
}

void TestStartup::earlierSettingsAdopted_data()
{
    // A null text: no settings file there.
    QTest::addColumn<QString>("earlier"); // written with no organisation set
    QTest::addColumn<QString>("current"); // written in the organisation's folder
    QTest::addColumn<QString>("expected");
    QTest::newRow("earlier only: copied") << u"earlier"_s << QString() << u"earlier"_s;
    QTest::newRow("both: the current kept") << u"earlier"_s << u"current"_s << u"current"_s;
    QTest::newRow("neither: nothing written") << QString() << QString() << QString();
}

void TestStartup::earlierSettingsAdopted()
{
    QFETCH(QString, earlier);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    const QString key = u"adoption/probe"_s;
    // Leaves the settings file holding the value alone, or no file for a null one.
    const auto write = [&](const QString& value) {
        QSettings settings;
        QFile::remove(settings.fileName());
        if (!value.isNull())
            settings.setValue(key, value);
        settings.sync();
        return settings.fileName();
    };

    const QString currentFile = write(current);
    QCOMPARE(QFile::exists(currentFile), !current.isNull());
    // As a version that set no organisation wrote its settings.
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QString());
    const QString earlierFile = write(earlier);
    QVERIFY2(earlierFile.contains(u"/Unknown Organization/"_s), qPrintable(earlierFile));
    QCOMPARE(QFile::exists(earlierFile), !earlier.isNull());

    mokusan::SetApplicationIdentity();
    QCOMPARE(QSettings().fileName(), currentFile);
    QCOMPARE(QSettings().value(key).toString(), expected);
    QCOMPARE(QFile::exists(currentFile), !expected.isNull());
    // The earlier file stays for an earlier version.
    QCOMPARE(QFile::exists(earlierFile), !earlier.isNull());

    QFile::remove(currentFile);
    QFile::remove(earlierFile);
}

MOKUSAN_GUI_TEST_MAIN(TestStartup)

#include "tst_startup.moc"
