#pragma once

#include "ext.h"
#include "job.h"

namespace mokusan {

// A length as the arc calculator holds it from the moment it is read: times
// 25.4, as a double (EOverflow beyond the double range).
[[nodiscard]] double HoldArcLength(Ext millimetres);

// Writes the radius (mm) of the circular arc through both ends of a chord and
// through the point the rise above its middle; width and rise (mm) as held by
// HoldArcLength.
void CalcArc(double heldWidth, double heldRise, const ResultWriter& write);

} // namespace mokusan
