#include "details.h"

#include "box.h"
#include "calculators.h"
#include "constants.h"
#include "covesection.h"
#include "errors.h"
#include "leg.h"
#include "mathlib.h"
#include "numtext.h"
#include "slope.h"

#include <cmath>
#include <limits>

namespace mokusan {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr DetailUnit Deg = DetailUnit::Degree;
constexpr DetailUnit Mm = DetailUnit::Millimetre;

// The number a result's text stands for: what the user sets a tool to.
double asShown(double value)
{
    try {
        return static_cast<double>(StrToFloat(FormatFloat(value)));
    } catch (const EConvertError&) {
        return NaN; // "NAN", "INF", "-INF"
    }
}

// A function of the wrong counts gives no quantities rather than reading past them.
bool counts(std::span<const double> inputs, std::size_t inputCount, std::span<const double> results,
            std::size_t resultCount)
{
    return inputs.size() == inputCount && results.size() == resultCount;
}

} // namespace

std::vector<Detail> LegDetails(std::span<const double> inputs, std::span<const double> results)
{
    if (!counts(inputs, 4, results, 3))
        return {};
    MathLib math; // its roots are of sums of squares: nothing to report
    return {
        {"leg.plan", results[0], Deg, "平面から見た転び方向"},
        {"leg.tilt", results[1], Deg, "転び方向への傾斜(脚の挿入)角度"},
        {"leg.length", results[2], Mm, "転んだ脚の実長"},
        {"leg.lean", LegLean(inputs[0], inputs[1], math), Deg, "脚そのものの垂直に対する傾き"},
    };
}

std::vector<Detail> BoxDetails(std::span<const double> inputs, std::span<const double> results)
{
    if (!counts(inputs, 2, results, 2))
        return {};
    const BoxFlatSettings flat = BoxFlat(inputs[0], inputs[1]);
    return {
        {"box.edge.width", results[0], Deg, "面材の幅側への傾斜角度"},
        {"box.edge.thickness", results[1], Deg, "面材の厚み側への傾斜角度"},
        {"box.flat.mitre", flat.mitre, Deg, "板を寝かせて切るときの留め定規の角度(直角から)"},
        {"box.flat.blade", flat.blade, Deg, "板を寝かせて切るときの刃の傾き(垂直から)"},
        {"box.dihedral", flat.dihedral, Deg, "隣り合う面が内側でなす角度"},
    };
}

std::vector<Detail> ArcDetails(std::span<const double> inputs, std::span<const double> results)
{
    if (!counts(inputs, 2, results, 1))
        return {};
    const double radius = results[0];
    // The chord and the rise make the half angle at the centre twice the angle
    // between the chord and the line from its end to the top of the arc, so
    // the whole angle is 4 atan(2 rise / width), beyond 180 degrees as well.
    const double angle = 4.0 * std::atan2(2.0 * std::fabs(inputs[1]), std::fabs(inputs[0]));
    return {
        {"arc.radius", radius, Mm, "円弧の半径"},
        {"arc.angle", angle * RadToDeg, Deg, "円弧の中心角"},
        {"arc.length", std::fabs(radius) * angle, Mm, "円弧に沿った長さ"},
    };
}

std::vector<Detail> CoveDetails(std::span<const double> inputs, std::span<const double> results)
{
    if (!counts(inputs, 4, results, 2))
        return {};
    const double fence = results[0];
    const double blade = results[1];
    // The cut of the saw set to the angles as shown, as the template pages
    // draw it; it differs from what was asked for by up to the search's
    // tolerances and the rounding of the two decimals.
    const CoveSection section = CutCoveSection(inputs[0], inputs[1], asShown(fence), asShown(blade), inputs[3] < 0.0);
    const bool cut = !section.outline.empty();
    return {
        {"cove.fence", fence, Deg, "昇降盤のフェンスの角度"},
        {"cove.fence.blade", 90.0 - fence, Deg, "フェンスと刃の線がなす角度"},
        {"cove.blade", blade, Deg, "カッターの刃の角度"},
        {"cove.width.cut", cut ? section.width : NaN, Mm, "この設定で削れる溝の幅"},
        {"cove.offset.cut", cut ? section.apexOffset : NaN, Mm, "この設定で削れる溝の頂点のオフセット"},
    };
}

DetailsFunction FindDetails(std::string_view calculator)
{
    const Calculator* job = FindCalculator(calculator);
    return job ? job->details : nullptr;
}

DetailTexts TextsOf(const Detail& detail, char16_t decimalSeparator)
{
    const bool angle = detail.unit == DetailUnit::Degree;
    return {FormatFloat(detail.value, decimalSeparator), angle ? u"度" : u"mm",
            angle ? SlopeText(detail.value, decimalSeparator) : u"-"};
}

} // namespace mokusan
