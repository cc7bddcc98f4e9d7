/*
 * Shows the usage guide in a window with a contents list beside a text browser. Pages and figures
 * are addressed by URLs with private schemes, which the browser resolves from its in-memory
 * content, drawing a figure when it is first requested. Choosing a row sets the browser's source,
 * and a change of source selects the matching row in turn, with the list's signals blocked so the
 * two don't chase each other. Content must be built for a decimal separator before a page can be
 * shown.
 */
#include "guide.h"

#include "messages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace mokusan;

namespace {

constexpr QLatin1StringView PageScheme("guide");
constexpr QLatin1StringView FigureScheme("figure");

// The page name travels as the URL's path, and loadResource() and currentPage() read it back from
// there.
QUrl PageUrl(const QString& name)
{
    QUrl url;
    url.setScheme(PageScheme);
    url.setPath(name);
    return url;
}

} // namespace

// The pages live in a resource of the forms' static library, linked only when referenced.
static void initGuideResources()
{
    // The macro declares a function at global scope, so it must not be used inside a namespace,
    // not even the unnamed one above.
    Q_INIT_RESOURCE(guide);
}

GuideBrowser::GuideBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
    document()->setDefaultStyleSheet(
        u"h1 { font-size: x-large; } h2 { font-size: large; margin-top: 14px; } "
        "th { text-align: left; background-color: palette(alternate-base); } "
        "td, th { padding: 3px; } .message { font-weight: bold; }"_s);
}

void GuideBrowser::setContent(GuideContent content)
{
    // The cached pictures belong to the old content and go with it. Reloading makes the browser
    // ask loadResource() again, which is needed only once a page has been opened.
    content_ = std::move(content);
    images_.clear();
    if (source().isValid())
        reload();
}

QVariant GuideBrowser::loadResource(int type, const QUrl& name)
{
    // Called while Qt lays out and paints: nothing may escape from here.
    try {
        if (type == QTextDocument::HtmlResource && name.scheme() == PageScheme) {
            for (const GuidePage& page : content_.pages) {
                if (page.name == name.path())
                    return page.html;
            }
            return QVariant();
        }
        if (type == QTextDocument::ImageResource && name.scheme() == FigureScheme) {
            const QString key = name.path();
            if (const auto done = images_.find(key); done != images_.end())
                return done->second;
            const auto found = content_.figures.find(key);
            if (found == content_.figures.end())
                return QVariant();
            // Drawn once for each path, then served from the cache until the content or the
            // palette changes.
            QImage image = GuideFigureImage(found->second, palette(), devicePixelRatioF());
            images_[key] = image;
            return image;
        }
    } catch (...) {
    }
    // Nothing from outside the program.
    return QVariant();
}

void GuideBrowser::changeEvent(QEvent* event)
{
    // The base class handles the change first. With no picture cached, nothing was drawn in the
    // old colours and the reload is skipped.
    QTextBrowser::changeEvent(event);
    // The pictures are drawn in the palette's colours.
    if (event->type() == QEvent::PaletteChange && !images_.empty()) {
        images_.clear();
        if (source().isValid())
            reload();
    }
}

TUsageGuide::TUsageGuide(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    initGuideResources();
    setObjectName(u"UsageGuideWindow"_s);
    setWindowTitle(u"使い方"_s);

    contents_ = new QListWidget(this);
    contents_->setObjectName(u"GuideContents"_s);
    contents_->setAccessibleName(u"目次"_s);
    browser_ = new GuideBrowser(this);
    browser_->setObjectName(u"GuideBrowser"_s);
    browser_->setAccessibleName(u"使い方"_s);
    QFont reading = WindowFont();
    reading.setPixelSize(14);
    browser_->setFont(reading);
    contents_->setFont(reading);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(contents_);
    layout->addWidget(browser_, 1);
    contents_->setMaximumWidth(190);
    resize(820, 640);

    // The row is -1 when nothing is selected. Comparing with the current page avoids loading a
    // page that is already open.
    connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
        Guarded([&] {
            const auto& pages = browser_->content().pages;
            if (row >= 0 && std::size_t(row) < pages.size() && currentPage() != pages[std::size_t(row)].name)
                browser_->setSource(PageUrl(pages[std::size_t(row)].name));
        });
    });
    // Signalled before source() gives the new page.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        Guarded([&] { pageShown(url.scheme() == PageScheme ? url.path() : QString()); });
    });
    // Closing the main window ends the program; the guide goes with it.
    if (parent)
        parent->installEventFilter(this);
    auto* close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Only watches the parent's close event and passes it on, so the parent still handles it itself.
bool TUsageGuide::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Close)
        close();
    return QWidget::eventFilter(watched, event);
}

void TUsageGuide::setDecimalSeparator(char16_t separator)
{
    if (separator == separator_ && !browser_->content().pages.empty())
        return;
    // Built before any member changes, so an exception here leaves the previous pages and
    // separator in place.
    GuideContent content = MakeGuideContent(separator);
    separator_ = separator;
    // Clearing and refilling the list can move its current row, which would otherwise open pages
    // while the browser still holds the old content.
    const QSignalBlocker blocker(contents_);
    contents_->clear();
    for (const GuidePage& page : content.pages)
        contents_->addItem(page.title);
    browser_->setContent(std::move(content));
    // Refilling the list lost its selection, so the row of the page still open is selected again.
    pageShown(currentPage());
}

void TUsageGuide::showPage(const QString& name)
{
    // Without content there is no page to find, so a guide that was never given a separator is
    // built with a point.
    if (browser_->content().pages.empty())
        setDecimalSeparator(u'.');
    const auto& pages = browser_->content().pages;
    if (pages.empty())
        return;
    const bool known = std::any_of(pages.begin(), pages.end(), [&](const GuidePage& p) { return p.name == name; });
    browser_->setSource(PageUrl(known ? name : pages.front().name));
}

QString TUsageGuide::currentPage() const
{
    const QUrl source = browser_->source();
    return source.scheme() == PageScheme ? source.path() : QString();
}

// Brings the list and the window title in line with the open page. A name that matches no page,
// such as the empty one, changes neither.
void TUsageGuide::pageShown(const QString& name)
{
    const auto& pages = browser_->content().pages;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].name == name) {
            const QSignalBlocker blocker(contents_);
            contents_->setCurrentRow(int(i));
            setWindowTitle(u"使い方 - "_s + pages[i].title);
        }
    }
}

void TUsageGuide::keepOnScreen()
{
    const QScreen* shown = screen();
    if (!shown)
        return;
    const QRect room = shown->availableGeometry();
    // The frame the window manager adds, once it is known; a title bar and borders before.
    QSize frame = frameGeometry().size() - size();
    if (!isVisible() || frame.width() <= 0 || frame.height() <= 0)
        frame = QSize(8, 32);
    // Shrinking comes before placing, because the position limits below depend on the final outer
    // size.
    resize(size().boundedTo(room.size() - frame));
    const QSize outer = size() + frame;
    // A visible window starts from where it stands; a hidden one is put 8 pixels to the right of
    // its parent's frame, level with its top.
    QPoint at = isVisible() ? pos() : (parentWidget() ? parentWidget()->frameGeometry().topRight() + QPoint(8, 0) : pos());
    // QRect::right() is the last pixel inside, hence the + 1: on a screen 1920 wide starting at 0,
    // a window 828 wide with its frame gets an x of at most 1092.
    at.setX(std::clamp(at.x(), room.left(), room.right() + 1 - outer.width()));
    at.setY(std::clamp(at.y(), room.top(), room.bottom() + 1 - outer.height()));
    move(at);
}

// The guide is a direct child of the owner, so a later call finds the same one, and closing it by
// default only hides it. The separator is set before the page so that the page is loaded with the
// right numbers, and the window is placed before it is shown.
TUsageGuide* ShowUsageGuide(QWidget& owner, const QString& page, char16_t decimalSeparator)
{
    auto* guide = owner.findChild<TUsageGuide*>(QString(), Qt::FindDirectChildrenOnly);
    if (!guide)
        guide = new TUsageGuide(&owner);
    guide->setDecimalSeparator(decimalSeparator);
    guide->showPage(page);
    guide->keepOnScreen();
    guide->show();
    guide->raise();
    guide->activateWindow();
    return guide;
}
