#pragma once

// The table of jobs: every front end iterates it, and a new job is a new row.

#include "job.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

// All jobs: the window's tabs in their order, then the whole pieces.
[[nodiscard]] std::span<const Calculator> Calculators();

// The job of that command-line name, or nullptr.
[[nodiscard]] const Calculator* FindCalculator(std::string_view name);

// The details function of a job's command-line name, or nullptr.
[[nodiscard]] DetailsFunction FindDetails(std::string_view calculator);

// The full-size drawings for a job's field texts: bevel templates for angles,
// the arc with its station offsets, the cove's section and fence template, a
// piece's parts. Results are taken as the fields show them (two decimals), so
// the drawing is what the tool set to those numbers gives; `exact` are the
// values they were formatted from, for the 寸勾配 readings. A quantity that is
// not a number gives a sheet that says so instead of a drawing. Nothing for
// texts that do not match the job's fields.
[[nodiscard]] std::vector<TemplateSheet> TemplateSheets(const Calculator& job,
                                                        const std::vector<std::u16string>& inputs,
                                                        const std::vector<std::u16string>& results,
                                                        std::span<const double> exact, char16_t decimalSeparator);

// The same by the job's name, the exact values worked out afresh from the inputs.
[[nodiscard]] std::vector<TemplateSheet> TemplateSheets(std::string_view calculator,
                                                        const std::vector<std::u16string>& inputs,
                                                        const std::vector<std::u16string>& results,
                                                        char16_t decimalSeparator);

} // namespace mokusan
