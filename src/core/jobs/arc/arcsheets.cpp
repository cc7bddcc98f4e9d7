// The arc tab's full-size sheets.

#include "arcjob.h"

#include "arcoffsets.h"
#include "numtext.h"
#include "sheetparts.h"
#include "textboxes.h"

#include <algorithm>
#include <cmath>

namespace mokusan {

namespace {

using sheet::At;
using sheet::Fmt;
using sheet::Line;
using sheet::Text;
using sheet::Value;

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
                // Heights as lengths: the side is the arc's, drawn and named.
                items.emplace_back(Text({x, -3 * s}, Fmt(std::fabs(st.height), sep), anchor, Digits));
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
    // Past half a circle the arc overhangs its chord's ends, where no height
    // square to the chord reaches it: those parts are drawn from the centre.
    const double h = std::fabs(rise);
    std::u16string overhang;
    if (h > a)
        overhang = u"半円を超える弧: 両端は弦の外へ張り出す。\n中心 (弦の中央から弧の側へ " + Fmt(h - (a * (a / h) + h) / 2, sep)
            + u" mm) から半径 " + Fmt((a * (a / h) + h) / 2, sep) + u" mm で両端を描く";
    if (!overhang.empty())
        items.emplace_back(Text({0, -31 * s}, overhang, s > 0 ? Anchor::Top : Anchor::Bottom));
    arc.figure.description = heading;

    // The same offsets as a table, for laying out an arc larger than the paper.
    TemplateSheet table{u"円弧の高さの表 (中央から " + Fmt(StationStep, sep)
                            + u" mm ごと、左右対称。高さは弦から直角に、弧の膨らむ側へ取る)",
                        {}};
    auto& rows = table.figure.items;
    constexpr double Pitch = 6.0;
    rows.emplace_back(Text({0, 0}, u"中央からの距離 (mm)", Anchor::BottomRight));
    rows.emplace_back(Text({50, 0}, u"弦からの高さ (mm)", Anchor::BottomRight));
    rows.emplace_back(Line({-40, -1.5}, {52, -1.5}, Role::Construction, "rule"));
    double y = -1.5 - Pitch;
    for (const ArcStation& st : stations) {
        rows.emplace_back(Text({0, y}, Fmt(st.x, sep), Anchor::BottomRight));
        rows.emplace_back(Text({50, y}, Fmt(std::fabs(st.height), sep), Anchor::BottomRight));
        y -= Pitch;
    }
    if (!overhang.empty())
        rows.emplace_back(Text({-40, y}, overhang, Anchor::TopLeft, 3.0));
    table.figure.description = table.heading;
    return {arc, table};
}

} // namespace

std::vector<TemplateSheet> ArcSheets(const std::vector<std::u16string>& inputs,
                                     const std::vector<std::u16string>& results, std::span<const double> /*exact*/,
                                     char16_t sep)
{
    return arcSheets(inputs, results, sep);
}

} // namespace mokusan
