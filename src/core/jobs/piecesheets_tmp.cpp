// The whole pieces' full-size sheets: every bevel drawn from the surface the
// tool rests on, and the hopper's boards at 1:1 to trace.

#include "bevelsheet.h"
#include "errors.h"
#include "hopper.h"
#include "numtext.h"
#include "stool.h"
#include "templates.h"
#include "sheetparts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace mokusan {

namespace {

using sheet::Value;

// The angle as its field would show it, and that text.
struct Shown {
    // Read back from the text, so it carries the text's rounding.
    double value;
    std::u16string text;
};

Shown AsShown(double exact, char16_t sep)
{
    std::u16string text = FormatFloat(exact, sep);
    // The order of the two initialisers matters: a braced list is evaluated left to right, so the
    // text is parsed before it is moved from.
    return {Value(text, sep), std::move(text)};
}

// The result text as a number, kept only when it is the exact value's text
// (so the 寸勾配 reading comes from the exact angle it stands for).
Shown Result(const std::u16string& text, char16_t sep) { return {Value(text, sep), text}; }

// The exact angle when the text shows it, else the text's own number.
double ExactOr(double exact, const Shown& shown, char16_t sep)
{
    // The comparison is between texts, not numbers: the exact value is used only if formatting it
    // gives the very text on show. Otherwise the sheet would be drawn to an angle other than the
    // one printed on it.
    return std::isfinite(exact) && FormatFloat(exact, sep) == shown.text ? exact : shown.value;
}

bool AllFiniteTexts(const std::vector<std::u16string>& texts, char16_t sep)
{
    // An empty list passes this test too, so callers compare the count of results as well.
    return std::all_of(texts.begin(), texts.end(), [sep](const std::u16string& t) { return std::isfinite(Value(t, sep)); });
}

// Stands in for a set of sheets that cannot be drawn: a sheet whose only item is the reason,
// repeated as the figure's description.
TemplateSheet Note(std::u16string heading, const std::u16string& why)
{
    TemplateSheet sheet{std::move(heading), {}};
    sheet.figure.items.emplace_back(Label{{0, 0}, why, Anchor::Left, 5.0, Style(Role::Label)});
    sheet.figure.description = why;
    return sheet;
}

constexpr std::u16string_view Refused = u"入力からは組めないか、数値でない値があるため、原寸図は描けません";

// Calculates the stool again from the typed texts, because the sheets need the exact angles as
// well as the foot cuts and borings, which they take from the calculation and not from the result
// texts.
std::optional<StoolResult> StoolOf(const std::vector<std::u16string>& inputs, char16_t sep)
{
    if (inputs.size() != 8)
        return std::nullopt;
    std::array<double, 8> v{};
    for (std::size_t i = 0; i < 8; ++i)
        v[i] = Value(inputs[i], sep);
    try {
        // The eight values go in by position, so the order of the input fields must stay that of
        // the stool calculation's own inputs.
        return CalcStool({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    } catch (const std::exception&) {
        // Inputs the calculation refuses by throwing become an empty result, which the caller
        // turns into the note sheet.
        return std::nullopt;
    }
}

// Hands back two things: the result, and through `in` the parsed inputs, which the caller needs
// for the leans and the thickness. `in` is left untouched when the count or the joint name is
// wrong, but is already filled when the calculation throws, so read it only once a result has come
// back.
std::optional<HopperResult> HopperOf(const std::vector<std::u16string>& inputs, char16_t sep, HopperInput& in)
{
    if (inputs.size() != 8)
        return std::nullopt;
    // The last input is the name of a joint, not a number, so it is looked up before the other
    // seven are parsed.
    const std::optional<HopperJoint> joint = HopperJointFromName(Utf8(inputs[7]));
    if (!joint)
        return std::nullopt;
    in = {Value(inputs[0], sep), Value(inputs[1], sep), Value(inputs[2], sep), Value(inputs[3], sep),
          Value(inputs[4], sep), Value(inputs[5], sep), Value(inputs[6], sep), *joint};
    try {
        return CalcHopper(in);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The insertion and the sightline of one pair of legs, as the legs tab gives them.
void LegPair(std::vector<TemplateSheet>& sheets, const std::u16string& pair, const Shown& plan, double planExact,
             const Shown& insertion, double insertionExact, bool front, char16_t sep)
{
    const std::u16string end = front ? u"前" : u"後";
    // The parsed number and the exact one both go into the bevel, the latter only if it agrees
    // with the text. The sketch falls back to 0 when the value is not finite.
    sheets.push_back(BevelSheet({pair + u": 転び方向への傾斜(脚の挿入)角度 " + insertion.text + u"度 (座面に直角な線から)",
                                 u"自由定規は見通し線に沿って当て、座面に直角な線からこの角度でほぞ穴を掘る",
                                 insertion.value, ExactOr(insertionExact, insertion, sep), insertion.text + u"度", u"座面 (見通し線に沿って)",
                                 u"座面に直角", u"脚の軸 (穴の向き)", {},
                                 sketch::SeatSection(std::isfinite(insertion.value) ? insertion.value : 0)},
                                sep));
    Bevel sightline{pair + u": 平面から見た転び方向 " + plan.text + u"度 (前後の基準線から側方へ)",
                    u"定規の台を前後の基準線に当て、ほぞ穴の中心から" + end + u"の方へ見通し線を引く", plan.value,
                    ExactOr(planExact, plan, sep), plan.text + u"度", u"座面の前後の基準線 (" + end + u"は右)", {},
                    u"見通し線 (転び方向)", end, sketch::SeatPlan(std::isfinite(plan.value) ? plan.value : 0)};
    // A negative plan direction puts the named end on the left of the reference line, so the
    // caption is replaced before the sheet is built from it.
    if (plan.value < 0)
        sightline.surface = u"座面の前後の基準線 (" + end + u"は左)";
    sheets.push_back(BevelSheet(sightline, sep));
}

void FootCut(std::vector<TemplateSheet>& sheets, const std::u16string& pair, double exact, char16_t sep)
{
    // This angle has no result text passed in, so its text is made here from the exact value. The
    // two agree by construction, and the exact angle goes into the bevel without ExactOr.
    const Shown foot = AsShown(exact, sep);
    sheets.push_back(BevelSheet({pair + u": 足元の切り角 " + foot.text + u"度 (脚に直角な線から)",
                                 u"定規の台を脚の側面 (脚の転ぶ向きの面) に軸に沿って当て、\n脚に直角な線からこの角度で床の線を引いて切る",
                                 foot.value, exact, foot.text + u"度", u"脚の側面 (軸に沿って)", u"脚に直角",
                                 u"床の線 (切り線)", {},
                                 sketch::AcrossPart(std::isfinite(foot.value) ? foot.value : 0, 54, u"脚 (横から)",
                                                    u"床の線")},
                                sep));
}

// A boring needs two angles, but the sheet is drawn to one: the angle from the square to the leg's
// axis. The direction around the axis appears only as words in the instructions.
void Boring(std::vector<TemplateSheet>& sheets, const std::u16string& what, const StretcherEnd& end, char16_t sep)
{
    const Shown angle = AsShown(end.angle, sep);
    const Shown direction = AsShown(end.direction, sep);
    sheets.push_back(BevelSheet({what + u"の穴 " + angle.text + u"度 (脚の軸に直角な線から)",
                                 u"定規の台を脚に軸に沿って当て、軸に直角な線からこの角度で穴を掘る\n穴の向き: 脚の軸に沿って見て前後の線から内側へ "
                                     + direction.text + u"度",
                                 angle.value, end.angle, angle.text + u"度", u"脚の側面 (軸に沿って)",
                                 u"脚の軸に直角", u"貫の穴の向き", {},
                                 sketch::AcrossPart(std::isfinite(angle.value) ? angle.value : 0, 40, u"脚 (横から)",
                                                    u"貫の穴")},
                                sep));
}

std::vector<TemplateSheet> stoolSheets(const std::vector<std::u16string>& inputs,
                                       const std::vector<std::u16string>& results, char16_t sep)
{
    const std::optional<StoolResult> r = StoolOf(inputs, sep);
    // The count comes before the texts are parsed and before any result is indexed below. Any
    // failure replaces the whole set with one note, so a partial set is not returned.
    if (!r || results.size() != 9 || !AllFiniteTexts(results, sep))
        return {Note(u"スツールの原寸図", std::u16string(Refused))};
    std::vector<TemplateSheet> sheets;
    // Plan and tilt of the front legs are results 0 and 1, those of the back legs 3 and 4. Each
    // text is paired with its exact value from the fresh calculation.
    LegPair(sheets, u"前脚", Result(results[0], sep), r->frontLegs.plan, Result(results[1], sep), r->frontLegs.tilt,
            true, sep);
    LegPair(sheets, u"後脚", Result(results[3], sep), r->backLegs.plan, Result(results[4], sep), r->backLegs.tilt,
            false, sep);
    FootCut(sheets, u"前脚", r->frontLegs.foot, sep);
    FootCut(sheets, u"後脚", r->backLegs.foot, sep);
    // The side stretcher joins a front leg to a back leg, so each of its ends gets a sheet. The
    // front and back stretchers get one each, from their first end.
    Boring(sheets, u"側面の貫: 前脚", r->side.first, sep);
    Boring(sheets, u"側面の貫: 後脚", r->side.second, sep);
    Boring(sheets, u"前の貫: 前脚", r->front.first, sep);
    Boring(sheets, u"後ろの貫: 後脚", r->back.first, sep);
    return sheets;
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
    // How far the outside face is displaced across the width because the edges are bevelled: a
    // thickness of 15 at a lean of 30 degrees gives about 8.66 mm. A negative lean moves it the
    // other way.
    const double shift = thickness * std::tan(lean * 3.14159265358979323846 / 180);
    // The board is centred on x = 0 with the inside face's bottom edge at y = 0, so only the
    // right-hand corners are worked out, from half lengths, and the left ones are mirrored.
    const Point ib{b.insideBottom / 2, 0};
    const Point it{b.insideTop / 2, w};
    const Point ob{b.outsideBottom / 2, shift};
    const Point ot{b.outsideTop / 2, w + shift};
    auto mirror = [](Point p) { return Point{-p.x, p.y}; };
    items.emplace_back(Polyline{{mirror(ob), ob, ot, mirror(ot)}, true, Style(Role::Construction, false, "outside-face")});
    items.emplace_back(Polyline{{mirror(ib), ib, it, mirror(it)}, true, Style(Role::Outline, false, "inside-face")});
    // The lowest and highest edge of both faces together, whichever way the shift goes. For a
    // width of 200, a shift of 8.66 gives 0 and 208.66, and a shift of -8.66 gives -8.66 and 200.
    const double low = std::min(0.0, shift);
    const double high = std::max(w, w + shift);
    auto dim = [&](Point a, Point c, double offset, std::u16string text, const char* id) {
        items.emplace_back(Dimension{a, c, offset, std::move(text), Style(Role::Dimension, false, id)});
    };
    // Each offset counts from its own edge, so the distance to the outermost edge is added first.
    // The dimension lines then stand 8 and 22 beyond both outlines, whatever the shift: with a
    // shift of 8.66 the outside bottom gets -30.66 and lands at y = -22.
    dim(mirror(ib), ib, -(0 - low) - 8, u"内側 下端 " + mm(b.insideBottom), "inside-bottom");
    dim(mirror(ob), ob, -(ob.y - low) - 22, u"外側 下端 " + mm(b.outsideBottom), "outside-bottom");
    dim(mirror(it), it, high - w + 8, u"内側 上端 " + mm(b.insideTop), "inside-top");
    dim(mirror(ot), ot, high - ot.y + 22, u"外側 上端 " + mm(b.outsideTop), "outside-top");
    // Half the longest of the four edges, so that the width's dimension and the mitre label clear
    // both outlines.
    const double reach = std::max({b.insideBottom, b.insideTop, b.outsideBottom, b.outsideTop}) / 2;
    // The offset is 0 because the points themselves already stand 10 outside the outline.
    dim({-reach - 10, 0}, {-reach - 10, w}, 0, u"幅 " + mm(w), "width");

    // The end's cut from the square to the edges, at both ends.
    for (double side : {1.0, -1.0}) {
        const Point foot{side * ib.x, 0};
        const Point head{side * it.x, w};
        // The square line stops at 40 or at the board's width, so it does not run past a narrow
        // board.
        items.emplace_back(Polyline{{foot, {foot.x, std::min(w, 40.0)}}, false, Style(Role::Construction, false, "square")});
        // For inside lengths of 300 and 370 and a width of 200, the right end rises 200 while
        // moving out 35: a direction of about 80.1 degrees, marked against the square at 90. The
        // left end mirrors it at about 99.9.
        const double direction = std::atan2(head.y - foot.y, head.x - foot.x) * 180 / 3.14159265358979323846;
        items.emplace_back(AngleMark{foot, 90, direction, std::min(30.0, 0.5 * w), Style(Role::Dimension, false, "mitre")});
    }
    items.emplace_back(Label{{reach + 6, 0.5 * w}, u"直角から " + mitre + u"度", Anchor::Left, 3.5, Style(Role::Label)});
    // Placed 14 below the lower of the two bottom dimension lines. The lean is given without its
    // sign.
    items.emplace_back(Label{{-reach - 10, low - 36}, u"実線を板の内側の面に写す。破線は外側の面の線。上下の木端は面に直角から "
                                                           + FormatFloat(std::fabs(lean), sep) + u"度に削る",
                             Anchor::TopLeft, 3.5, Style(Role::Label)});
    sheet.figure.description = sheet.heading;
    return sheet;
}

// Adds four sheets for one board: the mitre gauge, the blade tilt, the edge bevel and the outline.
// Mitre and blade come as result texts checked against the board's exact angles, while the bevel's
// text is made from the board itself.
void Board(std::vector<TemplateSheet>& sheets, const std::u16string& name, const std::u16string& part,
           const HopperBoard& b, double lean, double thickness, const Shown& mitre, const Shown& blade, char16_t sep)
{
    sheets.push_back(BevelSheet({name + u" 平置き: マイターゲージの角度 " + mitre.text + u"度 (直角から)",
                                 u"板を平らに置いて切るとき、マイターゲージを刃に直角な位置からこの角度に振る",
                                 mitre.value, ExactOr(b.flatMitre, mitre, sep), mitre.text + u"度", u"刃の側面 (型紙の台の線を刃に当てる)",
                                 u"刃に直角", u"マイターゲージの面", {},
                                 sketch::FlatMitre(std::isfinite(mitre.value) ? mitre.value : 0)},
                                sep));
    sheets.push_back(BevelSheet({name + u" 平置き: 刃の傾き " + blade.text + u"度 (垂直から)",
                                 u"板を平らに置いて切るとき、刃を垂直からこの角度に傾ける", blade.value, ExactOr(b.flatBlade, blade, sep),
                                 blade.text + u"度", u"テーブル面", u"垂直", u"刃", {},
                                 sketch::FlatBlade(std::isfinite(blade.value) ? blade.value : 0, part + u" (平置き)")},
                                sep));
    const Shown bevel = AsShown(b.bevel, sep);
    sheets.push_back(BevelSheet({name + u": 上下の木端の削り角度 " + bevel.text + u"度 (面に直角な線から)",
                                 u"定規の台を板の面に幅の方向に当て、面に直角な線からこの角度で上下の木端を削る",
                                 bevel.value, b.bevel, bevel.text + u"度", u"板の面 (幅の方向に)", u"面に直角",
                                 u"木端の削り線", {},
                                 sketch::AcrossPart(std::isfinite(bevel.value) ? bevel.value : 0, 56, part + u" (断面)",
                                                    u"木端")},
                                sep));
    sheets.push_back(Outline(name, b, lean, thickness, mitre.text, sep));
}

std::vector<TemplateSheet> hopperSheets(const std::vector<std::u16string>& inputs,
                                        const std::vector<std::u16string>& results, char16_t sep)
{
    // Filled by HopperOf and read below for the leans and the thickness, after the result has been
    // checked.
    HopperInput in;
    const std::optional<HopperResult> r = HopperOf(inputs, sep, in);
    if (!r || results.size() != 7 || !AllFiniteTexts(results, sep))
        return {Note(u"ホッパー・箱の原寸図", std::u16string(Refused))};
    std::vector<TemplateSheet> sheets;
    // Mitre and blade of the long board are results 0 and 1, those of the short board 3 and 4.
    // Each board takes its own lean, and both share the thickness.
    Board(sheets, u"長い側板", u"側板", r->longBoard, in.leanLong, in.thickness, Result(results[0], sep),
          Result(results[1], sep), sep);
    Board(sheets, u"短い側板", u"側板", r->shortBoard, in.leanShort, in.thickness, Result(results[3], sep),
          Result(results[4], sep), sep);
    return sheets;
}

} // namespace

// The list is not empty even for inputs that cannot be built: it then holds the note alone.
std::vector<TemplateSheet> StoolSheets(const std::vector<std::u16string>& inputs,
                                       const std::vector<std::u16string>& results, char16_t sep)
{
    return stoolSheets(inputs, results, sep);
}

// As for the stool, the result texts must belong to these inputs; where a text differs from the
// recalculated angle, that bevel is drawn to the text's number.
std::vector<TemplateSheet> HopperSheets(const std::vector<std::u16string>& inputs,
                                        const std::vector<std::u16string>& results, char16_t sep)
{
    return hopperSheets(inputs, results, sep);
}

} // namespace mokusan
