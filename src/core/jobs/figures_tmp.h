#pragma once

#include "figure.h"

#include <cmath>
#include <limits>
#include <span>
#include <string>

// The pictures of the four tabs: what the inputs mean, what the results look
// like. Every quantity that is not a finite number is drawn at a default and
// marked neutral; quantities beyond what can be drawn are drawn clamped and
// labelled with their true value. True millimetres and degrees are kept
// wherever they can be drawn, so the geometry can be measured.
namespace mokusan {

// A quantity to draw: its number (NaN when its text is empty or not a
// number) and its text as the field shows it, for the label.
struct Quantity {
    double value = std::numeric_limits<double>::quiet_NaN();
    std::u16string text;
    // The decimal separator of the text, for what the figure writes of the value.
    char16_t decimalSeparator = u'.';

    [[nodiscard]] bool given() const { return std::isfinite(value); }
};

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

struct BoxInputs {
    Quantity faceTilt;  // degrees from the vertical
    Quantity faceCount;
};

struct BoxResults {
    Quantity widthSide;     // degrees
    Quantity thicknessSide; // degrees
};

struct ArcInputs {
    Quantity width; // chord, mm
    Quantity rise;  // mm
};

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

// Front view (the leg leaning out by the front tilt) and side view (the seat
// tilted, the leg leaning by the side tilt, the height).
[[nodiscard]] Figure LegInputFigure(const LegInputs& in);

// Plan view (the foot's direction from the front-back line) and the leg in its
// splay plane with its true length. Given the inputs, the leg leans by its own
// tilt from the vertical and stands to the typed height, and the seat is
// drawn tilted so that the splay tilt is measured from its perpendicular.
[[nodiscard]] Figure LegResultFigure(const LegResults& out, const LegInputs& in = {});

// One face board in section at its tilt, and the plan of the box.
[[nodiscard]] Figure BoxInputFigure(const BoxInputs& in);

// One face board: its end cut toward the width side and toward the thickness side.
[[nodiscard]] Figure BoxResultFigure(const BoxResults& out);

// The chord with its width and the rise at its middle.
[[nodiscard]] Figure ArcInputFigure(const ArcInputs& in);

// The arc through both chord ends and the top, the centre line and a radius line.
[[nodiscard]] Figure ArcResultFigure(const ArcInputs& in, const Quantity& radius);

// The wanted cove in the work's cross-section.
[[nodiscard]] Figure CoveInputFigure(const CoveInputs& in);

// The saw table from above (blade line, fence, fence angle) and the blade's tilt.
[[nodiscard]] Figure CoveResultFigure(const CoveResults& out);

// The whole pieces' pictures take their quantities in field order, as the
// job's fields hold them (missing ones count as not given).

// Front view (the seat, the legs at their splay, the front stretcher and its
// height) and side view (the seat at its tilt, both rakes, the side
// stretcher, the spacings and the height).
[[nodiscard]] Figure StoolInputFigure(std::span<const Quantity> inputs);

// The seat seen square to itself (mortises, sightlines), the floor from above
// (legs, stretchers, the feet's footprint), each pair's leg in the plane of
// its lean (insertion, length, foot cut) and the stretchers laid out with
// their boring angles.
[[nodiscard]] Figure StoolResultFigure(std::span<const Quantity> inputs, std::span<const Quantity> results);

// Each board in section at its lean with the height, and the plan with the
// corner angle: a ring of long and short sides when the corners close one,
// else one corner.
[[nodiscard]] Figure HopperInputFigure(std::span<const Quantity> inputs);

// Each board lying flat: its inside face and, seen through it, its outside
// face, their edges' lengths, the width and the end cut's angle from square.
[[nodiscard]] Figure HopperResultFigure(std::span<const Quantity> inputs, std::span<const Quantity> results);

// The face count drawn for a count: the nearest whole number from 3 to 24.
[[nodiscard]] int DrawnFaceCount(double count);

// Height above the chord, at distance x from its middle, of the circular arc
// over a chord of `width` rising `rise` at its middle. Accurate for very flat
// arcs; for |x| beyond the half width it continues the circle (NaN past it).
[[nodiscard]] double ArcHeightAt(double width, double rise, double x);

// Points of the circular arc over a chord of `width` centred on the origin
// along the x-axis, through (0, rise), from the left end to the right end,
// with no chord straying more than `tolerance` mm from the arc. A rise of 0
// gives the chord.
[[nodiscard]] std::vector<Point> ChordArcPoints(double width, double rise, double tolerance = 0.02);

} // namespace mokusan
