// Speed of the month table: a whole month for one station, gravity, rises and sets, moon and tides
// (the goal is 10 ms, so that moving between months feels instant), for a station with a gauge and
// one without, and the csv made from it.
#include <benchmark/benchmark.h>

#include "month/month_table.h"
#include "texts/month_csv.h"

namespace {

using namespace tg::month;

constexpr tg::engine::Station nagoya{35.166666666666664, 136.96666666666667};  // "331 名古屋", a gauge
constexpr tg::engine::Station kumagaya{36.15, 139.38333333333333};             // "891 熊谷", none

void month_with_gauge(benchmark::State& state) {
    for (auto _ : state) {
        auto table = compute_month({1996, 7}, nagoya);
        benchmark::DoNotOptimize(table->rows.data());
    }
}
BENCHMARK(month_with_gauge)->Unit(benchmark::kMillisecond);

void month_without_gauge(benchmark::State& state) {
    for (auto _ : state) {
        auto table = compute_month({1996, 7}, kumagaya);
        benchmark::DoNotOptimize(table->rows.data());
    }
}
BENCHMARK(month_without_gauge)->Unit(benchmark::kMillisecond);

void month_csv_text(benchmark::State& state) {
    const auto table = compute_month({1996, 7}, nagoya);
    for (auto _ : state) {
        std::string csv = tg::texts::month_csv(*table, 331, "331 名古屋");
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(month_csv_text)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
