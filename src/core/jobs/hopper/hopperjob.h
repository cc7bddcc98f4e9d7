#pragma once

// A hopper: two slopes, any corner angle, mitred or butted corners: the row of the job table and what it runs.

#include "job.h"

#include <span>
#include <string>
#include <vector>

namespace mokusan {

[[nodiscard]] const Calculator& HopperJob();

// Each board in section at its lean with the height, and the plan with the
// corner angle: a ring of long and short sides when the corners close one,
// else one corner.
[[nodiscard]] Figure HopperInputFigure(std::span<const Quantity> inputs);
// Each board lying flat: its inside face and, seen through it, its outside
// face, their edges' lengths, the width and the end cut's angle from square.
[[nodiscard]] Figure HopperResultFigure(std::span<const Quantity> inputs, std::span<const Quantity> results);

// The full-size sheets.
[[nodiscard]] std::vector<TemplateSheet> HopperSheets(const std::vector<std::u16string>& inputs,
                                                      const std::vector<std::u16string>& results,
                                                      std::span<const double> exact, char16_t sep);

// A warning (UTF-8) about inputs that build a hopper but are likely a slip:
// a length shorter than the width puts the long boards' lean on the short
// sides. Empty when there is none.
[[nodiscard]] std::string HopperWarning(std::span<const double> inputs);

// Every quantity of a calculation: `inputs` as typed, `results` as written.
[[nodiscard]] std::vector<Detail> HopperDetails(std::span<const double> inputs, std::span<const double> results);

// The long and the short boards, each pair's blank once with its count.
[[nodiscard]] std::vector<CutPart> HopperCutList(std::span<const double> inputs, std::span<const double> results);

} // namespace mokusan
