#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mokusan {
struct Calculator;
class MathLib;
} // namespace mokusan

namespace mokusan::cli {

// How a Calculate command ended. Each stop has a name of its own in batch output.
enum class Status { Ok, Invalid, FaceCount, NoSetting, ZeroDivide, InvalidOp, Overflow };

// What a Calculate command left behind: the result texts written, in write
// order (for a fault, those written before it), and the text the window would
// show when it stopped.
struct Outcome {
    Status status = Status::Ok;
    std::vector<std::u16string> results;
    std::string message; // UTF-8; empty when the command ran to its end
};

// The window's Calculate command on field texts in read order: every text is
// converted before anything is computed, and each result is formatted as it
// is written. The number of texts must be the calculator's input count.
[[nodiscard]] Outcome Calculate(const Calculator& calculator, const std::vector<std::u16string>& fields,
                                char16_t decimalSeparator, MathLib& math);

// The status word of batch output ("ok", "invalid", ...).
[[nodiscard]] std::string_view StatusName(Status status);

// 0 when the command ran to its end, 1 for a refusal, 2 for a floating-point fault.
[[nodiscard]] int ExitCode(Status status);

} // namespace mokusan::cli
