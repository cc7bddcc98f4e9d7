// The box tab's full-size sheets.

#include "boxjob.h"

#include "bevelsheet.h"
#include "box.h"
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

} // namespace

std::vector<TemplateSheet> BoxSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, std::span<const double> exact,
                                     char16_t sep)
{
    return boxSheets(inputs, results, ShownExact(results, exact, sep), sep);
}

} // namespace mokusan
