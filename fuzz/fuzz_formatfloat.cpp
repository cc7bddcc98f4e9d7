// FormatFloat on any double: the text always has one of the result forms, and
// it is the text the rounding rule gives, worked out here independently from
// the C library's correctly rounded digits.
//
// The rule rounds the 18 significant digits of the value, so the text can be
// further than 0.005 from the value: 1000.005 is stored as
// 1000.00499999999999545..., whose 18 digits 1000.00500000000000 are written
// 1000.01. The difference is at most half a unit in the 18th digit.
//
// Bytes 0-7 are the double's bits; bit 0 of byte 8 chooses ',' as the separator.
#include "numtext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, double value, const std::u16string& text)
{
    std::string ascii;
    for (char16_t c : text)
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    std::fprintf(stderr, "fuzz_formatfloat: %s\nvalue %a (%.17g)\ntext \"%s\"\n", what, value, value,
                 ascii.c_str());
    std::abort();
}

bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Fixed form: -?(0|[1-9][0-9]*)SEP[0-9]{2}.
bool isFixedForm(const std::u16string& t, char16_t sep)
{
    std::size_t i = !t.empty() && t[0] == u'-' ? 1 : 0;
    const std::size_t start = i;
    while (i < t.size() && digit(t[i]))
        ++i;
    const std::size_t whole = i - start;
    if (whole == 0 || (whole > 1 && t[start] == u'0'))
        return false;
    return i + 3 == t.size() && t[i] == sep && digit(t[i + 1]) && digit(t[i + 2]);
}

// General form: -?[1-9](SEP[0-9]*[1-9])?E[1-9][0-9]*, 15 significant digits at most.
bool isGeneralForm(const std::u16string& t, char16_t sep)
{
    std::size_t i = !t.empty() && t[0] == u'-' ? 1 : 0;
    if (i >= t.size() || !digit(t[i]) || t[i] == u'0')
        return false;
    ++i;
    int significant = 1;
    if (i < t.size() && t[i] == sep) {
        const std::size_t first = ++i;
        for (; i < t.size() && digit(t[i]); ++i)
            ++significant;
        if (i == first || t[i - 1] == u'0')
            return false;
    }
    if (significant > 15 || i >= t.size() || t[i] != u'E')
        return false;
    const std::size_t first = ++i;
    while (i < t.size() && digit(t[i]))
        ++i;
    return i != first && i == t.size() && t[first] != u'0';
}

// The text of a finite value under the rule: from 1e18 up 15 significant
// digits, trailing zeros dropped, "E" and the exponent; below, the 18
// significant digits of the exact value rounded half away from zero to
// hundredths, never with a sign on zero.
std::u16string expectedText(double v, char16_t sep)
{
    const bool negative = std::signbit(v);
    const double magnitude = std::fabs(v);
    char buf[64];
    std::u16string out;
    if (magnitude >= 1e18) {
        std::snprintf(buf, sizeof buf, "%.14e", magnitude);
        const std::string s = buf;
        const std::size_t e = s.find('e');
        std::string rest = s.substr(2, e - 2);
        while (!rest.empty() && rest.back() == '0')
            rest.pop_back();
        std::string ascii = std::string(negative ? "-" : "") + s[0];
        if (!rest.empty())
            ascii += '#' + rest;
        ascii += 'E' + std::to_string(std::atoi(s.c_str() + e + 1));
        for (char c : ascii)
            out += c == '#' ? sep : static_cast<char16_t>(c);
        return out;
    }

    std::snprintf(buf, sizeof buf, "%.17e", magnitude); // d.ddddddddddddddddde[+-]x
    const std::string s = buf;
    const std::size_t e = s.find('e');
    const __int128 significand = std::stoll(s.substr(0, 1) + s.substr(2, e - 2));
    const int shift = std::atoi(s.c_str() + e + 1) - 15; // value x 100 = significand x 10^shift
    __int128 hundredths = 0;
    if (shift >= 0) {
        hundredths = significand;
        for (int k = 0; k < shift; ++k)
            hundredths *= 10;
    } else if (shift >= -19) {
        __int128 divisor = 1;
        for (int k = 0; k < -shift; ++k)
            divisor *= 10;
        hundredths = significand / divisor;
        if (2 * (significand % divisor) >= divisor)
            ++hundredths;
    } // else below 10^-5: zero hundredths

    std::string digits;
    for (; hundredths > 0; hundredths /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(hundredths % 10)));
    const bool zero = digits.empty();
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    if (negative && !zero)
        out += u'-';
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k + 2 == digits.size())
            out += sep;
        out += static_cast<char16_t>(digits[k]);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double v;
    std::memcpy(&v, data, sizeof v);
    const char16_t sep = size > sizeof v && (data[sizeof v] & 1) ? u',' : u'.';

    const std::u16string text = mokusan::FormatFloat(v, sep);

    if (std::isnan(v)) {
        if (text != u"NAN")
            fail("NaN not written as NAN", v, text);
        return 0;
    }
    if (std::isinf(v)) {
        if (text != (v > 0 ? u"INF" : u"-INF"))
            fail("infinity not written as INF or -INF", v, text);
        return 0;
    }

    const double magnitude = std::fabs(v);
    if (magnitude >= 1e18 ? !isGeneralForm(text, sep) : !isFixedForm(text, sep))
        fail(magnitude >= 1e18 ? "not in the general form" : "not in the fixed form", v, text);
    if (text == std::u16string(u"-0") + sep + u"00")
        fail("negative zero written", v, text);
    if (text != expectedText(v, sep))
        fail("text differs from the rounding rule", v, text);
    return 0;
}
