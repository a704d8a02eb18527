// Command-line options of the headless command: what to compute and how to print it.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "day/catalogue.h"
#include "engine/calendar.h"
#include "month/month_table.h"

namespace tg::cli {

// Exit statuses of the command.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;  // the run itself failed (no bad input involved)
inline constexpr int exit_usage = 2;    // bad options or bad input values

enum class Format {
    Json,     // the computed day as one JSON object
    Record,   // the 45 texts of the day's result sheet, one a line, as they are saved
    Csv,      // one spreadsheet row per station-day, for many stations and days at once
    Samples,  // one spreadsheet row per sample of the day's pass
    Tides,    // the station's sea tides of the day as one JSON object
    Month,    // the month table of one station: one spreadsheet row per day of a month
};

// Most worker threads --jobs admits.
inline constexpr int max_jobs = 256;

// The tide classes the settings screen offers, in its order.
inline constexpr std::array<std::string_view, 5> tide_classes{"大潮", "中潮", "小潮", "長潮", "若潮"};

// A tide time of the day (JST): hour 0..23, minute 0..59.
struct ClockTime {
    int hour = 0;
    int minute = 0;
    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// Up to this many high-tide and this many low-tide times.
inline constexpr std::size_t tide_times_per_kind = 2;

struct Options {
    bool help = false;
    int station_code = -1;      // a code that holds a station in the catalogue; -1 with all_stations
    bool all_stations = false;  // --station all: every catalogue station in code order
    engine::Date date;          // the (first) day: --date or --from, an admitted date
    engine::Date last_date;     // the last day, inclusive: --to, or the same as date
    bool date_range = false;    // the days were given by --from and --to
    month::YearMonth month;     // --month: an admitted month, for --format month
    int jobs = 0;               // worker threads for csv, 1..max_jobs; 0: one per hardware thread
    Format format = Format::Json;
    std::string tide_class;             // one of tide_classes (UTF-8), or empty
    std::vector<ClockTime> high_tides;  // first and second high tide, in the order given
    std::vector<ClockTime> low_tides;   // first and second low tide
    std::string picture_path;           // write the day picture here (non-empty when given)
    bool save = false;                  // save the day below the working directory
    std::string load_path;              // print the texts of this saved day record instead of computing
};

// Either the options or the message that explains what is wrong with the command line.
struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Every option is "--name VALUE" or "--name=VALUE"
// (flags take no value); each may be given once, --high and --low twice. --station and either --date
// or both --from and --to (from <= to) are required unless --help or --load is given; --load takes no
// other option. A station code is one to three decimal digits naming a catalogue cell that holds a
// station, or "all"; a date is YYYY-MM-DD and must be admitted (a calendar date, 1980-01-01 to
// 2079-12-31); a tide time is H:MM or HH:MM. Only csv takes a range of days or all stations; csv,
// samples and tides take no picture, saving or tide data. --format month takes one station and
// --month YYYY-MM (1980-01 to 2079-12) instead of days, and nothing else.
ParseResult parse_options(std::span<const std::string_view> args, const day::StationCatalogue& catalogue);

// Station code of a --station value, or -1 when it is not one to three decimal digits.
int parse_station_code(std::string_view text);

// Date of a --date value in the form YYYY-MM-DD (digits and hyphens in exactly those places), or
// false when the form is wrong. The date itself is not checked.
bool parse_iso_date(std::string_view text, engine::Date& date);

// Month of a --month value in the form YYYY-MM, or false when the form is wrong. The month itself is
// not checked.
bool parse_year_month(std::string_view text, month::YearMonth& ym);

// Time of a --high or --low value in the form H:MM or HH:MM, or false when the form is wrong. The
// range is not checked.
bool parse_clock_time(std::string_view text, ClockTime& time);

// The --help text.
std::string usage_text();

}  // namespace tg::cli
