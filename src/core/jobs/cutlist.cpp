/*
 * Turns one cut-list part into a row of display texts, its measurements all written by one
 * formatter with the caller's decimal separator.
 */
#include "cutlist.h"

#include "numtext.h"

#include <cmath>

namespace mokusan {

std::vector<std::u16string> CutListTexts(const CutPart& part, char16_t decimalSeparator)
{
    auto number = [decimalSeparator](double value) { return FormatFloat(value, decimalSeparator); };
    std::u16string allowances;
    for (const Allowance& a : part.allowances)
        allowances += (allowances.empty() ? u"" : u"、") + a.what + u" " + number(a.mm) + u" mm";
    const std::string count = std::to_string(part.count);
    // Keep this order in step with CutListCaptions; a NaN thickness is what marks a round part.
    return {part.part,
            std::u16string(count.begin(), count.end()),
            number(part.length),
            number(part.width),
            std::isnan(part.thickness) ? std::u16string(u"-") : number(part.thickness),
            allowances};
}

} // namespace mokusan
