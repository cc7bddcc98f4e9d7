// The stool's stock on paper: each square leg's section to mark on its end,
// and the cut list.

#include "stoolstocksheets.h"

#include "constants.h"
#include "cutlist.h"
#include "numtext.h"
#include "sheetparts.h"

#include <array>
#include <cmath>
#include <utility>
#include <variant>

namespace mokusan {

namespace {

using sheet::Fmt;
using sheet::Line;
using sheet::Text;

// The section seen on the leg's end from above, the stool's outside to the
// right and its front (for the front legs) or back (for the back legs) up:
// the right front leg, or the left back leg; the other leg of each pair is
// its mirror.
TemplateSheet KuseSheet(const std::u16string& pair, bool front, double size, const LegStock& leg, char16_t sep)
{
    const double off = leg.kuseAngle * DegToRad;
    const double half = size / 2;
    const double across = size / std::cos(off); // along a face, one face of the other pair to the other
    const double shift = size * std::tan(off);  // signed: the bottom's corners outward when the outer corner is obtuse
    const Point topRight{across / 2 - shift / 2, half};
    const Point topLeft{-across / 2 - shift / 2, half};
    const Point bottomLeft{-across / 2 + shift / 2, -half};
    const Point bottomRight{across / 2 + shift / 2, -half};

    const std::u16string leg16 = front ? u"右の前脚" : u"左の後脚";
    const std::u16string outward = front ? u"前" : u"後ろ";
    const std::u16string side = front ? u"右" : u"左";
    const std::u16string angle = Fmt(std::abs(leg.kuseAngle), sep);
    const std::u16string width = Fmt(leg.kuseWidth, sep);
    const bool obtuse = leg.kuseAngle >= 0;

    Figure f;
    f.items.emplace_back(Polyline{{{-half, -half}, {half, -half}, {half, half}, {-half, half}}, true,
                               Style(Role::Construction, false, "square")});
    f.items.emplace_back(Polyline{{topRight, topLeft, bottomLeft, bottomRight}, true, Style(Role::Outline, false, "section")});
    // Below the section whichever way the corner shifts: the offset is to the right of from -> to.
    f.items.emplace_back(Dimension{{topRight.x, -half}, bottomRight, shift >= 0 ? -8.0 : 8.0, u"くせ幅 " + width + u" mm"});
    f.items.emplace_back(Text({topRight.x + 2, half + 6},
                           u"外の角 (" + side + outward + u"): " + (obtuse ? u"鈍角 90+" : u"鋭角 90-") + angle + u"度",
                           Anchor::BottomLeft));
    f.items.emplace_back(Text({0, half + 2}, outward + u"の面 (左右の線を含む)", Anchor::Bottom));
    f.items.emplace_back(Text({across / 2 + std::abs(shift) + 4, 0}, side + u"の外側の面 (前後の線を含む)", Anchor::Left));
    f.items.emplace_back(Text({0, -half - 16},
                           u"下の辺を上の辺に対して" + std::u16string(obtuse ? u"外" : u"内") + u"へくせ幅だけずらす",
                           Anchor::Top));
    f.items.emplace_back(Line({-half, 0}, {half, 0}, Role::Construction, "centre"));
    f.items.emplace_back(Line({0, -half}, {0, half}, Role::Construction, "centre"));
    f.description = pair + u"(角)の断面: 直角から " + angle + u"度の菱形、くせ幅 " + width + u" mm";
    return {pair + u"(角): くせ " + angle + u"度、くせ幅 " + width + u" mm (" + leg16
                + u"の木口を上から見る。もう一本は左右を裏返す。破線は正方形、太線は菱形の断面)",
            std::move(f)};
}

} // namespace

std::vector<TemplateSheet> StoolStockSheets(const StoolStockResult& r, const StoolStock& stock,
                                            const std::vector<CutPart>& parts, char16_t sep)
{
    std::vector<TemplateSheet> sheets;
    if (stock.section == LegSection::Square) {
        sheets.push_back(KuseSheet(u"前脚", true, stock.legSize, r.frontLegs, sep));
        sheets.push_back(KuseSheet(u"後脚", false, stock.legSize, r.backLegs, sep));
    }
    // The cut list as a table: one row of texts per part, under the column heads.
    Figure table;
    constexpr std::array<double, 6> columns{0, 32, 46, 68, 90, 112};
    constexpr double rowHeight = 8;
    double y = 0;
    auto row = [&](const std::vector<std::u16string>& texts) {
        for (std::size_t c = 0; c < texts.size() && c < columns.size(); ++c)
            table.items.emplace_back(std::in_place_type<Label>, Point{columns[c], y}, texts[c], Anchor::BottomLeft, 3.0);
        y -= rowHeight;
    };
    row({CutListCaptions.begin(), CutListCaptions.end()});
    table.items.emplace_back(Line({0, y + rowHeight - 2}, {240, y + rowHeight - 2}, Role::Construction, "head"));
    for (const CutPart& part : parts)
        row(CutListTexts(part, sep));
    table.description = u"木取り表 (長さ・幅・厚さは mm)";
    sheets.emplace_back(u"木取り表 (mm、丸い部材は幅が直径)", std::move(table));
    return sheets;
}

} // namespace mokusan
