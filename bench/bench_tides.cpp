// Speed of the sea tides: one station-day's tides (constituents made ready for the day, with their
// equilibrium arguments and nodal corrections, then the high and low waters), for Nagoya on
// 15 July 1996 and for every gauge on a spread of dates; the goal for a station-day is 0.2 ms, and at
// most 1.15 times its floor (the day's library calls and the scan's arithmetic, *_floor below). Also
// the day's tide class (new moon from the engine's series) and the gauge lookup.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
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
std::vector<const Gauge*> every_gauge() {
    std::vector<const Gauge*> gauges;
    for (const Gauge& g : agency_gauges) gauges.push_back(&g);
    for (const Gauge& g : gauge_table) gauges.push_back(&g);
    return gauges;
}

// The i-th date of the spread: every year, month and day of the month in turn.
tg::engine::Date spread_date(std::size_t i) {
    return {1980 + static_cast<int>(i % 100), 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)};
}

void station_day_tides_all_gauges(benchmark::State& state) {
    const std::vector<const Gauge*> gauges = every_gauge();
    std::size_t i = 0;
    for (auto _ : state) {
        const Gauge& gauge = *gauges[i % gauges.size()];
        const auto day = prepare_day(gauge, spread_date(i));
        const auto events = high_low_waters(*day);
        benchmark::DoNotOptimize(events.data());
        ++i;
    }
}
BENCHMARK(station_day_tides_all_gauges)->Unit(benchmark::kMicrosecond);

// The floor of a station-day: the day made ready (its sines, cosines, powers and remainders), the
// scan's starting phasors (a sine and a cosine per constituent) and the scan's own arithmetic, a
// complex multiplication per constituent and ten-minute step over the two days around the day, two
// constituents per vector operation as the scan does it. The high and low waters cannot be had for
// less; station_day_tides over this is what the refinement, the checks and the rest cost.
using Pair = double __attribute__((vector_size(16)));
constexpr int pair_count = (constituent_count + 1) / 2;

double day_floor(const Gauge& gauge, const tg::engine::Date& date) {
    const auto day = prepare_day(gauge, date);
    std::array<Pair, pair_count> re{}, im{}, turn_re{}, turn_im{};
    for (int k = 0; k < day->count; ++k) {
        const double angle = day->phase[k] - day->speed[k] * day_margin;
        const double weight = day->amplitude[k] * day->speed[k];
        re[k / 2][k % 2] = weight * std::cos(angle);
        im[k / 2][k % 2] = weight * std::sin(angle);
        turn_re[k / 2][k % 2] = 1 - day->speed[k] * day->speed[k] * 50;
        turn_im[k / 2][k % 2] = day->speed[k] * 10;
    }
    const int pairs = (day->count + 1) / 2;
    double sign_changes = 0;
    double d_prev = 0;
    for (int i = 1; i <= 288; ++i) {
        Pair d0{}, d1{};
        int b = 0;
        for (; b + 1 < pairs; b += 2) {
            const Pair r0 = re[b] * turn_re[b] - im[b] * turn_im[b];
            im[b] = re[b] * turn_im[b] + im[b] * turn_re[b];
            re[b] = r0;
            const Pair r1 = re[b + 1] * turn_re[b + 1] - im[b + 1] * turn_im[b + 1];
            im[b + 1] = re[b + 1] * turn_im[b + 1] + im[b + 1] * turn_re[b + 1];
            re[b + 1] = r1;
            d0 -= im[b];
            d1 -= im[b + 1];
        }
        if (b < pairs) {
            const Pair r0 = re[b] * turn_re[b] - im[b] * turn_im[b];
            im[b] = re[b] * turn_im[b] + im[b] * turn_re[b];
            re[b] = r0;
            d0 -= im[b];
        }
        const Pair sum = d0 + d1;
        const double d = sum[0] + sum[1];
        sign_changes += (d > 0) != (d_prev > 0);
        d_prev = d;
    }
    return sign_changes;
}

void station_day_tides_floor(benchmark::State& state) {
    const Gauge& gauge = nagoya();
    for (auto _ : state) benchmark::DoNotOptimize(day_floor(gauge, bench_date));
}
BENCHMARK(station_day_tides_floor)->Unit(benchmark::kMicrosecond);

void station_day_tides_all_gauges_floor(benchmark::State& state) {
    const std::vector<const Gauge*> gauges = every_gauge();
    for (std::size_t i = 0; auto _ : state) {
        benchmark::DoNotOptimize(day_floor(*gauges[i % gauges.size()], spread_date(i)));
        ++i;
    }
}
BENCHMARK(station_day_tides_all_gauges_floor)->Unit(benchmark::kMicrosecond);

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
