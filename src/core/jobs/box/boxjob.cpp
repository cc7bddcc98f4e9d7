/*
 * Joins the box calculation, its figures, its sheets and its details into one constant row, the
 * form in which a calculator is run. The order of the inputs, tilt then face count, and of the
 * results, width side then thickness side, is relied on by index throughout, so a field moved in
 * one place must be moved in all. The run receives the tilt already in radians, while the details
 * take it in degrees.
 */
#include "boxjob.h"

#include "box.h"
#include "boxfigures.h"

#include <array>
#include <cmath>
#include <limits>

namespace mokusan {

namespace {

// The tilt becomes radians as its field is read, so a tilt too large for a double overflows before
// the face count is examined.
constexpr std::array boxInputs{
    InputField{u"側面から見た垂直に対する傾斜角度", Unit::Degree, "side tilt of a face (deg)", &HoldFaceTilt},
    InputField{u"面数 (3以上)", Unit::Faces, "number of faces (3 or more)", &HoldAsIs},
};
constexpr std::array boxOutputs{
    OutputField{u"面材の幅側への傾斜角度", Unit::Degree, "tilt toward the panel's width (deg)"},
    OutputField{u"面材の厚み側への傾斜角度", Unit::Degree, "tilt toward the panel's thickness (deg)"},
};

void runBox(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    CalcBox(in[0], in[1], write);
}

constexpr std::array<std::u16string_view, 2> example{u"15", u"4"};

// The quantity of field `index`, or one not given when there is none.
Quantity at(std::span<const Quantity> quantities, std::size_t index)
{
    return index < quantities.size() ? quantities[index] : Quantity{};
}

// The keys of its details as the shell's help lists them.
constexpr std::string_view detailsHelp =
    "    box.edge.width, box.edge.thickness\n"
    "                        the two results: the board on its edge\n"
    "    box.flat.mitre      mitre gauge from square, the board lying flat\n"
    "    box.flat.blade      blade tilt from vertical, the board lying flat\n"
    "    box.dihedral        the angle inside the box between adjacent faces\n";

} // namespace

// A span that is too short leaves its quantities not given, and the figure falls back to a neutral
// shape.
Figure BoxInputFigure(std::span<const Quantity> in) { return BoxInputFigure(BoxInputs{at(in, 0), at(in, 1)}); }

Figure BoxResultFigure(std::span<const Quantity> /*in*/, std::span<const Quantity> out)
{
    return BoxResultFigure(BoxResults{at(out, 0), at(out, 1)});
}

std::vector<Detail> BoxDetails(std::span<const double> inputs, std::span<const double> results)
{
    // A run refused for its face count has written no results, and the code below indexes two.
    if (!CountsMatch(inputs, 2, results, 2))
        return {};
    // Takes degrees, not the held radians: 15 and 4 give a mitre of about 14.51, a blade of 43.08
    // and a dihedral of 93.84.
    const BoxFlatSettings flat = BoxFlat(inputs[0], inputs[1]);
    return {
        {"box.edge.width", results[0], Unit::Degree, "面材の幅側への傾斜角度"},
        {"box.edge.thickness", results[1], Unit::Degree, "面材の厚み側への傾斜角度"},
        {"box.flat.mitre", flat.mitre, Unit::Degree, "板を寝かせて切るときの留め定規の角度(直角から)"},
        {"box.flat.blade", flat.blade, Unit::Degree, "板を寝かせて切るときの刃の傾き(垂直から)"},
        {"box.dihedral", flat.dihedral, Unit::Degree, "隣り合う面が内側でなす角度"},
    };
}

const Calculator& BoxJob()
{
    // Static, so the returned reference stays valid after the call.
    static constexpr Calculator row = JobRow("box", u"四方転び(箱・錐)", WindowTab,
                                             boxInputs, boxOutputs, &runBox,
                                             &BoxInputFigure, &BoxResultFigure, &BoxSheets, &BoxDetails,
                                             example, detailsHelp);
    static_assert(RowComplete(row));
    return row;
}

} // namespace mokusan
