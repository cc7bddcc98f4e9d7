// The hopper's full-size sheets: every bevel drawn from the surface the tool rests on, and the boards at 1:1 to trace.

#include "hopperjob.h"

#include "bevelsheet.h"
#include "constants.h"
#include "hopper.h"
#include "numtext.h"
#include "sheetparts.h"
#include "textboxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace mokusan {

namespace {

using sheet::AllFiniteTexts;
using sheet::AsShown;
using sheet::ExactOr;
using sheet::Refused;
using sheet::Result;
using sheet::Shown;
using sheet::Value;

// Reads the field texts back into `in` and runs the calculation on them. The caller needs `in` as
// well as the result, since the leans and the thickness are not taken from HopperResult. No value
// means the texts do not make a hopper.
std::optional<HopperResult> HopperOf(const std::vector<std::u16string>& inputs, char16_t sep, HopperInput& in)
{
    // The first eight fields are required. The ninth and tenth may be left off the end, and then
    // the reference is the inside bottom and there is no bottom board.
    if (inputs.size() < 8 || inputs.size() > 10)
        return std::nullopt;
    const std::optional<HopperJoint> joint = HopperJointFromName(Utf8(inputs[7]));
    const std::optional<HopperReference> reference =
        inputs.size() >= 9 ? HopperReferenceFromName(Utf8(inputs[8])) : HopperReference::InsideBottom;
    // Just the text "yes" turns the bottom on; other texts count as no, whereas an unknown joint
    // or reference name refuses the whole set.
    const bool bottom = inputs.size() >= 10 && Utf8(inputs[9]) == "yes";
    if (!joint || !reference)
        return std::nullopt;
    in = {Value(inputs[0], sep), Value(inputs[1], sep), Value(inputs[2], sep), Value(inputs[3], sep),
          Value(inputs[4], sep), Value(inputs[5], sep), Value(inputs[6], sep), *joint, *reference, bottom};
    try {
        // `in` is already filled when this throws, so the caller must test the result before using
        // it.
        return CalcHopper(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The board lying flat at 1:1, its inside face up: the outline to trace, the
// outside face's outline dashed where it lies under it.
TemplateSheet Outline(const std::u16string& name, const HopperBoard& b, double lean, double thickness,
                      const std::u16string& mitre, char16_t sep)
{
    auto mm = [sep](double v) { return FormatFloat(v, sep) + u" mm"; };
    TemplateSheet sheet{name + u"の原寸 (内側の面): 下端 " + mm(b.insideBottom) + u"、上端 " + mm(b.insideTop) + u"、幅 "
                            + mm(b.width),
                        {}};
    auto& items = sheet.figure.items;
    const double w = b.width;
    // How far the outside face is displaced across the width against the inside face: 18 mm at a
    // lean of 10 degrees gives 3.17 mm. A lean the other way makes it negative.
    const double shift = thickness * std::tan(lean * Pi / 180);
    // The board is centred on x = 0, so these four points are its right half and `mirror` supplies
    // the left. The inside face's bottom edge lies on y = 0.
    const Point ib{b.insideBottom / 2, 0};
    const Point it{b.insideTop / 2, w};
    const Point ob{b.outsideBottom / 2, shift};
    const Point ot{b.outsideTop / 2, w + shift};
    auto mirror = [](Point p) { return Point{-p.x, p.y}; };
    items.emplace_back(Polyline{{mirror(ob), ob, ot, mirror(ot)}, true, Style(Role::Construction, false, "outside-face")});
    items.emplace_back(Polyline{{mirror(ib), ib, it, mirror(it)}, true, Style(Role::Outline, false, "inside-face")});
    // The lowest and highest edge of the two faces together, whichever sign `shift` has. With a
    // shift of -3 the low is -3 and the high is w.
    const double low = std::min(0.0, shift);
    const double high = std::max(w, w + shift);
    auto dim = [&](Point a, Point c, double offset, std::u16string text, const char* id) {
        items.emplace_back(Dimension{a, c, offset, std::move(text), Style(Role::Dimension, false, id)});
    };
    // Each offset cancels its own edge's height, so the four dimension lines stand 8 and 22 beyond
    // the lowest and highest edge and do not run into the other face when the lean changes sign.
    dim(mirror(ib), ib, -(0 - low) - 8, u"内側の面 下端 " + mm(b.insideBottom), "inside-bottom");
    dim(mirror(ob), ob, -(ob.y - low) - 22, u"外側の面 下端 " + mm(b.outsideBottom), "outside-bottom");
    dim(mirror(it), it, high - w + 8, u"内側の面 上端 " + mm(b.insideTop), "inside-top");
    dim(mirror(ot), ot, high - ot.y + 22, u"外側の面 上端 " + mm(b.outsideTop), "outside-top");
    // Half of the longest edge, so the width dimension and the mitre label stay outside both
    // faces.
    const double reach = std::max({b.insideBottom, b.insideTop, b.outsideBottom, b.outsideTop}) / 2;
    dim({-reach - 10, 0}, {-reach - 10, w}, 0, u"幅 " + mm(w), "width");

    // The end's cut from the square to the edges, at both ends.
    for (double side : {1.0, -1.0}) {
        // The cut runs from the inside face's bottom corner to its top corner; `side` flips it for
        // the left end.
        const Point foot{side * ib.x, 0};
        const Point head{side * it.x, w};
        items.emplace_back(Polyline{{foot, {foot.x, std::min(w, 40.0)}}, false, Style(Role::Construction, false, "square")});
        // Measured from the x axis, so the mark between it and 90 is the mitre. With the top
        // corner 35 further out than the bottom one and a width of 200, the direction is 80.07
        // degrees, which leaves 9.93 from square.
        const double direction = std::atan2(head.y - foot.y, head.x - foot.x) * 180 / Pi;
        items.emplace_back(AngleMark{foot, 90, direction, std::min(30.0, 0.5 * w), Style(Role::Dimension, false, "mitre")});
    }
    items.emplace_back(Label{{reach + 6, 0.5 * w}, u"直角から " + mitre + u"度", Anchor::Left, 3.5, Style(Role::Label)});
    // Placed 36 below the lowest edge, which clears the lower dimension line at 22.
    items.emplace_back(Label{{-reach - 10, low - 36}, u"実線を板の内側の面に写す。破線は外側の面の線。上下の木端は面に直角から "
                                                           + FormatFloat(std::fabs(lean), sep) + u"度に削る。\n木取り幅 (上下を削る前) "
                                                           + mm(b.stockWidth),
                             Anchor::TopLeft, 3.5, Style(Role::Label)});
    sheet.figure.description = sheet.heading;
    return sheet;
}

// Text height inside the small sketches; the notes and labels of the sheets themselves use 3.5.
constexpr double SketchText = 2.5;

using sheet::At;
using sheet::Line;
using sheet::Text;

// The lowest point any item of a sheet reaches, its texts' boxes included,
// so notes added under it clear everything drawn.
double Lowest(const Figure& figure)
{
    double low = GeometryBounds(figure).bottom;
    for (const Primitive& item : figure.items) {
        // Only labels need their text box measured on top of the geometry's bounds.
        if (const auto* label = std::get_if<Label>(&item))
            low = std::min(low, LabelBox(*label).bottom);
    }
    return low;
}

void AddNote(TemplateSheet& sheet, const std::vector<std::u16string>& lines)
{
    // The left edge and the start height are read before the first line is added, so the note's
    // own lines cannot shift it. Since Lowest counts labels, a second note would land under the
    // first.
    const double left = GeometryBounds(sheet.figure).left;
    double top = Lowest(sheet.figure) - 4;
    for (const std::u16string& line : lines) {
        sheet.figure.items.emplace_back(Text({left, top}, line, Anchor::TopLeft, 3.5));
        top -= 6;
    }
}

// The saw seen from the operator: the board in section on the blade's left,
// inside face up, and the blade leaning by `lean` (positive: over the board).
Figure SawFromFront(double lean, const std::u16string& part)
{
    Figure f;
    auto& items = f.items;
    // The limit affects the sketch alone; the true angle is given in the sheet's texts. At 10
    // degrees the board's upper corner sits 7 × tan(10°) = 1.23 back from the blade's foot, so the
    // inside face is drawn shorter.
    const double h = std::clamp(lean, -45.0, 45.0);
    items.emplace_back(Line({0, 0}, {80, 0}, Role::Outline, "sketch-table"));
    // The board's end follows the blade, so the section shows which face is the longer.
    items.emplace_back(Region{{{4, 0}, {44, 0}, {44 - 7 * std::tan(h * Pi / 180), 7}, {4, 7}},
                              Style(Role::Construction, false, "sketch-part")});
    items.emplace_back(Line({44, 0}, {44, 22}, Role::Construction, "sketch-square"));
    // Angles run counter-clockwise from the x axis, so 90 + h tips the blade to the left, over the
    // board, when the lean is positive.
    items.emplace_back(Line({44, 0}, At({44, 0}, 90 + h, 22), Role::Outline, "sketch-line"));
    items.emplace_back(Text({81, 0}, u"テーブル", Anchor::Left, SketchText));
    items.emplace_back(Text({4, -2}, part + u" (内側の面を上に)", Anchor::TopLeft, SketchText));
    items.emplace_back(Text({56, -2}, u"手前から見る", Anchor::TopLeft, SketchText));
    items.emplace_back(Text(At({44, 0}, 90 + h, 23), u"刃", AnchorToward(90 + h), SketchText));
    return f;
}

// One end's cut seen from above, the operator at the bottom: the board on the
// blade's left turned `turn` degrees counter-clockwise, `nearEdge` against
// the gauge, `farEdge` away from the operator.
void SawPlan(Figure& f, double left, double turn, const std::u16string& title, const std::u16string& nearEdge,
             const std::u16string& farEdge)
{
    auto& items = f.items;
    // Limited for the sketch, so a steep mitre still fits beside its neighbour; the words around
    // it carry the real angle.
    const double g = std::clamp(turn, -30.0, 30.0);
    const double w = 12;
    const double length = 34;
    const Point along = Direction(g);
    const double blade = left + length + 4;
    // The cut end lies on the blade's vertical line. A board 12 wide crosses that line over 12 /
    // cos(g), which is 13.86 at 30 degrees, and `a` and `d` then run back along the board from
    // there.
    const Point b{blade, 10};
    const Point c{blade, 10 + w / std::cos(g * Pi / 180)};
    const Point a{b.x - length * along.x, b.y - length * along.y};
    const Point d{c.x - length * along.x, c.y - length * along.y};
    items.emplace_back(Polyline{{a, b, c, d}, true, Style(Role::Outline, false, "sketch-part")});
    // The gauge is a bar 3 thick lying 1 off the near edge, and it stops 2 short of the board's
    // cut end so it does not reach the blade.
    const Point ga = At(a, g - 90, 1), gb = At(At(b, g - 90, 1), g + 180, 2);
    items.emplace_back(Region{{ga, gb, At(gb, g - 90, 3), At(ga, g - 90, 3)}, Style(Role::Construction, false, "sketch-gauge")});
    items.emplace_back(Line({blade, 0}, {blade, 44}, Role::Outline, "sketch-blade"));
    items.emplace_back(Text({blade, 44}, u"刃", Anchor::Bottom, SketchText));
    items.emplace_back(Text({left, 50}, title, Anchor::BottomLeft, SketchText));
    // Edge names clear of the slanted board and gauge: under and over all of them.
    const double low = std::min({a.y, b.y, At(ga, g - 90, 3).y, At(gb, g - 90, 3).y});
    // Depending on the turn, either end of the far edge may be the higher one.
    const double high = std::max(c.y, d.y);
    items.emplace_back(Text({(a.x + b.x) / 2, low - 1.5}, nearEdge + u" (ゲージ側)", Anchor::Top, SketchText));
    items.emplace_back(Text({(c.x + d.x) / 2, high + 1.5}, farEdge, Anchor::Bottom, SketchText));
}

Figure SawFromAbove(double gauge)
{
    Figure f;
    // Both ends are cut with the same face up. Turning the board end for end swaps the edge that
    // meets the gauge, so the second plan reverses the turn and exchanges the edge names.
    SawPlan(f, 0, gauge, u"1本目の端 (上から)", u"下端", u"上端");
    SawPlan(f, 56, -gauge, u"2本目の端: 端から端へ回す", u"上端", u"下端");
    // Measured once both plans are in, so the caption clears whichever one hangs lower.
    f.items.emplace_back(Text({0, Lowest(f) - 3}, u"手前 (作業者の側)", Anchor::TopLeft, SketchText));
    return f;
}

// How far and which way the gauge turns, in words, for an end.
std::u16string Swing(double turn, const std::u16string& amount)
{
    // An exact comparison is enough because Board sets the turn to 0.0 itself when the field shows
    // zero. `amount` comes without a sign; the direction is told by the words, with a positive
    // turn counter-clockwise as in SawPlan.
    if (turn == 0.0)
        return u"ゲージは直角のまま";
    return u"ゲージの刃の側の端を" + std::u16string(turn > 0 ? u"奥へ" : u"手前へ") + u" " + amount + u"度振る (上から見て"
           + (turn > 0 ? u"左回り)" : u"右回り)");
}

std::u16string LeanWords(double lean)
{
    // The sign means the same as in SawFromFront: positive leans over the board.
    if (lean == 0.0)
        return u"刃は垂直";
    return lean > 0 ? u"刃の上を板の上へ傾ける (板にかぶさる向き)" : u"刃の上を板から離れる向きへ傾ける";
}

// Adds four sheets for one kind of board, in this order: the gauge angle, the blade tilt, the edge
// bevel and the outline. The notes on the second refer back to the first, so the order matters.
void Board(std::vector<TemplateSheet>& sheets, const std::u16string& name, const std::u16string& part,
           const HopperBoard& b, double lean, double thickness, const Shown& mitre, const Shown& blade, char16_t sep)
{
    // The directions of turn and tilt come from here, while the sizes printed are the ones the
    // result fields show.
    const HopperSawing saw = SawingOf(b);
    // The sign the field shows rounds away below its last decimal: a zero shown is square.
    const double turn = mitre.value == 0.0 ? 0.0 : saw.gaugeFirst;
    const double tilt = blade.value == 0.0 ? 0.0 : saw.blade;
    const std::u16string mitreText = FormatFloat(std::fabs(mitre.value), sep);
    // The second end swings the opposite way by the same amount, unless the gauge stays square.
    const std::u16string second = turn == 0.0 ? std::u16string(u"ゲージは直角のまま") : u"ゲージを反対へ " + mitreText + u"度振る";
    // The angle passed on has the shown field's size and the sign of `turn`, so a mitre shown as
    // zero is drawn square. A turn that is not finite falls back to 0 for the sketch.
    TemplateSheet gauge = BevelSheet({name + u" 平置き: マイターゲージの角度 " + mitreText + u"度 (直角から)",
                                      u"板を平らに置いて切るとき、マイターゲージを刃に直角な位置からこの角度に振る",
                                      turn < 0 ? -std::fabs(mitre.value) : std::fabs(mitre.value),
                                      ExactOr(b.flatMitre, mitre, sep), mitreText + u"度", u"刃の側面 (型紙の台の線を刃に当てる)",
                                      u"刃に直角", u"マイターゲージの面", {}, SawFromAbove(std::isfinite(turn) ? turn : 0)},
                                     sep, {},
                                     {u"昇降盤のマイターゲージ", u"1本目の端: 下端をゲージに当て、2本目の端: 上端をゲージに当て",
                                      u"1本目の端: " + Swing(turn, mitreText) + u"、2本目の端: " + second});
    // The note has to be added before the sheet is moved into the list, here and for the sheets
    // below.
    AddNote(gauge, {u"内側の面 (原寸を写した面) を上にして、板を刃の左に置く。",
                    u"1本目の端: 下端をゲージに当て、" + Swing(turn, mitreText) + u"。",
                    u"2本目の端: 板を端から端へ回し (内側の面は上のまま)、上端をゲージに当て、", second + u"。",
                    LeanWords(tilt) + u" (刃の傾き " + blade.text + u"度)。"});
    sheets.push_back(std::move(gauge));

    // The tilt's sign is reversed for the bevel drawing: a blade leaning over the board passes
    // -blade.value. The sketch takes `tilt` with its own sign, so a change to one convention must
    // not be copied to the other.
    TemplateSheet saw2 = BevelSheet({name + u" 平置き: 刃の傾き " + blade.text + u"度 (垂直から)",
                                     u"板を平らに置いて切るとき、刃を垂直からこの角度に傾ける", tilt > 0 ? -blade.value : blade.value,
                                     ExactOr(b.flatBlade, blade, sep), blade.text + u"度", u"テーブル面", u"垂直", u"刃", {},
                                     SawFromFront(std::isfinite(tilt) ? tilt : 0, part)},
                                    sep, {}, {u"昇降盤の刃の傾き", u"内側の面 (原寸を写した面) を上にして", LeanWords(tilt)});
    AddNote(saw2, {u"内側の面 (原寸を写した面) を上にして、板を刃の左に置く。", LeanWords(tilt) + u"。",
                   u"両端とも同じ傾き。マイターゲージは " + mitreText + u"度、端ごとに向きを変える (前の型紙)。"});
    sheets.push_back(std::move(saw2));

    // Only the size of the bevel is shown; the two edges are cut parallel, so one angle serves
    // both.
    const Shown bevel = AsShown(std::fabs(b.bevel), sep);
    TemplateSheet edges = BevelSheet({name + u": 上下の木端の削り角度 " + bevel.text + u"度 (面に直角な線から)",
                                      u"定規の台を板の面に幅の方向に当て、面に直角な線からこの角度で上下の木端を削る",
                                      bevel.value, std::fabs(b.bevel), bevel.text + u"度", u"板の面 (幅の方向に)", u"面に直角",
                                      u"木端の削り線", {},
                                      sketch::AcrossPart(std::isfinite(bevel.value) ? bevel.value : 0, 56, part + u" (断面)",
                                                         u"木端")},
                                     sep, {}, {u"自由定規 (上下の木端の削り線)", u"板の面 (幅の方向に)",
                                               u"上下の木端をこの角度で平行に挽く"});
    // The stock is ripped square to its full width first, because the bevels take part of that
    // width. The faces are then offset by thickness × |tan(lean)|: 18 mm at 25 degrees gives 8.39
    // mm.
    AddNote(edges, {u"先に角のままの材を幅 " + FormatFloat(b.stockWidth, sep) + u" mm に木取りし、",
                    u"それから上下の木端をこの角度で平行に挽く。内側の面と外側の面は幅の方向に "
                        + FormatFloat(thickness * std::fabs(std::tan(lean * Pi / 180)), sep) + u" mm ずれ、",
                    u"どちらも面に沿って " + FormatFloat(b.width, sep) + u" mm 残る。"});
    sheets.push_back(std::move(edges));
    // The outline reuses the mitre text of the gauge sheet, so both show the same figure.
    sheets.push_back(Outline(name, b, lean, thickness, mitreText, sep));
}

// The bottom board: its two faces' sizes and the bevel of each pair of edges.
void Bottom(std::vector<TemplateSheet>& sheets, const HopperBottom& b, double thickness, char16_t sep)
{
    auto mm = [sep](double v) { return FormatFloat(v, sep) + u" mm"; };
    // One sheet for the edges against the long boards, then one for those against the short
    // boards, as the two bevels can differ.
    for (const bool isLong : {true, false}) {
        const Shown bevel = AsShown(std::fabs(isLong ? b.longBevel : b.shortBevel), sep);
        const std::u16string against = isLong ? u"長い側板" : u"短い側板";
        // Keeps the sign that `bevel` drops: a negative bevel means the walls close in and the
        // upper face is the narrower one.
        const double lean = isLong ? b.longBevel : b.shortBevel;
        const std::u16string way = lean >= 0 ? u"上の面が広い向きに削る (側板が外へ開く)" : u"上の面が狭い向きに削る (側板が内へすぼまる)";
        TemplateSheet edge = BevelSheet({u"底板: " + against + u"に当たる木端の削り角度 " + bevel.text + u"度 (面に直角な線から)",
                                         u"定規の台を底板の面に当て、面に直角な線からこの角度で木端を削る", bevel.value,
                                         std::fabs(isLong ? b.longBevel : b.shortBevel), bevel.text + u"度",
                                         u"底板の面", u"面に直角", u"木端の削り線", {},
                                         sketch::AcrossPart(std::isfinite(bevel.value) ? bevel.value : 0, 56, u"底板 (断面)",
                                                            u"木端")},
                                        sep, {}, {u"自由定規 (底板の木端の削り線)", u"底板の面", way});
        // The square-edged stock takes the larger face in each dimension, so both faces fit within
        // it whichever way the walls lean.
        AddNote(edge, {u"底板は側板の下端にそろえて側板の間に入れる。板厚 " + mm(thickness) + u"。",
                       u"下の面 " + mm(b.lower.length) + u" × " + mm(b.lower.width) + u"、上の面 " + mm(b.upper.length) + u" × "
                           + mm(b.upper.width) + u"。",
                       way + u"。先に角のままの材を " + mm(std::max(b.lower.length, b.upper.length)) + u" × "
                           + mm(std::max(b.lower.width, b.upper.width)) + u" に木取りする。"});
        sheets.push_back(std::move(edge));
    }
}

// Geometry comes from recalculating the typed inputs, while the shown mitres and blades come from
// the result texts.
std::vector<TemplateSheet> hopperSheets(const std::vector<std::u16string>& inputs,
                                        const std::vector<std::u16string>& results, char16_t sep)
{
    HopperInput in;
    const std::optional<HopperResult> r = HopperOf(inputs, sep, in);
    // A refusal yields a single sheet with a notice and no partial set. Seven results are
    // expected, and a text that is not a finite number refuses everything, even a width or the
    // dihedral, which are not read below.
    if (!r || results.size() != 7 || !AllFiniteTexts(results, sep))
        return {NoteSheet(u"ホッパー・箱の原寸図", std::u16string(Refused))};
    std::vector<TemplateSheet> sheets;
    // Each kind of board gets its own lean along with its own pair of results; swapping either
    // would draw one board with the other's angles.
    Board(sheets, u"長い側板", u"側板", r->longBoard, in.leanLong, in.thickness, Result(results[0], sep),
          Result(results[1], sep), sep);
    Board(sheets, u"短い側板", u"側板", r->shortBoard, in.leanShort, in.thickness, Result(results[3], sep),
          Result(results[4], sep), sep);
    // The bottom's two sheets come last, so a full set has eight sheets without a bottom and ten
    // with one.
    if (r->bottom)
        Bottom(sheets, *r->bottom, in.thickness, sep);
    return sheets;
}

} // namespace

// The exact results passed in are not needed, since HopperOf works them out again from the input
// texts.
std::vector<TemplateSheet> HopperSheets(const std::vector<std::u16string>& inputs,
                                        const std::vector<std::u16string>& results, std::span<const double> /*exact*/,
                                        char16_t sep)
{
    return hopperSheets(inputs, results, sep);
}

} // namespace mokusan
