#pragma once

#include "ext.h"
#include "leg.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace mokusan {

class MathLib;

// The most inputs any calculator has.
inline constexpr std::size_t MaxInputs = 4;

// Holds one converted input the way its calculator stores it from the moment
// it is read (its unit conversion, if any, then a double); throws EOverflow
// when the value cannot be held as a double.
using InputHold = double (*)(Ext value);

// One calculator as the front ends see it: its inputs in read order, each with
// the way it is held, and its results written one by one in write order.
struct Calculator {
    std::string_view name; // command-line name
    int inputCount;
    int outputCount;
    std::array<InputHold, MaxInputs> holds; // the first inputCount are set
    // Runs on the inputs as held, in read order.
    void (*run)(std::span<const double> held, const ResultWriter& write, MathLib& math);
};

// All calculators, in the order of the window's tabs.
[[nodiscard]] std::span<const Calculator> Calculators();

// The calculator of that command-line name, or nullptr.
[[nodiscard]] const Calculator* FindCalculator(std::string_view name);

} // namespace mokusan
