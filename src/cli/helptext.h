#pragma once

#include <string>

namespace mokusan::cli {

// The --help text: usage, every registered calculator with its fields and
// results, the batch format, the statuses and the exit codes.
[[nodiscard]] std::string HelpText(char16_t decimalSeparator);

} // namespace mokusan::cli
