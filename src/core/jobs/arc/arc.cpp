#include "arc.h"

#include "constants.h"

namespace mokusan {

// The scale cancels, but the rounding of the stored products shows in the
// last digit for some inputs (3 and 1 give 1.62, not 1.63), so it is kept.
double HoldArcLength(Ext millimetres)
{
    return Store(millimetres * MmPerInch);
}

void CalcArc(double Wi, double Hi, const ResultWriter& write)
{
    const Ext q = (Ext(Wi) * Wi) / (Ext(8.0L) * Hi);
    const Ext s = q + Ext(Hi) * 0.5L;
    const double R = Store(s / MmPerInch);
    write(R);
}

} // namespace mokusan
