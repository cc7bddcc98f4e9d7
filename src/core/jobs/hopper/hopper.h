#pragma once

#include "details.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

// How the boards meet at a corner: mitred, or butted with the long or the
// short boards running through to the outside.
enum class HopperJoint { Mitre, ButtLong, ButtShort };

// "mitre", "butt-long", "butt-short", and back; nothing for another text.
[[nodiscard]] std::optional<HopperJoint> HopperJointFromName(std::string_view name);
[[nodiscard]] const char* HopperJointName(HopperJoint joint);
// The joint named by a field's text; EInputRefusal naming the field otherwise.
[[nodiscard]] HopperJoint ParseHopperJoint(std::string_view name);

// Where the box's length and width are taken: its 内のり (between the boards'
// inside faces) or 外のり (between their outside faces), at the bottom or at
// the top rim, each measured square across (for another corner angle, the
// side of the plan those faces make, corner to corner).
enum class HopperReference { InsideBottom, InsideTop, OutsideBottom, OutsideTop };

// "inside-bottom", "inside-top", "outside-bottom", "outside-top"; nothing for another text.
[[nodiscard]] std::optional<HopperReference> HopperReferenceFromName(std::string_view name);
[[nodiscard]] const char* HopperReferenceName(HopperReference reference);

// A hopper or splayed box: long and short boards alternate round the plan,
// every corner with the same angle. Angles in degrees, lengths in millimetres.
struct HopperInput {
    double leanLong = 0.0;  // the long boards' lean from vertical, outward
    double leanShort = 0.0; // the short boards'
    double corner = 90.0;   // the angle between the boards' inside faces in plan
    double length = 0.0;    // the box's length along the long boards, at the reference
    double width = 0.0;     // the box's width along the short boards, at the reference
    double height = 0.0;    // vertical, the top and bottom edges level
    double thickness = 0.0; // of every board
    HopperJoint joint = HopperJoint::Mitre;
    HopperReference reference = HopperReference::InsideBottom;
    bool bottom = false; // a bottom board as well
};

// The inputs in the order the job takes them (the field numbers of refusals).
enum class HopperField { LeanLong, LeanShort, Corner, Length, Width, Height, Thickness, Joint, Reference, Bottom };

// The input fields' captions, in field order: the window's labels and the
// names the refusals give.
inline constexpr std::array<std::u16string_view, 10> HopperCaptions{
    u"長い側板の傾斜角度",
    u"短い側板の傾斜角度",
    u"平面で見た角の角度",
    u"箱の長さ",
    u"箱の幅",
    u"高さ",
    u"板厚",
    u"接ぎ方",
    u"長さと幅の基準",
    u"底板",
};

// The texts the joint field takes, in the order of HopperJoint.
inline constexpr std::array<std::u16string_view, 3> HopperJointNames{u"mitre", u"butt-long", u"butt-short"};
// The same as a window names them.
inline constexpr std::array<std::u16string_view, 3> HopperJointCaptions{
    u"留め接ぎ", u"突き付け (長い側板を通す)", u"突き付け (短い側板を通す)"};

// The texts the reference field takes, in the order of HopperReference.
inline constexpr std::array<std::u16string_view, 4> HopperReferenceNames{u"inside-bottom", u"inside-top", u"outside-bottom",
                                                                         u"outside-top"};
inline constexpr std::array<std::u16string_view, 4> HopperReferenceCaptions{u"底の内のり", u"上端の内のり", u"底の外のり",
                                                                            u"上端の外のり"};

// The bottom board's choice: none, or one fitted between the walls.
inline constexpr std::array<std::u16string_view, 2> HopperBottomNames{u"no", u"yes"};
inline constexpr std::array<std::u16string_view, 2> HopperBottomCaptions{u"なし", u"あり"};

// The caption of an input field (UTF-8), as the refusals name it.
[[nodiscard]] std::string HopperFieldCaption(HopperField field);

// One kind of board and the cut of its ends for the chosen joint.
struct HopperBoard {
    double flatMitre = 0.0;     // board flat: mitre gauge from square, positive when the top edge is the longer
    double flatBlade = 0.0;     // board flat: blade from vertical
    double edgeWidth = 0.0;     // board on its edge: the box tab's tilt toward the width side
    double edgeThickness = 0.0; // board on its edge: the box tab's tilt toward the thickness side
    double width = 0.0;         // across the face, height / cos(lean)
    double insideBottom = 0.0;  // lengths of the face's edges as cut
    double insideTop = 0.0;
    double outsideBottom = 0.0;
    double outsideTop = 0.0;
    double bevel = 0.0;         // of the top and bottom edges from square, so they sit level
    // Square-edged stock the bevel rips leave the face width on: the face
    // width plus thickness x tan(lean), the faces being offset by that much.
    double stockWidth = 0.0;
    // Flat on the saw with the inside face up, the blade's top leans over the
    // board (the outside face reaches further than the inside); else away.
    bool bladeOverBoard = false;
};

// The board flat on the saw as the sheets lay it: inside face (the traced
// one) up, on the blade's left, the end being cut at the blade. The edge
// against the gauge is the bottom edge for the first end; turned end for end
// (face still up) the top edge for the second.
struct HopperSawing {
    double gaugeFirst = 0.0; // degrees from square, counter-clockwise seen from above; the second end as far the other way
    double blade = 0.0;      // degrees from vertical, the top toward the board when positive
};
[[nodiscard]] HopperSawing SawingOf(const HopperBoard& board);

// The box's length and width at one reference.
struct HopperBoxSize {
    double length = 0.0;
    double width = 0.0;
};

// A bottom board fitted between the walls, flush with their bottom edges and
// as thick as they are: each edge is bevelled to lie against a wall's inside
// face, so its upper face is the larger when the walls lean out.
struct HopperBottom {
    HopperBoxSize lower;     // its lower face: the box's inside at the bottom
    HopperBoxSize upper;     // its upper face: the box's inside one thickness up
    double longBevel = 0.0;  // the edges against the long boards, from square to the face
    double shortBevel = 0.0; // against the short boards
};

struct HopperResult {
    HopperBoard longBoard;
    HopperBoard shortBoard;
    double dihedral = 0.0; // inside the box, between a long and a short board
    // The box's size at each reference, in the order of HopperReference.
    std::array<HopperBoxSize, 4> box{};
    // The length given is shorter than the width: the leans may be on the wrong sides.
    bool lengthShorter = false;
    std::optional<HopperBottom> bottom; // when one was asked for
};

// How many sides the boards close in plan, turning by the corner's supplement
// at every corner, long and short in turn: none when no whole number of
// corners makes a ring (or an odd ring of unequal sides).
[[nodiscard]] std::optional<int> HopperRingSides(double corner, double length, double width);

// The bottom board's blank: the smallest rectangle both its faces fit in,
// seen square to them. The bottom is the polygon the walls close; a closed
// ring's only.
struct HopperBottomBlank {
    int sides = 0;
    double length = 0.0; // the rectangle's longer side
    double width = 0.0;
    // Along each, how much further the larger face reaches than the smaller:
    // what the edges' bevels take off.
    double lengthBevels = 0.0;
    double widthBevels = 0.0;
};
[[nodiscard]] std::optional<HopperBottomBlank> BottomBlankOf(const HopperInput& in, const HopperResult& r);

// Checks the inputs and computes every quantity of the hopper. Throws
// EInputRefusal naming the first field that cannot be built.
[[nodiscard]] HopperResult CalcHopper(const HopperInput& in);

// Every result of CalcHopper with its key, unit and meaning, in a fixed order.
[[nodiscard]] std::vector<Detail> HopperDetails(const HopperResult& r);

} // namespace mokusan
