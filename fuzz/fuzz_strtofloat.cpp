// StrToFloat on any text: it never crashes, it accepts exactly the texts of its
// grammar (save the documented value-range refusals), and what it accepts lies
// within 1e-17 relative of the correctly rounded value. It is not correctly
// rounded itself: the digits are accumulated, then scaled by a power of ten.
//
// Byte 0 chooses the separator (bit 0: ',' instead of '.') and how the rest
// becomes UTF-16 (bit 1: little-endian code-unit pairs, which reach every code
// unit; otherwise one code unit per byte, which reaches the grammar faster).
#include "errors.h"
#include "numtext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::u16string& text)
{
    std::fprintf(stderr, "fuzz_strtofloat: %s\ntext (UTF-16 code units):", what);
    for (char16_t c : text)
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The parts of a text that matches
//   space* [+-]? digit* (SEP digit*)? ([eE] [+-]? digit*)? space*
// with at least one digit or the separator in the mantissa.
struct Parsed {
    bool negative = false;
    std::string whole, fraction; // mantissa digits before and after the separator
    bool negativeExponent = false;
    std::string exponent;
};

std::optional<Parsed> match(const std::u16string& t, char16_t sep)
{
    Parsed p;
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n && t[i] == u' ')
        ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        p.negative = t[i++] == u'-';
    for (; i < n && digit(t[i]); ++i)
        p.whole += static_cast<char>(t[i]);
    bool separator = false;
    if (i < n && t[i] == sep) {
        separator = true;
        for (++i; i < n && digit(t[i]); ++i)
            p.fraction += static_cast<char>(t[i]);
    }
    if (p.whole.empty() && !separator)
        return std::nullopt;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            p.negativeExponent = t[i++] == u'-';
        for (; i < n && digit(t[i]); ++i)
            p.exponent += static_cast<char>(t[i]);
    }
    while (i < n && t[i] == u' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return p;
}

// Exponent digits are read only while the exponent read so far is below 500:
// a digit still left then makes the text invalid ("1e5000").
bool exponentDigitLeft(const std::string& e)
{
    long value = 0;
    for (std::size_t k = 0; k < e.size(); ++k) {
        if (value >= 500)
            return true;
        value = value * 10 + (e[k] - '0');
    }
    return false;
}

long exponentValue(const Parsed& p)
{
    long value = 0;
    for (char c : p.exponent)
        value = value * 10 + (c - '0'); // below 5000 once exponentDigitLeft() is false
    return p.negativeExponent ? -value : value;
}

// The decimal exponent of the leading non-zero mantissa digit, or nothing for zero.
std::optional<long> magnitude(const Parsed& p)
{
    const std::size_t w = p.whole.find_first_not_of('0');
    if (w != std::string::npos)
        return static_cast<long>(p.whole.size() - w) - 1 + exponentValue(p);
    const std::size_t f = p.fraction.find_first_not_of('0');
    if (f != std::string::npos)
        return -static_cast<long>(f) - 1 + exponentValue(p);
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char16_t sep = (data[0] & 1) ? u',' : u'.';
    std::u16string text;
    if (data[0] & 2) {
        for (std::size_t k = 1; k + 1 < size; k += 2)
            text += static_cast<char16_t>(data[k] | (data[k + 1] << 8));
    } else {
        for (std::size_t k = 1; k < size; ++k)
            text += static_cast<char16_t>(data[k]);
    }

    std::optional<long double> value;
    try {
        value = mokusan::StrToFloat(text, sep);
    } catch (const mokusan::EConvertError&) {
    }

    const std::optional<Parsed> parsed = match(text, sep);
    if (!parsed) {
        if (value)
            fail("accepted a text outside the grammar", text);
        return 0;
    }
    if (exponentDigitLeft(parsed->exponent)) {
        if (value)
            fail("accepted an exponent digit after 500", text);
        return 0;
    }
    const std::optional<long> mag = magnitude(*parsed);
    // The largest extended value is about 1.19e4932; at 4932 itself both outcomes are right.
    if (mag && *mag >= 4933) {
        if (value)
            fail("accepted a value beyond the extended range", text);
        return 0;
    }
    if (!value) {
        if (!mag || *mag <= 4931)
            fail("refused a text of the grammar within range", text);
        return 0;
    }

    if (!mag) {
        if (*value != 0.0L)
            fail("zero mantissa gave a non-zero value", text);
        return 0;
    }
    if (std::signbit(*value) != parsed->negative)
        fail("sign of the value differs from the text's", text);
    // Within the normal range the value must lie close to a correctly rounded
    // conversion; accumulating and scaling may cost a few units in the last place.
    if (*mag > -4900 && *mag < 4900) {
        std::string ascii = parsed->whole + "." + parsed->fraction;
        if (!parsed->exponent.empty())
            ascii += (parsed->negativeExponent ? "e-" : "e") + parsed->exponent;
        const long double expected = std::strtold(ascii.c_str(), nullptr);
        const long double got = std::fabs(*value);
        if (!(std::fabs(got - expected) <= expected * 1e-17L))
            fail("value farther than 1e-17 relative from the correctly rounded one", text);
    }
    return 0;
}
