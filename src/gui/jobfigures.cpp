/*
 * Picks a job's two drawing functions by comparing its name, each one handing quantities by
 * position to the matching figure maker, with a default Quantity for any position the span lacks.
 */
#include "jobfigures.h"

using namespace mokusan;

namespace {

using In = std::span<const Quantity>;

// Each figure takes its quantities only when there are as many as its job has.
Quantity At(In q, std::size_t i) { return i < q.size() ? q[i] : Quantity{}; }

} // namespace

JobFigures FiguresOf(std::string_view calculator)
{
    // The lambdas must stay without captures, or they no longer convert to the plain function
    // pointers JobFigures holds.
    if (calculator == "leg")
        return {[](In in) { return LegInputFigure({At(in, 0), At(in, 1), At(in, 2), At(in, 3)}); },
                [](In, In out) { return LegResultFigure({At(out, 0), At(out, 1), At(out, 2)}); }};
    if (calculator == "box")
        return {[](In in) { return BoxInputFigure({At(in, 0), At(in, 1)}); },
                [](In, In out) { return BoxResultFigure({At(out, 0), At(out, 1)}); }};
    // Unlike the other result figures, this one also needs the inputs, so both spans are read.
    if (calculator == "arc")
        return {[](In in) { return ArcInputFigure({At(in, 0), At(in, 1)}); },
                [](In in, In out) { return ArcResultFigure({At(in, 0), At(in, 1)}, At(out, 0)); }};
    if (calculator == "cove")
        return {[](In in) { return CoveInputFigure({At(in, 0), At(in, 1), At(in, 2), At(in, 3)}); },
                [](In, In out) { return CoveResultFigure({At(out, 0), At(out, 1)}); }};
    return {};
}
