#include "arc.h"

#include "constants.h"

namespace mokusan {

void CalcArc(Ext width, Ext rise, const ResultWriter& write)
{
    // The scale cancels, but the rounding of the stored products shows in the
    // last digit for some inputs (3 and 1 give 1.62, not 1.63), so it is kept.
    const double Wi = Store(width * MmPerInch);
    const double Hi = Store(rise * MmPerInch);
    const Ext q = (Ext(Wi) * Wi) / (Ext(8.0L) * Hi);
    const Ext s = q + Ext(Hi) * 0.5L;
    const double R = Store(s / MmPerInch);
    write(R);
}

} // namespace mokusan
