#pragma once

#include "ext.h"
#include "leg.h"

namespace mokusan {

// Radius (mm) of the circular arc through both ends of a chord of the given
// width (mm) and through the point the given rise (mm) above its middle.
void CalcArc(Ext width, Ext rise, const ResultWriter& write);

} // namespace mokusan
