#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

enum class DetailUnit { Degree, Millimetre };

// One quantity of a calculation: a tab's result or one that follows from it,
// at full precision.
// Keys and meanings are owned: whole pieces build them from a part's name.
struct Detail {
    using Unit = DetailUnit;
    std::string key;          // "leg.plan"
    double value = 0.0;       // degrees or millimetres
    DetailUnit unit = DetailUnit::Degree;
    std::string meaning;      // a short Japanese phrase, UTF-8
};

// The quantities of one calculation, in a fixed order: `inputs` are the field
// values as typed (degrees, millimetres, a count), in read order; `results`
// are the calculator's results as it wrote them, all of them. A quantity that
// cannot be formed is NaN.
using DetailsFunction = std::vector<Detail> (*)(std::span<const double> inputs, std::span<const double> results);

// leg.plan, leg.tilt, leg.length (the tab's results), leg.lean (the leg's own
// lean from the vertical, which its length follows from).
[[nodiscard]] std::vector<Detail> LegDetails(std::span<const double> inputs, std::span<const double> results);
// box.edge.width, box.edge.thickness (the tab's results, the board on its
// edge), box.flat.mitre, box.flat.blade (the board lying flat), box.dihedral.
[[nodiscard]] std::vector<Detail> BoxDetails(std::span<const double> inputs, std::span<const double> results);
// arc.radius, arc.angle (at the centre), arc.length (along the arc).
[[nodiscard]] std::vector<Detail> ArcDetails(std::span<const double> inputs, std::span<const double> results);
// cove.fence, cove.fence.blade, cove.blade, and the width and apex offset
// that the saw set to the two angles as shown cuts: cove.width.cut,
// cove.offset.cut.
[[nodiscard]] std::vector<Detail> CoveDetails(std::span<const double> inputs, std::span<const double> results);

// The details function of a calculator's command-line name, or nullptr.
[[nodiscard]] DetailsFunction FindDetails(std::string_view calculator);

// A detail as a table shows it: the value in the result format, the unit
// ("度" or "mm"), and for an angle its 寸勾配 reading ("-" for a length).
struct DetailTexts {
    std::u16string value;
    std::u16string unit;
    std::u16string slope;
};
[[nodiscard]] DetailTexts TextsOf(const Detail& detail, char16_t decimalSeparator);

} // namespace mokusan
