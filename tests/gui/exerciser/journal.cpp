/*
 * Keeps a numbered list of recent actions and renders the whole failure report again after each
 * change to it. The report is rendered with %s where the cause belongs, and writePrepared() writes
 * the text around that mark with the cause between. begin() opens an entry; describe() and
 * complete() touch only the newest.
 */
#include "journal.h"

#include <unistd.h>

#include <cstring>

namespace exerciser {

void Journal::begin(const QString& description)
{
    ++count_;
    // The description goes in last, so a %1 or %2 inside it stays as written.
    recent_.push_back(QStringLiteral("#%1 %2").arg(count_).arg(description));
    // Action 51 pushes out #1; count_ runs on.
    while (recent_.size() > Kept)
        recent_.pop_front();
    prepare();
}

void Journal::describe(const QString& description)
{
    if (recent_.empty())
        return;
    recent_.back() = QStringLiteral("#%1 %2").arg(count_).arg(description);
    prepare();
}

void Journal::complete(const QString& outcome)
{
    if (recent_.empty() || outcome.isEmpty())
        return;
    recent_.back() += QStringLiteral(" -> ") + outcome;
    prepare();
}

std::string Journal::report(const QString& what) const
{
    std::string text = "\nexerciser: FAILED at action " + std::to_string(count_) + " (seed "
                       + std::to_string(seed_) + "): " + what.toStdString() + "\n";
    text += "The last " + std::to_string(recent_.size()) + " actions:\n";
    for (const QString& line : recent_)
        text += "  " + line.toStdString() + "\n";
    text += "Replay: exerciser --seed " + std::to_string(seed_) + " --seconds " + std::to_string(seconds_) + "\n";
    return text;
}

void Journal::prepare()
{
    std::string text = report(QStringLiteral("%s"));
    std::lock_guard lock(preparedMutex_);
    prepared_ = std::move(text);
}

void Journal::writePrepared(const char* what) const noexcept
{
    // From a signal handler or another thread: no allocation, only write().
    std::unique_lock lock(preparedMutex_, std::try_to_lock);
    const std::string& text = prepared_;
    // Only numbers precede the heading's %s, so a %s inside a description comes later and is never
    // taken for the mark.
    const std::size_t mark = text.find("%s");
    if (mark == std::string::npos) {
        (void)!::write(STDERR_FILENO, what, std::strlen(what));
        return;
    }
    (void)!::write(STDERR_FILENO, text.data(), mark);
    (void)!::write(STDERR_FILENO, what, std::strlen(what));
    (void)!::write(STDERR_FILENO, text.data() + mark + 2, text.size() - mark - 2);
}

} // namespace exerciser
