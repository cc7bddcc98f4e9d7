#pragma once

#include <string>
#include <string_view>

namespace mokusan {

// The number a field text stands for, in extended precision. Accepts only
// ASCII spaces around an optional sign, a mantissa of ASCII digits with at most
// one decimal separator, and an optional exponent; anything else, and a value
// beyond the extended range, raises EConvertError.
[[nodiscard]] long double StrToFloat(std::u16string_view text, char16_t decimalSeparator = u'.');

// The two-decimal result text ("0.00"): half away from zero on the 18 significant
// digits of the exact value, never "-0.00", the general form from 1e18 up, and
// "NAN", "INF", "-INF".
[[nodiscard]] std::u16string FormatFloat(double value, char16_t decimalSeparator = u'.');

// UTF-16 text as UTF-8, for messages built from the table's captions; an
// unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string Utf8(std::u16string_view text);

} // namespace mokusan
