#pragma once

#include "templatewriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace mokusan {
struct Calculator;
}

namespace mokusan::cli {

// mokusan-calc --template FILE NAME FIELD...: one calculation as usual, then,
// when it ran to its end, its full-size template pages as a PDF. Returns the
// exit code; writes its own messages.
[[nodiscard]] int RunTemplate(std::string_view file, const Calculator& calculator,
                              const std::vector<std::u16string>& fields, char16_t decimalSeparator);

// The writer module's shop sheet writer, or null with the reason in `error`
// when the module is not installed.
[[nodiscard]] WriteSheetFunction LoadSheetWriter(std::string& error);

} // namespace mokusan::cli
