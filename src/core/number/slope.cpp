#include "slope.h"

#include "constants.h"
#include "numtext.h"

#include <cmath>

namespace mokusan {

std::u16string SlopeText(double degrees, char16_t decimalSeparator)
{
    const double magnitude = std::fabs(degrees);
    if (!(magnitude < 90.0))
        return u"-";
    const double t = std::tan(magnitude * DegToRad);
    const bool steep = magnitude > 45.0;
    // Of the magnitude: a drawing or the words beside it give the direction.
    const double reading = steep ? 10.0 / t : 10.0 * t;
    return FormatFloat(reading, decimalSeparator) + (steep ? u"寸返し" : u"寸勾配");
}

} // namespace mokusan
