// Speed of the headless command's csv output: every catalogue station for a whole year (1996, a
// leap year: 125 x 366 = 45,750 station-days) through the command's own code path, rows written to a
// stream that discards them. The goal for such a year is at most 20 s on a two-core machine.
// Wall time is the figure that counts (the work is spread over threads); CPU time is the whole
// process's, so the two together show how well the cores were used. Beside it the year's floor: the
// library's mathematical calls the same run makes (recorded through the linker's wrappers by
// bench_record_calls, see bench/libm_calls.h), made again with the same arguments on as many threads
// as the run has jobs. The goal is at most 1.25 times the floor on 2 jobs.
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <streambuf>
#include <thread>
#include <vector>

#include "bench/libm_calls.h"
#include "cli/csv_run.h"
#include "day/catalogue.h"

namespace {

using namespace tg;

// Takes every byte and keeps none.
class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A year for one station (jobs 1) or for all stations; the argument is the number of jobs.
void csv_year(benchmark::State& state, bool all_stations) {
    const day::StationCatalogue* const catalogue = &day::station_catalogue;
    cli::Options options;
    options.all_stations = all_stations;
    options.station_code = 331;
    cli::CsvRun run{cli::station_codes(options, *catalogue), cli::days_from_to({1996, 1, 1}, {1996, 12, 31}),
                    static_cast<int>(state.range(0))};
    NullBuffer null;
    std::ostream out(&null);
    for (auto _ : state) {
        if (!cli::write_csv_run(run, *catalogue, out)) state.SkipWithError("the rows could not be written");
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(run.codes.size() * run.days.size()));
}

void csv_year_one_station(benchmark::State& state) {
    csv_year(state, false);
}
BENCHMARK(csv_year_one_station)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// A year of all stations and its floor: once each on 2 jobs and on 1, wall and process CPU time.
void year_of_all_stations(benchmark::internal::Benchmark* b) {
    b->ArgName("jobs")
        ->Arg(2)
        ->Arg(1)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
}

void csv_year_all_stations(benchmark::State& state) {
    csv_year(state, true);
}
BENCHMARK(csv_year_all_stations)->Apply(year_of_all_stations);

// The floor of the year of all stations: its calls, recorded by bench_record_calls (on one job),
// replayed on the benchmark's number of threads, each a share of every function's calls.
void csv_year_all_stations_floor(benchmark::State& state) {
    const tg::bench::MathReplay replay("csv-year");
    if (replay.size() == 0) state.SkipWithError("bench_record_calls gave no calls");
    const auto threads = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<double> sums(threads);
        std::vector<std::thread> workers;
        for (std::size_t i = 0; i < threads; ++i) {
            workers.emplace_back([&, i] { sums[i] = replay.run(i, threads); });
        }
        for (std::thread& w : workers) w.join();
        benchmark::DoNotOptimize(sums.data());
    }
    state.counters["calls"] = static_cast<double>(replay.size());
    state.SetLabel(replay.count_text());
}
BENCHMARK(csv_year_all_stations_floor)->Apply(year_of_all_stations);

}  // namespace
