#include "cli/csv_run.h"

#include <algorithm>
#include <string>
#include <thread>
#include <tuple>

#include "cli/csv.h"
#include "cli/ordered_chunks.h"
#include "engine/day_run.h"

namespace tg::cli {
namespace {

// Station-days per chunk of work: a few milliseconds of computing, a few kilobytes of rows.
constexpr std::size_t station_days_per_chunk = 16;

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year)) return 29;
    return days[std::clamp(month, 1, 12) - 1];
}

bool before(const engine::Date& a, const engine::Date& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

}  // namespace

engine::Date next_day(const engine::Date& date) {
    engine::Date next = date;
    if (++next.day > days_in_month(next.year, next.month)) {
        next.day = 1;
        if (++next.month > 12) {
            next.month = 1;
            ++next.year;
        }
    }
    return next;
}

std::vector<engine::Date> days_from_to(const engine::Date& first, const engine::Date& last) {
    std::vector<engine::Date> days;
    for (engine::Date d = first; !before(last, d); d = next_day(d)) days.push_back(d);
    return days;
}

std::vector<int> station_codes(const Options& options, const settings::StationCatalogue& catalogue) {
    if (!options.all_stations) return {options.station_code};
    std::vector<int> codes;
    for (int code = 0; code < settings::catalogue_cells; ++code) {
        if (!catalogue.station_text[static_cast<std::size_t>(code)].empty()) codes.push_back(code);
    }
    return codes;
}

int jobs_for(const Options& options) {
    if (options.jobs > 0) return options.jobs;
    return static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), 1U, static_cast<unsigned>(max_jobs)));
}

bool write_csv_run(const CsvRun& run, const settings::StationCatalogue& catalogue, std::ostream& out,
                   ProgressMeter* progress) {
    out << csv_bom << csv_header();
    if (!out) return false;

    const std::size_t days = run.days.size();
    const std::size_t items = run.codes.size() * days;
    // Item i is day i % days of station i / days: stations in the order given, each one's days in order.
    auto make = [&](std::size_t first, std::size_t end, std::string& text) {
        for (std::size_t i = first; i < end; ++i) {
            const auto code = static_cast<std::size_t>(run.codes[i / days]);
            const engine::Station station{catalogue.station_lat[code], catalogue.station_lon[code]};
            // About 130 KB of samples: kept on this thread's stack, made in place.
            const engine::DayRun day = engine::compute_day(run.days[i % days], station);
            append_csv_row(text, day.date, day.pass, static_cast<int>(code), catalogue.station_text[code]);
        }
    };
    std::size_t written = 0;
    auto write = [&](const std::string& text, std::size_t done) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        written = done;
        if (progress != nullptr) progress->update(done);
        return static_cast<bool>(out);
    };
    bool completed = false;
    try {
        completed = make_in_order(items, station_days_per_chunk, run.jobs, make, write);
    } catch (...) {
        // The message that follows starts on a line of its own.
        if (progress != nullptr) progress->finish(written);
        throw;
    }
    out.flush();
    if (progress != nullptr) progress->finish(written);
    return completed && static_cast<bool>(out);
}

}  // namespace tg::cli
