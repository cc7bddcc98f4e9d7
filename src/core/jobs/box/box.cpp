#include "box.h"

#include "constants.h"
#include "mathlib.h"

#include <algorithm>
#include <cmath>

namespace mokusan {

double HoldFaceTilt(Ext faceTilt)
{
    return Store(faceTilt * DegToRad);
}

void CalcBox(double s, double n, const ResultWriter& write)
{
    // Both inputs were held before the count is examined, so a value beyond
    // the double range is an overflow even when the count is too small.
    // Not rounded: a pasted 3.5 is used as it is.
    if (n < 3.0)
        throw EFaceCount();

    // Half the angle one face subtends at the axis.
    const double alpha = Store(Ext(360.0L) / (Ext(2.0L) * n) * DegToRad);
    const Ext p = Tan(alpha) * Cos(s);
    // With a tilt of 90 degrees and a huge count, 1 / p lies beyond the double
    // range that the arc tangent takes: an overflow there.
    const double W = Store(ArcTan(Ext(1.0L) / p) * RadToDeg);
    write(W);

    // The angle is held as a double like s: near 90 degrees tan(s) is about
    // 1.6e16, and a cosine taken of a wider value than s would not cancel it.
    const double Wr = Store(Ext(W) * DegToRad);
    const Ext q = Tan(s) * Cos(Wr);
    const double H = Store(ArcTan(q) * RadToDeg);
    write(H);
}

} // namespace mokusan

namespace mokusan {

BoxFlatSettings BoxFlat(double faceTiltDegrees, double faceCount)
{
    const double tilt = faceTiltDegrees * DegToRad;
    const double half = Pi / faceCount; // half the angle a face subtends at the axis
    const double corner = Pi - 2.0 * half; // the corner's angle in plan
    BoxFlatSettings s{};
    s.mitre = std::atan(std::sin(tilt) * std::tan(half)) * RadToDeg;
    s.blade = std::asin(std::cos(tilt) * std::sin(half)) * RadToDeg;
    const double c = std::cos(corner) * std::cos(tilt) * std::cos(tilt) - std::sin(tilt) * std::sin(tilt);
    s.dihedral = std::acos(std::clamp(c, -1.0, 1.0)) * RadToDeg;
    return s;
}

} // namespace mokusan
