#pragma once

// The cove tab's pictures from named quantities; the row draws through the
// span form in covejob.h.

#include "figure.h"
#include "quantity.h"

namespace mokusan {

struct CoveInputs {
    Quantity diameter;   // mm
    Quantity depth;      // mm
    Quantity width;      // mm
    Quantity apexOffset; // mm from the middle of the width
};

struct CoveResults {
    Quantity fenceAngle; // degrees from the line square to the blade
    Quantity bladeAngle; // degrees from the vertical
};

// The wanted cove in the work's cross-section.
[[nodiscard]] Figure CoveInputFigure(const CoveInputs& in);

// The saw table from above (blade line, fence, fence angle) and the blade's tilt.
[[nodiscard]] Figure CoveResultFigure(const CoveResults& out);

} // namespace mokusan
