/*
 * Checks the version and help dialogs: what they show, where they stand, how they close, and that
 * their texts fit. openAndClose queues its inspection first and then triggers the menu item, so
 * the inspection runs inside the dialog's own event loop and hands back a DialogSeen for the test
 * to compare. The other tests take the dialogs straight from Forms and show them without waiting
 * for them to be closed. Expected texts come from the same build settings as the dialogs', so a
 * build with other settings still passes.
 */
#include "guitest.h"

#include "settings.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// What a dialog showed while it was open.
struct DialogSeen {
    QString className;
    QString caption;
    QStringList texts; // of its labels, in creation order
    // Includes the title bar and borders, as the centring check needs, whereas size below is the
    // area inside them.
    QRect frame;
    QSize size;
    bool modal = false;
    bool mainWindowBlocked = false;
    // Read right after the click or key and before the fallback reject, so it tells whether the
    // user's action itself closed the dialog.
    bool closed = false;
};

enum class CloseBy { OkButton, Enter };

// Opens a dialog through the menu item and closes it as a user would.
DialogSeen openAndClose(const Forms& f, const char* item, CloseBy how)
{
    DialogSeen seen;
    // Must be queued before the trigger, which does not return while the modal dialog is open. The
    // timer then fires in the dialog's event loop. The lambda writes to local variables by
    // reference, so it has to finish before this function returns.
    QTimer::singleShot(0, [&] {
        // A failed check in here leaves only the lambda. The fields of seen not yet filled keep
        // their defaults, and the caller's comparisons fail on them.
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        seen.className = QString::fromLatin1(dialog->metaObject()->className());
        seen.caption = dialog->windowTitle();
        // Labels without text, such as those that hold a picture, are left out.
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                seen.texts << l->text();
        seen.frame = dialog->frameGeometry();
        seen.size = dialog->size();
        seen.modal = dialog->isModal();
        // The main window takes no input meanwhile.
        seen.mainWindowBlocked = QApplication::activeModalWidget() != f.main()
                                 && !f.main()->isActiveWindow();
        if (how == CloseBy::OkButton) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"OKButton"_s), Qt::LeftButton);
        } else {
            // The key goes to the dialog and not to the button, so this way of closing tests that
            // Enter reaches the OK button as the default one.
            dialog->activateWindow();
            QTest::keyClick(dialog, Qt::Key_Return);
        }
        seen.closed = !dialog->isVisible();
        if (!seen.closed)
            dialog->reject(); // do not leave the test hanging
    });
    f.action(item)->trigger();
    return seen;
}

} // namespace

// Lets CloseBy be the type of a data column. The macro specialises a Qt template and has to stand
// outside any namespace, after the enum is defined.
Q_DECLARE_METATYPE(CloseBy)

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void init() { forms = std::make_unique<Forms>(); }
    void cleanup() { forms.reset(); }

    void opensFromTheMenuAndCloses_data();
    void opensFromTheMenuAndCloses();
    void addressesGoToTheOpener();
    void textsFitTheirPanel();

private:
    std::unique_ptr<Forms> forms;
};

void TestDialogs::opensFromTheMenuAndCloses_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<CloseBy>("how");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("texts");

    const QStringList about{u"Mokusan"_s, u"Ver 1.0.0"_s, QString::fromUtf8(MOKUSAN_NOTICE),
                            QString::fromUtf8(MOKUSAN_COPYRIGHT), QString::fromUtf8(MOKUSAN_MAKER_MAIL),
                            QString::fromUtf8(MOKUSAN_MAKER_URL)};
    const QStringList help{u"Special Thanks to "_s + QString::fromUtf8(MOKUSAN_THANKED), u"見りゃ分かんだろ !!"_s};
    // Each dialog is closed once by the button and once by Enter, with the same expectations for
    // both.
    QTest::newRow("version, OK") << u"Version"_s << CloseBy::OkButton << u"TAboutBox"_s << u"ﾊﾞｰｼﾞｮﾝ"_s
                                 << QSize(298, 213) << about;
    QTest::newRow("version, Enter") << u"Version"_s << CloseBy::Enter << u"TAboutBox"_s << u"ﾊﾞｰｼﾞｮﾝ"_s
                                    << QSize(298, 213) << about;
    QTest::newRow("help, OK") << u"HelpMenu"_s << CloseBy::OkButton << u"THelpBox"_s << u"ﾍﾙﾌﾟ"_s
                              << QSize(312, 184) << help;
    QTest::newRow("help, Enter") << u"HelpMenu"_s << CloseBy::Enter << u"THelpBox"_s << u"ﾍﾙﾌﾟ"_s
                                 << QSize(312, 184) << help;
}

void TestDialogs::opensFromTheMenuAndCloses()
{
    QFETCH(QString, item);
    QFETCH(CloseBy, how);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(QStringList, texts);
    // Holds the bytes for as long as the loop uses the pointer from constData. A temporary in the
    // call would do for one showing, but this one serves both.
    const QByteArray itemName = item.toLatin1();

    // Twice: the second showing is the same dialog, unchanged.
    for (int showing = 0; showing < 2; ++showing) {
        const DialogSeen seen = openAndClose(*forms, itemName.constData(), how);
        QCOMPARE(seen.className, className);
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.size, size);
        // Only asks that each expected text is present, so further labels do not fail the test.
        // Their order is not checked either.
        for (const QString& t : texts)
            QVERIFY2(seen.texts.contains(t), qPrintable(t));
        QVERIFY(seen.modal);
        QVERIFY(seen.mainWindowBlocked);
        QVERIFY(seen.closed);
        const QRect work = forms->main()->screen()->availableGeometry();
        // The centre of a QRect is rounded to whole pixels, so a dialog of even size on an area of
        // odd size can be one pixel off and still be centred.
        QVERIFY(qAbs(seen.frame.center().x() - work.center().x()) <= 1);
        QVERIFY(qAbs(seen.frame.center().y() - work.center().y()) <= 1);
    }
}

// Replaces the function that opens addresses with one that records them, so the test starts no
// mail program or browser.
void TestDialogs::addressesGoToTheOpener()
{
    QList<QUrl> opened;
    TAboutBox& about = forms->about();
    about.setUrlOpener([&](const QUrl& url) { opened << url; });
    // show returns at once, unlike the modal opening from the menu, so the clicks can follow here
    // without a timer.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* mail = about.findChild<QLabel*>(u"MailLabel"_s);
    auto* url = about.findChild<QLabel*>(u"URLLabel"_s);
    auto* product = about.findChild<QLabel*>(u"ProductNameLabel"_s);
    QTest::mouseClick(mail, Qt::LeftButton);
    QTest::mouseClick(url, Qt::LeftButton);
    QTest::mouseClick(product, Qt::LeftButton); // not an address
    // The exact list proves three things at once: the mail address gets its mailto prefix, the web
    // address goes as it is, and the click on the product name added nothing.
    QCOMPARE(opened, QList<QUrl>({QUrl(u"mailto:"_s + QString::fromUtf8(MOKUSAN_MAKER_MAIL)),
                                  QUrl(QString::fromUtf8(MOKUSAN_MAKER_URL))}));
    QVERIFY(product->font().bold());
    // The pictures are linked in.
    QVERIFY(!about.findChild<QLabel*>(u"ProgramIcon"_s)->pixmap().isNull());
    QVERIFY(!forms->help().findChild<QLabel*>(u"ProgramIcon"_s)->pixmap().isNull());
    QVERIFY(!forms->main()->windowIcon().isNull());
    QCOMPARE(mail->palette().color(QPalette::WindowText), QColor(Qt::blue));
    about.hide();
}

// The maker's texts are build settings; one too long for the panel would be cut off unseen.
void TestDialogs::textsFitTheirPanel()
{
    for (QDialog* dialog : std::initializer_list<QDialog*>{&forms->about(), &forms->help()}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const auto* panel = dialog->findChild<QFrame*>(u"Panel1"_s);
        QVERIFY(panel);
        // The area within the panel's frame lines, so text drawn over the border counts as not
        // fitting.
        const QRect inside = panel->contentsRect();
        const QList<QLabel*> labels = panel->findChildren<QLabel*>();
        // Without labels the loop below would pass and prove nothing.
        QVERIFY(labels.size() >= 2);
        for (const QLabel* label : labels) {
            // The label's own rectangle is not enough, since a label can lie inside the panel
            // while its text needs more room than it has. The size hint gives the room the text
            // wants, measured from the same corner.
            const QRect text(label->pos(), label->sizeHint());
            QVERIFY2(inside.contains(label->geometry()) && inside.contains(text),
                     qPrintable(label->objectName() + u" \""_s + label->text() + u"\" does not fit"_s));
        }
        dialog->hide();
    }
    // The version shown is the build's.
    QCOMPARE(forms->about().findChild<QLabel*>(u"VersionLabel"_s)->text(),
             u"Ver "_s + QString::fromUtf8(MOKUSAN_VERSION));
}

MOKUSAN_GUI_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
