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
    const double reading = std::copysign(steep ? 10.0 / t : 10.0 * t, degrees);
    return FormatFloat(reading, decimalSeparator) + (steep ? u"寸返し" : u"寸勾配");
}

} // namespace mokusan
