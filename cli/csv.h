// The spreadsheet outputs of the headless command: one row per station-day (csv) and one row per
// sample of a day's pass (samples).
//
// Both are in the program's one csv dialect (texts/csv.h), with a header row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/day_run.h"
#include "tides/high_low.h"

namespace tg::cli {

// Moonrise and moonset columns of a station-day row; further events of the day go into the last
// column of their kind, joined with " / ".
inline constexpr int csv_moon_columns = 2;

// Extreme column groups of a station-day row (kind, clock, micro_gal, range, rate each).
inline constexpr int csv_extreme_columns = 8;

// High and low water column groups of a station-day row (kind, clock, height each).
inline constexpr int csv_water_columns = 4;

// The sea tides of a station-day as its row gives them.
struct CsvTides {
    std::string_view tide_class;                    // "大潮" ... (UTF-8)
    std::string_view gauge_id;                      // empty: no gauge serves the station
    std::span<const tides::TideEvent> waters = {};  // the day's high and low waters in time order
    double chart_datum_cm = 0;                      // the gauge's chart datum below mean sea level
};

// The header row of the station-day rows, with its CR LF (no byte order mark).
std::string csv_header();

// Appends the row of a station-day from the pass of that date: code (three digits), station text,
// date (YYYY-MM-DD), sunrise, sunset, moonrise1, moonrise2, moonset1, moonset2, then per extreme in
// time order kind ("max"/"min"), clock, micro_gal, range and rate (micro-gal and micro-gal per hour
// from the extreme before, empty for the first), then the sea tides: tide_class, gauge (its id), and
// per high or low water of the first four of the day water_kindN ("high"/"low"), water_clockN and
// water_cmN (height above the gauge's mean sea level in cm, to the millimetre), and last
// chart_datum_cm (how far the gauge's chart datum lies below its mean sea level, cm to the
// millimetre; water_cmN + chart_datum_cm is the height a printed tide table gives). Clock times are
// "HH:MM" (the extremes of the pass's last minutes give "24:00" and "24:01"); an event that did not
// happen is an empty cell.
void append_csv_row(std::string& out, const engine::Date& date, const engine::PassResult& pass, int code,
                    std::string_view station_text, const CsvTides& tides);

// The whole samples output of a day: byte order mark, header and one row per sample in pass order:
// minute (the sample minute t), total, sun, moon (micro-gal of the single-precision terms, as the
// extremes are given), sun_alt_deg, moon_alt_deg (altitudes in degrees, six decimals).
std::string samples_csv(const engine::DayRun& run);

}  // namespace tg::cli
