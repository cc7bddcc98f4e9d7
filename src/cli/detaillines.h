#pragma once

#include <string>
#include <vector>

namespace mokusan {
struct Calculator;
struct Outcome;
}

namespace mokusan::cli {

// mokusan-calc --details NAME FIELD...: one calculation, then one line
// "KEY<TAB>VALUE<TAB>UNIT<TAB>SLOPE<TAB>MEANING" per quantity. When the
// calculation stops, its message goes to standard error and no line is
// written. Returns the exit code of one calculation.
[[nodiscard]] int RunDetails(const Calculator& calculator, const std::vector<std::u16string>& fields,
                             char16_t decimalSeparator);

// One calculation, then its cut list: a header line and one tab-separated
// line per part. A job with none is a usage error the caller has ruled out.
[[nodiscard]] int RunCutList(const Calculator& calculator, const std::vector<std::u16string>& fields,
                             char16_t decimalSeparator);

// Writes on standard error what a finished calculation answered but the
// woodworker should look at (the hopper's length shorter than its width).
void WarnAbout(const Calculator& calculator, const Outcome& outcome, const std::string& where = {});

} // namespace mokusan::cli
