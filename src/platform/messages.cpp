#include "messages.h"

#include "calculate.h"
#include "errors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>

#include <utility>

// A resource file inside a static library is only linked when referenced.
using namespace Qt::StringLiterals;

static void initResourcesOnce()
{
    Q_INIT_RESOURCE(resources);
}

namespace mokusan {

void InitResources()
{
    static const bool done = (initResourcesOnce(), true);
    (void)done;
}

QString ApplicationTitle(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ApplicationTitle()
{
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}

QString ErrorBoxText(const QString& message)
{
    const std::u16string text = message.toStdU16String();
    return QString::fromStdU16String(WithFullStop<char16_t>(text));
}

QFont WindowFont()
{
    const QStringList preferred{u"ＭＳ Ｐゴシック"_s, u"MS PGothic"_s, u"IPAPGothic"_s, u"IPAexGothic"_s,
                                u"Noto Sans CJK JP"_s};
    // The first installed family alone: each missing name in a font's list
    // costs a search through the system's font aliases when text is laid out.
    static const QString installed = [&] {
        const QStringList families = QFontDatabase::families();
        for (const QString& family : preferred) {
            if (families.contains(family, Qt::CaseInsensitive))
                return family;
        }
        return QString();
    }();
    QFont font;
    if (installed.isEmpty())
        font.setFamilies(preferred);
    else
        font.setFamily(installed);
    font.setPixelSize(12);
    return font;
}

namespace {

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, ApplicationTitle(), text);
}

void ShowException(const QString& message)
{
    showBox(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message));
}

void ShowMathError(const QString& text)
{
    showBox(QMessageBox::Critical, QFileInfo(QCoreApplication::applicationFilePath()).fileName(), text);
}

void ShowEscapedException(std::exception_ptr error) noexcept
{
    try {
        try {
            std::rethrow_exception(std::move(error));
        } catch (const std::exception& e) {
            ShowException(QString::fromUtf8(e.what()));
        } catch (...) {
            // Not one of ours: shown as an error box without text.
            ShowException(QString());
        }
    } catch (...) {
        // Showing the box itself failed (out of memory); nothing sensible is left to do.
    }
}

} // namespace mokusan
