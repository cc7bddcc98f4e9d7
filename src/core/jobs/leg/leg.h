#pragma once

#include "ext.h"
#include "job.h"

namespace mokusan {

class MathLib;

// Compound angles of a splayed leg: from the tilts seen from the front and the
// side (degrees), the seat board's tilt (degrees) and the height to the seat
// (mm), writes the splay direction in plan (degrees), the tilt along it, i.e.
// the insertion angle (degrees), and the true length of the leg (mm). The two
// angles are those seen square to the seat, so a tilted seat turns both. Each
// input is held as a double first: one beyond the double range is EOverflow
// before anything is written.
void CalcLeg(Ext frontTilt, Ext sideTilt, Ext seatTilt, Ext height,
             const ResultWriter& write, MathLib& math);

// The leg's own lean from the vertical (degrees), from its tilts seen from the
// front and the side (degrees): the angle its true length follows from.
[[nodiscard]] double LegLean(double frontTilt, double sideTilt, MathLib& math);

// Which way the foot lies from the mortise, seen square to the seat (degrees in
// (-180, 180]): from the way the side tilt leans it (the front) toward the
// outside. The plan direction is the same line's acute angle, which cannot tell
// a foot that lies back-outward from one that lies front-inward.
[[nodiscard]] double LegBearing(double frontTilt, double sideTilt, double seatTilt);

} // namespace mokusan
