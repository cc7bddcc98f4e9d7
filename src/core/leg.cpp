#include "leg.h"

#include "constants.h"
#include "mathlib.h"

namespace mokusan {

namespace {

// Tilt of a line leaning by angles a and b (radians) in two upright planes at
// right angles, measured from the vertical in its own plane (degrees).
Ext compoundTilt(Ext a, Ext b, MathLib& math)
{
    return ArcTan(math.Sqrt(math.Power(Tan(a), 2) + math.Power(Tan(b), 2))) * RadToDeg;
}

} // namespace

void CalcLeg(Ext frontTilt, Ext sideTilt, Ext seatTilt, Ext height,
             const ResultWriter& write, MathLib& math)
{
    const double F = Store(frontTilt * DegToRad);
    // The seat's tilt adds to the side tilt for the splay as seen from the seat.
    const double S = Store((sideTilt + seatTilt) * DegToRad);
    const double side = Store(sideTilt * DegToRad);
    const double heightMm = Store(height);

    // With no tilt on one side the quotient would tend to 90 degrees; the
    // direction is taken as 0 there instead.
    const double planDirection = (F == 0.0 || S == 0.0)
        ? Store(ArcTan(0.0L) * RadToDeg)
        : Store(ArcTan(Tan(F) / Tan(S)) * RadToDeg);
    write(planDirection);

    const double splayTilt = Store(compoundTilt(F, S, math));
    write(splayTilt);

    // The leg's length follows from its own lean, which the seat's tilt does
    // not change: only the insertion angle above depends on the seat.
    const double legLean = Store(compoundTilt(F, side, math));
    const double trueLength = Store(Ext(heightMm) / Cos(Ext(legLean) * DegToRad));
    write(trueLength);
}

} // namespace mokusan
