#pragma once

#include "figure.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mokusan {

// What a sheet sets, in the sheet's own words: the tool, the face or edge of
// the part that lies against it, which way it leans or swings, and the value
// as the sheet writes it. The shop sheet lists these, so it cannot say
// otherwise than the templates.
struct SheetSetting {
    std::u16string tool;      // "昇降盤の刃の傾き"
    std::u16string against;   // the face or edge against the tool
    std::u16string way;       // which way it leans or swings
    std::u16string valueText; // with its unit, as the sheet shows it
    double exact = 0.0;       // the angle it stands for, for its 寸勾配 reading
};

// One drawing of a template, printed at full size (tiled when larger than a page).
struct TemplateSheet {
    // A constructor rather than an aggregate, so the many sheets that set
    // nothing need not say so.
    TemplateSheet() = default;
    TemplateSheet(std::u16string heading_, Figure figure_, std::optional<SheetSetting> setting_ = std::nullopt)
        : heading(std::move(heading_)), figure(std::move(figure_)), setting(std::move(setting_))
    {
    }

    std::u16string heading; // what the sheet is, for the page's title block
    Figure figure;
    std::optional<SheetSetting> setting; // for a machine or bevel setting; none for a layout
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
