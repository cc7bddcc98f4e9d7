#pragma once

#include <string_view>
#include <vector>

namespace mokusan::cli {

// mokusan-calc offsets WIDTH RISE [STEP]: the arc's station offsets, one line
// "x<TAB>height" per station. Returns the exit code; writes its own messages.
[[nodiscard]] int RunOffsets(const std::vector<std::string_view>& fields, char16_t decimalSeparator);

} // namespace mokusan::cli
