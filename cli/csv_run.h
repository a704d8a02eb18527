// Many station-days at once: the csv output for a list of stations and a range of days.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/progress.h"
#include "day/catalogue.h"
#include "engine/calendar.h"

namespace tg::cli {

// The day after a calendar date (Gregorian calendar).
engine::Date next_day(const engine::Date& date);

// The days first..last, both included, in order; empty when last is before first.
std::vector<engine::Date> days_from_to(const engine::Date& first, const engine::Date& last);

// The station codes the options name: the one --station code, or with --station all every station of
// the catalogue in code order.
std::vector<int> station_codes(const Options& options, const day::StationCatalogue& catalogue);

// What a csv run computes: every day for every station, written station by station, each station's
// days in order.
struct CsvRun {
    std::vector<int> codes;  // catalogue codes that hold stations
    std::vector<engine::Date> days;
    int jobs = 1;  // worker threads; 1 computes on the calling thread
};

// The jobs of the options: --jobs, or one per hardware thread.
int jobs_for(const Options& options);

// Writes the csv output of the run to `out`: byte order mark, header and one row per station-day.
// The text is the same for every number of jobs. What every station shares on a date (the Sun's and
// the Moon's positions, the fits, the sidereal time, the declination terms of every sample) is
// computed once per date: the days go in windows of a few days through all stations, and the rows of
// a run over several stations and windows wait in an unnamed temporary file until every window is
// made, so that memory stays small however long the range (without room for that file every
// station-day is computed in the order of the output instead, with the same text). That file goes
// into `spool_dir`, or when it is empty into $TMPDIR or /tmp. `progress` (may be null)
// hears of every chunk of rows written and of the end. Returns false when `out` failed; the run stops there.
bool write_csv_run(const CsvRun& run, const day::StationCatalogue& catalogue, std::ostream& out,
                   ProgressMeter* progress = nullptr, const std::string& spool_dir = {},
                   std::ostream* notes = nullptr);

}  // namespace tg::cli
