// The leg tab's full-size sheets.

#include "legjob.h"

#include "bevelsheet.h"
#include "leg.h"
#include "numtext.h"
#include "sheetparts.h"
#include "slope.h"

#include <algorithm>
#include <cmath>

namespace mokusan {

namespace {

using sheet::At;
using sheet::Line;
using sheet::Text;
using sheet::Value;

std::vector<TemplateSheet> legSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, const std::vector<double>& exact,
                                     char16_t sep)
{
    // The results are indexed in the order CalcLeg writes them: plan direction first, insertion
    // second. Neither count is checked here, so the results and the exact values must each hold at
    // least two entries.
    const double insertion = Value(results[1], sep);
    const double plan = Value(results[0], sep);
    const Bevel mortise{u"転び方向への傾斜(脚の挿入)角度 " + results[1] + u"度 (座面に直角な線から)",
                  u"自由定規は見通し線に沿って当て、座面に直角な線からこの角度でほぞ穴を掘る\n"
                  u"座板の下面を上にして、ドリルの頭を見通し線の足の側へ傾ける",
                  insertion, exact[1], results[1] + u"度", u"座面 (見通し線に沿って)", u"座面に直角",
                  u"脚の軸 (穴の向き)", {}, sketch::SeatSection(std::isfinite(insertion) ? insertion : 0)};
    // The plan direction alone cannot tell a foot that lies back-outward from
    // one that lies front-inward: the inputs can.
    double bearing = plan;
    // With tilts of 10 in front and -10 at the side on a level seat, the plan direction is -45 but
    // the bearing is 135: the same line, with the foot at its other end. Without four inputs, or
    // when the bearing is not finite, the plan direction itself serves as the bearing.
    if (inputs.size() == 4) {
        const double b = LegBearing(Value(inputs[0], sep), Value(inputs[1], sep), Value(inputs[2], sep));
        if (std::isfinite(b))
            bearing = b;
    }
    return {BevelSheet(mortise, sep, {u"見通し線の足の側", u"内側"},
                       {u"ボール盤/ドリルの傾き (自由定規で合わせる)", u"座面 (見通し線に沿って)",
                        u"ドリルの頭を見通し線の足の側へ傾ける"}),
            SightlineSheet({}, results[0], plan, exact[0], bearing, false, sep)};
}

} // namespace

std::vector<TemplateSheet> LegSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, std::span<const double> exact,
                                     char16_t sep)
{
    // The exact values become a vector here, indexed below like the results.
    return legSheets(inputs, results, ShownExact(results, exact, sep), sep);
}

} // namespace mokusan
