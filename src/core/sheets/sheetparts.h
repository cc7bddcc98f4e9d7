#pragma once

// Small builders the template sheets share.

#include "figure.h"
#include "numtext.h"
#include "quantity.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace mokusan::sheet {

// A number as the results are written (two decimals).
inline std::u16string Fmt(double value, char16_t separator) { return FormatFloat(value, separator); }

// The number a field text stands for; NaN when it is none.
inline double Value(const std::u16string& text, char16_t separator) { return ValueOf(text, separator); }

inline Point At(Point from, double direction, double distance)
{
    const Point d = Direction(direction);
    return {from.x + d.x * distance, from.y + d.y * distance};
}

inline Polyline Line(Point a, Point b, Role role, std::string name = {})
{
    return Polyline{{a, b}, false, Style(role, false, std::move(name))};
}

inline Label Text(Point at, std::u16string text, Anchor anchor, double height = 3.5)
{
    return Label{at, std::move(text), anchor, height, Style(Role::Label)};
}

// The angle as its field would show it, and that text.
struct Shown {
    double value;
    std::u16string text;
};

inline Shown AsShown(double exact, char16_t sep)
{
    std::u16string text = FormatFloat(exact, sep);
    return {Value(text, sep), std::move(text)};
}

// The result text as a number, kept only when it is the exact value's text
// (so the 寸勾配 reading comes from the exact angle it stands for).
inline Shown Result(const std::u16string& text, char16_t sep) { return {Value(text, sep), text}; }

// The exact angle when the text shows it, else the text's own number.
inline double ExactOr(double exact, const Shown& shown, char16_t sep)
{
    return std::isfinite(exact) && FormatFloat(exact, sep) == shown.text ? exact : shown.value;
}

inline bool AllFiniteTexts(const std::vector<std::u16string>& texts, char16_t sep)
{
    return std::all_of(texts.begin(), texts.end(), [sep](const std::u16string& t) { return std::isfinite(Value(t, sep)); });
}

// Why a whole piece's sheets show no drawing.
inline constexpr std::u16string_view Refused = u"入力からは組めないか、数値でない値があるため、原寸図は描けません";

} // namespace mokusan::sheet
