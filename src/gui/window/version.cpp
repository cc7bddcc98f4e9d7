/*
 * Centres dialogs on their screen and runs the about box, whose labels are filled from build-time
 * constants. The mail and address labels have no click signal of their own, so the box watches
 * their events through eventFilter, which calls the matching click method. Both methods hand a URL
 * to openUrl_, by default the desktop's own handler.
 */
#include "version.h"

#include "messages.h"
#include "settings.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>

using namespace Qt::StringLiterals;

using namespace mokusan;

void CentreOnScreen(QWidget* dialog)
{
    const QScreen* screen = dialog->screen();
    if (!screen)
        return;
    // The frame counts the title bar and borders, and the available area leaves out task bars. A
    // 400 by 300 frame in a 1920 by 1040 area at the origin lands at (760, 370).
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    InitResources();
    setupUi(this);
    setFont(WindowFont());
    // Must follow setupUi, which gives the dialog the designed size that is frozen here.
    setFixedSize(size());

    VersionLabel->setText(u"Ver "_s + QString::fromUtf8(MOKUSAN_VERSION));
    NoticeLabel->setText(QString::fromUtf8(MOKUSAN_NOTICE));
    CopyrightLabel->setText(QString::fromUtf8(MOKUSAN_COPYRIGHT));
    MailLabel->setText(QString::fromUtf8(MOKUSAN_MAKER_MAIL));
    URLLabel->setText(QString::fromUtf8(MOKUSAN_MAKER_URL));
    // Labels fit their texts, so only a click on the address itself opens it.
    for (QLabel* label : {ProductNameLabel, VersionLabel, NoticeLabel, CopyrightLabel, MailLabel, URLLabel})
        label->adjustSize();

    MailLabel->installEventFilter(this);
    URLLabel->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, [this] { Guarded([this] { OKButtonClick(); }); });
}

void TAboutBox::OKButtonClick()
{
    done(1);
}

void TAboutBox::MailLabelClick()
{
    openUrl_(QUrl(u"mailto:"_s + QString::fromUtf8(MOKUSAN_MAKER_MAIL)));
}

void TAboutBox::URLLabelClick()
{
    openUrl_(QUrl(QString::fromUtf8(MOKUSAN_MAKER_URL)));
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QWidget*>(watched);
        // A label pressed with the mouse still gets the release when the pointer has left it, so
        // dragging off cancels the click. The position is relative to the label, as is rect().
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (watched == MailLabel)
                Guarded([this] { MailLabelClick(); });
            else if (watched == URLLabel)
                Guarded([this] { URLLabelClick(); });
        }
    }
    // The click is not swallowed: the label still receives the event unless the base class filters
    // it.
    return QDialog::eventFilter(watched, event);
}
