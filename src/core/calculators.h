#pragma once

#include "ext.h"
#include "leg.h"

#include <span>
#include <string_view>

namespace mokusan {

class MathLib;

// One calculator as the front ends see it: its inputs in read order, its
// results written one by one in write order.
struct Calculator {
    std::string_view name; // command-line name
    int inputCount;
    int outputCount;
    void (*run)(std::span<const Ext> inputs, const ResultWriter& write, MathLib& math);
};

// All calculators, in the order of the window's tabs.
[[nodiscard]] std::span<const Calculator> Calculators();

// The calculator of that command-line name, or nullptr.
[[nodiscard]] const Calculator* FindCalculator(std::string_view name);

} // namespace mokusan
