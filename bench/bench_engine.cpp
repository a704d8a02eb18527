// Speed of the engine: one whole station-day (day sampling, fits, sidereal time and the sampling pass)
// and its parts, for "331 名古屋" on 15 July 1996, beside the floor of its library calls; and
// the two halves of a run over many stations. The goal for a station-day is 0.3 ms, and at most 1.05
// times the floor. Compare a benchmark with its floor in one run with
// --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true (the machine's load moves
// both alike). Where the machine is too busy for times, count instructions instead, one iteration of
// each: valgrind --tool=callgrind --toggle-collect='tg::engine::compute_day*'
// --toggle-collect='tg::bench::MathReplay::run*' bench_engine --benchmark_filter='^station_day'
// --benchmark_min_time=0, then callgrind_annotate --inclusive=yes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/libm_calls.h"
#include "engine/day_run.h"

namespace {

using namespace tg::engine;

constexpr Date bench_date{1996, 7, 15};
constexpr Station bench_station{35.166666666666664, 136.96666666666667};

void station_day(benchmark::State& state) {
    for (auto _ : state) {
        const DayRun run = compute_day(bench_date, bench_station);
        benchmark::DoNotOptimize(run.pass.extremes.found());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(station_day)->Unit(benchmark::kMicrosecond);

void day_sampling(benchmark::State& state) {
    for (auto _ : state) {
        const DayEphemeris eph = day_ephemeris(bench_date);
        benchmark::DoNotOptimize(eph);
    }
}
BENCHMARK(day_sampling)->Unit(benchmark::kMicrosecond);

void pass_alone(benchmark::State& state) {
    const DayEphemeris eph = day_ephemeris(bench_date);
    const DayFits fits = make_day_fits(eph);
    const double g = gmst0(bench_date);
    for (auto _ : state) {
        const PassResult pass = sampling_pass(eph, fits, g, bench_station);
        benchmark::DoNotOptimize(pass.extremes.found());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(pass_alone)->Unit(benchmark::kMicrosecond);

// A run over many stations: the sky of the date, made once for all of them ...
void day_sky(benchmark::State& state) {
    const auto sky = std::make_unique<DaySky>();
    for (auto _ : state) {
        fill_day_sky(*sky, bench_date);
        benchmark::DoNotOptimize(sky->samples.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(day_sky)->Unit(benchmark::kMicrosecond);

// ... and the pass of each station over it (rises, sets and extremes, no samples).
void station_over_shared_sky(benchmark::State& state) {
    const auto sky = std::make_unique<DaySky>();
    fill_day_sky(*sky, bench_date);
    for (auto _ : state) {
        const PassResult pass = station_pass(*sky, bench_station);
        benchmark::DoNotOptimize(pass.extremes.found());
    }
}
BENCHMARK(station_over_shared_sky)->Unit(benchmark::kMicrosecond);

// The floor of a station-day: the very calls of the library's mathematical functions that one
// compute_day makes (recorded with their arguments by bench_record_calls through the linker's
// wrappers, see bench/libm_calls.h), made again with the same arguments and nothing else. A
// station-day cannot be faster than this unless it makes fewer calls. The label counts the calls.
void station_day_floor(benchmark::State& state) {
    const tg::bench::MathReplay replay("station-day");
    if (replay.size() == 0) state.SkipWithError("bench_record_calls gave no calls");
    for (auto _ : state) {
        benchmark::DoNotOptimize(replay.run());
    }
    state.counters["calls"] = static_cast<double>(replay.size());
    state.SetLabel(replay.count_text());
}
BENCHMARK(station_day_floor)->Unit(benchmark::kMicrosecond);

}  // namespace
