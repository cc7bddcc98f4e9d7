#pragma once

#include "ui_version.h"

#include <QDialog>

#include <functional>

class QUrl;

class TAboutBox : public QDialog, private Ui::TAboutBox {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void OKButtonClick();
    void MailLabelClick();
    void URLLabelClick();

    // Hands an address to the system's handler; replaceable so tests start no browser.
    using UrlOpener = std::function<void(const QUrl&)>;
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UrlOpener openUrl_;
};

// Shows a dialog centred in the work area of the screen it is on.
void CentreOnScreen(QWidget* dialog);
