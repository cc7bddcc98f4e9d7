#pragma once

#include "cove.h"

namespace mokusan::reference {

// The cove search exactly as the steps read: every fence step computes
// everything afresh and every loop runs to its limit. Slow (up to 2.1 million
// fence steps), kept as the yardstick for FindCoveSetting.
[[nodiscard]] std::optional<CoveSetting> FindCoveSetting(Ext diameter, Ext depth, Ext width,
                                                         Ext apexOffset, MathLib& math);

} // namespace mokusan::reference
