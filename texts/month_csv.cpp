#include "texts/month_csv.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "texts/clocks.h"
#include "texts/csv.h"
#include "texts/gauge_texts.h"
#include "texts/heights.h"
#include "texts/names.h"

namespace tg::texts {
namespace {

// Columns for the gravity maxima, the minima, and the high and the low waters of a day; moonrise and
// moonset columns. A day with more puts the rest into the last column of its kind, joined by " / ".
constexpr int extreme_columns = 3;
constexpr int water_columns = 3;
constexpr int moon_columns = 2;

// `columns` cells from the texts (column_cells), separated by commas.
std::string cells(const std::vector<std::string>& texts, int columns) {
    const std::vector<std::string> all = column_cells(texts, columns);
    std::string out;
    for (std::size_t c = 0; c < all.size(); ++c) out += (c > 0 ? "," : "") + all[c];
    return out;
}

std::vector<std::string> clocks(const std::vector<int>& minutes) {
    std::vector<std::string> out;
    out.reserve(minutes.size());
    for (const int m : minutes) out.push_back(clock_hhmm(m));
    return out;
}

// The waters of a kind as pairs of cells (time, height), `columns` pairs; heights above mean sea
// level, or above the chart datum of `gauge` when one is given.
std::string water_cells(const month::MonthRow& row, tides::WaterKind kind, int columns,
                        const tides::Gauge* gauge) {
    std::vector<std::string> times;
    std::vector<std::string> heights;
    for (const tides::TideEvent& e : month::waters_of(row, kind)) {
        times.push_back(clock_hhmm(e.whole_minute));
        heights.push_back(std::to_string(whole_cm(e.height, gauge)));
    }
    const std::vector<std::string> time_cells = column_cells(times, columns);
    const std::vector<std::string> height_cells = column_cells(heights, columns);
    std::string out;
    for (std::size_t c = 0; c < time_cells.size(); ++c)
        out += (c > 0 ? "," : "") + time_cells[c] + "," + height_cells[c];
    return out;
}

std::string numbered(std::string_view stem, int columns) {
    std::string out;
    for (int c = 1; c <= columns; ++c) out += (c > 1 ? "," : "") + std::string(stem) + std::to_string(c);
    return out;
}

}  // namespace

std::string month_csv(const month::MonthTable& table, int code, std::string_view station_text,
                      MonthCsvReader reader) {
    const bool person = reader == MonthCsvReader::person;
    const tides::Gauge* datum = person && table.gauge ? table.gauge->gauge : nullptr;
    using engine::Body;
    using engine::RiseSetEvent;
    std::string out(csv_bom);
    out += "code,station,date,weekday,holiday,moon_age,lunar_day,tide_class,sunrise,sunset," +
           numbered("moonrise", moon_columns) + "," + numbered("moonset", moon_columns) + "," +
           numbered("max", extreme_columns) + "," + numbered("min", extreme_columns) + ",largest_range,gauge";
    // The waters' cells come in pairs: time, then height.
    for (const char* kind : {"high", "low"}) {
        for (int c = 1; c <= water_columns; ++c)
            out += "," + std::string(kind) + std::to_string(c) + "," + kind + std::to_string(c) +
                   (person ? "_cm_chart_datum" : "_cm_msl");
    }
    out += csv_row_end;

    const std::string code_text = station_code_text(code);
    std::string gauge;
    if (table.gauge)
        gauge = csv_quoted(person ? gauge_display_name(*table.gauge->gauge) : table.gauge->gauge->id);
    for (const month::MonthRow& row : table.rows) {
        out += csv_quoted(code_text) + "," + csv_quoted(station_text) + "," + iso_date(row.date) + "," +
               csv_quoted(weekday_name(row.weekday)) + "," +
               (row.holiday ? csv_quoted(texts::holiday_name(row.holiday->name)) : std::string()) + "," +
               moon_age_text(row.moon_age) + "," + std::to_string(row.lunar_day) + "," +
               csv_quoted(tide_class_name(row.tide_class)) + ",";
        out += cells(clocks(month::rise_set_minutes(row.rise_set, Body::Sun, RiseSetEvent::Rise)), 1) + ",";
        out += cells(clocks(month::rise_set_minutes(row.rise_set, Body::Sun, RiseSetEvent::Set)), 1) + ",";
        out += cells(clocks(month::rise_set_minutes(row.rise_set, Body::Moon, RiseSetEvent::Rise)),
                     moon_columns) +
               ",";
        out += cells(clocks(month::rise_set_minutes(row.rise_set, Body::Moon, RiseSetEvent::Set)),
                     moon_columns) +
               ",";
        out += cells(clocks(month::extreme_minutes(row.extremes, 1)), extreme_columns) + ",";
        out += cells(clocks(month::extreme_minutes(row.extremes, -1)), extreme_columns) + ",";
        std::array<char, 32> range{};
        std::snprintf(range.data(), range.size(), "%.1f", static_cast<double>(row.largest_range));
        out += std::string(row.extremes.listed().size() >= 2 ? range.data() : "") + "," + gauge + ",";
        if (table.gauge) {
            out += water_cells(row, tides::WaterKind::high, water_columns, datum) + "," +
                   water_cells(row, tides::WaterKind::low, water_columns, datum);
        } else {
            out += std::string(static_cast<std::size_t>(4 * water_columns - 1), ',');
        }
        out += csv_row_end;
    }
    return out;
}

}  // namespace tg::texts
