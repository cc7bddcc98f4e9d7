#include "calculators.h"

#include "arc.h"
#include "box.h"
#include "cove.h"

#include <array>

namespace mokusan {

namespace {

void runLeg(std::span<const Ext> in, const ResultWriter& write, MathLib& math)
{
    CalcLeg(in[0], in[1], in[2], in[3], write, math);
}

void runBox(std::span<const Ext> in, const ResultWriter& write, MathLib& /*math*/)
{
    CalcBox(in[0], in[1], write);
}

void runArc(std::span<const Ext> in, const ResultWriter& write, MathLib& /*math*/)
{
    CalcArc(in[0], in[1], write);
}

void runCove(std::span<const Ext> in, const ResultWriter& write, MathLib& math)
{
    CalcCove(in[0], in[1], in[2], in[3], write, math);
}

constexpr std::array registry{
    Calculator{"leg", 4, 3, &runLeg},
    Calculator{"box", 2, 2, &runBox},
    Calculator{"arc", 2, 1, &runArc},
    Calculator{"cove", 4, 2, &runCove},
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
