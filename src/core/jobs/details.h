#pragma once

#include "quantity.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan {

// One quantity of a calculation: a tab's result or one that follows from it,
// at full precision.
// Keys and meanings are owned: whole pieces build them from a part's name.
struct Detail {
    std::string key;          // "leg.plan"
    double value = 0.0;       // degrees or millimetres
    Unit unit = Unit::Degree;
    std::string meaning;      // a short Japanese phrase, UTF-8
    // A direction from a line (a foot's bearing): a square reads the angle
    // from whichever end of the line is nearer, as the sheets draw it.
    bool bearing = false;
};

// The quantities of one calculation, in a fixed order: `inputs` are the field
// values as typed (degrees, millimetres, a count), in read order; `results`
// are the calculator's results as it wrote them, all of them. A quantity that
// cannot be formed is NaN.
using DetailsFunction = std::vector<Detail> (*)(std::span<const double> inputs, std::span<const double> results);

// The number a result's text stands for: what the user sets a tool to (NaN
// for "NAN", "INF", "-INF").
[[nodiscard]] double AsShown(double value);

// Whether a details function got the counts its job has; with others it gives
// no quantities rather than reading past them.
[[nodiscard]] bool CountsMatch(std::span<const double> inputs, std::size_t inputCount,
                               std::span<const double> results, std::size_t resultCount);

// A detail as a table shows it: the value in the result format, the unit
// as its text, and for an angle its 寸勾配 reading ("-" for a length); a
// bearing's reading is of its angle from the nearer end of its line.
struct DetailTexts {
    std::u16string value;
    std::u16string unit;
    std::u16string slope;
};
[[nodiscard]] DetailTexts TextsOf(const Detail& detail, char16_t decimalSeparator);

} // namespace mokusan
