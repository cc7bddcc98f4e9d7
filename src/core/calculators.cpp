#include "calculators.h"

#include "arc.h"
#include "box.h"
#include "cove.h"

#include <algorithm>

namespace mokusan {

namespace {

// The leg's inputs, and the box's count, are held as they are typed.
double holdAsIs(Ext value) { return Store(value); }

void runLeg(std::span<const double> in, const ResultWriter& write, MathLib& math)
{
    CalcLeg(in[0], in[1], in[2], in[3], write, math);
}

void runBox(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    CalcBoxHeld(in[0], in[1], write);
}

void runArc(std::span<const double> in, const ResultWriter& write, MathLib& /*math*/)
{
    CalcArcHeld(in[0], in[1], write);
}

void runCove(std::span<const double> in, const ResultWriter& write, MathLib& math)
{
    CalcCoveHeld(in[0], in[1], in[2], in[3], write, math);
}

constexpr std::array registry{
    Calculator{"leg", 4, 3, {&holdAsIs, &holdAsIs, &holdAsIs, &holdAsIs}, &runLeg},
    Calculator{"box", 2, 2, {&HoldFaceTilt, &holdAsIs}, &runBox},
    Calculator{"arc", 2, 1, {&HoldArcLength, &HoldArcLength}, &runArc},
    Calculator{"cove", 4, 2, {&HoldCoveLength, &HoldCoveLength, &HoldCoveLength, &HoldCoveLength}, &runCove},
};

constexpr bool everyInputHeld()
{
    return std::ranges::all_of(registry, [](const Calculator& c) {
        return c.inputCount >= 0 && static_cast<std::size_t>(c.inputCount) <= MaxInputs
            && std::count(c.holds.begin(), c.holds.begin() + c.inputCount, nullptr) == 0;
    });
}
static_assert(everyInputHeld());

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
