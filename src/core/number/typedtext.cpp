/*
 * Turns what is typed in a field into text and numbers that StrToFloat accepts. HalfWidth runs
 * first, so the readers after it deal with ASCII digits, signs and spaces only. ReadTypedAngle
 * then looks for a 寸 ending and converts the number before it; without such an ending the text is
 * read as plain degrees. Settle sits on top: it uses the readers to test a text, and answers an
 * EConvertError by returning the text unchanged.
 */
#include "typedtext.h"

#include "errors.h"
#include "numtext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace mokusan {

namespace {

constexpr std::u16string_view SunSuffix = u"寸";
constexpr std::u16string_view SlopeSuffix = u"寸勾配";
constexpr std::u16string_view ReturnSuffix = u"寸返し";

std::u16string_view TrimmedRight(std::u16string_view text)
{
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    return text;
}

std::u16string_view Trimmed(std::u16string_view text)
{
    text = TrimmedRight(text);
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::u16string HalfWidth(std::u16string_view text)
{
    std::u16string ascii;
    // Each replacement is one UTF-16 unit for one, so the length does not change.
    ascii.reserve(text.size());
    for (const char16_t c : text) {
        if (c >= u'０' && c <= u'９')
            ascii += static_cast<char16_t>(u'0' + (c - u'０'));
        else if (c == u'＋')
            ascii += u'+';
        else if (c == u'－' || c == u'−')
            ascii += u'-';
        else if (c == u'．')
            ascii += u'.';
        else if (c == u'，')
            ascii += u',';
        else if (c == u'ｅ')
            ascii += u'e';
        else if (c == u'Ｅ')
            ascii += u'E';
        else if (c == u'\u3000')
            ascii += u' ';
        else
            ascii += c;
    }
    return ascii;
}

long double ReadTypedNumber(std::u16string_view text, char16_t decimalSeparator)
{
    return StrToFloat(HalfWidth(text), decimalSeparator);
}

TypedAngle ReadTypedAngle(std::u16string_view text, char16_t decimalSeparator)
{
    const std::u16string ascii = HalfWidth(text);
    // A view into ascii, as is number below, so ascii must stay alive and unchanged until the
    // result has been copied out.
    const std::u16string_view typed = TrimmedRight(ascii);
    // The longer forms first: "寸勾配" and "寸返し" both begin with "寸".
    for (const std::u16string_view suffix : {SlopeSuffix, ReturnSuffix, SunSuffix}) {
        if (!typed.ends_with(suffix))
            continue;
        const std::u16string_view number = Trimmed(typed.substr(0, typed.size() - suffix.size()));
        // A lone sign or separator is zero to StrToFloat; a 寸勾配 needs a digit.
        if (number.find_first_of(u"0123456789") == std::u16string_view::npos)
            throw EConvertError("a 寸勾配 without its number");
        const long double rise = StrToFloat(number, decimalSeparator);
        const bool fromVertical = suffix == ReturnSuffix;
        // Worked out on the magnitude, with the sign put back at the end. "-4寸返し" gives atan(0.4)
        // = 21.80, then 90 - 21.80 = 68.20, then -68.20; a signed rise would give 90 + 21.80
        // instead.
        long double degrees = std::atan(std::fabs(rise) / 10.0L) * 180.0L / std::numbers::pi_v<long double>;
        if (fromVertical)
            degrees = 90.0L - degrees;
        // A bare 寸 is spelled out in the reading, so "4.5寸" reads back as "4.5寸勾配".
        return {std::copysign(degrees, rise),
                std::u16string(number) + std::u16string(fromVertical ? ReturnSuffix : SlopeSuffix)};
    }
    // The empty reading is how Settle tells plain degrees from a 寸勾配.
    return {StrToFloat(ascii, decimalSeparator), {}};
}

std::u16string DegreesText(double degrees, char16_t decimalSeparator)
{
    // Negative zero compares equal too, so it is written without a sign.
    if (degrees == 0.0)
        return u"0";
    // The shortest fixed form of a finite double stays below 330 characters, even near the
    // smallest exponents, so 400 is enough.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), degrees,
                                            std::chars_format::fixed);
    if (error != std::errc())
        return FormatFloat(degrees, decimalSeparator);
    std::u16string text;
    for (const char* c = buffer.data(); c != end; ++c)
        text += *c == '.' ? decimalSeparator : static_cast<char16_t>(*c);
    return text;
}

SettledText Settle(std::u16string_view text, bool angle, char16_t decimalSeparator)
{
    try {
        if (angle) {
            TypedAngle typed = ReadTypedAngle(text, decimalSeparator);
            if (!typed.reading.empty())
                return {DegreesText(static_cast<double>(typed.degrees), decimalSeparator), std::move(typed.reading)};
        } else {
            // Read only to learn whether it raises; the typed digits are kept, so "４５．０" becomes
            // "45.0" and not "45".
            static_cast<void>(ReadTypedNumber(text, decimalSeparator));
        }
        return {HalfWidth(text), {}};
    } catch (const EConvertError&) {
        return {std::u16string(text), {}};
    }
}

} // namespace mokusan
