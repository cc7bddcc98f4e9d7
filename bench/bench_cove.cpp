#include "cove.h"
#include "cove_reference.h"
#include "mathlib.h"

#include <benchmark/benchmark.h>

using namespace mokusan;

namespace {

using Search = std::optional<CoveSetting> (*)(Ext, Ext, Ext, Ext, MathLib&);

void search(benchmark::State& state, Search find, double diameter, double depth, double width, double offset)
{
    for (auto _ : state) {
        MathLib math;
        benchmark::DoNotOptimize(find(diameter, depth, width, offset, math));
    }
}

void fast(benchmark::State& state, double diameter, double depth, double width, double offset)
{
    search(state, &FindCoveSetting, diameter, depth, width, offset);
}

void plain(benchmark::State& state, double diameter, double depth, double width, double offset)
{
    search(state, &reference::FindCoveSetting, diameter, depth, width, offset);
}

} // namespace

// All 700 passes with 3000 fence steps each in the plain search.
BENCHMARK_CAPTURE(fast, all_passes_200_10_4_20, 200.0, 10.0, 4.0, 20.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plain, all_passes_200_10_4_20, 200.0, 10.0, 4.0, 20.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fast, all_passes_254_12_7_3_5_50, 254.0, 12.7, 3.5, 50.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plain, all_passes_254_12_7_3_5_50, 254.0, 12.7, 3.5, 50.0)->Unit(benchmark::kMillisecond);

// Typical coves: one pass with the blade upright, and nine passes with it tilted.
BENCHMARK_CAPTURE(fast, typical_254_12_7_50_8_0, 254.0, 12.7, 50.8, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plain, typical_254_12_7_50_8_0, 254.0, 12.7, 50.8, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fast, typical_254_12_7_50_8_2, 254.0, 12.7, 50.8, 2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plain, typical_254_12_7_50_8_2, 254.0, 12.7, 50.8, 2.0)->Unit(benchmark::kMillisecond);

// The slowest inputs a random scan (cove_scan) found: the search state never
// repeats, so nothing can be skipped and every fence step is computed.
BENCHMARK_CAPTURE(fast, scan_worst_three_pass_pattern,
                  240.36960426126322, 83.727266675908581, 240.08903834504969, 1.7036667052968397)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plain, scan_worst_three_pass_pattern,
                  240.36960426126322, 83.727266675908581, 240.08903834504969, 1.7036667052968397)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fast, scan_setting_after_696_passes,
                  315.86320592610463, 73.89424299434171, 287.56425800829101, 1.3639106979175128)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plain, scan_setting_after_696_passes,
                  315.86320592610463, 73.89424299434171, 287.56425800829101, 1.3639106979175128)
    ->Unit(benchmark::kMillisecond);
