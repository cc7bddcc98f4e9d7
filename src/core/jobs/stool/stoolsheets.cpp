// The stool's full-size sheets: every bevel drawn from the surface the tool rests on.

#include "stooljob.h"

#include "bevelsheet.h"
#include "numtext.h"
#include "sheetparts.h"
#include "stool.h"
#include "stoolstock.h"
#include "stoolstocksheets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace mokusan {

namespace {

using sheet::AllFiniteTexts;
using sheet::AsShown;
using sheet::ExactOr;
using sheet::Refused;
using sheet::Result;
using sheet::Shown;
using sheet::Value;

// The inputs as the calculation holds them (a choice by its index), with the stool built from them.
struct StoolBuilt {
    // In the order of stoolInputs, so it can be handed to StoolCutList as it is.
    std::array<double, 14> held{};
    StoolStock stock;
    StoolStockResult all;
};

// Rebuilds the stool from the typed texts, because the sheets need angles and bearings that are
// not among the results. Gives nothing when the count is wrong or the calculation throws.
std::optional<StoolBuilt> StoolOf(const std::vector<std::u16string>& inputs, char16_t sep)
{
    StoolBuilt b;
    if (inputs.size() != b.held.size())
        return std::nullopt;
    // This also runs over the two choices, whose texts are words; the lines after the loop
    // overwrite those two places with their indices.
    for (std::size_t i = 0; i < b.held.size(); ++i)
        b.held[i] = Value(inputs[i], sep);
    b.held[8] = inputs[8] == u"square" ? 1.0 : 0.0;
    b.held[13] = inputs[13] == u"yes" ? 1.0 : 0.0;
    const std::array<double, 14>& v = b.held;
    // The same mapping as StoolStockOf in stooljob.cpp, which is local to that file; the two must
    // be changed together.
    b.stock = {v[8] == 1.0 ? LegSection::Square : LegSection::Round, v[9], v[10], v[11], v[12], v[13] == 1.0};
    try {
        b.all = CalcStoolStock({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}, b.stock);
        return b;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The insertion and the sightline of one pair of legs, as the legs tab gives them.
void LegPair(std::vector<TemplateSheet>& sheets, const std::u16string& pair, const Shown& plan, double planExact,
             const Shown& insertion, double insertionExact, double bearing, bool front, char16_t sep)
{
    // The angle is drawn and labelled from the result as shown, with the calculated one passed
    // beside it. The sketch gets 0 in place of a value that is not finite.
    const Bevel mortise{pair + u": 転び方向への傾斜(脚の挿入)角度 " + insertion.text + u"度 (座面に直角な線から)",
                  u"自由定規は見通し線に沿って当て、座面に直角な線からこの角度でほぞ穴を掘る\n"
                  u"座板の下面を上にして、ドリルの頭を見通し線の足の側へ傾ける",
                  insertion.value, ExactOr(insertionExact, insertion, sep), insertion.text + u"度",
                  u"座面 (見通し線に沿って)", u"座面に直角", u"脚の軸 (穴の向き)", {},
                  sketch::SeatSection(std::isfinite(insertion.value) ? insertion.value : 0)};
    sheets.push_back(BevelSheet(mortise, sep, {u"見通し線の足の側", u"内側"},
                                {u"ボール盤/ドリルの傾き (自由定規で合わせる)", u"座面 (見通し線に沿って)",
                                 u"ドリルの頭を見通し線の足の側へ傾ける"}));
    // The bearing is counted from the front for front legs and from the back for back legs, so the
    // sheet has to be told which pair it is drawing.
    sheets.push_back(SightlineSheet(pair + u": ", plan.text, plan.value, ExactOr(planExact, plan, sep), bearing, !front, sep));
}

// Adds the sheet for the cut at the floor. A cut level with the floor is off square by the leg's
// lean from vertical: splay 10 and rake 8 together give about 12.7 degrees.
void FootCut(std::vector<TemplateSheet>& sheets, const std::u16string& pair, double exact, char16_t sep)
{
    // The foot's angle is not among the results, so its text is made here from the calculated
    // value.
    const Shown foot = AsShown(exact, sep);
    // The face the foot leans toward keeps the longer edge: the line leans
    // from the square toward the seat's end on it.
    const Bevel cut{pair + u": 足元の切り角 " + foot.text + u"度 (脚に直角な線から)",
                    u"定規の台を脚の外側の面 (足の転ぶ向きの面) に軸に沿って当て、台の先を座の側に向け、\n"
                    u"脚に直角な線からこの角度で床の線を引いて切る。外側の面の稜が長く残る",
                    foot.value, exact, foot.text + u"度", u"脚の側面のうち外側の面 (軸に沿って)", u"脚に直角",
                    u"床の線 (切り線)", {},
                    sketch::AcrossPart(std::isfinite(foot.value) ? foot.value : 0, 54, u"脚 (横から、外側の面を上に)",
                                       u"床の線", u"足")};
    sheets.push_back(BevelSheet(cut, sep, {u"台の先: 脚の座の側", {}},
                                {u"自由定規 (足元の切り線)", u"脚の外側の面 (足の転ぶ向きの面)", u"台の先を座の側に向け"}));
}

// Adds the sheet for one stretcher mortise. Two angles place the hole: one from square to the
// leg's axis, set on the bevel, and one around the axis, given in words.
void Boring(std::vector<TemplateSheet>& sheets, const std::u16string& what, const StretcherEnd& end, bool frontLeg,
            char16_t sep)
{
    const Shown angle = AsShown(end.angle, sep);
    const Shown direction = AsShown(end.direction, sep);
    // A positive angle: the stretcher rises from square toward the seat, so
    // the drill's head leans to the leg's seat end, where the sheet's stock
    // points; a negative one is drawn mirrored, the stock toward the foot.
    const std::u16string head = angle.value < 0 ? u"足の側" : u"座の側";
    // The direction is counted from the line toward the other leg on the same side, so a front leg
    // names the back leg and a back leg the front.
    const std::u16string toward = std::u16string(u"穴の向き: 脚の軸に沿って見て、") + (frontLeg ? u"後脚" : u"前脚")
        + u"へ向かう前後の線から内側へ " + direction.text + u"度";
    sheets.push_back(BevelSheet({what + u"の穴 " + angle.text + u"度 (脚の軸に直角な線から)",
                                 u"定規の台を脚に軸に沿って当て、軸に直角な線からこの角度で穴を掘る\n" + toward,
                                 angle.value, end.angle, angle.text + u"度", u"脚の側面 (軸に沿って)",
                                 u"脚の軸に直角", u"貫の穴の向き", {},
                                 sketch::AcrossPart(std::isfinite(angle.value) ? angle.value : 0, 40, u"脚 (横から)",
                                                    u"貫の穴", u"座の側")},
                                sep, {u"台の先とドリルの頭: 脚の" + head, {}},
                                {u"ボール盤/ドリルの傾き (自由定規で合わせる)", u"脚の側面 (軸に沿って)",
                                 u"台の先とドリルの頭: 脚の" + head + u"。" + toward}));
}

// Gives one note sheet in place of the set when the inputs cannot be built, or when the results
// are not 21 finite texts. Otherwise ten bevel and sightline sheets come first and the stock's
// sheets follow.
std::vector<TemplateSheet> stoolSheets(const std::vector<std::u16string>& inputs,
                                       const std::vector<std::u16string>& results, char16_t sep)
{
    const std::optional<StoolBuilt> built = StoolOf(inputs, sep);
    if (!built || results.size() != 21 || !AllFiniteTexts(results, sep))
        return {NoteSheet(u"スツールの原寸図", std::u16string(Refused))};
    // Points into `built`, which lives to the end of the function.
    const StoolResult* r = &built->all.frame;
    std::vector<TemplateSheet> sheets;
    // Results 0 and 1 are the front pair's sightline and insertion, 3 and 4 below the back pair's;
    // 2 and 5 are lengths and have no bevel to draw.
    LegPair(sheets, u"前脚", Result(results[0], sep), r->frontLegs.plan, Result(results[1], sep), r->frontLegs.tilt,
            r->frontLegs.bearing, true, sep);
    LegPair(sheets, u"後脚", Result(results[3], sep), r->backLegs.plan, Result(results[4], sep), r->backLegs.tilt,
            r->backLegs.bearing, false, sep);
    FootCut(sheets, u"前脚", r->frontLegs.foot, sep);
    FootCut(sheets, u"後脚", r->backLegs.foot, sep);
    // A side stretcher meets a front leg at one end and a back leg at the other, at different
    // angles, so each end has its sheet. The front and back stretchers join mirrored legs, so
    // their first end serves for both.
    Boring(sheets, u"側面の貫: 前脚", r->side.first, true, sep);
    Boring(sheets, u"側面の貫: 後脚", r->side.second, false, sep);
    Boring(sheets, u"前の貫: 前脚", r->front.first, true, sep);
    Boring(sheets, u"後ろの貫: 後脚", r->back.first, false, sep);
    // StoolCutList takes numbers and returns an empty list unless their count matches the outputs,
    // so every result is converted.
    std::vector<double> resultValues;
    resultValues.reserve(results.size());
    for (const std::u16string& text : results)
        resultValues.push_back(Value(text, sep));
    // The cut list is calculated again from the held inputs, so its blanks agree with the stool
    // drawn here.
    for (TemplateSheet& sheet : StoolStockSheets(built->all, built->stock, StoolCutList(built->held, resultValues), sep))
        sheets.push_back(std::move(sheet));
    return sheets;
}

} // namespace

// The exact results go unused: what the sheets need at full precision comes from the stool rebuilt
// from the inputs.
std::vector<TemplateSheet> StoolSheets(const std::vector<std::u16string>& inputs,
                                       const std::vector<std::u16string>& results, std::span<const double> /*exact*/,
                                       char16_t sep)
{
    return stoolSheets(inputs, results, sep);
}

} // namespace mokusan
