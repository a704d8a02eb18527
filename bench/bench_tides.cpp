// Speed of the sea tides: one station-day's tides (constituents made ready for the day, with their
// equilibrium arguments and nodal corrections, then the high and low waters), for Nagoya on
// 15 July 1996 and for every gauge on a spread of dates; the goal for a station-day is 0.2 ms. Also
// the day's tide class (new moon from the engine's series) and the gauge lookup.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "tides/gauge_match.h"
#include "tides/high_low.h"
#include "tides/lunar_day.h"

namespace {

using namespace tg::tides;

constexpr tg::engine::Date bench_date{1996, 7, 15};

// The agency's port Nagoya, which serves the station "331 名古屋" (60 constituents).
const Gauge& nagoya() {
    for (const Gauge& g : agency_gauges) {
        if (g.id == "jma/NG") return g;
    }
    return agency_gauges.front();
}

void station_day_tides(benchmark::State& state) {
    const Gauge& gauge = nagoya();
    for (auto _ : state) {
        const auto day = prepare_day(gauge, bench_date);
        const auto events = high_low_waters(*day);
        benchmark::DoNotOptimize(events.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(station_day_tides)->Unit(benchmark::kMicrosecond);

// Every gauge in turn, the agency's ports and the database's, each on another date, so that no one
// curve's shape decides the figure.
void station_day_tides_all_gauges(benchmark::State& state) {
    std::vector<const Gauge*> gauges;
    for (const Gauge& g : agency_gauges) gauges.push_back(&g);
    for (const Gauge& g : gauge_table) gauges.push_back(&g);
    std::size_t i = 0;
    for (auto _ : state) {
        const Gauge& gauge = *gauges[i % gauges.size()];
        const tg::engine::Date date{1980 + static_cast<int>(i % 100), 1 + static_cast<int>(i % 12),
                                    1 + static_cast<int>(i % 28)};
        const auto day = prepare_day(gauge, date);
        const auto events = high_low_waters(*day);
        benchmark::DoNotOptimize(events.data());
        ++i;
    }
}
BENCHMARK(station_day_tides_all_gauges)->Unit(benchmark::kMicrosecond);

void prepare_day_alone(benchmark::State& state) {
    const Gauge& gauge = nagoya();
    for (auto _ : state) {
        const auto day = prepare_day(gauge, bench_date);
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK(prepare_day_alone)->Unit(benchmark::kMicrosecond);

void tide_class_of_day(benchmark::State& state) {
    for (auto _ : state) {
        const auto day = tide_day(bench_date);
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK(tide_class_of_day)->Unit(benchmark::kMicrosecond);

void gauge_lookup(benchmark::State& state) {
    for (auto _ : state) {
        const auto match = gauge_for_place(35.166666666666664, 136.96666666666667);
        benchmark::DoNotOptimize(match);
    }
}
BENCHMARK(gauge_lookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
