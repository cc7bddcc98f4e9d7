/*
 * Turns a calculator's field texts into full-size drawings. TemplateSheets finds the tab by name,
 * checks that the counts of inputs and results match its fields, and calls the sheet function that
 * tab carries. The builders for legs, boxes, arcs and coves pick texts by fixed index without
 * testing sizes, so the counts must be right before they run. They parse the texts with Value,
 * where a text that is no number becomes NaN and ends as a note instead of a drawing. Angles from
 * a square or a reference line share BevelSheet. ReportLines is separate and only lists captions
 * with their texts.
 */
#include "templates.h"

#include "arcoffsets.h"
#include "covesection.h"
#include "errors.h"
#include "numtext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mokusan {

namespace {

// The number a field text stands for; NaN when it is none.
double Value(const std::u16string& text, char16_t separator)
{
    // Only EConvertError becomes NaN, other exceptions pass through. Callers can then test once
    // with `isfinite` instead of catching at each field.
    try {
        return static_cast<double>(StrToFloat(text, separator));
    } catch (const EConvertError&) {
        return std::nan("");
    }
}

// Directions are degrees turning from +x toward +y, so At(v, 90, arm) is straight above v and
// At(v, 0, arm) to its right.
Point At(Point from, double direction, double distance)
{
    const Point d = Direction(direction);
    return {from.x + d.x * distance, from.y + d.y * distance};
}

Polyline Line(Point a, Point b, Role role, std::string name = {})
{
    return Polyline{{a, b}, false, Style(role, false, std::move(name))};
}

Label Text(Point at, std::u16string text, Anchor anchor, double height = 3.5)
{
    return Label{at, std::move(text), anchor, height, Style(Role::Label)};
}

// A label beside a line from `from` in `direction`, 80 % of `length` along it,
// on the side that keeps the text over the drawing: above a flat line,
// toward +x beside a steep one.
Label LineLabel(Point from, double direction, double length, std::u16string text)
{
    const Point along = At(from, direction, length * 0.8);
    const double c = std::cos(direction * 3.141592653589793 / 180);
    // 0.7 puts the change near 45 degrees. A direction of 30 (cosine 0.87) gets its text above the
    // line, ending at the anchor so that it runs back over the line; 150 is the mirror case. A
    // direction of 60 (cosine 0.5) is steep and its text starts 3 mm to the right.
    if (std::fabs(c) > 0.7) {
        const Point above{along.x, along.y + 3};
        return Text(above, std::move(text), c > 0 ? Anchor::BottomRight : Anchor::BottomLeft);
    }
    return Text({along.x + 3, along.y}, std::move(text), Anchor::Left);
}

// A sheet that says why there is nothing to draw.
TemplateSheet NoteSheet(std::u16string heading, const std::u16string& why)
{
    // The reason goes in twice, as the one label and as the description, so whoever reads either
    // of them gets it. The setting stays empty.
    TemplateSheet sheet{std::move(heading), {}};
    sheet.figure.items.emplace_back(Text({0, 0}, why, Anchor::Left, 5.0));
    sheet.figure.description = why;
    return sheet;
}

constexpr std::u16string_view NotANumber = u"数値でない値があるため、原寸図は描けません";

// The angle `tilt` (degrees) measured from a reference arm that points up,
// toward +x for positive angles. With a stock, the reference is the line
// square to it (dashed) and the stock lies along the side the line leans to,
// so the sliding bevel is set between stock and line.
struct Bevel {
    std::u16string heading;
    std::u16string purpose;
    // Signed: a negative value leans toward -x and mirrors the sheet. It may be NaN or infinite,
    // which BevelSheet answers with a note.
    double tilt;
    std::u16string valueText; // as the field shows it, with its unit
    std::u16string referenceName;
    std::u16string lineName;
    std::u16string stockName; // empty: no stock, the reference is a drawn arm
};

TemplateSheet BevelSheet(const Bevel& b)
{
    // Tested before any geometry, because a NaN here would spread into the coordinates of the
    // line, the mark and the value text.
    if (!std::isfinite(b.tilt))
        return NoteSheet(b.heading, std::u16string(NotANumber));
    TemplateSheet sheet{b.heading, {}};
    auto& items = sheet.figure.items;
    const Point v{0, 0};
    const double arm = BevelArm + 10.0;
    // The tilt counts from the upright, while directions count from +x: a tilt of 15 is drawn at
    // 75, leaning right, and -15 at 105, leaning left.
    const double line = 90.0 - b.tilt;
    const bool stock = !b.stockName.empty();
    // A tilt of exactly 0 counts as right. Stock, value text and purpose line all follow this
    // sign, so a negative tilt keeps them together on the left.
    const double side = b.tilt < 0 ? -1.0 : 1.0;

    if (stock) {
        items.emplace_back(Line(v, {side * arm, 0}, Role::Outline, "stock"));
        items.emplace_back(Text({side * arm / 2, -3}, b.stockName, Anchor::Top));
    }
    // With a stock this is only the line square to it, not an edge to set a tool on, hence the
    // construction role. Without one it is a real arm of the angle and is drawn as an outline.
    items.emplace_back(Line(v, At(v, 90, arm), stock ? Role::Construction : Role::Outline, "reference"));
    items.emplace_back(Text(At(v, 90, arm + 2), b.referenceName, Anchor::Bottom));
    items.emplace_back(Line(v, At(v, line, arm), Role::Outline, "line"));
    items.emplace_back(LineLabel(v, line, arm, b.lineName));

    // The arc has radius 55 and the value stands at 66, just beyond it. A tilt of 40 puts the text
    // at direction 70, halfway between the arms. A tilt of 10 is too narrow for that: the line is
    // at 80 and the text at 74, 6 degrees past it and reading away from it.
    items.emplace_back(AngleMark{v, 90, line, 55, Style(Role::Dimension, false, "angle")});
    // Between the arms when there is room, else just outside the leaning one.
    if (std::fabs(b.tilt) >= 25.0)
        items.emplace_back(Text(At(v, 90 - b.tilt / 2, 66), b.valueText, Anchor::Center, 5.0));
    else
        items.emplace_back(Text(At(v, line - side * 6, 66), b.valueText, side > 0 ? Anchor::Left : Anchor::Right, 5.0));
    // Low enough to clear the stock's name at -3, and anchored at the corner so that it runs out
    // over the same side as the stock.
    items.emplace_back(Text({0, -14}, b.purpose, side > 0 ? Anchor::TopLeft : Anchor::TopRight));
    sheet.figure.description = b.heading + u" " + b.valueText;
    return sheet;
}

std::u16string Fmt(double value, char16_t separator) { return FormatFloat(value, separator); }

} // namespace

// Needs at least two results. The sheets come in the reverse of the results' order: the insertion
// angle, results[1], is first.
std::vector<TemplateSheet> LegSheets(const std::vector<std::u16string>& results, char16_t sep)
{
    // The first bevel names the seat as its stock, so its angle is set from the seat surface. The
    // second passes an empty stock name, which makes the front-back line itself a drawn arm.
    return {
        BevelSheet({u"転び方向への傾斜(脚の挿入)角度 " + results[1] + u"度",
                    u"座面に当てた自由定規を合わせ、脚のほぞ穴を掘る角度 (座面に直角な線から)",
                    Value(results[1], sep), results[1] + u"度", u"座面に直角", u"脚の軸 (穴の向き)", u"座面"}),
        BevelSheet({u"平面から見た転び方向 " + results[0] + u"度",
                    u"脚のほぞ穴から座面に引く見通し線 (前後の基準線から側方へ)", Value(results[0], sep),
                    results[0] + u"度", u"前後の基準線", u"見通し線 (転び方向)", {}}),
    };
}

std::vector<TemplateSheet> BoxSheets(const std::vector<std::u16string>& results, char16_t sep)
{
    // Dereferenced at once, so a calculator under the key "box" must exist, with at least two
    // outputs.
    const Calculator& box = *FindCalculator("box");
    std::vector<TemplateSheet> sheets;
    for (std::size_t i = 0; i < 2; ++i) {
        // The caption serves as both the heading and the name of the marked line, so changing it
        // in the calculator's table changes the sheet too.
        const std::u16string caption(box.outputs[i].caption);
        sheets.emplace_back(BevelSheet({caption + u" " + results[i] + u"度",
                                     u"自由定規を合わせる角度 (直角の線から)", Value(results[i], sep),
                                     results[i] + u"度", u"直角", caption, u"基準の面"}));
    }
    return sheets;
}

// Gives either a single note, or two sheets: the drawing and then the table of offsets. The
// radius, results[0], is only quoted in the heading; the curve comes from width and rise.
std::vector<TemplateSheet> ArcSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, char16_t sep)
{
    const double width = Value(inputs[0], sep);
    const double rise = Value(inputs[1], sep);
    const std::u16string heading = u"円弧 (原寸) 幅 " + inputs[0] + u" mm、弧の出 " + inputs[1] + u" mm、半径 "
        + results[0] + u" mm";
    // These tests come before the size limits because comparisons with NaN are false and would let
    // it through. A rise of 0 leaves no arc to draw.
    if (!std::isfinite(width) || !std::isfinite(rise) || rise == 0.0)
        return {NoteSheet(heading, std::u16string(NotANumber))};
    // Beyond this a printed template is no help: a board that size is laid out with a batten.
    if (std::fabs(width) > 6000.0 || std::fabs(rise) > 3000.0)
        return {NoteSheet(heading, u"原寸で印刷するには大きすぎます (幅 6000 mm、弧の出 3000 mm まで)")};

    const double a = std::fabs(width) / 2;
    // Multiplying each y on the label side by this mirrors the layout. With a rise of -30 the arc
    // hangs below the chord and the heights are written at y = 4, above it.
    const double s = rise < 0 ? -1.0 : 1.0; // the side the arc bulges to; labels go to the other
    TemplateSheet arc{heading, {}};
    auto& items = arc.figure.items;
    items.emplace_back(Polyline{ArcOutline(width, rise), false, Style(Role::Outline, false, "arc")});
    items.emplace_back(Line({-a, 0}, {a, 0}, Role::Construction, "chord"));
    // Runs from 12 mm on the label side to 10 mm past the arc's top: -12 to 50 for a rise of 40,
    // 12 to -50 for -40.
    items.emplace_back(Line({0, -12 * s}, {0, rise + 10 * s}, Role::Construction, "centre"));

    // One list feeds both the drawing and the table below, so their figures agree.
    const std::vector<ArcStation> stations = ArcStations(width, rise, StationStep);
    for (const ArcStation& st : stations) {
        // A station stands for a mirrored pair. At the centre both x values are the same point, so
        // the break after the first pass keeps its marks and texts from being drawn twice.
        for (double x : {-st.x, st.x}) {
            items.emplace_back(Line({x, -2.5 * s}, {x, 2.5 * s}, Role::Dimension, "tick"));
            if (st.height != 0.0)
                items.emplace_back(Line({x, 0}, {x, st.height}, Role::Dimension, "offset"));
            // The anchor is the text edge nearest the chord, so both rows grow away from it and
            // stay clear of the arc.
            const Anchor anchor = s > 0 ? Anchor::Top : Anchor::Bottom;
            items.emplace_back(Text({x, -4 * s}, Fmt(st.height, sep), anchor, 2.5));
            items.emplace_back(Text({x, -9 * s}, Fmt(st.x, sep), anchor, 2.5));
            if (st.x == 0.0)
                break;
        }
    }
    // Row names share the y of their rows and end 8 mm outside the chord's left end, clear of the
    // figures written there.
    const Anchor legend = s > 0 ? Anchor::TopRight : Anchor::BottomRight;
    items.emplace_back(Text({-a - 8, -4 * s}, u"弦からの高さ", legend, 2.5));
    items.emplace_back(Text({-a - 8, -9 * s}, u"中央からの距離", legend, 2.5));
    // Placed between the two rows of figures and the instruction at 26 mm. The width is quoted as
    // it was entered, not reformatted.
    items.emplace_back(Dimension{{-a, 0}, {a, 0}, -18 * s, inputs[0] + u" mm", Style(Role::Dimension, false, "width")});
    items.emplace_back(Text({0, -26 * s}, u"弦と中心線を引き、各目盛りで弦から直角に高さを取り、点を当て木でつなぐ",
                         s > 0 ? Anchor::Top : Anchor::Bottom));
    arc.figure.description = heading;

    // The same offsets as a table, for laying out an arc larger than the paper.
    TemplateSheet table{u"円弧の高さの表 (中央から " + Fmt(StationStep, sep) + u" mm ごと、左右対称)", {}};
    auto& rows = table.figure.items;
    constexpr double Pitch = 6.0;
    rows.emplace_back(Text({0, 0}, u"中央からの距離 (mm)", Anchor::BottomRight));
    rows.emplace_back(Text({50, 0}, u"弦からの高さ (mm)", Anchor::BottomRight));
    rows.emplace_back(Line({-40, -1.5}, {52, -1.5}, Role::Construction, "rule"));
    // The first row is one pitch under the rule, at -7.5, and y falls from there. Right-hand
    // anchors at 0 and 50 line the figures up by their last digit.
    double y = -1.5 - Pitch;
    for (const ArcStation& st : stations) {
        rows.emplace_back(Text({0, y}, Fmt(st.x, sep), Anchor::BottomRight));
        rows.emplace_back(Text({50, y}, Fmt(st.height, sep), Anchor::BottomRight));
        y -= Pitch;
    }
    table.figure.description = table.heading;
    return {arc, table};
}

// Gives three sheets in a fixed order: section, fence, blade. Each falls back to its own note, so
// a bad blade angle still leaves the fence template usable.
std::vector<TemplateSheet> CoveSheets(const std::vector<std::u16string>& inputs,
                                      const std::vector<std::u16string>& results, char16_t sep)
{
    const double diameter = Value(inputs[0], sep);
    const double depth = Value(inputs[1], sep);
    // Only its sign is used, to choose the side for the section. A NaN compares false and counts
    // as not negative.
    const double offset = Value(inputs[3], sep);
    // Fence and blade are read from the result texts, so the section shows what the settings as
    // printed will cut, not the unrounded ones.
    const double fence = Value(results[0], sep);
    const double blade = Value(results[1], sep);
    std::vector<TemplateSheet> sheets;

    const std::u16string sectionHeading = u"半円溝の断面 (原寸): フェンス " + results[0] + u"度、刃 " + results[1] + u"度";
    const CoveSection section = CutCoveSection(diameter, depth, fence, blade, offset < 0);
    if (section.outline.empty()) {
        sheets.emplace_back(NoteSheet(sectionHeading, u"この設定では刃がテーブルから出ないか、数値でない値があるため、断面は描けません"));
    } else if (section.width > 1000.0) {
        sheets.emplace_back(NoteSheet(sectionHeading, u"原寸で印刷するには大きすぎます"));
    } else {
        TemplateSheet sheet{sectionHeading, {}};
        auto& items = sheet.figure.items;
        // Taking the ends as left and right relies on the outline running from left to right. It
        // is not empty here, as the first branch has dealt with that.
        const double left = section.outline.front().x;
        const double right = section.outline.back().x;
        const double d = section.depth;
        const double apex = section.apexOffset;
        items.emplace_back(Region{section.outline, Style(Role::Outline, false, "section")});
        items.emplace_back(Line({left - 20, 0}, {right + 20, 0}, Role::Construction, "table"));
        items.emplace_back(Text({right + 21, 0}, u"テーブル面", Anchor::Left));
        items.emplace_back(Line({0, -6}, {0, d + 14}, Role::Construction, "middle"));
        items.emplace_back(Dimension{{left, 0}, {right, 0}, -9, Fmt(section.width, sep) + u" mm",
                                  Style(Role::Dimension, false, "width")});
        // Reaches 2 mm past the depth dimension at right + 10, so that the dimension's upper end
        // meets a line.
        items.emplace_back(Line({apex, d}, {right + 12, d}, Role::Construction, "depth level"));
        items.emplace_back(Dimension{{right + 10, 0}, {right + 10, d}, 0, Fmt(d, sep) + u" mm",
                                  Style(Role::Dimension, false, "depth")});
        // An offset under half of the second decimal would be written as zero, so it gets no
        // dimension. For a negative offset the dimension runs leftward, and the changed sign keeps
        // it on the same side, above the section.
        if (std::fabs(apex) >= 0.005)
            items.emplace_back(Dimension{{0, d}, {apex, d}, apex > 0 ? 7.0 : -7.0, Fmt(std::fabs(apex), sep) + u" mm",
                                      Style(Role::Dimension, false, "apex offset")});
        items.emplace_back(Text({left - 20, -18}, u"試し削りの溝に当てて確かめる。溝は材の下面 (テーブル側) に削られる",
                             Anchor::TopLeft));
        sheet.figure.description = sectionHeading;
        sheets.emplace_back(std::move(sheet));
    }

    // The fence template: laid on the table with the blade line against the blade.
    const std::u16string fenceHeading = u"昇降盤のフェンスの角度 " + results[0] + u"度";
    if (!std::isfinite(fence)) {
        sheets.emplace_back(NoteSheet(fenceHeading, std::u16string(NotANumber)));
    } else {
        TemplateSheet sheet{fenceHeading, {}};
        auto& items = sheet.figure.items;
        const Point v{0, 0};
        // Counted from the line square to the blade: a fence angle of 30 is drawn at direction 60,
        // and 0 lies on the square line itself.
        const double fenceDirection = 90.0 - fence; // 90 degrees is the fence along the blade
        // Both arms from one corner, so that the template fits an upright sheet.
        items.emplace_back(Line(v, {FenceArm, 0}, Role::Outline, "blade"));
        items.emplace_back(Text({FenceArm / 2, -3}, u"刃の線 (刃の側面に当てる)", Anchor::Top));
        items.emplace_back(Line(v, At(v, 90, 100), Role::Construction, "square"));
        items.emplace_back(Text(At(v, 90, 102), u"刃に直角", Anchor::Bottom));
        items.emplace_back(Line(v, At(v, fenceDirection, FenceArm), Role::Outline, "fence"));
        items.emplace_back(LineLabel(v, fenceDirection, FenceArm, u"フェンスの線"));
        items.emplace_back(AngleMark{v, 90, fenceDirection, 60, Style(Role::Dimension, false, "angle")});
        // Halfway between the square line and the fence, beyond the arc of radius 60: for 30
        // degrees the text is at direction 75.
        items.emplace_back(Text(At(v, 90 - fence / 2, 72), results[0] + u"度", Anchor::Center, 5.0));
        items.emplace_back(Text({0, -12}, u"刃の線を刃に当ててテーブルに置き、フェンスをフェンスの線に合わせる",
                             Anchor::TopLeft));
        sheet.figure.description = fenceHeading;
        sheets.emplace_back(std::move(sheet));
    }

    // Stock is the table surface, so the upright is a construction line and the bevel is set
    // between table and blade.
    sheets.emplace_back(BevelSheet({u"カッターの刃の角度 " + results[1] + u"度", u"刃の傾きを合わせる自由定規の角度 (垂直から)",
                                 blade, results[1] + u"度", u"垂直", u"刃", u"テーブル面"}));
    return sheets;
}

std::vector<std::u16string> ReportLines(const TabTexts& tab, const std::vector<std::u16string>& inputs,
                                        const std::vector<std::u16string>& results)
{
    std::vector<std::u16string> lines;
    // Generic because it takes both the input and the output fields. The fields set the number of
    // lines: one without a text gets an empty value, and surplus texts are dropped.
    auto add = [&](const auto& fields, const std::vector<std::u16string>& texts) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            lines.emplace_back(std::u16string(fields[i].caption) + u" : " + (i < texts.size() ? texts[i] : u"")
                            + std::u16string(fields[i].unit));
    };
    add(tab.inputs, inputs);
    // An empty line parts the inputs from the results.
    lines.emplace_back();
    add(tab.outputs, results);
    return lines;
}

std::vector<TemplateSheet> TemplateSheets(std::string_view calculator, const std::vector<std::u16string>& inputs,
                                          const std::vector<std::u16string>& results, char16_t decimalSeparator)
{
    const TabTexts* tab = FindTabTexts(calculator);
    // An unknown calculator or a wrong count gives an empty list, not a note. This test must stay
    // ahead of the call, since the sheet builders index the texts unchecked.
    if (!tab || inputs.size() != tab->inputs.size() || results.size() != tab->outputs.size())
        return {};
    return tab->sheets(inputs, results, decimalSeparator);
}

} // namespace mokusan
