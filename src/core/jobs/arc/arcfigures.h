#pragma once

// The arc tab's pictures from named quantities; the row draws through the
// span form in arcjob.h.

#include "figure.h"
#include "quantity.h"

namespace mokusan {

struct ArcInputs {
    Quantity width; // chord, mm
    Quantity rise;  // mm
};

// The chord with its width and the rise at its middle.
[[nodiscard]] Figure ArcInputFigure(const ArcInputs& in);

// The arc through both chord ends and the top, the centre line and a radius line.
[[nodiscard]] Figure ArcResultFigure(const ArcInputs& in, const Quantity& radius);

} // namespace mokusan
