#pragma once

#include <string>
#include <string_view>

namespace mokusan {

// The whole pieces and the workbench take what a Japanese keyboard types as
// well as what the main window takes: these turn such a text into the number
// the stricter rules of StrToFloat read.

// The text with full-width digits, signs (and the minus sign U+2212), full
// stop, comma, exponent letters and ideographic spaces as their ASCII forms;
// everything else is kept.
[[nodiscard]] std::u16string HalfWidth(std::u16string_view text);

// A number field's text, full-width forms taken as their ASCII forms;
// EConvertError as StrToFloat raises it.
[[nodiscard]] long double ReadTypedNumber(std::u16string_view text, char16_t decimalSeparator = u'.');

// An angle as typed: degrees, or a 寸勾配 as a carpenter writes it.
struct TypedAngle {
    long double degrees = 0.0L;
    // The 寸勾配 as read ("4.5寸勾配", "4寸返し"); empty for degrees typed as such.
    std::u16string reading;
};

// An angle field's text: a number of degrees, or a rise per 10 of run
// followed by 寸 or 寸勾配 (atan(rise / 10)) or by 寸返し (90 degrees less
// that). A sign before a 寸勾配 is the angle's, as a reading keeps it:
// "-4寸返し" is -68.20 degrees. Full-width forms are taken as their ASCII
// forms; anything else raises EConvertError.
[[nodiscard]] TypedAngle ReadTypedAngle(std::u16string_view text, char16_t decimalSeparator = u'.');

// Degrees as a field shows an angle typed as 寸勾配: the shortest text that
// reads back as the same double, so everything worked out from it is what the
// angle itself gives.
[[nodiscard]] std::u16string DegreesText(double degrees, char16_t decimalSeparator = u'.');

// A typed field text in the form the strict rules take: the degrees text of a
// 寸勾配 (with the 寸勾配 as read), full-width forms as ASCII. A text that is
// not a number the field takes stays as it is, for its refusal.
struct SettledText {
    std::u16string text;
    std::u16string reading;
};
[[nodiscard]] SettledText Settle(std::u16string_view text, bool angle, char16_t decimalSeparator = u'.');

} // namespace mokusan
