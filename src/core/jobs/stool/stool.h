#pragma once

#include "details.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

// A stool with four splayed legs under a seat that may tilt front to back,
// and stretchers between the legs at one height. Angles in degrees, lengths
// in millimetres.
struct StoolInput {
    double splay = 0.0;           // every leg's tilt seen from the front, outward
    double rakeFront = 0.0;       // the front legs' tilt seen from the side, outward (forward)
    double rakeBack = 0.0;        // the back legs' tilt seen from the side, outward (backward)
    double seatTilt = 0.0;        // positive when the front of the seat is higher
    double height = 0.0;          // the front mortises' centres above the floor
    double spanLeftRight = 0.0;   // between the mortise centres, on the seat's underside
    double spanFrontBack = 0.0;   // likewise front to back, along the tilted seat
    double stretcherHeight = 0.0; // the stretchers' axes above the floor
};

// The inputs in the order the job takes them (the field numbers of refusals).
enum class StoolField {
    Splay, RakeFront, RakeBack, SeatTilt, Height, SpanLeftRight, SpanFrontBack, StretcherHeight,
    // The stock and joinery, named options in the shell.
    LegSection, LegSize, StretcherSize, Tenon, SeatThickness, Through
};

// The input fields' captions, in field order: the window's labels and the
// names the refusals give.
inline constexpr std::array<std::u16string_view, 14> StoolCaptions{
    u"正面から見た脚の傾斜角度",
    u"側面から見た前脚の傾斜角度",
    u"側面から見た後脚の傾斜角度",
    u"座板の水平に対する傾斜角度",
    u"前のほぞ穴の床からの高さ",
    u"ほぞ穴の左右の間隔",
    u"ほぞ穴の前後の間隔",
    u"貫の床からの高さ",
    u"脚の断面",
    u"脚の太さ(丸は直径、角は面の間)",
    u"貫の太さ(直径)",
    u"貫のほぞの長さ",
    u"座板の厚さ",
    u"脚のほぞ",
};

// The caption of an input field (UTF-8), as the refusals name it.
[[nodiscard]] std::string StoolFieldCaption(StoolField field);

// One pair of legs (front or back); both legs of a pair are mirror images.
struct StoolLeg {
    double plan = 0.0;          // the sightline: the lean's direction seen square to the seat, from its front-back line
    double tilt = 0.0;          // the insertion angle: from square to the seat
    double lean = 0.0;          // from vertical
    double length = 0.0;        // along the axis, from the seat's underside to the floor
    double foot = 0.0;          // between the floor and a cut square to the leg
    double footPlan = 0.0;      // the lean's direction on the floor, from the front-back line
    double mortiseHeight = 0.0; // of the mortise centre above the floor
    double mortiseSpread = 0.0; // seen along the leg, between its two stretchers
    double bearing = 0.0;       // mortise to foot seen square to the seat: from the pair's end toward the outside, (-180, 180]
};

// Where a stretcher meets a leg.
struct StretcherEnd {
    double angle = 0.0;     // boring angle: from square to the leg's axis, positive when the leg's top leans toward the stretcher
    double direction = 0.0; // seen along the leg, from the front-back line toward the inside
};

struct StoolStretcher {
    double length = 0.0;    // between the leg axes
    StretcherEnd first;     // the side stretcher's end at the front leg; either end of the others
    StretcherEnd second;    // the side stretcher's end at the back leg; equal to `first` for the others
};

struct StoolResult {
    StoolLeg frontLegs;
    StoolLeg backLegs;
    double feetFrontWidth = 0.0; // between the front feet, left to right (axis to axis on the floor)
    double feetBackWidth = 0.0;
    double feetDepth = 0.0;      // between a front and a back foot, front to back
    StoolStretcher side;         // front leg to back leg
    StoolStretcher front;        // front legs, left to right
    StoolStretcher back;         // back legs, left to right
};

// Checks the inputs and computes every quantity of the stool. Throws
// EInputRefusal naming the first field that cannot be built. Each pair's
// sightline and insertion are the legs tab's for its rake under a seat tilt
// of -seatTilt (front legs: a seat whose front is up tilts away from their
// lean) and +seatTilt (back legs), the back mortises lower by
// spanFrontBack x sin(seatTilt).
[[nodiscard]] StoolResult CalcStool(const StoolInput& in);

// Every result of CalcStool with its key, unit and meaning, in a fixed order.
[[nodiscard]] std::vector<Detail> StoolDetails(const StoolResult& r);

} // namespace mokusan
