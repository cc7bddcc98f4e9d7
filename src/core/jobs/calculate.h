#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mokusan {

struct Calculator;
class MathLib;

// How a Calculate command ended. Each stop has a name of its own in batch output.
// OutOfRange: a whole piece's input that converts but cannot be built (the
// message names the field).
enum class Status { Ok, Invalid, FaceCount, NoSetting, OutOfRange, ZeroDivide, InvalidOp, Overflow };

// What a Calculate command left behind: the result texts written, in write
// order (for a fault, those written before it), and the text the window
// shows when it stopped.
struct Outcome {
    Status status = Status::Ok;
    std::vector<std::u16string> results;
    std::string message; // UTF-8, as the box shows it; empty when the command ran to its end
    int invalidField = -1; // Invalid, OutOfRange: the field, in read order, that was refused
    // The same at full precision, for what follows from them: each field's
    // value as typed, before its calculator's unit conversion, and each result.
    std::vector<double> inputValues;
    std::vector<double> resultValues;
};

// Receives each result text the moment it is formatted, so a front end can
// show it before the calculation goes on (and before a later fault).
using ResultTextWriter = std::function<void(const std::u16string&)>;
// The same, with the value the text was formatted from.
using ResultValueWriter = std::function<void(const std::u16string& text, double value)>;

// The Calculate command on field texts in read order, for every front end:
// each text is converted and held as its calculator stores it before the next
// is read (so a value beyond the double range ends the command before a later
// text that is not a number), then the calculator runs and each result is
// formatted as it is written. A choice input is held as the index of its text
// among its choices. An empty text of an input with a default reads as its
// default. Throws std::invalid_argument, before anything is read,
// when the number of texts is not the calculator's input count.
[[nodiscard]] Outcome Calculate(const Calculator& calculator, const std::vector<std::u16string>& fields,
                                char16_t decimalSeparator, MathLib& math, const ResultValueWriter& written);
[[nodiscard]] Outcome Calculate(const Calculator& calculator, const std::vector<std::u16string>& fields,
                                char16_t decimalSeparator, MathLib& math,
                                const ResultTextWriter& written = {});

// The field texts with each empty one that has a default replaced by its
// default: what a calculation reads, and what its pictures and sheets show.
[[nodiscard]] std::vector<std::u16string> WithDefaults(const Calculator& calculator,
                                                       std::vector<std::u16string> fields);

// The text of the error box for a message: a full stop is added when the
// message ends in a character that sorts after it (so the platform's fault
// messages get one, and a message that already ends in "." or "!" does not).
template <typename Char>
[[nodiscard]] std::basic_string<Char> WithFullStop(std::basic_string_view<Char> message)
{
    std::basic_string<Char> text(message);
    // In UTF-8 as in UTF-16 the last unit of any character beyond ASCII sorts after '.'.
    if (!text.empty() && static_cast<std::make_unsigned_t<Char>>(text.back()) > static_cast<unsigned>('.'))
        text += Char('.');
    return text;
}

// True for a refusal shown in the simple message box, false for a fault shown
// in the error box; meaningless for Ok.
[[nodiscard]] bool IsRefusal(Status status);

// The status word of batch output ("ok", "invalid", ...).
[[nodiscard]] std::string_view StatusName(Status status);

// 0 when the command ran to its end, 1 for a refusal, 2 for a floating-point fault.
[[nodiscard]] int ExitCode(Status status);

} // namespace mokusan
