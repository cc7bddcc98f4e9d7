#pragma once

#include "calculators.h"
#include "figure.h"

#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

// A job's texts are those of its row in the table; kept under this name for
// the pages and the report.
using TabTexts = Calculator;

// The row of the calculator of that command-line name, or nullptr.
[[nodiscard]] inline const TabTexts* FindTabTexts(std::string_view calculator) { return FindCalculator(calculator); }

// The report's lines as Copy puts them, without line ends: caption, " : ", the
// field's text, the unit; an empty line between inputs and results.
[[nodiscard]] std::vector<std::u16string> ReportLines(const TabTexts& tab, const std::vector<std::u16string>& inputs,
                                                      const std::vector<std::u16string>& results);

// One drawing of a template, printed at full size (tiled when larger than a page).
struct TemplateSheet {
    std::u16string heading; // what the sheet is, for the page's title block
    Figure figure;
};

// The sheets of each job, as its row of the table names them.
[[nodiscard]] std::vector<TemplateSheet> LegSheets(const std::vector<std::u16string>& inputs,
                                                   const std::vector<std::u16string>& results, char16_t sep);
[[nodiscard]] std::vector<TemplateSheet> BoxSheets(const std::vector<std::u16string>& inputs,
                                                   const std::vector<std::u16string>& results, char16_t sep);
[[nodiscard]] std::vector<TemplateSheet> ArcSheets(const std::vector<std::u16string>& inputs,
                                                   const std::vector<std::u16string>& results, char16_t sep);
[[nodiscard]] std::vector<TemplateSheet> CoveSheets(const std::vector<std::u16string>& inputs,
                                                    const std::vector<std::u16string>& results, char16_t sep);
// The stool: each pair's insertion, sightline and foot cut, each stretcher
// end's boring angle.
[[nodiscard]] std::vector<TemplateSheet> StoolSheets(const std::vector<std::u16string>& inputs,
                                                     const std::vector<std::u16string>& results, char16_t sep);
// The hopper: each board's mitre gauge, blade and edge bevel, and its outline at 1:1.
[[nodiscard]] std::vector<TemplateSheet> HopperSheets(const std::vector<std::u16string>& inputs,
                                                      const std::vector<std::u16string>& results, char16_t sep);

// The full-size drawings for a tab's field texts: bevel templates for angles,
// the arc with its station offsets, the cove's section and fence template.
// Results are taken as the fields show them (two decimals), so the drawing is
// what the tool set to those numbers gives. A quantity that is not a number
// gives a sheet that says so instead of a drawing. Nothing for an unknown
// calculator or texts that do not match its fields.
[[nodiscard]] std::vector<TemplateSheet> TemplateSheets(std::string_view calculator,
                                                        const std::vector<std::u16string>& inputs,
                                                        const std::vector<std::u16string>& results,
                                                        char16_t decimalSeparator);

// Whether every result text is a finite number: only then are there templates
// to print (a result that is NaN or infinite is never drawn).
[[nodiscard]] bool ResultsDrawable(const std::vector<std::u16string>& results, char16_t decimalSeparator);

// Shortest arm of a bevel template and of the fence template (mm).
inline constexpr double BevelArm = 150.0;
inline constexpr double FenceArm = 180.0;
// Spacing of the arc's stations along the chord (mm).
inline constexpr double StationStep = 50.0;

} // namespace mokusan
