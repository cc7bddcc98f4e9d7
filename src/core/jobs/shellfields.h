#pragma once

#include <span>
#include <string>
#include <vector>

namespace mokusan {

struct Calculator;

// A shell's arguments for one job laid out as its inputs.
struct ShellFields {
    std::vector<std::u16string> fields; // every input in read order, defaults filled in
    std::string error;                  // a usage error (UTF-8); empty when the arguments fit
};

// The positional fields first (a trailing run with defaults may be left out),
// then NAME=VALUE for the named options in any order. An argument is taken
// for an option only by a job that has options, and only when it starts with
// a lower-case name and "=". An empty text takes the input's default.
[[nodiscard]] ShellFields ArrangeShellFields(const Calculator& job, std::span<const std::u16string> args);

} // namespace mokusan
