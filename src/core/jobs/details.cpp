/*
 * Turns calculated quantities into table texts, and finds the number a displayed text stands for.
 */
#include "details.h"

#include "errors.h"
#include "numtext.h"
#include "slope.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mokusan {

double AsShown(double value)
{
    try {
        // The round trip through text drops whatever digits the result format does not show.
        return static_cast<double>(StrToFloat(FormatFloat(value)));
    } catch (const EConvertError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

bool CountsMatch(std::span<const double> inputs, std::size_t inputCount, std::span<const double> results,
                 std::size_t resultCount)
{
    return inputs.size() == inputCount && results.size() == resultCount;
}

DetailTexts TextsOf(const Detail& detail, char16_t decimalSeparator)
{
    const bool angle = detail.unit == Unit::Degree;
    // A bearing of 170 reads as min(170, 10) = 10 and -30 as min(30, 150) = 30; other angles keep
    // their sign.
    const double read = detail.bearing ? std::min(std::fabs(detail.value), 180.0 - std::fabs(detail.value)) : detail.value;
    return {FormatFloat(detail.value, decimalSeparator), std::u16string(UnitText(detail.unit)),
            angle ? SlopeText(read, decimalSeparator) : u"-"};
}

} // namespace mokusan
