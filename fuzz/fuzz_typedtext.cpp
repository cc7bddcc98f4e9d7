// The pieces' and the workbench's reading of typed angles and numbers on any
// text: it never crashes and raises nothing but EConvertError; every text the
// strict rules take, in ASCII or full-width forms, reads as the same number;
// a 寸勾配 lies within ±90 degrees, its reading reads back as the same angle,
// and the degrees text a field is given reads back as that angle; a settled
// text is one the strict rules take, or the text itself when it is refused.
//
// Byte 0 chooses the separator (bit 0: ',' instead of '.') and how the rest
// becomes UTF-16 (bit 1: little-endian code-unit pairs, which reach 寸 and the
// full-width forms; otherwise one code unit per byte).
#include "errors.h"
#include "numtext.h"
#include "typedtext.h"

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
    std::fprintf(stderr, "fuzz_typedtext: %s\ntext (UTF-16 code units):", what);
    for (char16_t c : text)
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

template <typename Read>
auto attempt(Read read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const mokusan::EConvertError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mokusan;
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

    const std::optional<TypedAngle> angle = attempt([&] { return ReadTypedAngle(text, sep); });
    const std::optional<long double> number = attempt([&] { return ReadTypedNumber(text, sep); });
    const std::optional<long double> strict = attempt([&] { return StrToFloat(HalfWidth(text), sep); });

    // What a workbench field and a piece's sheets are given: a text the strict
    // rules take when the field takes the typed one, else the text itself.
    for (const bool asAngle : {false, true}) {
        const SettledText settled = Settle(text, asAngle, sep);
        const bool taken = asAngle ? angle.has_value() : number.has_value();
        if (!taken && (settled.text != text || !settled.reading.empty()))
            fail("a text the field does not take was changed", text);
        if (taken && !attempt([&] { return StrToFloat(settled.text, sep); }))
            fail("a settled text the strict rules refuse", text);
        if (taken && asAngle && settled.reading != angle->reading)
            fail("a settled angle with another reading", text);
    }
    if (number.has_value() != strict.has_value() || (number && *number != *strict))
        fail("a number read otherwise than its ASCII form", text);
    if (number) {
        if (!angle || !angle->reading.empty() || angle->degrees != *number)
            fail("a number of degrees read otherwise as an angle", text);
        return 0;
    }
    if (!angle)
        return 0;
    if (angle->reading.empty())
        fail("an angle that is no number and no 寸勾配", text);
    if (!(std::fabs(angle->degrees) <= 90.0L))
        fail("a 寸勾配 beyond 90 degrees", text);
    const std::optional<TypedAngle> again = attempt([&] { return ReadTypedAngle(angle->reading, sep); });
    if (!again || again->degrees != angle->degrees || again->reading != angle->reading)
        fail("the reading does not read back as the same angle", text);
    // The field's text: the same double, or its neighbour where reading the
    // shortest digits back is not correctly rounded.
    const double degrees = static_cast<double>(angle->degrees);
    const std::optional<long double> shown = attempt([&] { return StrToFloat(DegreesText(degrees, sep), sep); });
    if (!shown)
        fail("the degrees text is refused by the strict rules", text);
    const double back = static_cast<double>(*shown);
    if (back != degrees && std::nextafter(back, degrees) != degrees)
        fail("the degrees text reads back as another angle", text);
    return 0;
}
