#pragma once

#include "application.h"
#include "help.h"
#include "main.h"
#include "version.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The main window as the program creates it; the Help and About boxes are
// its own, made on first use.
class Forms {
public:
    Forms()
    {
        // A picture the figure code failed to draw is a fault, never a quiet stale picture.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("picture of .* not drawn")));
        main_ = std::make_unique<TMainForm>();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
        // Start-up ends with the work that waits for the first paint: the icon.
        QTRY_VERIFY(!main_->windowIcon().isNull());
    }
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    TMainForm* main() const { return main_.get(); }
    TAboutBox& about() const { return main_->aboutBox(); }
    THelpBox& help() const { return main_->helpBox(); }

    template <typename T = QWidget>
    T* find(const char* name) const
    {
        T* w = main_->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget named %s", name);
        return w;
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QAction* action(const char* name) const { return find<QAction>(name); }

    // Types into a field as a user would (replacing what it held).
    void type(const char* name, const QString& text) const
    {
        QLineEdit* e = edit(name);
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }

    QStringList texts(std::initializer_list<const char*> names) const
    {
        QStringList out;
        for (const char* n : names)
            out << edit(n)->text();
        return out;
    }

private:
    std::unique_ptr<TMainForm> main_;
};

// What a modal box showed before the test closed it.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString className;
};

// Runs the action and answers every modal window that opens meanwhile,
// recording what it showed: the test then says which boxes it expected.
inline QList<BoxSeen> answerModals(const std::function<void()>& action)
{
    QList<BoxSeen> seen;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        BoxSeen box;
        box.caption = modal->windowTitle();
        box.className = QString::fromLatin1(modal->metaObject()->className());
        if (auto* message = qobject_cast<QMessageBox*>(modal)) {
            box.text = message->text();
            box.icon = message->icon();
            message->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
        seen << box;
    });
    timer.start();
    action();
    timer.stop();
    return seen;
}

// QTEST_MAIN for the window tests: the file dialog's history and every other
// setting go to a test folder, never into the user's own configuration; the
// application is named as the program names itself.
#define MOKUSAN_GUI_TEST_MAIN(TestObject) \
    int main(int argc, char* argv[]) \
    { \
        QStandardPaths::setTestModeEnabled(true); \
        QApplication app(argc, argv); \
        mokusan::SetApplicationIdentity(); \
        TestObject test; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&test, argc, argv); \
    }
