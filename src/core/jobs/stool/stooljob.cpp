/*
 * Describes a stool calculation to a shared job table and runs it. The input and output tables fix
 * an order of fields that the rest of the code relies on by position: a flat run of numbers is
 * split into the frame's inputs and the stock's inputs, CalcStoolStock works out both, and the
 * results are written back in the output table's order. The details and the cut list keep no state
 * from that run; they calculate the stool again from the same inputs and give an empty list if it
 * is refused. StoolJob ties the tables and functions into one constant row.
 */
#include "stooljob.h"

#include "errors.h"
#include "stool.h"
#include "stoolstock.h"

#include <array>
#include <cmath>
#include <limits>

namespace mokusan {

namespace {

// A choice is held as its index here, so the order carries meaning: StoolStockOf takes index 1 as
// square. StoolOf in the sheets compares the typed text with "square" itself, so a changed
// spelling has to be changed there too.
constexpr std::array<std::u16string_view, 2> legSections{u"round", u"square"};
// Matched to legSections by position, so both arrays must keep the same order.
constexpr std::array<std::u16string_view, 2> legSectionCaptions{u"丸", u"角"};
// Index 1 must stay "yes": StoolStockOf tests for 1.0, and StoolOf in the sheets tests for the
// text.
constexpr std::array<std::u16string_view, 2> yesNo{u"no", u"yes"};
// Paired with yesNo by position. The caption also tells where the height is measured, because that
// changes with the choice: the seat's underside for a blind leg, its top for a through leg.
constexpr std::array<std::u16string_view, 2> throughCaptions{u"止め(座板の下面で高さ)", u"通し(座板の上面で高さ)"};

// Position is the contract: fields 0 to 7 become StoolInput, 8 to 13 become StoolStock, and
// StoolOf in the sheets counts on the same fourteen places. A field inserted in the middle shifts
// every index after it. The two choices, 8 and 13, pass null where the measures pass HoldAsIs, and
// bring their words and captions instead.
constexpr std::array stoolInputs{
    InputField{StoolCaptions[0], Unit::Degree, "every leg's tilt seen from the front, outward (deg)", &HoldAsIs},
    InputField{StoolCaptions[1], Unit::Degree, "the front legs' tilt seen from the side, forward (deg)", &HoldAsIs},
    InputField{StoolCaptions[2], Unit::Degree, "the back legs' tilt seen from the side, backward (deg)", &HoldAsIs},
    InputField{StoolCaptions[3], Unit::Degree, "seat tilt, positive when the front is higher (deg)", &HoldAsIs},
    InputField{StoolCaptions[4], Unit::Millimetre, "the front mortises' centres above the floor (mm)", &HoldAsIs},
    InputField{StoolCaptions[5], Unit::Millimetre, "between the mortise centres left to right, under the seat (mm)", &HoldAsIs},
    InputField{StoolCaptions[6], Unit::Millimetre, "between the mortise centres front to back, under the seat (mm)", &HoldAsIs},
    InputField{StoolCaptions[7], Unit::Millimetre, "the stretchers' axes above the floor (mm)", &HoldAsIs},
    InputField{StoolCaptions[8], Unit::None, "the legs' section", nullptr, legSections, legSectionCaptions,
               "leg-section", u"round"},
    InputField{StoolCaptions[9], Unit::Millimetre, "a round leg's diameter, a square leg's thickness face to face (mm)",
               &HoldAsIs, {}, {}, "leg-size", u"30"},
    InputField{StoolCaptions[10], Unit::Millimetre, "the stretchers' diameter, less than the leg's (mm)", &HoldAsIs,
               {}, {}, "stretcher-size", u"20"},
    InputField{StoolCaptions[11], Unit::Millimetre, "each stretcher tenon beyond its shoulder (mm)", &HoldAsIs, {},
               {}, "tenon", u"20"},
    InputField{StoolCaptions[12], Unit::Millimetre, "the seat's thickness (mm)", &HoldAsIs, {}, {}, "seat-thickness",
               u"30"},
    InputField{StoolCaptions[13], Unit::None,
               "whether the legs go through the seat (the height then at its top), else 2/3 into it",
               nullptr, yesNo, throughCaptions, "through", u"no"},
};
// Must list the quantities in the order runStool writes them: nine from the frame, then twelve
// from the stock. The sheets pick the sightlines and insertions by index (0 and 1 for the front
// legs, 3 and 4 for the back) and expect 21 results in all.
constexpr std::array stoolOutputs{
    OutputField{u"前脚: 平面から見た転び方向", Unit::Degree, "front legs: sightline from the front-back line (deg)"},
    OutputField{u"前脚: 転び方向への傾斜(脚の挿入)角度", Unit::Degree, "front legs: insertion from square to the seat (deg)"},
    OutputField{u"前脚: 実長", Unit::Millimetre, "front legs: length along the axis, seat to floor (mm)"},
    OutputField{u"後脚: 平面から見た転び方向", Unit::Degree, "back legs: sightline from the front-back line (deg)"},
    OutputField{u"後脚: 転び方向への傾斜(脚の挿入)角度", Unit::Degree, "back legs: insertion from square to the seat (deg)"},
    OutputField{u"後脚: 実長", Unit::Millimetre, "back legs: length along the axis, seat to floor (mm)"},
    OutputField{u"側面の貫の長さ", Unit::Millimetre, "side stretcher, front leg to back leg, axis to axis (mm)"},
    OutputField{u"前の貫の長さ", Unit::Millimetre, "front stretcher, axis to axis (mm)"},
    OutputField{u"後ろの貫の長さ", Unit::Millimetre, "back stretcher, axis to axis (mm)"},
    OutputField{u"側面の貫: 胴付の間", Unit::Millimetre, "side stretcher, shoulder to shoulder at its axis (mm)"},
    OutputField{u"側面の貫: 木取りの長さ", Unit::Millimetre, "side stretcher's blank, with both tenons (mm)"},
    OutputField{u"前の貫: 胴付の間", Unit::Millimetre, "front stretcher, shoulder to shoulder (mm)"},
    OutputField{u"前の貫: 木取りの長さ", Unit::Millimetre, "front stretcher's blank (mm)"},
    OutputField{u"後ろの貫: 胴付の間", Unit::Millimetre, "back stretcher, shoulder to shoulder (mm)"},
    OutputField{u"後ろの貫: 木取りの長さ", Unit::Millimetre, "back stretcher's blank (mm)"},
    OutputField{u"前脚: 木取りの長さ", Unit::Millimetre,
                "front legs' blank: true length, what is in the seat, the end cuts (mm)"},
    OutputField{u"後脚: 木取りの長さ", Unit::Millimetre, "back legs' blank (mm)"},
    OutputField{u"前脚(角): くせの角度", Unit::Degree,
                "square front legs: the section's angle off square, + when the outer corner is obtuse (deg)"},
    OutputField{u"前脚(角): くせ幅", Unit::Millimetre, "square front legs: kuse width for the leg size (mm)"},
    OutputField{u"後脚(角): くせの角度", Unit::Degree, "square back legs: the same (deg)"},
    OutputField{u"後脚(角): くせ幅", Unit::Millimetre, "square back legs: kuse width (mm)"},
};

// Takes the frame's part of the inputs. The span is indexed without a bounds check, so the caller
// must supply at least eight values.
StoolInput StoolInputOf(std::span<const double> in)
{
    return {in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7]};
}

// Takes the stock's part, which needs all fourteen values. A choice arrives as its index, a small
// whole number, so comparing with 1.0 is exact; any other value gives a round leg or a blind one.
StoolStock StoolStockOf(std::span<const double> in)
{
    return {in[8] == 1.0 ? LegSection::Square : LegSection::Round, in[9], in[10], in[11], in[12], in[13] == 1.0};
}

// Writes the results one by one, with no names attached, so only the order tells the reader of the
// results which is which.
void runStool(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    // The whole calculation comes before the first write, so when an input is refused the
    // exception leaves with no result written.
    const StoolStockResult all = CalcStoolStock(StoolInputOf(in), StoolStockOf(in));
    const StoolResult& r = all.frame;
    // The frame's nine values. For through legs this is the frame CalcStoolStock rebuilt on the
    // seat's underside, so the lengths here already leave out the part inside the seat.
    for (const double value : {r.frontLegs.plan, r.frontLegs.tilt, r.frontLegs.length, r.backLegs.plan, r.backLegs.tilt,
                               r.backLegs.length, r.side.length, r.front.length, r.back.length})
        write(value);
    // The stock's twelve values: shoulders and blanks first, then the kuse pairs, which are 0 for
    // round legs but still written so that the count stays the same.
    for (const double value : {all.side.shoulder, all.side.blank, all.front.shoulder, all.front.blank,
                               all.back.shoulder, all.back.blank, all.frontLegs.blank, all.backLegs.blank,
                               all.frontLegs.kuseAngle, all.frontLegs.kuseWidth, all.backLegs.kuseAngle,
                               all.backLegs.kuseWidth})
        write(value);
}


// One text for each entry of stoolInputs, in its order: splay 10, rakes 8 and 12, seat tilt 3,
// height 450, mortises 300 by 250 apart, stretchers at 150.
constexpr std::array<std::u16string_view, 14> example{u"10", u"8", u"12", u"3", u"450", u"300", u"250",
                                                      u"150", u"", u"", u"", u"", u"", u""};

// The keys of its details as the shell's help lists them.
constexpr std::string_view detailsHelp =
    "  For stool (each leg pair, front and back, then the stretchers):\n"
    "    front.plan, front.tilt, front.length\n"
    "                        the front legs' sightline (from the front-back line,\n"
    "                        on the seat), insertion (from square to the seat)\n"
    "                        and length along the axis, seat to floor\n"
    "    front.lean          the front legs' lean from vertical\n"
    "    front.foot          the angle between the floor and a square cut\n"
    "    front.foot.plan     the lean's direction on the floor\n"
    "    front.height        the mortise centre above the floor\n"
    "    front.mortises      seen along the leg, the angle between its stretchers\n"
    "    front.bearing       which way the foot lies from the mortise, seen square to\n"
    "                        the seat: from the front toward the outside, -180 to\n"
    "                        180; over 90 either way is toward the back; its\n"
    "                        reading is of the angle from the nearer end\n"
    "    back.plan, back.tilt, back.length, back.lean, back.foot, back.foot.plan,\n"
    "    back.height, back.mortises, back.bearing\n"
    "                        the same for the back legs (the bearing from the back)\n"
    "    feet.width.front, feet.width.back, feet.depth\n"
    "                        the footprint, axis to axis on the floor\n"
    "    stretcher.side.length, stretcher.side.angle, stretcher.side.direction\n"
    "                        the side stretcher (front leg to back leg): length\n"
    "                        between the leg axes, boring angle at the front leg\n"
    "                        from square to its axis, and the mortise's direction\n"
    "                        seen along the leg\n"
    "    stretcher.side.angle.back, stretcher.side.direction.back\n"
    "                        the same at the back leg\n"
    "    stretcher.front.length, stretcher.front.angle, stretcher.front.direction,\n"
    "    stretcher.back.length, stretcher.back.angle, stretcher.back.direction\n"
    "                        the front and back stretchers, likewise\n"
    "    stretcher.side.shoulder, stretcher.side.blank\n"
    "                        the side stretcher's shoulder to shoulder at its axis\n"
    "                        (the axis length less, at each end, the leg's axis to\n"
    "                        its surface along the stretcher) and its blank (the\n"
    "                        shoulders and two tenons)\n"
    "    stretcher.front.shoulder, stretcher.front.blank, stretcher.back.shoulder,\n"
    "    stretcher.back.blank\n"
    "                        the same for the front and back stretchers\n"
    "    front.blank, front.kuse.angle, front.kuse.width\n"
    "                        the front legs' blank (true length, what passes into\n"
    "                        or through the seat, the seat's and the foot's cuts\n"
    "                        beyond the axis); for square legs the section's angle\n"
    "                        off square (positive when the outer corner is obtuse)\n"
    "                        and the kuse width for the leg size (0 when round)\n"
    "    back.blank, back.kuse.angle, back.kuse.width\n"
    "                        the same for the back legs\n";

} // namespace

// Only the number of results is looked at; the values are calculated afresh from the inputs, so
// the details carry full precision and not the written rounding.
std::vector<Detail> StoolDetails(std::span<const double> in, std::span<const double> results)
{
    // Guards the unchecked indexing in StoolInputOf and StoolStockOf.
    if (in.size() != stoolInputs.size() || results.size() != stoolOutputs.size())
        return {};
    try {
        const StoolStockResult r = CalcStoolStock(StoolInputOf(in), StoolStockOf(in));
        // This calls the overload that takes a StoolResult, not this function again. The frame's
        // details must come first, the stock's after them.
        std::vector<Detail> all = StoolDetails(r.frame);
        for (Detail& detail : StoolStockDetails(r))
            all.push_back(std::move(detail));
        return all;
    } catch (const Exception&) {
        return {};
    }
}

// Gives each kind of part once with its count. As with the details, the results serve only to
// check the count.
std::vector<CutPart> StoolCutList(std::span<const double> in, std::span<const double> results)
{
    if (in.size() != stoolInputs.size() || results.size() != stoolOutputs.size())
        return {};
    // Declared outside the try block because the lambdas and the return below read it after the
    // calculation has succeeded.
    StoolStockResult r;
    const StoolStock stock = StoolStockOf(in);
    try {
        r = CalcStoolStock(StoolInputOf(in), stock);
    } catch (const Exception&) {
        return {};
    }
    const bool round = stock.section == LegSection::Round;
    // Builds the entry for one pair of legs; the right leg calculated stands for its mirror, hence
    // the count of 2.
    auto leg = [&](const char16_t* name, const LegStock& l) {
        // A round leg has one section size, its diameter, so the other is given as NaN. A square
        // leg gives its rhombic width and the thickness between faces.
        CutPart part{name, 2, l.blank, l.width, round ? std::numeric_limits<double>::quiet_NaN() : stock.legSize, {}};
        // Measured along the leaning axis, so it exceeds the depth square to the seat: with the
        // example's front legs and a 30 mm seat, a blind leg goes 20 mm deep but takes about 20.4
        // mm of its length. Only a through leg is cut at the seat's top, so only it gets the next
        // allowance.
        part.allowances.push_back({stock.through ? u"座板を通る分" : u"座板に入る分(厚さの2/3)", l.inSeat});
        if (stock.through)
            part.allowances.push_back({u"座板の上面での切り口", l.seatCut});
        // A round 30 mm leg at the example's front angles needs about 3.4 mm here, half the
        // diameter times the tangent of its lean.
        part.allowances.push_back({u"足元の切り口", l.footCut});
        // This one is added to the width, not the length. For a square 30 mm leg at the example's
        // front angles the section is about 1.4 degrees off square and the width about 30.7 mm, so
        // the allowance is about 0.7 mm.
        if (!round)
            part.allowances.push_back({u"菱形の断面(幅に)", l.width - stock.legSize});
        return part;
    };
    // The blank already includes both tenons; listing them shows how it is made up. With 20 mm
    // tenons it is 40 mm longer than the distance between shoulders.
    auto stretcher = [&](const char16_t* name, int count, const StretcherStock& s) {
        return CutPart{name, count, s.blank, stock.stretcherSize, std::numeric_limits<double>::quiet_NaN(),
                       {{u"ほぞ(片側)", stock.tenon}, {u"ほぞ(もう片側)", stock.tenon}}};
    };
    // Eight pieces in five entries: two side stretchers, but one each at the front and back.
    return {leg(u"前脚", r.frontLegs), leg(u"後脚", r.backLegs), stretcher(u"側面の貫", 2, r.side),
            stretcher(u"前の貫", 1, r.front), stretcher(u"後ろの貫", 1, r.back)};
}

const Calculator& StoolJob()
{
    // Static, so the reference returned stays valid for the whole run. The type JobRow expects
    // selects the StoolDetails overload that takes the two spans.
    static constexpr Calculator row = WithCutList(JobRow("stool", u"スツール", Piece,
                                             stoolInputs, stoolOutputs, &runStool,
                                             &StoolInputFigure, &StoolResultFigure, &StoolSheets, &StoolDetails,
                                             example, detailsHelp), &StoolCutList);
    // An incomplete row stops the build instead of failing at run time.
    static_assert(RowComplete(row));
    return row;
}

} // namespace mokusan
