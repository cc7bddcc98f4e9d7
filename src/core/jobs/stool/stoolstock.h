#pragma once

// The stool's stock and joinery: leg and stretcher sizes, tenons, the seat's
// thickness, and what follows from them (shoulders, blanks, a square leg's
// rhombic section).

#include "details.h"
#include "stool.h"

#include <string>
#include <vector>

namespace mokusan {

enum class LegSection { Round, Square };

struct StoolStock {
    LegSection section = LegSection::Round;
    double legSize = 30.0;       // a round leg's diameter, a square leg's thickness between opposite faces
    double stretcherSize = 20.0; // the stretchers' diameter
    double tenon = 20.0;         // each stretcher tenon, from its shoulder along the stretcher's axis
    double seatThickness = 30.0;
    bool through = false;        // the legs go through the seat, the height then taken at its top
};

// A blind leg goes into the seat this part of its thickness, at the axis.
inline constexpr double BlindDepthOfSeat = 2.0 / 3.0;

struct LegStock {
    double inSeat = 0.0;  // the axis's length inside the seat
    double seatCut = 0.0; // beyond the axis where a through leg is cut flush with the seat's top
    double footCut = 0.0; // beyond the axis where the foot is cut level with the floor
    double blank = 0.0;   // the true length with all three: the length to cut the leg from
    // A square leg whose faces lie in the planes through its axis holding the
    // left-right and the front-back lines has a rhombic section: its angle off
    // square, positive when the outer corner (toward the foot's lean) is the
    // obtuse one, and the shift of a corner across the leg's thickness
    // (くせ幅). Both 0 for a round leg.
    double kuseAngle = 0.0;
    double kuseWidth = 0.0;
    double width = 0.0;   // the stock's width: a round leg's diameter; a square leg's section along a face
};

struct StretcherStock {
    double shoulder = 0.0; // shoulder to shoulder, at the stretcher's axis
    double blank = 0.0;    // the shoulders and two tenons
};

struct StoolStockResult {
    StoolResult frame;
    double mortiseHeight = 0.0; // the front mortises' centres on the seat's underside
    LegStock frontLegs;
    LegStock backLegs;
    StretcherStock side;
    StretcherStock front;
    StretcherStock back;
};

// The stool with its stock: CalcStool on the underside's height (the height
// given, less the seat's thickness along the front legs when they go
// through), then the joinery. Throws EInputRefusal naming the first field
// that cannot be built.
[[nodiscard]] StoolStockResult CalcStoolStock(const StoolInput& in, const StoolStock& stock);

// The stock's quantities with their keys, after StoolDetails' in a fixed order.
[[nodiscard]] std::vector<Detail> StoolStockDetails(const StoolStockResult& r);

} // namespace mokusan
