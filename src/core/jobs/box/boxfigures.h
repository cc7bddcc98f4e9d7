#pragma once

// The box tab's pictures from named quantities; the row draws through the
// span form in boxjob.h.

#include "figure.h"
#include "quantity.h"

namespace mokusan {

struct BoxInputs {
    Quantity faceTilt; // degrees from the vertical
    Quantity faceCount;
};

struct BoxResults {
    Quantity widthSide;     // degrees
    Quantity thicknessSide; // degrees
};

// One face board in section at its tilt, and the plan of the box.
[[nodiscard]] Figure BoxInputFigure(const BoxInputs& in);

// One face board: its end cut toward the width side and toward the thickness side.
[[nodiscard]] Figure BoxResultFigure(const BoxResults& out);

// The face count drawn for a count: the nearest whole number from 3 to 24.
[[nodiscard]] int DrawnFaceCount(double count);

} // namespace mokusan
