#pragma once

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <utility>

class QFont;

namespace mokusan {

// The title the program shows for itself (error boxes, message boxes): the
// program file's name without its folder, cut at its first full stop, every
// letter after the first in lower case.
[[nodiscard]] QString ApplicationTitle(const QString& programPath);
[[nodiscard]] QString ApplicationTitle();

// The text of the error box: the message, plus a full stop when the message
// ends in a character that sorts after it.
[[nodiscard]] QString ErrorBoxText(const QString& message);

// Makes the pictures and icons linked into the forms' library available.
void InitResources();

// The font of every window: a proportional Japanese gothic, 12 pixels high.
[[nodiscard]] QFont WindowFont();

// The simple modal message: one OK button, the application title as caption.
void ShowMessage(const QString& text);

// The application's error box: stop icon, one OK button, the application title.
void ShowException(const QString& message);

// The mathematics library's own error box ("pow: DOMAIN error"), captioned
// with the executable's file name.
void ShowMathError(const QString& text);

// Shows whatever escaped as the error box. Qt's event loop must never see an
// exception, so every handler runs inside Guarded().
void ShowEscapedException(std::exception_ptr error) noexcept;

template <typename Handler>
void Guarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowEscapedException(std::current_exception());
    }
}

// The exit status of a program whose start failed: its error box was shown
// and the event loop never ran.
inline constexpr int ExitStartFailed = 1;

// Runs the program's start and then its event loop, both guarded: the loop's
// exit status, or ExitStartFailed when something escaped the start.
template <typename Start>
[[nodiscard]] int RunGuarded(Start&& start) noexcept
{
    int status = ExitStartFailed;
    Guarded([&] {
        std::forward<Start>(start)();
        status = QCoreApplication::exec();
    });
    return status;
}

} // namespace mokusan
