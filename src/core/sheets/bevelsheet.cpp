/*
 * Draws the template sheet for one bevel angle: the stock's edge and the line to be marked meet at
 * the origin at the true angle, with names, the value, a note on use and a small sketch below. The
 * three-argument BevelSheet does the drawing, and the other two overloads call it; the one given
 * words also attaches the setting that a shop sheet reads. SightlineSheet words a leg's sightline
 * as such a bevel. The sketch functions return figures in coordinates of their own, which Place
 * later shifts under the note. Y grows upward throughout.
 */
#include "bevelsheet.h"

#include "slope.h"
#include "textboxes.h"
#include "tiling.h"
#include "sheetparts.h"

#include <algorithm>
#include <cmath>
#include "constants.h"

namespace mokusan {

namespace {

using sheet::At;
using sheet::Line;
using sheet::Text;


// The two points may be any opposite corners, in either order. BevelSheet relies on this when it
// mirrors the stock bar to the left.
Region Bar(Point a, Point b, std::string name)
{
    return Region{{a, {b.x, a.y}, b, {a.x, b.y}}, Style(Role::Construction, false, std::move(name))};
}

// At 90 degrees rounding gives a huge finite number rather than infinity, so TopEdge's 8 /
// TanDeg(90) is practically 0 and its line stands upright.
double TanDeg(double degrees) { return std::tan(degrees * Pi / 180); }

// Tests only what is in the figure at the moment of the call, so lines that a label must avoid
// have to be added first.
bool BoxClear(const Figure& figure, const Bounds& box)
{
    for (const Segment& s : DrawnSegments(figure)) {
        if (SegmentMeetsBox(s.a, s.b, box))
            return false;
    }
    return true;
}

// Moves a part so that its top left corner lies at `topLeft`.
void Place(Figure& figure, const Figure& part, Point topLeft)
{
    const Bounds b = GeometryBounds(part);
    // A part with no bounds has no corner to place, so nothing of it is added.
    if (b.empty)
        return;
    // One shift for the whole part: with left 0 and top 26, a corner wanted at (6, -24) moves
    // everything by (6, -50).
    const Point by{topLeft.x - b.left, topLeft.y - b.top};
    // Each item is copied, so the part stays as it was; figure and part must be different objects,
    // since adding to the list being walked would break the loop. A new kind of primitive that
    // holds points needs a branch here, or it would be added unshifted.
    for (Primitive item : part.items) {
        if (auto* line = std::get_if<Polyline>(&item)) {
            for (Point& p : line->points)
                p = {p.x + by.x, p.y + by.y};
        } else if (auto* region = std::get_if<Region>(&item)) {
            for (Point& p : region->points)
                p = {p.x + by.x, p.y + by.y};
        } else if (auto* mark = std::get_if<AngleMark>(&item)) {
            mark->vertex = {mark->vertex.x + by.x, mark->vertex.y + by.y};
        } else if (auto* dim = std::get_if<Dimension>(&item)) {
            dim->from = {dim->from.x + by.x, dim->from.y + by.y};
            dim->to = {dim->to.x + by.x, dim->to.y + by.y};
        } else if (auto* label = std::get_if<Label>(&item)) {
            label->at = {label->at.x + by.x, label->at.y + by.y};
        }
        figure.items.push_back(std::move(item));
    }
}

// The text size of the sketches' labels, below the sizes of 3 to 5 that BevelSheet sets for its
// own.
constexpr double SketchText = 2.5;

} // namespace

std::u16string FootWay(double bearing, bool backPair)
{
    // Bearings up to 90 degrees either way point to the pair's own end, larger ones to the
    // opposite end; exactly 90 still counts as its own. A front pair at 30 gives "前の外側", a back
    // pair at -120 gives "前の内側", and a front pair at 180 gives "真後ろ".
    const bool near = !(std::fabs(bearing) > 90.0);
    const std::u16string end = near == backPair ? u"後ろ" : u"前";
    if (bearing == 0.0 || std::fabs(bearing) == 180.0)
        return u"真" + end;
    return end + (bearing < 0 ? u"の内側" : u"の外側");
}

TemplateSheet SightlineSheet(const std::u16string& pair, const std::u16string& planText, double planValue,
                             double planExact, double bearing, bool backPair, char16_t separator)
{
    // The same choice of end as in FootWay, whose words stand in the same note; change both
    // together or the sheet contradicts itself.
    const bool near = !(std::fabs(bearing) > 90.0);
    const std::u16string end = near == backPair ? u"後ろ" : u"前";
    const bool inward = bearing < 0;
    const std::u16string toward = inward ? u"内" : u"外";
    const std::u16string away = inward ? u"外" : u"内";
    const std::u16string magnitude = !planText.empty() && planText.front() == u'-' ? planText.substr(1) : planText;
    // The surface note says left for a negative planValue because BevelSheet then draws the stock
    // to the left. The sketch is built before BevelSheet can turn down a value that is not finite,
    // so such a bearing is replaced by 0 for it.
    const Bevel b{pair + u"見通し線 (平面から見た転び方向 " + planText + u"度): " + end + u"から" + toward + u"側へ " + magnitude
                + u"度",
            u"定規の台を前後の基準線に当てて台の先を" + end + u"に向け、\nほぞ穴の中心から" + toward
                + u"側へ見通し線を引く (足は" + FootWay(bearing, backPair) + u")",
            planValue, planExact, planText + u"度",
            u"座面の前後の基準線 (" + end + (planValue < 0 ? u"は左)" : u"は右)"), {}, u"見通し線 (足の方へ)", end,
            sketch::SeatPlan(std::isfinite(bearing) ? bearing : 0, backPair)};
    // BuildShopSheet drops the minus from the value it shows, so the last words here must carry
    // the side the angle is turned to.
    return BevelSheet(b, separator, {u"座板の" + toward + u"側", u"座板の" + away + u"側"},
                      {u"自由定規 (見通し線の墨付け)", u"座面の前後の基準線", end + u"から" + toward + u"側へ"});
}

// Picks the anchor that makes a text run on from its point in the given direction: 0 gives Left,
// 90 Bottom, 45 BottomLeft.
Anchor AnchorToward(double direction)
{
    const Point d = Direction(direction);
    // The cosine of 90 degrees comes out near 6e-17, not 0. Without this rounding an upright
    // direction would get a corner anchor instead of the centred one.
    const double x = std::fabs(d.x) < 1e-9 ? 0.0 : d.x;
    const double y = std::fabs(d.y) < 1e-9 ? 0.0 : d.y;
    if (y == 0.0)
        return x >= 0 ? Anchor::Left : Anchor::Right;
    if (x == 0.0)
        return y > 0 ? Anchor::Bottom : Anchor::Top;
    if (x > 0)
        return y > 0 ? Anchor::BottomLeft : Anchor::TopLeft;
    return y > 0 ? Anchor::BottomRight : Anchor::TopRight;
}

// With no sides and no words the sheet carries no setting, and BuildShopSheet passes over it when
// it lists the settings.
TemplateSheet BevelSheet(const Bevel& b, char16_t separator)
{
    return BevelSheet(b, separator, {});
}

TemplateSheet BevelSheet(const Bevel& b, char16_t separator, const BevelSides& sides, SettingWords words)
{
    TemplateSheet sheet = BevelSheet(b, separator, sides);
    // A sheet with a note instead of a drawing sets nothing.
    if (std::isfinite(b.angle))
        sheet.setting = SheetSetting{std::move(words.tool), std::move(words.against), std::move(words.way), b.valueText,
                                     b.exact};
    return sheet;
}

TemplateSheet BevelSheet(const Bevel& b, char16_t separator, const BevelSides& sides)
{
    TemplateSheet sheet{b.heading, {}};
    auto& items = sheet.figure.items;
    // Nothing below can be placed without a finite angle, so the sheet holds only the message,
    // which is also its description.
    if (!std::isfinite(b.angle)) {
        items.emplace_back(Text({0, 0}, u"数値でない値があるため、原寸図は描けません", Anchor::Left, 5.0));
        sheet.figure.description = u"数値でない値があるため、原寸図は描けません";
        return sheet;
    }
    const Point v{0, 0};
    const double arm = BevelArm + 5.0;
    // A negative angle is drawn as the mirror image, with the stock to the left. Measured from the
    // stock, 30 puts the line at 30 against a reference of 0, and -30 at 150 against 180. Measured
    // from the square, 10 puts it at 80 and -10 at 100, both against 90.
    const double side = b.angle < 0 ? -1.0 : 1.0;
    const bool square = !b.squareName.empty();
    auto mirrored = [side](double direction) { return side > 0 ? direction : 180.0 - direction; };
    const double magnitude = std::fabs(b.angle);
    const double reference = square ? 90.0 : mirrored(0);
    const double line = mirrored(square ? 90.0 - magnitude : magnitude);

    // The stock's surface, with a bar under it where the stock lies.
    items.emplace_back(Bar({0, -3}, {side * arm, 0}, "stock-bar"));
    items.emplace_back(Line(v, {side * arm, 0}, Role::Outline, "stock"));
    items.emplace_back(Text({side * arm / 2, -4}, u"定規の台を当てる面: " + b.surface, Anchor::Top, 3.0));
    if (!b.stockEnd.empty())
        items.emplace_back(Text({side * (arm + 1), 0}, b.stockEnd, side > 0 ? Anchor::TopLeft : Anchor::TopRight, 5.0));
    if (square) {
        // Its name on the line's side when the line leans well away, else on the other.
        const bool far = std::fabs(magnitude) > 20.0;
        items.emplace_back(Line(v, At(v, 90, arm), Role::Construction, "square"));
        // For 30 degrees the line leans right and the name runs right as well; for 10 degrees the
        // name runs left, out of the line's way.
        items.emplace_back(Text({0, arm + 1}, b.squareName, (side > 0) == far ? Anchor::BottomLeft : Anchor::BottomRight));
    }
    items.emplace_back(Line(v, At(v, line, arm), Role::Outline, "line"));
    // The name beyond the line's end, turned a little toward the side the line
    // leaves its reference, so that it clears the reference's own name.
    const double sweep = AngleSweep(reference, line);
    // With no sweep the two lines coincide and the side has to be chosen: the line's name then
    // goes to the side of the upright that the square's name leaves free, or above the stock,
    // whose end is named below.
    const double lean = sweep != 0.0 ? (sweep > 0 ? 1.0 : -1.0) : (square ? -side : side);
    // The one degree of lean changes only the anchor, not the point. It turns the centred anchor
    // of an exactly upright or level line into a corner one.
    items.emplace_back(Text(At(v, line, arm + 1), b.lineName, AnchorToward(line + lean)));
    items.emplace_back(AngleMark{v, reference, line, 55, Style(Role::Dimension, false, "angle")});
    // The sides named inside the sheet's own extent: for a line from the
    // square, the word over the stock's far end; else one beyond the line near
    // its end and one under the stock's far end, on the reference's two sides.
    if (!sides.line.empty()) {
        if (square) {
            items.emplace_back(Text({side * arm, 8}, sides.line, side > 0 ? Anchor::BottomRight : Anchor::BottomLeft, 4.0));
        } else {
            // At right angles to the line, away from the reference: a line at 30 degrees gives
            // 120.
            const double beyond = line + lean * 90.0;
            items.emplace_back(Text(At(At(v, line, 0.75 * arm), beyond, 4), sides.line, AnchorToward(beyond), 4.0));
        }
    }
    if (!sides.other.empty() && !square)
        items.emplace_back(Text({side * arm, -5}, sides.other, side > 0 ? Anchor::TopRight : Anchor::TopLeft, 4.0));

    // The angle and its reading: between the arms where they have room, else
    // just outside the marked line, on its open side.
    Label value = Text({}, b.valueText + u"\n" + SlopeText(b.exact, separator), Anchor::Center, 5.0);
    const double bisector = reference + AngleSweep(reference, line) / 2;
    bool placed = false;
    // The arms spread with distance: at 10 degrees they are about 13 apart at 72 and 23 at 130.
    // The first radius where the label's box meets no drawn segment is taken, so the lines and the
    // angle mark must be in the figure by now and the label itself not yet.
    for (double r : {72.0, 90.0, 110.0, 130.0}) {
        value.at = At(v, bisector, r);
        if (BoxClear(sheet.figure, LabelBox(value))) {
            placed = true;
            break;
        }
    }
    if (!placed) {
        // Past the line as seen from the reference, 62 along it and 2 off it, replacing the last
        // radius tried.
        const double away = line + (AngleSweep(reference, line) >= 0 ? 90.0 : -90.0);
        value.at = At(At(v, line, 62), away, 2);
        value.anchor = AnchorToward(away);
        // Beside an upright or level line the anchor would centre the label on its point. One
        // degree of turn makes it a corner anchor: for an angle of 0 from the square, 180 becomes
        // 179 and Right becomes BottomRight.
        if (value.anchor == Anchor::Left || value.anchor == Anchor::Right || value.anchor == Anchor::Top
            || value.anchor == Anchor::Bottom)
            value.anchor = AnchorToward(away + (side > 0 ? -1.0 : 1.0));
    }
    items.emplace_back(std::move(value));

    // The note runs from the origin toward the side where the stock lies, so it is mirrored along
    // with the drawing.
    const Anchor note = side > 0 ? Anchor::TopLeft : Anchor::TopRight;
    const Label use = Text({0, -11}, b.use, note);
    const double useBottom = LabelBox(use).bottom;
    items.emplace_back(use);
    if (!b.sketch.items.empty()) {
        const Bounds s = GeometryBounds(b.sketch);
        // Below the note, with room for the sketch's own words over its drawing.
        double over = 0;
        for (const Primitive& item : b.sketch.items) {
            if (const auto* label = std::get_if<Label>(&item))
                over = std::max(over, LabelBox(*label).top - s.top);
        }
        // The top lies at -24 or lower: a note ending at -30 and words rising 2 above the sketch
        // put it at -33. On a mirrored sheet the sketch is moved left so that its right edge is at
        // -6, but is not itself mirrored.
        Place(sheet.figure, b.sketch, {side > 0 ? 6.0 : -6.0 - s.width(), std::min(-24.0, useBottom - 1.0 - over)});
    }
    sheet.figure.description = b.heading + u" " + b.valueText + u"、定規の台を当てる面: " + b.surface;
    if (!sides.line.empty())
        sheet.figure.description += u"、線は" + sides.line + u"の側へ";
    return sheet;
}

namespace sketch {

Figure SeatSection(double insertion)
{
    Figure f;
    auto& items = f.items;
    // Limited to 60 degrees so that the line still crosses the part steeply enough to read; the
    // sheet's own drawing keeps the full angle.
    const double a = std::clamp(insertion, -60.0, 60.0);
    items.emplace_back(Bar({0, 0}, {60, 10}, "sketch-part"));
    items.emplace_back(Bar({6, 10}, {26, 13}, "sketch-stock"));
    const Point mid{40, 5};
    // Measured from the upright, so a positive angle leans the line's top to the right, the side
    // then labelled as the foot's.
    const double up = 90.0 - a;
    items.emplace_back(Line(At(mid, up, -13), At(mid, up, 13), Role::Outline, "sketch-line"));
    items.emplace_back(Text({61, 5}, u"座板 (断面、下面を上に)", Anchor::Left, SketchText));
    items.emplace_back(Text({5, 13}, u"定規の台", Anchor::BottomRight, SketchText));
    items.emplace_back(Text(At(mid, up, -13), u"穴の向き", AnchorToward(up + 180), SketchText));
    // The section runs along the sightline: its far end is the foot's.
    items.emplace_back(Text({61, 11}, a >= 0 ? u"→ 足の側" : u"→ 内側", Anchor::BottomLeft, SketchText));
    return f;
}

Figure SeatPlan(double bearing, bool backPair)
{
    Figure f;
    auto& items = f.items;
    items.emplace_back(Polyline{{{0, 0}, {60, 0}, {60, 26}, {0, 26}}, true, Style(Role::Outline, false, "sketch-part")});
    // Inside the outline: the sheet's note runs just above the sketch.
    items.emplace_back(Text({12, 1}, u"前", Anchor::Bottom, SketchText));
    items.emplace_back(Text({12, 25}, u"後ろ", Anchor::Top, SketchText));
    // Seen from above with the front down, a right-hand leg: the outside is to the right.
    const Point mortise{40, 14};
    items.emplace_back(Line({mortise.x, 0}, {mortise.x, 26}, Role::Construction, "sketch-reference"));
    items.emplace_back(Text({mortise.x, 0}, u"前後の基準線", Anchor::Top, SketchText));
    // Positive bearings turn toward the right, the outside, for both pairs. At 30 a front leg
    // heads -60 and its line ends near (43, 8.8), a back leg heads 60 and ends near (43, 19.2).
    // The bearing is not limited, as any direction fits in the seat, but it must be finite.
    const double heading = backPair ? 90.0 - bearing : -90.0 + bearing;
    items.emplace_back(Line(mortise, At(mortise, heading, 6), Role::Outline, "sketch-line"));
    // Beyond the line's end, on the side away from the front-back line, so a
    // line running nearly along it leaves the word clear of it.
    const Point end = At(mortise, heading, 7);
    const bool right = end.x >= mortise.x;
    items.emplace_back(
        Text({end.x + (right ? 1.0 : -1.0), end.y}, u"足", right ? Anchor::Left : Anchor::Right, SketchText));
    items.emplace_back(Text({61, 13}, u"外", Anchor::Left, SketchText));
    items.emplace_back(Text({61, 5}, u"座面 (上から)", Anchor::Left, SketchText));
    return f;
}

Figure TopEdge(double mitre)
{
    Figure f;
    auto& items = f.items;
    // At the lower limit of 20 degrees the line runs back about 22 over the thickness of 8, from
    // 64 to 42, and stays within the part. At 45 it ends at 56.
    const double w = std::clamp(mitre, 20.0, 90.0);
    items.emplace_back(Bar({0, 0}, {70, 8}, "sketch-part"));
    items.emplace_back(Bar({12, -3}, {40, 0}, "sketch-stock"));
    items.emplace_back(Line({64, 0}, {64 - 8 / TanDeg(w), 8}, Role::Outline, "sketch-line"));
    items.emplace_back(Text({71, 4}, u"面材の上端 (上から)、右が板の端", Anchor::Left, SketchText));
    items.emplace_back(Text({26, -4}, u"定規の台を外側の面に", Anchor::Top, SketchText));
    return f;
}

Figure OnEdge(double bladeTilt)
{
    Figure f;
    auto& items = f.items;
    const double h = std::clamp(bladeTilt, -45.0, 45.0);
    items.emplace_back(Line({0, 0}, {80, 0}, Role::Outline, "sketch-table"));
    items.emplace_back(Bar({22, 0}, {30, 22}, "sketch-part"));
    items.emplace_back(Line({40, 0}, {40, 22}, Role::Construction, "sketch-square"));
    // The tilt is taken from the upright: 30 leans the blade to the right, with its tip near (51,
    // 19).
    items.emplace_back(Line({40, 0}, At({40, 0}, 90 - h, 22), Role::Outline, "sketch-line"));
    items.emplace_back(Text({81, 0}, u"テーブル", Anchor::Left, SketchText));
    items.emplace_back(Text({21, 11}, u"面材 (下端を下に)", Anchor::Right, SketchText));
    items.emplace_back(Text({46, -1}, u"切り落とす側", Anchor::TopLeft, SketchText));
    items.emplace_back(Text(At({40, 0}, 90 - h, 23), u"刃", AnchorToward(90 - h), SketchText));
    return f;
}

Figure FlatMitre(double fromSquare)
{
    Figure f;
    auto& items = f.items;
    const double m = std::clamp(fromSquare, -60.0, 60.0);
    items.emplace_back(Line({50, 0}, {50, 26}, Role::Outline, "sketch-blade"));
    items.emplace_back(Line({0, 8}, {50, 8}, Role::Construction, "sketch-square"));
    // Zero lies along the line square to the blade. A positive angle rises to the left, 20 ending
    // near (25.6, 16.9), and a negative one falls below.
    items.emplace_back(Line({50, 8}, At({50, 8}, 180 - m, 26), Role::Outline, "sketch-line"));
    items.emplace_back(Text({50, 26}, u"刃", Anchor::BottomLeft, SketchText));
    items.emplace_back(Text({51, 8}, u"マイターゲージの面", Anchor::Left, SketchText));
    // The words go on the side of the square line that the marked line does not take.
    items.emplace_back(Text({25, m < 0 ? 9.0 : 7.0}, u"刃に直角", m < 0 ? Anchor::Bottom : Anchor::Top, SketchText));
    return f;
}

Figure FlatBlade(double bladeTilt, std::u16string part)
{
    Figure f;
    auto& items = f.items;
    // Even at the limit of -45 the blade passes over x = 37 at the part's height of 7, clear of
    // the part's end at 32.
    const double h = std::clamp(bladeTilt, -45.0, 45.0);
    items.emplace_back(Line({0, 0}, {80, 0}, Role::Outline, "sketch-table"));
    items.emplace_back(Bar({4, 0}, {32, 7}, "sketch-part"));
    items.emplace_back(Line({44, 0}, {44, 22}, Role::Construction, "sketch-square"));
    items.emplace_back(Line({44, 0}, At({44, 0}, 90 - h, 22), Role::Outline, "sketch-line"));
    items.emplace_back(Text({81, 0}, u"テーブル", Anchor::Left, SketchText));
    items.emplace_back(Text({18, 7}, std::move(part), Anchor::Bottom, SketchText));
    items.emplace_back(Text(At({44, 0}, 90 - h, 23), u"刃", AnchorToward(90 - h), SketchText));
    return f;
}

Figure AcrossPart(double fromSquare, double at, std::u16string part, std::u16string line,
                  const std::u16string& rightEnd)
{
    Figure f;
    auto& items = f.items;
    const double a = std::clamp(fromSquare, -60.0, 60.0);
    items.emplace_back(Bar({0, 0}, {60, 10}, "sketch-part"));
    items.emplace_back(Bar({6, 10}, {26, 13}, "sketch-stock"));
    // The crossing point may lie anywhere from 20 to the part's right end at 60; a value outside
    // that is moved to the nearer limit.
    const Point mid{std::clamp(at, 20.0, 60.0), 5};
    const double up = 90.0 - a;
    items.emplace_back(Line(At(mid, up, -13), At(mid, up, 13), Role::Outline, "sketch-line"));
    items.emplace_back(Text({0, 0}, std::move(part), Anchor::TopLeft, SketchText));
    // Beside the stock rather than over it: a steep line leaves the sketch's top low.
    items.emplace_back(Text({5, 11.8}, u"定規の台", Anchor::Right, SketchText));
    // Set at the line's lower end and running on away from it, so the words follow the line's
    // slope and keep off the part.
    items.emplace_back(Text(At(mid, up, -13), std::move(line), AnchorToward(up + 180), SketchText));
    if (!rightEnd.empty())
        items.emplace_back(Text({61, 5}, u"→ " + rightEnd, Anchor::Left, SketchText));
    return f;
}

} // namespace sketch

} // namespace mokusan
