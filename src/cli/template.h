#pragma once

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

// A shop sheet's HTML as an A4 PDF through the same writer module; the exit
// code, its own messages written.
[[nodiscard]] int RunSheetPdf(std::string_view file, const std::string& html);

} // namespace mokusan::cli
