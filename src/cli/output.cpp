/*
 * Carries the command's text to its streams: converts between UTF-8 and UTF-16 through QString,
 * joins results with tabs and puts the program name before its own messages.
 */
#include "output.h"

#include <QString>
#include <QStringView>

namespace mokusan::cli {

namespace {

std::string ErrorLine(std::string_view message) { return "mokusan-calc: " + std::string(message) + "\n"; }

} // namespace

// The length comes from the view, so the text needs no terminating null.
void Write(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

std::u16string FromUtf8(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdU16String();
}

std::string ToUtf8(std::u16string_view text) { return QStringView(text).toUtf8().toStdString(); }

std::string TabSeparated(const std::vector<std::u16string>& results)
{
    std::string text;
    // The tab goes before each result except the first, so three results get two tabs and an empty
    // list gives an empty string.
    for (std::size_t i = 0; i < results.size(); ++i)
        text += (i == 0 ? "" : "\t") + ToUtf8(results[i]);
    return text;
}

// One write each, so a message is never split among other writers' lines.
void WriteError(std::string_view message) { Write(stderr, ErrorLine(message)); }

void WriteUsageError(std::string_view message)
{
    Write(stderr, ErrorLine(message) + "Try 'mokusan-calc --help' for more information.\n");
}

} // namespace mokusan::cli
