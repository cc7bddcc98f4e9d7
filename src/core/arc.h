#pragma once

#include "ext.h"
#include "leg.h"

namespace mokusan {

// Radius (mm) of the circular arc through both ends of a chord of the given
// width (mm) and through the point the given rise (mm) above its middle.
void CalcArc(Ext width, Ext rise, const ResultWriter& write);

// A length as the arc calculator holds it from the moment it is read: times
// 25.4, as a double (EOverflow beyond the double range).
[[nodiscard]] double HoldArcLength(Ext millimetres);

// CalcArc on inputs already held by HoldArcLength.
void CalcArcHeld(double heldWidth, double heldRise, const ResultWriter& write);

} // namespace mokusan
