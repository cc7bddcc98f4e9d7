#include "quantity.h"

#include "errors.h"
#include "numtext.h"

namespace mokusan {

namespace {

// The blanks a window trims from a label: Unicode's white space, the
// ideographic space of Japanese input among them.
constexpr bool IsBlank(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

} // namespace

double ValueOf(std::u16string_view text, char16_t decimalSeparator)
{
    try {
        return static_cast<double>(StrToFloat(text, decimalSeparator));
    } catch (const EConvertError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

Quantity QuantityOf(std::u16string_view text, char16_t decimalSeparator)
{
    Quantity q;
    q.value = ValueOf(text, decimalSeparator);
    q.decimalSeparator = decimalSeparator;
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    q.text = std::u16string(text.substr(first, last - first));
    return q;
}

} // namespace mokusan
