/*
 * Describes the hopper job as one table row and supplies the functions that row points at, from
 * the run itself to the details and the cut list. Inputs arrive as a flat span of doubles in field
 * order; HopperInputOf turns them into a HopperInput and CalcHopper works everything out from
 * that. Field order is therefore the contract shared by the input table, HopperInputOf, the
 * example and HopperWarning. The details and the cut list run the calculation again rather than
 * reading the written results, whose count they merely check.
 */
#include "hopperjob.h"

#include "errors.h"
#include "hopper.h"

#include "constants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mokusan {

namespace {

// HopperInputOf reads these fields by position, so a field moved here must move there and in the
// example too. RowComplete demands that each field has either a hold function or a list of
// choices, which is why the three choices pass nullptr.
constexpr std::array hopperInputs{
    InputField{HopperCaptions[0], Unit::Degree, "the long boards' lean from vertical, outward (deg)", &HoldAsIs},
    InputField{HopperCaptions[1], Unit::Degree, "the short boards' lean from vertical, outward (deg)", &HoldAsIs},
    InputField{HopperCaptions[2], Unit::Degree, "the corner angle in plan, 90 for a rectangle (deg)", &HoldAsIs},
    InputField{HopperCaptions[3], Unit::Millimetre, "the box's length along the long boards, at REFERENCE (mm)", &HoldAsIs},
    InputField{HopperCaptions[4], Unit::Millimetre, "the box's width along the short boards, at REFERENCE (mm)", &HoldAsIs},
    InputField{HopperCaptions[5], Unit::Millimetre, "the height, vertical (mm)", &HoldAsIs},
    InputField{HopperCaptions[6], Unit::Millimetre, "the boards' thickness (mm)", &HoldAsIs},
    InputField{HopperCaptions[7], Unit::None, "mitre, butt-long or butt-short: the boards that run through", nullptr,
               HopperJointNames, HopperJointCaptions},
    InputField{HopperCaptions[8], Unit::None,
               "REFERENCE, where length and width are taken: inside-bottom (the default), inside-top, "
               "outside-bottom or outside-top, the box's inside (between the boards' inside faces) or outside "
               "size at the bottom or the top rim, square across",
               nullptr, HopperReferenceNames, HopperReferenceCaptions, {}, u"inside-bottom"},
    InputField{HopperCaptions[9], Unit::None,
               "bottom=yes|no: a bottom board fitted between the walls, flush with their bottom edges, as thick "
               "as they are (no by default)",
               nullptr, HopperBottomNames, HopperBottomCaptions, "bottom", u"no"},
};
// The order must match the writes in runHopper. The sheets also pick results by index: 0 and 1 are
// the long boards' mitre and blade, 3 and 4 the short boards'.
constexpr std::array hopperOutputs{
    OutputField{u"長い側板: 平置きの留め定規の角度(直角から)", Unit::Degree, "long boards lying flat: mitre gauge from square (deg)"},
    OutputField{u"長い側板: 平置きの刃の傾き(垂直から)", Unit::Degree, "long boards lying flat: blade from vertical (deg)"},
    OutputField{u"長い側板の幅", Unit::Millimetre, "the long boards' width across the face (mm)"},
    OutputField{u"短い側板: 平置きの留め定規の角度(直角から)", Unit::Degree, "short boards lying flat: mitre gauge from square (deg)"},
    OutputField{u"短い側板: 平置きの刃の傾き(垂直から)", Unit::Degree, "short boards lying flat: blade from vertical (deg)"},
    OutputField{u"短い側板の幅", Unit::Millimetre, "the short boards' width across the face (mm)"},
    OutputField{u"長い側板と短い側板が内側でなす角度", Unit::Degree, "the dihedral angle inside the box (deg)"},
};

HopperInput HopperInputOf(std::span<const double> in)
{
    // A choice is held as its index in the field's list, so the casts need the enumerators in the
    // same order as the names, and the bottom is on when its second text is chosen. Ten values
    // must be present; nothing here checks the size.
    return {in[0], in[1], in[2], in[3], in[4], in[5], in[6], static_cast<HopperJoint>(static_cast<int>(in[7])),
            static_cast<HopperReference>(static_cast<int>(in[8])), in[9] == 1.0};
}

// The calculation finishes before the first write, so an input that makes CalcHopper throw leaves
// no results at all, and the exception goes on to the caller.
void runHopper(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    const HopperResult r = CalcHopper(HopperInputOf(in));
    for (const double value : {r.longBoard.flatMitre, r.longBoard.flatBlade, r.longBoard.width, r.shortBoard.flatMitre,
                               r.shortBoard.flatBlade, r.shortBoard.width, r.dihedral})
        write(value);
}


// One text per input field; JobRow deduces a single size from both arrays, so a missing entry does
// not compile. The length, 400, exceeds the width, 250, so HopperWarning stays silent on it.
constexpr std::array<std::u16string_view, 10> example{u"10", u"25",    u"90",           u"400", u"250",
                                                     u"200", u"18", u"mitre", u"inside-bottom", u"no"};

// The keys of its details as the shell's help lists them.
constexpr std::string_view detailsHelp =
    "  For hopper (long boards, then short boards):\n"
    "    long.flat.mitre, long.flat.blade\n"
    "                        the board lying flat: mitre gauge from square and\n"
    "                        blade from vertical, for the joint chosen\n"
    "    long.edge.width, long.edge.thickness\n"
    "                        the board on its edge, as box gives them\n"
    "    long.width          across the face, the height / cos(lean)\n"
    "    long.stock.width    the square-edged stock to rip before the edge bevels:\n"
    "                        the width plus thickness x tan(lean)\n"
    "    long.inside.bottom, long.inside.top, long.outside.bottom, long.outside.top\n"
    "                        the face's edges as cut\n"
    "    long.bevel          the top and bottom edges' bevel, so they sit level\n"
    "    short.flat.mitre, short.flat.blade, short.edge.width, short.edge.thickness,\n"
    "    short.width, short.stock.width, short.inside.bottom, short.inside.top,\n"
    "    short.outside.bottom, short.outside.top, short.bevel\n"
    "                        the same for the short boards\n"
    "    dihedral            the angle inside the box between the two boards\n"
    "    box.inside.bottom.length, box.inside.bottom.width, box.inside.top.length,\n"
    "    box.inside.top.width, box.outside.bottom.length, box.outside.bottom.width,\n"
    "    box.outside.top.length, box.outside.top.width\n"
    "                        the box's inside (内のり) and outside (外のり) size at\n"
    "                        the bottom and at the top rim, square across\n"
    "    bottom.lower.length, bottom.lower.width, bottom.upper.length,\n"
    "    bottom.upper.width, bottom.long.bevel, bottom.short.bevel\n"
    "                        with bottom=yes: the bottom board's faces and the\n"
    "                        bevels of its edges against the long and short boards\n";

} // namespace

std::string HopperWarning(std::span<const double> inputs)
{
    // The negated comparison also keeps quiet when either size is NaN. A length of 250 with a
    // width of 400 warns; 400 with 250, or two equal sizes, does not.
    if (inputs.size() < 5 || !(inputs[3] < inputs[4]))
        return {};
    return "注意: 「" + HopperFieldCaption(HopperField::Length) + "」が「" + HopperFieldCaption(HopperField::Width)
           + "」より短い。長い側板と短い側板の傾斜が入れ替わっていないか確かめてください";
}

std::vector<Detail> HopperDetails(std::span<const double> in, std::span<const double> results)
{
    // A partly filled form gives an empty list, and the check also guards the fixed indices in
    // HopperInputOf.
    if (in.size() != hopperInputs.size() || results.size() != hopperOutputs.size())
        return {};
    try {
        // This calls the overload that takes a HopperResult, not this function again.
        return HopperDetails(CalcHopper(HopperInputOf(in)));
    } catch (const Exception&) {
        return {};
    }
}

namespace {

// A count as it is read in a shape's name: 六, 十二.
std::u16string KanjiNumber(int n)
{
    static constexpr std::u16string_view digits = u"〇一二三四五六七八九";
    const auto digit = [](int d) { return std::u16string(1, digits[static_cast<std::size_t>(d)]); };
    // The range is 0 to 99. Digits below ten stand alone.
    if (n < 10)
        return digit(n);
    // The tens digit is written from 20 on and the units digit unless it is zero: 10 gives 十, 12
    // gives 十二, 20 gives 二十 and 36 gives 三十六.
    return (n >= 20 ? digit(n / 10) : u"") + u"十" + (n % 10 ? digit(n % 10) : u"");
}

} // namespace

std::vector<CutPart> HopperCutList(std::span<const double> in, std::span<const double> results)
{
    // The same guard as in HopperDetails, needed before HopperInputOf indexes the span.
    if (in.size() != hopperInputs.size() || results.size() != hopperOutputs.size())
        return {};
    try {
        const HopperInput input = HopperInputOf(in);
        const HopperResult r = CalcHopper(input);
        // A board is cut from stock as long as its longest edge, and as wide
        // as its face with the edges' bevels across the thickness.
        // A ring has as many boards as sides, long and short in turn; one corner, two of each.
        const int sides = HopperRingSides(input.corner, input.length, input.width).value_or(4);
        // The bevels' share of the width is thickness × tan(bevel): 18 mm at 10 degrees adds 3.17
        // mm to the face width. The two extra entries tell how much of the blank's length and
        // width goes to the sloping ends and edges.
        auto board = [&](const char16_t* name, const HopperBoard& b, int count) {
            const double longest = std::max({b.insideBottom, b.insideTop, b.outsideBottom, b.outsideTop});
            const double bevels = input.thickness * std::tan(b.bevel * DegToRad);
            return CutPart{name, count, longest, b.width + bevels, input.thickness,
                           {{u"最も短い稜との差(端の傾き)", longest - std::min({b.insideBottom, b.insideTop,
                                                                               b.outsideBottom, b.outsideTop})},
                            {u"上下の木口の傾き(幅に)", bevels}}};
        };
        // The long boards take the odd one, so the two counts add up to the sides: 4 gives 2 and
        // 2, 5 gives 3 and 2.
        std::vector<CutPart> parts{board(u"長い側板", r.longBoard, (sides + 1) / 2),
                                   board(u"短い側板", r.shortBoard, sides / 2)};
        // A bottom is cut to its larger face; only a rectangle's is a rectangle.
        if (r.bottom && input.corner == 90.0) {
            // Which face is larger depends on which way the walls lean, so each dimension takes
            // the larger of the two faces and the differences are given without sign.
            const HopperBottom& b = *r.bottom;
            parts.push_back({u"底板", 1, std::max(b.lower.length, b.upper.length), std::max(b.lower.width, b.upper.width),
                             input.thickness,
                             {{u"木端の傾き(長さに)", std::fabs(b.upper.length - b.lower.length)},
                              {u"木端の傾き(幅に)", std::fabs(b.upper.width - b.lower.width)}}});
        } else if (const std::optional<HopperBottomBlank> blank = BottomBlankOf(input, r)) {
            // Another ring's bottom is a polygon: its blank is the smallest rectangle round it.
            parts.push_back({u"底板(" + KanjiNumber(blank->sides) + u"角形、外接する長方形)", 1, blank->length,
                             blank->width, input.thickness,
                             {{u"木端の傾き(長さに)", blank->lengthBevels}, {u"木端の傾き(幅に)", blank->widthBevels}}});
        }
        return parts;
    } catch (const Exception&) {
        // Inputs the calculation refuses with an Exception give no cut list; other exception types
        // pass through to the caller.
        return {};
    }
}

const Calculator& HopperJob()
{
    // Built at compile time with static storage, so the returned reference stays valid for the
    // whole run. Piece keeps the job off the main window's tabs.
    static constexpr Calculator row = WithCutList(JobRow("hopper", u"ホッパー・箱", Piece,
                                             hopperInputs, hopperOutputs, &runHopper,
                                             &HopperInputFigure, &HopperResultFigure, &HopperSheets, &HopperDetails,
                                             example, detailsHelp), &HopperCutList);
    // Stops the build when the row lacks a function, a field mixes up hold and choices, or the
    // details help does not end in a line break.
    static_assert(RowComplete(row));
    return row;
}

} // namespace mokusan
