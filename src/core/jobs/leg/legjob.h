#pragma once

// The splayed-leg tab: the row of the job table and what it runs.

#include "job.h"

#include <span>
#include <string>
#include <vector>

namespace mokusan {

[[nodiscard]] const Calculator& LegJob();

// The pictures, from the quantities in field order.
[[nodiscard]] Figure LegInputFigure(std::span<const Quantity> inputs);
[[nodiscard]] Figure LegResultFigure(std::span<const Quantity> inputs, std::span<const Quantity> results);

// The full-size sheets.
[[nodiscard]] std::vector<TemplateSheet> LegSheets(const std::vector<std::u16string>& inputs,
                                                   const std::vector<std::u16string>& results,
                                                   std::span<const double> exact, char16_t sep);

// Every quantity of a calculation: `inputs` as typed, `results` as written.
[[nodiscard]] std::vector<Detail> LegDetails(std::span<const double> inputs, std::span<const double> results);

} // namespace mokusan
