#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

struct Calculator;

// A shell's arguments for one job laid out as its inputs.
struct ShellFields {
    std::vector<std::u16string> fields; // every input in read order, defaults filled in
    std::string error;                  // a usage error (UTF-8); empty when the arguments fit
};

// The arguments split into fields, before anything is worded or defaulted, so
// that the shell and the project file read them alike and say why in their own
// words. Reading stops at the first fault.
struct ShellSplit {
    enum class Fault { None, TooManyPositional, AfterOptions, UnknownOption, GivenTwice };
    std::vector<std::u16string> fields; // every input in read order; those not given empty
    std::size_t positional = 0;         // the leading arguments taken by position
    Fault fault = Fault::None;
    std::size_t at = 0;         // the argument at fault
    std::u16string_view option; // its option's name, for UnknownOption and GivenTwice
};

// The positional fields first (as many as the job has; how many it needs is
// left to the caller), then NAME=VALUE options: see ArrangeShellFields.
[[nodiscard]] ShellSplit SplitShellFields(const Calculator& job, std::span<const std::u16string> args);

// The positional fields first (a trailing run with defaults may be left out),
// then NAME=VALUE for the named options in any order. An argument is taken
// for an option only by a job that has options, and only when it starts with
// a lower-case name and "=". An empty text takes the input's default.
[[nodiscard]] ShellFields ArrangeShellFields(const Calculator& job, std::span<const std::u16string> args);

} // namespace mokusan
