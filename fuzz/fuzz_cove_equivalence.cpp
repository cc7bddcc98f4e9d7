// The fast cove search against the plain one kept with the tests: for any
// inputs both end the same way, to the last bit of both angles, with the same
// number of mathematics error reports. Cycle skipping is where they could part.
//
// Bytes 0-31 hold the four inputs (diameter, depth, width, offset). When bit 0
// of byte 32 is clear they are the doubles themselves, reaching every fault;
// when set, each 8 bytes pick a point in the range of real blades and coves
// (as the equivalence test's random inputs do), where the long searches are.
#include "cove.h"
#include "cove_reference.h"
#include "errors.h"
#include "mathlib.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

namespace {

struct Outcome {
    std::string kind;
    std::uint64_t fence = 0, blade = 0;
    int mathErrors = 0;
    bool operator==(const Outcome&) const = default;
};

using Search = std::optional<mokusan::CoveSetting> (*)(mokusan::Ext, mokusan::Ext, mokusan::Ext,
                                                        mokusan::Ext, mokusan::MathLib&);

Outcome outcome(Search search, const double (&in)[4])
{
    Outcome out;
    mokusan::MathLib math;
    try {
        const auto s = search(in[0], in[1], in[2], in[3], math);
        out.kind = s ? "setting" : "none";
        if (s) {
            out.fence = std::bit_cast<std::uint64_t>(s->fenceAngle);
            out.blade = std::bit_cast<std::uint64_t>(s->bladeAngle);
        }
    } catch (const mokusan::EMathError& e) {
        out.kind = typeid(e).name();
    }
    out.mathErrors = math.errorCount();
    return out;
}

void print(const char* which, const Outcome& o)
{
    std::fprintf(stderr, "%s: %s fence %.17g blade %.17g, %d math errors\n", which, o.kind.c_str(),
                 std::bit_cast<double>(o.fence), std::bit_cast<double>(o.blade), o.mathErrors);
}

// Blades of 20 to 450 mm, coves up to three quarters of the blade deep and up
// to 1.3 times the upright chord wide, offsets from -3 to 40 mm.
void realistic(double (&in)[4])
{
    double u[4];
    for (int k = 0; k < 4; ++k)
        u[k] = static_cast<double>(std::bit_cast<std::uint64_t>(in[k]) >> 11) * 0x1p-53;
    const double diameter = 20.0 + 430.0 * u[0];
    const double depth = 0.5 + (diameter * 0.75 - 0.5) * u[1];
    const double chord = 2.0 * std::sqrt(diameter * depth - depth * depth);
    in[0] = diameter;
    in[1] = depth;
    in[2] = 1.0 + (chord * 1.3 - 1.0) * u[2];
    in[3] = -3.0 + 43.0 * u[3];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double in[4];
    if (size < sizeof in)
        return 0;
    std::memcpy(in, data, sizeof in);
    if (size > sizeof in && (data[sizeof in] & 1))
        realistic(in);

    const Outcome fast = outcome(&mokusan::FindCoveSetting, in);
    const Outcome plain = outcome(&mokusan::reference::FindCoveSetting, in);
    if (!(fast == plain)) {
        std::fprintf(stderr, "fuzz_cove_equivalence: the searches differ for %.17g, %.17g, %.17g, %.17g\n",
                     in[0], in[1], in[2], in[3]);
        print("fast", fast);
        print("plain", plain);
        std::abort();
    }
    return 0;
}
