#include "calculators.h"

#include <array>

namespace mokusan {

namespace {

void runLeg(std::span<const Ext> in, const ResultWriter& write, MathLib& math)
{
    CalcLeg(in[0], in[1], in[2], in[3], write, math);
}

constexpr std::array registry{
    Calculator{"leg", 4, 3, &runLeg},
};

} // namespace

std::span<const Calculator> Calculators() { return registry; }

const Calculator* FindCalculator(std::string_view name)
{
    for (const Calculator& c : registry)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace mokusan
