#pragma once

#include "templatesheet.h"

#include <string>

namespace mokusan {

// A bevel template: the line to mark, drawn at its angle from the surface the
// tool's stock rests on (or from the line square to that surface), the
// surface named in words, and a small drawing of the part showing where the
// stock goes and which line is marked.
struct Bevel {
    std::u16string heading;
    std::u16string use;        // how the template is used, one line
    double angle = 0;          // degrees as the field shows it: what is drawn
    double exact = 0;          // the exact angle, for its 寸勾配 reading
    std::u16string valueText;  // the angle as the field shows it, with its unit
    std::u16string surface;    // where the stock lies, in words
    std::u16string squareName; // not empty: the angle is taken from the line square to the surface
    std::u16string lineName;
    std::u16string stockEnd;   // not empty: a word at the stock's far end ("前")
    Figure sketch;             // the part, about 70 x 24 mm, y up
};

// Words for the two sides a bevel's line may turn to; either may be empty.
// For a line from the square, `line` names the stock's far end instead (the
// end the line leans to) and `other` is not drawn.
struct BevelSides {
    std::u16string line;  // the side the line turns to ("座板の外側")
    std::u16string other; // the other side
};

// What a bevel sets, in words the sheet also prints (see SheetSetting).
struct SettingWords {
    std::u16string tool;
    std::u16string against;
    std::u16string way;
};

// The sheet for a bevel; a note instead when the angle is not a finite number.
[[nodiscard]] TemplateSheet BevelSheet(const Bevel& bevel, char16_t decimalSeparator);
// The same with the two sides named, so that the page cannot be laid turned over.
[[nodiscard]] TemplateSheet BevelSheet(const Bevel& bevel, char16_t decimalSeparator, const BevelSides& sides);
// The same carrying its setting: the words given, the value as the bevel draws it.
[[nodiscard]] TemplateSheet BevelSheet(const Bevel& bevel, char16_t decimalSeparator, const BevelSides& sides,
                                       SettingWords words);

// Which way a foot lies in words ("後ろの外側"), from its bearing (degrees from
// the pair's end toward the outside; a back pair's end is the back).
[[nodiscard]] std::u16string FootWay(double bearing, bool backPair);

// A pair of legs' sightline: from the mortise toward the foot, `bearing`
// degrees (seen square to the seat) from the pair's end (the front, or the back
// for a back pair) toward the seat's outside, drawn as the plan direction
// (mirrored when negative) from whichever end of the front-back line is nearer
// the foot, that end and the seat's two sides named.
// `pair` begins the heading ("前脚: ", or empty).
// Its setting: the 自由定規 on the front-back line, from which end toward 外 or 内.
[[nodiscard]] TemplateSheet SightlineSheet(const std::u16string& pair, const std::u16string& planText,
                                           double planValue, double planExact, double bearing, bool backPair,
                                           char16_t decimalSeparator);

// The anchor that puts a text's box wholly on the side of its anchor point
// that `direction` (degrees) points to.
[[nodiscard]] Anchor AnchorToward(double direction);

// Small drawings of the parts, for the bevel sheets (angles in degrees).
namespace sketch {
[[nodiscard]] Figure SeatSection(double insertion);     // the seat in section, the mortise's axis, the stock on the seat
// The seat from above, front down and the outside to the right, the front-back
// line through a front (or back) mortise and the sightline toward the foot,
// `bearing` degrees from the pair's end toward the outside.
[[nodiscard]] Figure SeatPlan(double bearing, bool backPair);
[[nodiscard]] Figure TopEdge(double mitre);             // a face board's top edge from above, the stock on its face
[[nodiscard]] Figure OnEdge(double bladeTilt);          // the board on its edge on the saw table, the blade tilted
[[nodiscard]] Figure FlatMitre(double fromSquare);      // the board flat, the mitre gauge from square to the blade
[[nodiscard]] Figure FlatBlade(double bladeTilt, std::u16string part); // the board flat, the blade tilted
// A long part from the side, the stock along its top face and a line across
// it at `fromSquare` from the part's square, `at` mm from its left end (of 60);
// `rightEnd` not empty names the part's right end.
[[nodiscard]] Figure AcrossPart(double fromSquare, double at, std::u16string part, std::u16string line,
                                const std::u16string& rightEnd = {});
} // namespace sketch

} // namespace mokusan
