#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace mokusan {

// What a number measures. Behaviour follows the unit, never its display text.
enum class Unit { None, Degree, Millimetre, Faces };

// The unit as the report writes it after a field's text ("度", "mm", "面", nothing).
[[nodiscard]] constexpr std::u16string_view UnitText(Unit unit)
{
    switch (unit) {
    case Unit::Degree: return u"度";
    case Unit::Millimetre: return u"mm";
    case Unit::Faces: return u"面";
    case Unit::None: break;
    }
    return {};
}

// A quantity to draw or show: its number (NaN when its text is empty or not a
// number) and its text as the field shows it, for the label.
struct Quantity {
    double value = std::numeric_limits<double>::quiet_NaN();
    std::u16string text;
    // The decimal separator of the text, for what a figure writes of the value.
    char16_t decimalSeparator = u'.';

    [[nodiscard]] bool given() const { return std::isfinite(value); }
};

// A field's text as a quantity: the number it stands for (NaN when it is none)
// and the text without the blanks around it.
[[nodiscard]] Quantity QuantityOf(std::u16string_view text, char16_t decimalSeparator);

// The number a field's text stands for; NaN when it is none.
[[nodiscard]] double ValueOf(std::u16string_view text, char16_t decimalSeparator);

} // namespace mokusan
