#pragma once

#include "guidepages.h"

#include <QTextBrowser>
#include <QWidget>

#include <map>

class QListWidget;

// The guide's reader: its pages and pictures come from the program itself,
// never from files or the network.
class GuideBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit GuideBrowser(QWidget* parent = nullptr);

    // Replaces what the pages show; the page on screen is loaded anew.
    void setContent(mokusan::GuideContent content);
    [[nodiscard]] const mokusan::GuideContent& content() const { return content_; }

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mokusan::GuideContent content_;
    std::map<QString, QImage> images_; // drawn when a page first shows them
};

// The usage guide: a window of its own beside the main window, with a page
// per tab. Made when first asked for; modeless; one for the main window's life.
class TUsageGuide : public QWidget {
    Q_OBJECT

public:
    explicit TUsageGuide(QWidget* parent = nullptr);

    // Writes the examples' numbers with this separator from now on.
    void setDecimalSeparator(char16_t separator);

    // Shows the page of that name (see MakeGuideContent); an unknown name shows the first.
    void showPage(const QString& name);

    [[nodiscard]] QString currentPage() const;

    // Made no larger than the screen it is on, its frame moved onto it.
    void keepOnScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pageShown(const QString& name);

    GuideBrowser* browser_ = nullptr;
    QListWidget* contents_ = nullptr;
    char16_t separator_ = 0;
};

// Brings up the owner's one guide at the page of that name (a job's name
// shows its page), making it the first time.
TUsageGuide* ShowUsageGuide(QWidget& owner, const QString& page, char16_t decimalSeparator);
