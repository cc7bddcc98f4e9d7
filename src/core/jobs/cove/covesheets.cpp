// The cove tab's full-size sheets.

#include "covejob.h"

#include "bevelsheet.h"
#include "covesection.h"
#include "numtext.h"
#include "sheetparts.h"
#include "slope.h"

#include <algorithm>
#include <cmath>

namespace mokusan {

namespace {

using sheet::At;
using sheet::Fmt;
using sheet::Line;
using sheet::Text;
using sheet::Value;

std::vector<TemplateSheet> coveSheets(const std::vector<std::u16string>& inputs,
                                      const std::vector<std::u16string>& results, const std::vector<double>& exact,
                                      char16_t sep)
{
    const double diameter = Value(inputs[0], sep);
    const double depth = Value(inputs[1], sep);
    const double offset = Value(inputs[3], sep);
    const double fence = Value(results[0], sep);
    const double blade = Value(results[1], sep);
    const bool apexLeft = offset < 0;
    const std::u16string kerf = u"刃の厚み (アサリの幅) は 3" + std::u16string(1, sep) + u"175 mm (1/8 インチ) として計算";
    // A straight cove has no lean to set and no blade page.
    const bool tilted = std::isfinite(blade) && std::fabs(blade) >= 0.005;
    const std::u16string leanSide = tilted ? u"刃の上端は溝の頂点の側へ傾ける" : u"刃は垂直のまま";
    // The angle between the fence and the blade's line, which a woodworker
    // might otherwise set the fence angle as.
    const std::u16string fenceToBlade = std::isfinite(fence) ? Fmt(90.0 - fence, sep) : std::u16string(u"-");
    const std::u16string fenceWords = u"フェンス " + results[0] + u"度 (刃に直角な線から; フェンスと刃の線は " + fenceToBlade + u"度)";
    // The blade rises at most its radius above the table.
    const bool tooDeep = depth > diameter / 2;
    const std::u16string tooDeepNote = u"深さが刃の半径より大きい: 昇降盤では刃をそこまで上げられない";
    std::vector<TemplateSheet> sheets;

    const std::u16string sectionHeading = u"半円溝の断面 (原寸): " + fenceWords + u"、刃 " + results[1] + u"度";
    const CoveSection section = CutCoveSection(diameter, depth, fence, blade, apexLeft);
    if (section.outline.empty()) {
        sheets.emplace_back(NoteSheet(sectionHeading, u"この設定では刃がテーブルから出ないか、数値でない値があるため、断面は描けません"
                                                           + (tooDeep ? u"。" + tooDeepNote : std::u16string())));
    } else if (section.width > 1000.0) {
        sheets.emplace_back(NoteSheet(sectionHeading, u"原寸で印刷するには大きすぎます"));
    } else {
        TemplateSheet sheet{sectionHeading, {}};
        auto& items = sheet.figure.items;
        const double left = section.outline.front().x;
        const double right = section.outline.back().x;
        const double d = section.depth;
        const double apex = section.apexOffset;
        items.emplace_back(Region{section.outline, Style(Role::Outline, false, "section")});
        items.emplace_back(Line({left - 20, 0}, {right + 20, 0}, Role::Construction, "table"));
        items.emplace_back(Text({left - 21, 0}, u"テーブル面", Anchor::Right));
        // The middle stops short of the apex's dimension, whose text lies over it.
        items.emplace_back(Line({0, -6}, {0, d}, Role::Construction, "middle"));
        items.emplace_back(Dimension{{left, 0}, {right, 0}, -9, u"この設定で削れる幅 " + Fmt(section.width, sep) + u" mm",
                                  Style(Role::Dimension, false, "width")});
        items.emplace_back(Line({apex, d}, {right + 12, d}, Role::Construction, "depth level"));
        // Drawn downward, so that its text stands outside the section.
        items.emplace_back(Dimension{{right + 10, d}, {right + 10, 0}, 0, Fmt(d, sep) + u" mm",
                                  Style(Role::Dimension, false, "depth")});
        if (std::fabs(apex) >= 0.005)
            items.emplace_back(Dimension{{0, d}, {apex, d}, apex > 0 ? 7.0 : -7.0,
                                      u"頂点のオフセット " + Fmt(std::fabs(apex), sep) + u" mm",
                                      Style(Role::Dimension, false, "apex offset")});
        const double note = std::min(left - 20, -60.0);
        items.emplace_back(Text({note, -20}, u"出口側から見た断面。試し削りの溝に当てて確かめる。溝は材の下面 (テーブル側) に削られる",
                             Anchor::TopLeft));
        items.emplace_back(Text({note, -26}, leanSide + (tilted ? (apexLeft ? u" (この図の左)。" : u" (この図の右)。") : u"。") + kerf,
                                Anchor::TopLeft));
        if (tooDeep)
            items.emplace_back(Text({note, -32}, tooDeepNote, Anchor::TopLeft));
        sheet.figure.description = sectionHeading;
        sheets.emplace_back(std::move(sheet));
    }

    // The fence template: laid on the table with the blade line against the blade.
    const std::u16string fenceHeading = u"昇降盤のフェンスの角度 " + results[0] + u"度 (刃に直角な線から)、フェンスと刃の線 "
                                        + fenceToBlade + u"度";
    if (!std::isfinite(fence) || !std::isfinite(blade)) {
        sheets.emplace_back(NoteSheet(fenceHeading, std::u16string(NotANumber)));
    } else {
        TemplateSheet sheet{fenceHeading, {}};
        auto& items = sheet.figure.items;
        const Point v{0, 0};
        const double fenceDirection = 90.0 - fence; // 90 degrees is the fence along the blade
        // Both arms from one corner, so that the template fits an upright sheet.
        items.emplace_back(Line(v, {FenceArm, 0}, Role::Outline, "blade"));
        items.emplace_back(Text({FenceArm / 2, -3}, u"刃の線 (刃の側面に当てる)", Anchor::Top));
        items.emplace_back(Text({0, -3}, u"手前 (作業者側)", Anchor::TopLeft));
        items.emplace_back(Text({FenceArm, -3}, u"奥", Anchor::TopRight));
        items.emplace_back(Line(v, At(v, 90, 100), Role::Construction, "square"));
        // The square's name on the side the fence leaves free.
        items.emplace_back(Text(At(v, 90, 101), u"刃に直角", fence < 45 ? Anchor::BottomRight : Anchor::BottomLeft));
        items.emplace_back(Line(v, At(v, fenceDirection, FenceArm), Role::Outline, "fence"));
        items.emplace_back(Text(At(At(v, fenceDirection, FenceArm * 0.8), fenceDirection + 90, 1), u"フェンスの線",
                             AnchorToward(fenceDirection + 90)));
        items.emplace_back(AngleMark{v, 90, fenceDirection, 60, Style(Role::Dimension, false, "angle")});
        items.emplace_back(AngleMark{v, 0, fenceDirection, 36, Style(Role::Dimension, false, "fence-to-blade")});
        items.emplace_back(Text({0, -8}, u"大きい弧: 刃に直角な線から " + results[0] + u"度。小さい弧: フェンスと刃の線 " + fenceToBlade
                                             + u"度", Anchor::TopLeft, 3.0));
        Label value = Text(At(v, 90 - fence / 2, 78), results[0] + u"度\n" + SlopeText(exact[0], sep), Anchor::Center, 5.0);
        if (fence < 30) {
            value.at = At(At(v, fenceDirection, 70), fenceDirection - 90, 2);
            value.anchor = AnchorToward(fenceDirection - 90 - 1);
        }
        items.emplace_back(std::move(value));
        // The feed runs along the fence, away from the operator, on the fence's open side.
        const double across = fenceDirection - 90;
        const Point feedFrom = At(At(v, fenceDirection, 100), across, 8);
        const Point feedTo = At(feedFrom, fenceDirection, 50);
        items.emplace_back(Polyline{{feedFrom, feedTo, At(feedTo, fenceDirection + 155, 6), feedTo,
                                     At(feedTo, fenceDirection - 155, 6)},
                                    false, Style(Role::Dimension, false, "feed")});
        items.emplace_back(Text(At(At(feedFrom, fenceDirection, 25), across, 4), u"送り方向", AnchorToward(across)));
        if (tilted) {
            // Where the blade's top leans: the side of the apex, over or away from this sheet.
            const double lean = apexLeft ? -1.0 : 1.0;
            const Point foot{FenceArm * 0.8, 0};
            const Point tip{foot.x, lean * 14};
            items.emplace_back(Polyline{{foot, tip, {tip.x - 3, tip.y - lean * 5}, tip, {tip.x + 3, tip.y - lean * 5}},
                                        false, Style(Role::Dimension, false, "lean")});
            items.emplace_back(Text(tip, u"刃の上端が傾く側", lean > 0 ? Anchor::Bottom : Anchor::Top, 3.0));
        }
        items.emplace_back(Text({0, -14}, u"刃の線を刃に当ててテーブルに置き、フェンスをフェンスの線に合わせる",
                             Anchor::TopLeft));
        items.emplace_back(Text({0, -20}, leanSide + (tilted ? u" (矢印の側)" : u""), Anchor::TopLeft));
        items.emplace_back(Text({0, -26}, kerf, Anchor::TopLeft));
        if (tooDeep)
            items.emplace_back(Text({0, -32}, tooDeepNote, Anchor::TopLeft));
        sheet.figure.description = fenceHeading;
        sheet.setting = SheetSetting{u"昇降盤のフェンス", u"刃の線 (刃の側面に当てる)",
                                     u"フェンスをフェンスの線に合わせる", results[0] + u"度", exact[0]};
        sheets.emplace_back(std::move(sheet));
    }

    if (!tilted && std::isfinite(blade))
        return sheets;
    // The side named against the fence, which the woodworker sees at the saw:
    // the template lays it on the operator's left of the blade, and the apex
    // of a positive offset lies toward it. The page and its sketch lean the
    // blade to that side, drawn as the operator sees it.
    const double drawnTilt = (apexLeft ? 1.0 : -1.0) * (std::isfinite(blade) ? blade : 0);
    const std::u16string leanWay = apexLeft ? u"刃の上端の傾く側: フェンスと反対の側" : u"刃の上端の傾く側: フェンスの側";
    sheets.emplace_back(BevelSheet({u"カッターの刃の角度 " + results[1] + u"度 (垂直から)",
                                    u"刃を垂直からこの角度に傾ける。" + leanSide, std::isfinite(blade) ? drawnTilt : blade,
                                    exact[1], results[1] + u"度", u"テーブル面", u"垂直", u"刃", {},
                                    sketch::FlatBlade(drawnTilt, u"フェンス")},
                                   sep, {leanWay, {}}, {u"昇降盤の刃の傾き", u"テーブル面", leanWay}));
    return sheets;
}

} // namespace

std::vector<TemplateSheet> CoveSheets(const std::vector<std::u16string>& inputs,
                                      const std::vector<std::u16string>& results, std::span<const double> exact,
                                      char16_t sep)
{
    return coveSheets(inputs, results, ShownExact(results, exact, sep), sep);
}

} // namespace mokusan
