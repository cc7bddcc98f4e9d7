#pragma once

// What every part of mokusan-calc writes with: its exit codes, its bytes, its
// text conversions and the form of its own messages. The template module
// builds this file too.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan::cli {

// The exit codes --help and the manual page list. 0 to 2 are a calculation's,
// as mokusan::ExitCode gives them; the rest are those of <sysexits.h>.
enum Exit : int {
    ExitOk = 0,        // ran to its end; in batch mode, every line answered
    ExitRefused = 1,   // a field not a number, or a calculation refused
    ExitFault = 2,     // a floating-point fault
    ExitUsage = 64,    // an unknown name or option, the wrong number of fields
    ExitDataError = 65, // a project file that is not one, or whose values do not fit
    ExitSoftware = 70, // an internal error, or the template writer missing
    ExitIoError = 74,  // standard input or output, or the template file, failed
};

// The bytes as they are. Failures on standard output show in the last flush.
void Write(std::FILE* stream, std::string_view text);

// Malformed UTF-8 becomes U+FFFD, which no field accepts and no name matches.
[[nodiscard]] std::u16string FromUtf8(std::string_view bytes);
[[nodiscard]] std::string ToUtf8(std::u16string_view text);

// Results on one line, separated by tabs, without a line end.
[[nodiscard]] std::string TabSeparated(const std::vector<std::u16string>& results);

// "mokusan-calc: MESSAGE" on standard error: the program's own messages. A
// calculation's messages go out bare, as the window shows them.
void WriteError(std::string_view message);

// The same, followed by the hint to --help.
void WriteUsageError(std::string_view message);

} // namespace mokusan::cli
