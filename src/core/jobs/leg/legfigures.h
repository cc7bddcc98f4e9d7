#pragma once

// The leg tab's pictures from named quantities; the row draws through the
// span form in legjob.h.

#include "figure.h"
#include "quantity.h"

namespace mokusan {

struct LegInputs {
    Quantity frontTilt; // degrees from the vertical, seen from the front
    Quantity sideTilt;  // degrees from the vertical, seen from the side
    Quantity seatTilt;  // degrees from the horizontal
    Quantity height;    // mm
};

struct LegResults {
    Quantity planDirection; // degrees from the front-back line toward the side
    Quantity splayTilt;     // degrees from the vertical
    Quantity trueLength;    // mm
};

// Front view (the leg leaning out by the front tilt) and side view (the seat
// tilted, the leg leaning by the side tilt, the height).
[[nodiscard]] Figure LegInputFigure(const LegInputs& in);

// Plan view (the line from the leg's top toward the foot, its angle marked
// from the end of the front-back line the foot is nearer, that end and the
// seat's outside named; which way the foot lies comes from the inputs, else
// the plan direction is taken from the front) and the leg in its splay plane
// with its true length. Given the inputs, the leg leans by its own
// tilt from the vertical and stands to the typed height, and the seat is
// drawn tilted so that the splay tilt is measured from its perpendicular.
[[nodiscard]] Figure LegResultFigure(const LegResults& out, const LegInputs& in = {});

} // namespace mokusan
