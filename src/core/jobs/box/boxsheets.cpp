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
    // The outside face is the longer at a mitred corner: the line leaves the
    // outside arris at the board's end and runs inward toward its middle.
    sheets.push_back(BevelSheet({u"面材の幅側への傾斜角度 " + results[0] + u"度 (上端の留めの線)",
                                 u"面材の上端 (木端) に引く留めの線。定規の台を外側の面に当て、台の先を板の中ほどへ向ける\n"
                                 u"線は板の端の外側の角から内側の面へ、中ほど寄りに引く",
                                 width, exact[0], results[0] + u"度", u"面材の表面 (外側の面、上端に沿って)", {},
                                 u"留めの墨線", u"中ほど", sketch::TopEdge(std::isfinite(width) ? width : 45)},
                                sep, {u"箱の内側", u"箱の外側"},
                                {u"自由定規 (上端の留めの線)", u"面材の表面 (外側の面、上端に沿って)",
                                 u"台の先を板の中ほどへ向ける"}));
    // Standing on its lower edge with the marked edge up, the cut leans its
    // top over the offcut when the box flares out.
    const std::u16string lean = thickness < 0 ? u"板の側" : u"切り落とす側";
    sheets.push_back(BevelSheet({u"面材の厚み側への傾斜角度 " + results[1] + u"度 (木端を下に立てたときの刃の傾き)",
                                 u"留めの線を引いた上端を上に、下端 (木端) をテーブルに立てて線に沿って送り、\n"
                                 u"刃を垂直からこの角度に、上を" + lean + u"へ傾ける",
                                 thickness, exact[1], results[1] + u"度", u"テーブル面", u"垂直", u"刃", {},
                                 sketch::OnEdge(std::isfinite(thickness) ? thickness : 0)},
                                sep, {u"刃の上の傾く側: " + lean, {}},
                                {u"昇降盤の刃の傾き", u"下端 (木端) をテーブルに", u"上を" + lean + u"へ傾ける"}));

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
    // Lying flat, outside face up, its top edge against the gauge and the
    // board left of the blade: the gauge's far end swings away from the
    // operator when the box flares out (the top edge the longer), toward when
    // it narrows. A negative angle is drawn mirrored, so the far word turns too.
    const bool flares = !(mitre < 0);
    const std::u16string swing = flares ? u"奥" : u"手前";
    sheets.push_back(BevelSheet({u"平置き: マイターゲージの角度 " + mitreText + u"度 (直角から)",
                                 u"外側の面を上に平らに置き、上端 (" + std::u16string(flares ? u"長い" : u"短い")
                                     + u"木端) をゲージに当てて刃の左で切るとき、\nゲージを刃に直角な位置から、先を" + swing
                                     + u"へこの角度に振る。もう一方の端はゲージを反対へ同じだけ振る",
                                 mitre, flat.mitre, mitreText + u"度", u"刃の側面 (型紙の台の線を刃に当てる)",
                                 u"刃に直角", u"マイターゲージの面", {},
                                 sketch::FlatMitre(std::isfinite(mitre) ? mitre : 0)},
                                sep, {u"台の先: " + swing + (flares ? u" (送る向き)" : u" (操作する人の側)"), {}},
                                {u"昇降盤のマイターゲージ",
                                 u"上端 (" + std::u16string(flares ? u"長い" : u"短い") + u"木端) をゲージに当て",
                                 u"先を" + swing + u"へこの角度に振る。もう一方の端はゲージを反対へ同じだけ振る"}));
    sheets.push_back(BevelSheet({u"平置き: 刃の傾き " + bladeText + u"度 (垂直から)",
                                 u"外側の面を上に平らに置いて切るとき、刃を垂直からこの角度に、\n上を切り落とす側 (板から離れる向き) へ傾ける",
                                 blade, flat.blade, bladeText + u"度", u"テーブル面", u"垂直", u"刃", {},
                                 sketch::FlatBlade(std::isfinite(blade) ? blade : 0, u"面材 (平置き、外側の面を上に)")},
                                sep, {u"刃の上の傾く側: 切り落とす側", {}},
                                {u"昇降盤の刃の傾き", u"外側の面を上に平らに置いて",
                                 u"上を切り落とす側 (板から離れる向き) へ傾ける"}));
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
