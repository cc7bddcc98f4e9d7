#pragma once

#include "figure.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

// One drawing of a template, printed at full size (tiled when larger than a page).
struct TemplateSheet {
    std::u16string heading; // what the sheet is, for the page's title block
    Figure figure;
};

// A sheet that says why there is nothing to draw.
[[nodiscard]] TemplateSheet NoteSheet(std::u16string heading, const std::u16string& why);

// Why a sheet shows no drawing when a quantity is not a number.
inline constexpr std::u16string_view NotANumber = u"数値でない値があるため、原寸図は描けません";

// Whether every result text is a finite number: only then are there templates
// to print (a result that is NaN or infinite is never drawn).
[[nodiscard]] bool ResultsDrawable(const std::vector<std::u16string>& results, char16_t decimalSeparator);

// Each result's exact value where its text shows it, else the text's own
// number: an angle's 寸勾配 reading then comes from the angle it stands for.
// `exact` may be shorter than the texts, or empty.
[[nodiscard]] std::vector<double> ShownExact(const std::vector<std::u16string>& results,
                                             std::span<const double> exact, char16_t decimalSeparator);

// Shortest arm of a bevel template and of the fence template (mm).
inline constexpr double BevelArm = 150.0;
inline constexpr double FenceArm = 180.0;
// Spacing of the arc's stations along the chord (mm).
inline constexpr double StationStep = 50.0;

} // namespace mokusan
