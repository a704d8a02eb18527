// Speed of the headless command's csv output: every catalogue station for a whole year (1996, a
// leap year: 125 x 366 = 45,750 station-days) through the command's own code path, rows written to a
// stream that discards them. The goal for such a year is at most 20 s on a two-core machine.
// Wall time is the figure that counts (the work is spread over threads); CPU time is the whole
// process's, so the two together show how well the cores were used.
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <streambuf>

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
    const auto catalogue = std::make_unique<day::StationCatalogue>();
    day::fill_catalogue(*catalogue);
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

void csv_year_all_stations(benchmark::State& state) {
    csv_year(state, true);
}
BENCHMARK(csv_year_all_stations)
    ->ArgName("jobs")
    ->Arg(2)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
