// Records the library's mathematical calls of one piece of work and writes them to standard output
// as tg::bench::MathCall records, for the floors of the benchmarks (see libm_calls.h). Linked with the
// linker's --wrap for each function below: every call to sin in the program comes to __wrap_sin.
//
//   bench_record_calls station-day   one compute_day of the engine benchmark's station and date
//   bench_record_calls csv-year      the csv of all stations for 1996 on one job, rows discarded
#include <cstdio>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

#include "bench/libm_calls.h"
#include "cli/csv_run.h"
#include "day/catalogue.h"
#include "engine/day_run.h"

// The library's functions as the linker's --wrap option names them.
extern "C" {
double __real_sin(double);
double __real_cos(double);
void __real_sincos(double, double*, double*);
double __real_tan(double);
double __real_asin(double);
double __real_acos(double);
double __real_atan2(double, double);
double __real_pow(double, double);
double __real_fmod(double, double);
double __real_remainder(double, double);
}

namespace {

using tg::bench::MathCall;
using tg::bench::MathFunction;

// Set only while no thread of the work runs; the csv's threads write their calls under the lock,
// each as it is made (a year's calls would not fit in memory twice).
bool recording = false;
std::mutex calls_mutex;
bool written = true;

void note(MathFunction f, double x, double y = 0) {
    if (!recording) return;
    const MathCall call{f, x, y};
    const std::lock_guard lock(calls_mutex);
    written = std::fwrite(&call, sizeof call, 1, stdout) == 1 && written;
}

// Takes every byte and keeps none.
class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

#define TG_WRAP1(name, tag)                     \
    extern "C" double __wrap_##name(double x) { \
        note(MathFunction::tag, x);             \
        return __real_##name(x);                \
    }
#define TG_WRAP2(name, tag)                               \
    extern "C" double __wrap_##name(double x, double y) { \
        note(MathFunction::tag, x, y);                    \
        return __real_##name(x, y);                       \
    }
TG_WRAP1(sin, Sin)
TG_WRAP1(cos, Cos)
TG_WRAP1(tan, Tan)
TG_WRAP1(asin, Asin)
TG_WRAP1(acos, Acos)
TG_WRAP2(atan2, Atan2)
TG_WRAP2(pow, Pow)
TG_WRAP2(fmod, Fmod)
TG_WRAP2(remainder, Remainder)
#undef TG_WRAP1
#undef TG_WRAP2

extern "C" void __wrap_sincos(double x, double* s, double* c) {
    note(MathFunction::SinCos, x);
    __real_sincos(x, s, c);
}

int main(int argc, char** argv) {
    using namespace tg;
    const std::string work = argc == 2 ? argv[1] : "";
    if (work == "station-day") {
        // The engine benchmark's day; a first run beforehand makes the tables that are made once per
        // process (the whole-degree scans'), so that only the day's own calls are recorded.
        constexpr engine::Date date{1996, 7, 15};
        constexpr engine::Station station{35.166666666666664, 136.96666666666667};
        engine::compute_day(date, station);
        recording = true;
        engine::compute_day(date, station);
        recording = false;
    } else if (work == "csv-year") {
        const day::StationCatalogue* const catalogue = &day::station_catalogue;
        cli::Options options;
        options.all_stations = true;
        const cli::CsvRun run{cli::station_codes(options, *catalogue),
                              cli::days_from_to({1996, 1, 1}, {1996, 12, 31}), 1};
        NullBuffer null;
        std::ostream out(&null);
        engine::compute_day({1996, 1, 1}, {35, 135});
        recording = true;
        const bool written = cli::write_csv_run(run, *catalogue, out);
        recording = false;
        if (!written) return 1;
    } else {
        std::fputs("usage: bench_record_calls station-day|csv-year\n", stderr);
        return 2;
    }
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
