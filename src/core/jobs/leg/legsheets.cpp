// The leg tab's full-size sheets.

#include "legjob.h"

#include "bevelsheet.h"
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

} // namespace

std::vector<TemplateSheet> LegSheets(const std::vector<std::u16string>& /*inputs*/,
                                     const std::vector<std::u16string>& results, std::span<const double> exact,
                                     char16_t sep)
{
    return legSheets(results, ShownExact(results, exact, sep), sep);
}

} // namespace mokusan
