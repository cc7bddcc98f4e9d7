// The hopper's full-size sheets: every bevel drawn from the surface the tool rests on, and the boards at 1:1 to trace.

#include "hopperjob.h"

#include "bevelsheet.h"
#include "constants.h"
#include "hopper.h"
#include "numtext.h"
#include "sheetparts.h"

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

std::optional<HopperResult> HopperOf(const std::vector<std::u16string>& inputs, char16_t sep, HopperInput& in)
{
    if (inputs.size() != 8)
        return std::nullopt;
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
    const double shift = thickness * std::tan(lean * Pi / 180);
    const Point ib{b.insideBottom / 2, 0};
    const Point it{b.insideTop / 2, w};
    const Point ob{b.outsideBottom / 2, shift};
    const Point ot{b.outsideTop / 2, w + shift};
    auto mirror = [](Point p) { return Point{-p.x, p.y}; };
    items.emplace_back(Polyline{{mirror(ob), ob, ot, mirror(ot)}, true, Style(Role::Construction, false, "outside-face")});
    items.emplace_back(Polyline{{mirror(ib), ib, it, mirror(it)}, true, Style(Role::Outline, false, "inside-face")});
    const double low = std::min(0.0, shift);
    const double high = std::max(w, w + shift);
    auto dim = [&](Point a, Point c, double offset, std::u16string text, const char* id) {
        items.emplace_back(Dimension{a, c, offset, std::move(text), Style(Role::Dimension, false, id)});
    };
    dim(mirror(ib), ib, -(0 - low) - 8, u"内側 下端 " + mm(b.insideBottom), "inside-bottom");
    dim(mirror(ob), ob, -(ob.y - low) - 22, u"外側 下端 " + mm(b.outsideBottom), "outside-bottom");
    dim(mirror(it), it, high - w + 8, u"内側 上端 " + mm(b.insideTop), "inside-top");
    dim(mirror(ot), ot, high - ot.y + 22, u"外側 上端 " + mm(b.outsideTop), "outside-top");
    const double reach = std::max({b.insideBottom, b.insideTop, b.outsideBottom, b.outsideTop}) / 2;
    dim({-reach - 10, 0}, {-reach - 10, w}, 0, u"幅 " + mm(w), "width");

    // The end's cut from the square to the edges, at both ends.
    for (double side : {1.0, -1.0}) {
        const Point foot{side * ib.x, 0};
        const Point head{side * it.x, w};
        items.emplace_back(Polyline{{foot, {foot.x, std::min(w, 40.0)}}, false, Style(Role::Construction, false, "square")});
        const double direction = std::atan2(head.y - foot.y, head.x - foot.x) * 180 / Pi;
        items.emplace_back(AngleMark{foot, 90, direction, std::min(30.0, 0.5 * w), Style(Role::Dimension, false, "mitre")});
    }
    items.emplace_back(Label{{reach + 6, 0.5 * w}, u"直角から " + mitre + u"度", Anchor::Left, 3.5, Style(Role::Label)});
    items.emplace_back(Label{{-reach - 10, low - 36}, u"実線を板の内側の面に写す。破線は外側の面の線。上下の木端は面に直角から "
                                                           + FormatFloat(std::fabs(lean), sep) + u"度に削る",
                             Anchor::TopLeft, 3.5, Style(Role::Label)});
    sheet.figure.description = sheet.heading;
    return sheet;
}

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
    HopperInput in;
    const std::optional<HopperResult> r = HopperOf(inputs, sep, in);
    if (!r || results.size() != 7 || !AllFiniteTexts(results, sep))
        return {NoteSheet(u"ホッパー・箱の原寸図", std::u16string(Refused))};
    std::vector<TemplateSheet> sheets;
    Board(sheets, u"長い側板", u"側板", r->longBoard, in.leanLong, in.thickness, Result(results[0], sep),
          Result(results[1], sep), sep);
    Board(sheets, u"短い側板", u"側板", r->shortBoard, in.leanShort, in.thickness, Result(results[3], sep),
          Result(results[4], sep), sep);
    return sheets;
}

} // namespace

std::vector<TemplateSheet> HopperSheets(const std::vector<std::u16string>& inputs,
                                        const std::vector<std::u16string>& results, std::span<const double> /*exact*/,
                                        char16_t sep)
{
    return hopperSheets(inputs, results, sep);
}

} // namespace mokusan
