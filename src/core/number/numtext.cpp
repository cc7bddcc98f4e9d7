/*
 * Turns a typed number into a long double, a double into display text with two decimals, and
 * UTF-16 into UTF-8. The three conversions share no state. Reading gathers the digits as one whole
 * number with a power of ten and scales once at the end; writing rounds on decimal digits, not by
 * multiplying by 100, which could itself round.
 */
#include "numtext.h"

#include "errors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace mokusan {

namespace {

// Exponents are read digit by digit only while they stay below this, which
// keeps "1e0000000005" valid and makes "1e5000" invalid.
constexpr int ExponentDigitLimit = 500;

// Beyond this power of ten the scale factor itself leaves the extended range,
// so very small values are scaled in two steps.
constexpr int LargestSafePower = 4900;

constexpr long double PrecisionLimit = 1e36L;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The message stays ASCII whatever was typed: each UTF-16 unit from 0x80 up becomes one '?'.
[[noreturn]] void invalid(std::u16string_view text)
{
    std::string ascii;
    for (char16_t c : text)
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    throw EConvertError("'" + ascii + "' is not a valid floating point value");
}

long double scale(long double mantissa, long long power)
{
    if (mantissa == 0.0L)
        return 0.0L;
    // Far outside the extended range either way; keeps the arithmetic below in int range.
    power = std::clamp(power, -100000LL, 100000LL);
    // 1e4920 is built as 1e4900 times 1e20. A product beyond the extended range ends as infinity,
    // which StrToFloat rejects.
    if (power > LargestSafePower)
        return mantissa * std::pow(10.0L, static_cast<long double>(LargestSafePower))
            * std::pow(10.0L, static_cast<long double>(power - LargestSafePower));
    if (power >= 0)
        return mantissa * std::pow(10.0L, static_cast<long double>(power));
    // Dividing by 10^n is closer than multiplying by 10^-n, which binary cannot hold exactly:
    // 12.34 is 1234 / 100, rounded once.
    if (-power <= LargestSafePower)
        return mantissa / std::pow(10.0L, static_cast<long double>(-power));
    // For 1e-4940 the divisors are 1e4900 and 1e40; 10^4940 in one step would be infinite and turn
    // the value into 0.
    return mantissa / std::pow(10.0L, static_cast<long double>(LargestSafePower))
        / std::pow(10.0L, static_cast<long double>(-power - LargestSafePower));
}

} // namespace

// One index walks the text through spaces, sign, digits, separator, exponent and spaces again;
// each part takes what it can, and whatever is left at the end makes the text invalid.
long double StrToFloat(std::u16string_view text, char16_t decimalSeparator)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Only the plain space is skipped; a tab or a full-width space makes the text invalid.
    auto skipSpaces = [&] {
        while (i < n && text[i] == u' ')
            ++i;
    };

    skipSpaces();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    // Digits past the extended mantissa's precision cannot change the value, so
    // a very long mantissa is not allowed to overflow while it is accumulated.
    long double mantissa = 0.0L;
    long long power = 0;
    bool mantissaSeen = false;
    while (i < n && isDigit(text[i])) {
        // A whole digit that is not taken in still counts as a factor of ten: of forty 2s, 37 go
        // into the mantissa and power becomes 3.
        if (mantissa < PrecisionLimit)
            mantissa = mantissa * 10.0L + static_cast<long double>(text[i] - u'0');
        else
            ++power;
        ++i;
        mantissaSeen = true;
    }
    if (i < n && text[i] == decimalSeparator) {
        ++i;
        // The separator alone counts as a mantissa, so "5." and ".5" are both read, and a lone
        // separator gives 0.
        mantissaSeen = true;
        while (i < n && isDigit(text[i])) {
            // Each decimal taken in lowers the power, so 12.34 becomes 1234 with power -2.
            // Decimals past the limit are dropped and leave the power alone.
            if (mantissa < PrecisionLimit) {
                mantissa = mantissa * 10.0L + static_cast<long double>(text[i] - u'0');
                --power;
            }
            ++i;
        }
    }
    if (!mantissaSeen)
        invalid(text);

    int exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            negativeExponent = text[i++] == u'-';
        // Reading stops once the exponent reaches 500: "1e5000" stops at 500 and its last 0 then
        // fails the end check below. An "e" with no digits after it counts as exponent 0.
        while (i < n && isDigit(text[i]) && exponent < ExponentDigitLimit)
            exponent = exponent * 10 + (text[i++] - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }

    skipSpaces();
    if (i != n)
        invalid(text);

    // The written exponent and the digits' own power are added first: 12.5e3 is 125 with power 3 -
    // 1 = 2.
    const long double value = scale(mantissa, exponent + power);
    // 1e400 is finite here and is returned; it becomes an overflow only when Store narrows it to a
    // double.
    if (std::isinf(value))
        invalid(text);
    return negative ? -value : value;
}

std::u16string FormatFloat(double value, char16_t decimalSeparator)
{
    if (std::isnan(value))
        return u"NAN";
    if (std::isinf(value))
        return value > 0 ? u"INF" : u"-INF";

    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    std::u16string out;

    if (magnitude >= 1e18) {
        // General form: 15 significant digits, trailing zeros dropped.
        std::array<char, 64> buf{};
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                       std::chars_format::scientific, 14);
        const std::string s(buf.data(), res.ptr);
        const std::size_t e = s.find('e');
        // With 14 decimals asked for, the point is at index 1, so the digits are the first
        // character and those from index 2 up to the 'e'.
        std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        if (negative)
            out += u'-';
        out += static_cast<char16_t>(digits[0]);
        if (digits.size() > 1) {
            out += decimalSeparator;
            for (std::size_t k = 1; k < digits.size(); ++k)
                out += static_cast<char16_t>(digits[k]);
        }
        out += u'E';
        // Going through an int drops the plus sign and leading zeros that to_chars writes: "e+20"
        // becomes "E20".
        for (char c : std::to_string(std::stoi(s.substr(e + 1))))
            out += static_cast<char16_t>(c);
        return out;
    }

    // The exact value written to 18 significant digits: d0.d1...d17 x 10^exp10.
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                   std::chars_format::scientific, 17);
    const std::string s(buf.data(), res.ptr);
    const std::size_t e = s.find('e');
    const std::string sig = s.substr(0, 1) + s.substr(2, e - 2);
    const int exp10 = std::stoi(s.substr(e + 1));

    // Keep the digits down to the hundredths (weights 10^exp10 ... 10^-2) and
    // round on the next one, half away from zero.
    const int kept = exp10 + 3;
    std::string hundredths;
    bool roundUp = false;
    // From 1e15 on, the 18 digits reach no further than the hundredths, so zeros fill the rest and
    // there is nothing to round.
    if (kept >= static_cast<int>(sig.size())) {
        hundredths = sig + std::string(static_cast<std::size_t>(kept) - sig.size(), '0');
    } else if (kept >= 0) {
        hundredths = sig.substr(0, static_cast<std::size_t>(kept));
        // 0.125 keeps "12" and rounds on the 5 to 0.13. For 0.005 kept is 0, so its first digit
        // decides and gives 0.01; below 0.001 kept is negative and the result is zero.
        roundUp = sig[static_cast<std::size_t>(kept)] >= '5';
    }
    if (hundredths.empty())
        hundredths = "0";
    // The carry runs left through the nines: 9.999 keeps "999", turns it into "000" and gains a
    // leading 1, giving 10.00.
    if (roundUp) {
        int k = static_cast<int>(hundredths.size()) - 1;
        while (k >= 0 && hundredths[static_cast<std::size_t>(k)] == '9')
            hundredths[static_cast<std::size_t>(k--)] = '0';
        if (k < 0)
            hundredths.insert(hundredths.begin(), '1');
        else
            ++hundredths[static_cast<std::size_t>(k)];
    }
    const std::size_t firstNonZero = hundredths.find_first_not_of('0');
    // Returning before the sign is written keeps -0.001 from showing as "-0.00".
    if (firstNonZero == std::string::npos)
        return std::u16string(u"0") + decimalSeparator + u"00";
    hundredths.erase(0, firstNonZero);
    // Three digits leave one in front of the separator: "5" becomes "005" and then 0.05.
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');

    if (negative)
        out += u'-';
    for (std::size_t k = 0; k < hundredths.size(); ++k) {
        if (k == hundredths.size() - 2)
            out += decimalSeparator;
        out += static_cast<char16_t>(hundredths[k]);
    }
    return out;
}

std::string Utf8(std::u16string_view text)
{
    std::string bytes;
    // Three bytes per unit is the most needed, as a surrogate pair's two units give only four.
    bytes.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A valid pair is joined and its second unit consumed by ++i: D83D DE00 gives 1F600. A
        // surrogate without its partner becomes the replacement character U+FFFD, so the output
        // remains valid UTF-8.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

} // namespace mokusan
