// Speed of the engine: one whole station-day (day sampling, fits, sidereal time and the sampling pass)
// and its parts, for "331 名古屋" on 15 July 1996, beside the floor of its trigonometric calls; and
// the two halves of a run over many stations. The goal for a station-day is 0.3 ms, and at most 1.1
// times the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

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

// The trigonometric floor of the station-day's pass: the very library calls of the pass written
// plainly, with that day's own arguments worked out beforehand, and nothing else. Per sample and
// body the sine and cosine of the declination (one sincos), the sine of twice the declination, the
// cosines of the hour angle and of twice the hour angle; and the cosine of the Moon's horizon.
// A station-day cannot be faster than this unless it makes fewer calls.
void trig_floor(benchmark::State& state) {
    const DayEphemeris eph = day_ephemeris(bench_date);
    const DayFits fits = make_day_fits(eph);
    const double g = gmst0(bench_date);
    struct Arguments {
        double sun_dec, sun_h, moon_dec, moon_h, moon_horizon;  // radians
    };
    std::vector<Arguments> day;
    for (int i = 0; i < sample_count; ++i) {
        const double t = sample_minute(i);
        const double sun_h = hour_angle(g, bench_station.lon, day_value(fits.sun_ra_fit, t), t);
        const double moon_h = hour_angle(g, bench_station.lon, day_value(fits.moon_ra_fit, t), t);
        day.push_back({day_value(fits.sun_dec_fit, t) * deg_to_rad, sun_h * deg_to_rad,
                       day_value(fits.moon_dec_fit, t) * deg_to_rad, moon_h * deg_to_rad,
                       (90.58333333333333 - day_value(fits.moon_par_fit, t)) * deg_to_rad});
    }
    for (auto _ : state) {
        double sum = 0;
        for (const Arguments& a : day) {
            sum += std::sin(a.sun_dec) + std::cos(a.sun_dec) + std::sin(2 * a.sun_dec) + std::cos(a.sun_h) +
                   std::cos(2 * a.sun_h);
            sum += std::sin(a.moon_dec) + std::cos(a.moon_dec) + std::sin(2 * a.moon_dec) +
                   std::cos(a.moon_h) + std::cos(2 * a.moon_h);
            sum += std::cos(a.moon_horizon);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(trig_floor)->Unit(benchmark::kMicrosecond);

}  // namespace
