#include "templates.h"

#include "arcoffsets.h"
#include "bevelsheet.h"
#include "box.h"
#include "calculate.h"
#include "calculators.h"
#include "covesection.h"
#include "errors.h"
#include "mathlib.h"
#include "numtext.h"
#include "slope.h"
#include "textboxes.h"
#include "sheetparts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace mokusan {

namespace {

using sheet::At;
using sheet::Line;
using sheet::Text;
using sheet::Value;

// A sheet that says why there is nothing to draw.
TemplateSheet NoteSheet(std::u16string heading, const std::u16string& why)
{
    TemplateSheet sheet{std::move(heading), {}};
    sheet.figure.items.emplace_back(Text({0, 0}, why, Anchor::Left, 5.0));
    sheet.figure.description = why;
    return sheet;
}

constexpr std::u16string_view NotANumber = u"数値でない値があるため、原寸図は描けません";

std::u16string Fmt(double value, char16_t separator) { return FormatFloat(value, separator); }

// The tab's results computed afresh from its inputs, for the 寸勾配 readings:
// each exact value where the field shows it, else the field's own number.
std::vector<double> ExactResults(std::string_view calculator, const std::vector<std::u16string>& inputs,
                                 const std::vector<std::u16string>& results, char16_t sep)
{
    std::vector<double> shown;
    shown.reserve(results.size());
    for (const std::u16string& r : results)
        shown.push_back(Value(r, sep));
    const Calculator* calc = FindCalculator(calculator);
    if (!calc || inputs.size() != calc->inputs.size())
        return shown;
    // A refusal or a fault leaves the fields' numbers as all there is.
    MathLib quiet;
    const std::vector<double> exact = Calculate(*calc, inputs, sep, quiet).resultValues;
    for (std::size_t i = 0; i < shown.size() && i < exact.size(); ++i) {
        if (std::isfinite(exact[i]) && FormatFloat(exact[i], sep) == results[i])
            shown[i] = exact[i];
    }
    return shown;
}

std::vector<TemplateSheet> legSheets(const std::vector<std::u16string>& results, const std::vector<double>& exact,
                                     char16_t sep)
{
    const double insertion = Value(results[1], sep);
    const double plan = Value(results[0], sep);
    Bevel mortise{u"転び方向への傾斜(脚の挿入)角度 " + results[1] + u"度 (座面に直角な線から)",
                  u"自由定規は見通し線に沿って当て、座面に直角な線からこの角度でほぞ穴を掘る",
                  insertion, exact[1], results[1] + u"度", u"座面 (見通し線に沿って)", u"座面に直角",
                  u"脚の軸 (穴の向き)", {}, sketch::SeatSection(std::isfinite(insertion) ? insertion : 0)};
    Bevel sightline{u"平面から見た転び方向 " + results[0] + u"度 (前後の基準線から側方へ)",
                    u"定規の台を前後の基準線に当て、ほぞ穴の中心から前の方へ見通し線を引く", plan, exact[0],
                    results[0] + u"度", u"座面の前後の基準線 (前は右)", {}, u"見通し線 (転び方向)", u"前",
                    sketch::SeatPlan(std::isfinite(plan) ? plan : 0)};
    if (plan < 0)
        sightline.surface = u"座面の前後の基準線 (前は左)";
    return {BevelSheet(mortise, sep), BevelSheet(sightline, sep)};
}

std::vector<TemplateSheet> boxSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, const std::vector<double>& exact,
                                     char16_t sep)
{
    const double width = Value(results[0], sep);
    const double thickness = Value(results[1], sep);
    std::vector<TemplateSheet> sheets;
    sheets.push_back(BevelSheet({u"面材の幅側への傾斜角度 " + results[0] + u"度 (上端の留めの線)",
                                 u"面材を立てて置いたとき、上端 (木端) に引く留めの線。定規の台は面材の表面に当てる",
                                 width, exact[0], results[0] + u"度", u"面材の表面 (上端に沿って)", {},
                                 u"留めの墨線", {}, sketch::TopEdge(std::isfinite(width) ? width : 45)},
                                sep));
    sheets.push_back(BevelSheet({u"面材の厚み側への傾斜角度 " + results[1] + u"度 (木端を下に立てたときの刃の傾き)",
                                 u"面材を木端を下にして立てて送るとき、刃を垂直からこの角度に傾ける",
                                 thickness, exact[1], results[1] + u"度", u"テーブル面", u"垂直", u"刃", {},
                                 sketch::OnEdge(std::isfinite(thickness) ? thickness : 0)},
                                sep));

    // The same joint cut with the board lying flat, as the usual charts give it.
    const double tilt = Value(inputs[0], sep);
    const double count = Value(inputs[1], sep);
    const BoxFlatSettings flat = BoxFlat(tilt, count);
    const bool known = std::isfinite(width) && std::isfinite(thickness) && count >= 3 && std::isfinite(flat.mitre)
        && std::isfinite(flat.blade);
    const double mitre = known ? Value(Fmt(flat.mitre, sep), sep) : std::nan("");
    const double blade = known ? Value(Fmt(flat.blade, sep), sep) : std::nan("");
    const std::u16string mitreText = known ? Fmt(flat.mitre, sep) : u"-";
    const std::u16string bladeText = known ? Fmt(flat.blade, sep) : u"-";
    sheets.push_back(BevelSheet({u"平置き: マイターゲージの角度 " + mitreText + u"度 (直角から)",
                                 u"面材を平らに置いて切るとき、マイターゲージを刃に直角な位置からこの角度に振る",
                                 mitre, flat.mitre, mitreText + u"度", u"刃の側面 (型紙の台の線を刃に当てる)",
                                 u"刃に直角", u"マイターゲージの面", {},
                                 sketch::FlatMitre(std::isfinite(mitre) ? mitre : 0)},
                                sep));
    sheets.push_back(BevelSheet({u"平置き: 刃の傾き " + bladeText + u"度 (垂直から)",
                                 u"面材を平らに置いて切るとき、刃を垂直からこの角度に傾ける", blade, flat.blade,
                                 bladeText + u"度", u"テーブル面", u"垂直", u"刃", {},
                                 sketch::FlatBlade(std::isfinite(blade) ? blade : 0, u"面材 (平置き)")},
                                sep));
    return sheets;
}

std::vector<TemplateSheet> arcSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, char16_t sep)
{
    const double width = Value(inputs[0], sep);
    const double rise = Value(inputs[1], sep);
    const std::u16string heading = u"円弧 (原寸) 幅 " + inputs[0] + u" mm、弧の出 " + inputs[1] + u" mm、半径 "
        + results[0] + u" mm";
    if (!std::isfinite(width) || !std::isfinite(rise) || rise == 0.0)
        return {NoteSheet(heading, std::u16string(NotANumber))};
    // Beyond this a printed template is no help: a board that size is laid out with a batten.
    if (std::fabs(width) > 6000.0 || std::fabs(rise) > 3000.0)
        return {NoteSheet(heading, u"原寸で印刷するには大きすぎます (幅 6000 mm、弧の出 3000 mm まで)")};

    const double a = std::fabs(width) / 2;
    const double s = rise < 0 ? -1.0 : 1.0; // the side the arc bulges to; labels go to the other
    TemplateSheet arc{heading, {}};
    auto& items = arc.figure.items;
    items.emplace_back(Polyline{ArcOutline(width, rise), false, Style(Role::Outline, false, "arc")});
    items.emplace_back(Line({-a, 0}, {a, 0}, Role::Construction, "chord"));
    // Only on the arc's side of the chord: the stations' numbers lie on the other.
    items.emplace_back(Line({0, 0}, {0, rise + 10 * s}, Role::Construction, "centre"));

    const std::vector<ArcStation> stations = ArcStations(width, rise, StationStep);
    constexpr double Digits = 2.5;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const ArcStation& st = stations[i];
        // A station too close to the end for its numbers keeps its tick; the table has them.
        const bool crowded = i + 2 == stations.size()
            && stations.back().x - st.x < TextWidth(Fmt(stations.back().x, sep), Digits) + 1.0;
        for (double x : {-st.x, st.x}) {
            items.emplace_back(Line({x, -2.5 * s}, {x, 0}, Role::Dimension, "tick"));
            if (st.height != 0.0)
                items.emplace_back(Line({x, 0}, {x, st.height}, Role::Dimension, "offset"));
            if (!crowded) {
                // The end's numbers turn inward, clear of the width's extension lines.
                const bool end = i + 1 == stations.size() && st.x > 0;
                const Anchor anchor = !end ? (s > 0 ? Anchor::Top : Anchor::Bottom)
                    : x > 0 ? (s > 0 ? Anchor::TopRight : Anchor::BottomRight)
                            : (s > 0 ? Anchor::TopLeft : Anchor::BottomLeft);
                items.emplace_back(Text({x, -3 * s}, Fmt(st.height, sep), anchor, Digits));
                items.emplace_back(Text({x, -8 * s}, Fmt(st.x, sep), anchor, Digits));
            }
            if (st.x == 0.0)
                break;
        }
    }
    const Anchor legend = s > 0 ? Anchor::TopRight : Anchor::BottomRight;
    items.emplace_back(Text({-a - 8, -3 * s}, u"弦からの高さ", legend, Digits));
    items.emplace_back(Text({-a - 8, -8 * s}, u"中央からの距離", legend, Digits));
    // Under the stations' numbers.
    items.emplace_back(Dimension{{-a, 0}, {a, 0}, -16 * s, inputs[0] + u" mm", Style(Role::Dimension, false, "width")});
    items.emplace_back(Text({0, -24 * s}, u"弦と中心線を引き、各目盛りで弦から直角に高さを取り、点を当て木でつなぐ",
                         s > 0 ? Anchor::Top : Anchor::Bottom));
    arc.figure.description = heading;

    // The same offsets as a table, for laying out an arc larger than the paper.
    TemplateSheet table{u"円弧の高さの表 (中央から " + Fmt(StationStep, sep) + u" mm ごと、左右対称)", {}};
    auto& rows = table.figure.items;
    constexpr double Pitch = 6.0;
    rows.emplace_back(Text({0, 0}, u"中央からの距離 (mm)", Anchor::BottomRight));
    rows.emplace_back(Text({50, 0}, u"弦からの高さ (mm)", Anchor::BottomRight));
    rows.emplace_back(Line({-40, -1.5}, {52, -1.5}, Role::Construction, "rule"));
    double y = -1.5 - Pitch;
    for (const ArcStation& st : stations) {
        rows.emplace_back(Text({0, y}, Fmt(st.x, sep), Anchor::BottomRight));
        rows.emplace_back(Text({50, y}, Fmt(st.height, sep), Anchor::BottomRight));
        y -= Pitch;
    }
    table.figure.description = table.heading;
    return {arc, table};
}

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
    const std::u16string leanSide = u"刃の上端は溝の頂点の側へ傾ける";
    std::vector<TemplateSheet> sheets;

    const std::u16string sectionHeading = u"半円溝の断面 (原寸): フェンス " + results[0] + u"度、刃 " + results[1] + u"度";
    const CoveSection section = CutCoveSection(diameter, depth, fence, blade, apexLeft);
    if (section.outline.empty()) {
        sheets.emplace_back(NoteSheet(sectionHeading, u"この設定では刃がテーブルから出ないか、数値でない値があるため、断面は描けません"));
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
        items.emplace_back(Text({note, -26}, leanSide + (apexLeft ? u" (この図の左)。" : u" (この図の右)。") + kerf, Anchor::TopLeft));
        sheet.figure.description = sectionHeading;
        sheets.emplace_back(std::move(sheet));
    }

    // The fence template: laid on the table with the blade line against the blade.
    const std::u16string fenceHeading = u"昇降盤のフェンスの角度 " + results[0] + u"度 (刃に直角な線から)";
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
        if (std::fabs(blade) >= 0.005) {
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
        items.emplace_back(Text({0, -20}, leanSide + (std::fabs(blade) >= 0.005 ? u" (矢印の側)" : u""), Anchor::TopLeft));
        items.emplace_back(Text({0, -26}, kerf, Anchor::TopLeft));
        sheet.figure.description = fenceHeading;
        sheets.emplace_back(std::move(sheet));
    }

    sheets.emplace_back(BevelSheet({u"カッターの刃の角度 " + results[1] + u"度 (垂直から)",
                                    u"刃を垂直からこの角度に傾ける。" + leanSide, blade, exact[1],
                                    results[1] + u"度", u"テーブル面", u"垂直", u"刃", {},
                                    sketch::FlatBlade(std::isfinite(blade) ? blade : 0, u"材")},
                                   sep));
    return sheets;
}

} // namespace

std::vector<TemplateSheet> LegSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, char16_t sep)
{
    return legSheets(results, ExactResults("leg", inputs, results, sep), sep);
}

std::vector<TemplateSheet> BoxSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, char16_t sep)
{
    return boxSheets(inputs, results, ExactResults("box", inputs, results, sep), sep);
}

std::vector<TemplateSheet> ArcSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, char16_t sep)
{
    return arcSheets(inputs, results, sep);
}

std::vector<TemplateSheet> CoveSheets(const std::vector<std::u16string>& inputs,
                                      const std::vector<std::u16string>& results, char16_t sep)
{
    return coveSheets(inputs, results, ExactResults("cove", inputs, results, sep), sep);
}

std::vector<std::u16string> ReportLines(const TabTexts& tab, const std::vector<std::u16string>& inputs,
                                        const std::vector<std::u16string>& results)
{
    std::vector<std::u16string> lines;
    auto add = [&](const auto& fields, const std::vector<std::u16string>& texts) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            lines.emplace_back(std::u16string(fields[i].caption) + u" : " + (i < texts.size() ? texts[i] : u"")
                            + std::u16string(fields[i].unit));
    };
    add(tab.inputs, inputs);
    lines.emplace_back();
    add(tab.outputs, results);
    return lines;
}

bool ResultsDrawable(const std::vector<std::u16string>& results, char16_t decimalSeparator)
{
    return !results.empty()
        && std::all_of(results.begin(), results.end(),
                       [&](const std::u16string& r) { return std::isfinite(Value(r, decimalSeparator)); });
}

std::vector<TemplateSheet> TemplateSheets(std::string_view calculator, const std::vector<std::u16string>& inputs,
                                          const std::vector<std::u16string>& results, char16_t decimalSeparator)
{
    const TabTexts* tab = FindTabTexts(calculator);
    if (!tab || !tab->sheets || inputs.size() != tab->inputs.size() || results.size() != tab->outputs.size())
        return {};
    return tab->sheets(inputs, results, decimalSeparator);
}

} // namespace mokusan
