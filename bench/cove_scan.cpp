// Times the cove search on many random inputs and lists the slowest.
//   cove_scan [count] [seed]
#include "cove.h"
#include "mathlib.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace mokusan;

namespace {

// One search's time in milliseconds with its diameter, depth, width and offset, kept together so
// that sorting by time carries the inputs along.
struct Timed {
    double ms;
    double in[4];
};

} // namespace

int main(int argc, char** argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 20000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    // All draws share this one generator, so an added, dropped or reordered draw changes the
    // inputs that a given seed produces.
    std::mt19937_64 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };

    std::vector<Timed> runs;
    runs.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        // Blades and coves of every size, widths up to beyond the upright chord.
        Timed t{};
        t.in[0] = uniform(20.0, 450.0);
        t.in[1] = uniform(0.5, t.in[0] * 0.75);
        // The depth stays below the diameter, so the root is of a positive number: diameter 200
        // and depth 10 give 2 x sqrt(1900), about 87.2, and widths up to about 113.3.
        const double chord = 2.0 * std::sqrt(t.in[0] * t.in[1] - t.in[1] * t.in[1]);
        t.in[2] = uniform(1.0, chord * 1.3);
        t.in[3] = uniform(0.0, 1.0) < 0.25 ? 0.0 : uniform(-3.0, 40.0);
        if (uniform(0.0, 1.0) < 0.3) { // as typed, to tenths
            t.in[0] = std::round(t.in[0]);
            for (int k = 1; k < 4; ++k)
                t.in[k] = std::round(t.in[k] * 10.0) / 10.0;
        }
        // Made anew for each input, and before the clock starts, so that its construction is not
        // timed.
        MathLib math;
        const auto start = std::chrono::steady_clock::now();
        // A search that ends in an exception still counts, with the time it took to throw.
        try {
            (void)FindCoveSetting(t.in[0], t.in[1], t.in[2], t.in[3], math);
        } catch (const std::exception&) {
        }
        t.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        runs.push_back(t);
    }

    std::sort(runs.begin(), runs.end(), [](const Timed& a, const Timed& b) { return a.ms > b.ms; });
    const auto over = [&](double ms) {
        return std::count_if(runs.begin(), runs.end(), [&](const Timed& t) { return t.ms > ms; });
    };
    std::printf("%ld inputs, seed %llu: %ld over 1 ms, %ld over 16 ms\n", count, seed,
                static_cast<long>(over(1.0)), static_cast<long>(over(16.0)));
    std::printf("median %.3f ms\nslowest:\n", runs[runs.size() / 2].ms);
    // 17 significant digits read back as the very same double, so a slow input can be rerun
    // exactly.
    for (std::size_t i = 0; i < runs.size() && i < 10; ++i)
        std::printf("%9.3f ms  %.17g, %.17g, %.17g, %.17g\n", runs[i].ms, runs[i].in[0], runs[i].in[1],
                    runs[i].in[2], runs[i].in[3]);
}
