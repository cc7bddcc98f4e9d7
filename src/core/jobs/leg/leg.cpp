#include "leg.h"

#include "constants.h"
#include "mathlib.h"

#include <cmath>

namespace mokusan {

namespace {

// Tilt of a line leaning by angles a and b (radians) in two upright planes at
// right angles, measured from the vertical in its own plane (degrees).
Ext compoundTilt(Ext a, Ext b, MathLib& math)
{
    return ArcTan(math.Sqrt(math.Power(Tan(a), 2) + math.Power(Tan(b), 2))) * RadToDeg;
}

// The front tilt seen square to a seat tilted by T (radians), from the front
// tilt F, the side tilt and S = side tilt + T. A level seat keeps F to the last bit.
double seatFrameFront(double F, double sideRadians, double S, double T)
{
    return T != 0.0 ? Store(ArcTan(Tan(F) * Cos(sideRadians) / Cos(S))) : F;
}

} // namespace

double LegBearing(double frontTilt, double sideTilt, double seatTilt)
{
    const double T = Store(Ext(seatTilt) * DegToRad);
    const double S = Store((Ext(sideTilt) + seatTilt) * DegToRad);
    const double F = seatFrameFront(Store(Ext(frontTilt) * DegToRad), Store(Ext(sideTilt) * DegToRad), S, T);
    double bearing = std::atan2(std::tan(F), std::tan(S)) * RadToDeg;
    // Beyond a right angle from the seat's perpendicular (seen from the side)
    // the leg rises above the seat's plane: both tangents change sign, and the
    // foot lies the other way round.
    if (std::cos(S) < 0)
        bearing = bearing > 0 ? bearing - 180 : bearing + 180;
    // atan2 gives -180 only for a front tilt of -0: the same line as 180.
    return bearing == -180.0 ? 180.0 : bearing;
}

double LegLean(double frontTilt, double sideTilt, MathLib& math)
{
    const double F = Store(Ext(frontTilt) * DegToRad);
    const double sideRadians = Store(Ext(sideTilt) * DegToRad);
    return Store(compoundTilt(F, sideRadians, math));
}

void CalcLeg(Ext frontTilt, Ext sideTilt, Ext seatTilt, Ext height,
             const ResultWriter& write, MathLib& math)
{
    // The inputs are doubles from the moment they are read, and every angle
    // below is formed from those doubles.
    const double front = Store(frontTilt);
    const double side = Store(sideTilt);
    const double seat = Store(seatTilt);
    const double heightMm = Store(height);

    double F = Store(Ext(front) * DegToRad);
    // Turning the seat about the left-right axis turns the side view by
    // exactly its tilt, so the seat's tilt adds to the side tilt there.
    const double S = Store((Ext(side) + seat) * DegToRad);
    const double T = Store(Ext(seat) * DegToRad);
    const double sideRadians = Store(Ext(side) * DegToRad);
    // It also turns the front view: seen square to the tilted seat the leg
    // leans by F', not F. A level seat keeps F to the last bit.
    F = seatFrameFront(F, sideRadians, S, T);

    double planDirection = 0.0;
    if (F == 0.0) {
        planDirection = Store(ArcTan(0.0) * RadToDeg);
    } else if (S == 0.0) {
        // A leg leaning only in the front view splays square to the front-back
        // line: the quotient's limit as S shrinks to +0, not the 0 it would
        // otherwise be taken as.
        const double t = Store(Tan(F));
        planDirection = std::isnan(t) ? t : std::copysign(90.0, t);
    } else {
        planDirection = Store(ArcTan(Tan(F) / Tan(S)) * RadToDeg);
    }
    write(planDirection);

    const double splayTilt = Store(compoundTilt(F, S, math));
    write(splayTilt);

    // The leg's length follows from its own lean, which the seat's tilt does
    // not change: only the two angles above are taken in the seat's frame.
    // The lean in radians is held as a double before its cosine; near 90
    // degrees a wider angle would give quite another length.
    const double lean = LegLean(front, side, math);
    const double leanRadians = Store(Ext(lean) * DegToRad);
    const double trueLength = Store(Ext(heightMm) / Cos(leanRadians));
    write(trueLength);
}

} // namespace mokusan
