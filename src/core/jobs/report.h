#pragma once

#include "job.h"

#include <string>
#include <vector>

namespace mokusan {

// The report's lines as Copy puts them, without line ends: caption, " : ", the
// field's text, the unit; an empty line between inputs and results. A choice
// is written by its caption.
[[nodiscard]] std::vector<std::u16string> ReportLines(const Calculator& job, const std::vector<std::u16string>& inputs,
                                                      const std::vector<std::u16string>& results);

// The text a window shows for an input: a choice by its caption, else the text itself.
[[nodiscard]] std::u16string ShownInput(const InputField& field, const std::u16string& text);

} // namespace mokusan
