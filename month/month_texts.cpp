#include "month/month_texts.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "tides/gauge_info.h"

namespace tg::month {
namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";
constexpr std::string_view row_end = "\r\n";

// Columns for the gravity maxima, the minima, and the high and the low waters of a day; moonrise and
// moonset columns. A day with more puts the rest into the last column of its kind, joined by " / ".
constexpr int extreme_columns = 3;
constexpr int water_columns = 3;
constexpr int moon_columns = 2;

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// `columns` cells from the texts, separated by commas; texts past the last cell join it.
std::string cells(const std::vector<std::string>& texts, int columns) {
    std::string out;
    for (int c = 0; c < columns; ++c) {
        if (c > 0) out += ',';
        const auto i = static_cast<std::size_t>(c);
        if (i >= texts.size()) continue;
        out += texts[i];
        if (c == columns - 1) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) out += " / " + texts[j];
        }
    }
    return out;
}

std::vector<std::string> clocks(const std::vector<int>& minutes) {
    std::vector<std::string> out;
    out.reserve(minutes.size());
    for (const int m : minutes) out.push_back(hhmm(m));
    return out;
}

// The waters of a kind as pairs of cells (time, height), `columns` pairs; heights above mean sea
// level, or above the chart datum of `gauge` when one is given.
std::string water_cells(const MonthRow& row, tides::WaterKind kind, int columns, const tides::Gauge* gauge) {
    std::vector<std::string> times;
    std::vector<std::string> heights;
    for (const tides::TideEvent& e : waters_of(row, kind)) {
        times.push_back(hhmm(e.whole_minute));
        heights.push_back(std::to_string(height_cm(e.height, gauge)));
    }
    std::string out;
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        std::vector<std::string> time_cell;
        std::vector<std::string> height_cell;
        if (i < times.size()) {
            time_cell.push_back(times[i]);
            height_cell.push_back(heights[i]);
            if (c == columns - 1) {
                for (std::size_t j = i + 1; j < times.size(); ++j) {
                    time_cell.push_back(times[j]);
                    height_cell.push_back(heights[j]);
                }
            }
        }
        out += (c > 0 ? "," : "") + cells(time_cell, 1) + "," + cells(height_cell, 1);
    }
    return out;
}

std::string numbered(std::string_view stem, int columns) {
    std::string out;
    for (int c = 1; c <= columns; ++c) out += (c > 1 ? "," : "") + std::string(stem) + std::to_string(c);
    return out;
}

}  // namespace

std::string hhmm(int minute) {
    if (minute < 0) minute = 0;
    return two(minute / 60) + ":" + two(minute % 60);
}

std::string moon_age_text(double age) {
    if (!std::isfinite(age) || age < 0) age = 0;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", std::floor(age * 10.0 + 0.5) / 10.0);
    return text.data();
}

std::string_view weekday_name(int weekday) {
    static constexpr std::array<std::string_view, 7> names{"日", "月", "火", "水", "木", "金", "土"};
    return names[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

std::vector<int> rise_set_minutes(const engine::RiseSetList& list, engine::Body body,
                                  engine::RiseSetEvent kind) {
    std::vector<int> out;
    for (const engine::RiseSet& event : list.events()) {
        if (event.body == body && event.kind == kind) out.push_back(event.minute);
    }
    return out;
}

std::vector<int> extreme_minutes(const engine::ExtremeList& list, int kind) {
    std::vector<int> out;
    for (const engine::Extreme& e : list.listed()) {
        if (e.kind == kind) out.push_back(e.minute);
    }
    return out;
}

std::vector<tides::TideEvent> waters_of(const MonthRow& row, tides::WaterKind kind) {
    std::vector<tides::TideEvent> out;
    for (const tides::TideEvent& e : row.waters) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

double tide_table_cm(const tides::Gauge& gauge, double metres) {
    return metres * 100.0 + tides::chart_datum_cm(gauge);
}

int height_cm(double metres, const tides::Gauge* gauge) {
    return static_cast<int>(std::lround(gauge != nullptr ? tide_table_cm(*gauge, metres) : metres * 100.0));
}

std::string month_csv(const MonthTable& table, int code, std::string_view station_text,
                      MonthCsvReader reader) {
    const bool person = reader == MonthCsvReader::person;
    const tides::Gauge* datum = person && table.gauge ? table.gauge->gauge : nullptr;
    using engine::Body;
    using engine::RiseSetEvent;
    std::string out(bom);
    out += "code,station,date,weekday,holiday,moon_age,lunar_day,tide_class,sunrise,sunset," +
           numbered("moonrise", moon_columns) + "," + numbered("moonset", moon_columns) + "," +
           numbered("max", extreme_columns) + "," + numbered("min", extreme_columns) + ",largest_range,gauge";
    // The waters' cells come in pairs: time, then height.
    for (const char* kind : {"high", "low"}) {
        for (int c = 1; c <= water_columns; ++c)
            out += "," + std::string(kind) + std::to_string(c) + "," + kind + std::to_string(c) +
                   (person ? "_cm_chart_datum" : "_cm_msl");
    }
    out += row_end;

    std::array<char, 8> code_text{};
    std::snprintf(code_text.data(), code_text.size(), "%03d", code);
    std::string gauge;
    if (table.gauge)
        gauge = quoted(person ? tides::gauge_display_name(*table.gauge->gauge) : table.gauge->gauge->id);
    for (const MonthRow& row : table.rows) {
        const engine::Date& d = row.date;
        out += quoted(code_text.data()) + "," + quoted(station_text) + "," + std::to_string(d.year) + "-" +
               two(d.month) + "-" + two(d.day) + "," + quoted(weekday_name(row.weekday)) + "," +
               (row.holiday ? quoted(row.holiday->name) : std::string()) + "," + moon_age_text(row.moon_age) +
               "," + std::to_string(row.lunar_day) + "," + quoted(tides::tide_class_name(row.tide_class)) +
               ",";
        out += cells(clocks(rise_set_minutes(row.rise_set, Body::Sun, RiseSetEvent::Rise)), 1) + ",";
        out += cells(clocks(rise_set_minutes(row.rise_set, Body::Sun, RiseSetEvent::Set)), 1) + ",";
        out +=
            cells(clocks(rise_set_minutes(row.rise_set, Body::Moon, RiseSetEvent::Rise)), moon_columns) + ",";
        out +=
            cells(clocks(rise_set_minutes(row.rise_set, Body::Moon, RiseSetEvent::Set)), moon_columns) + ",";
        out += cells(clocks(extreme_minutes(row.extremes, 1)), extreme_columns) + ",";
        out += cells(clocks(extreme_minutes(row.extremes, -1)), extreme_columns) + ",";
        std::array<char, 32> range{};
        std::snprintf(range.data(), range.size(), "%.1f", static_cast<double>(row.largest_range));
        out += std::string(row.extremes.listed().size() >= 2 ? range.data() : "") + "," + gauge + ",";
        if (table.gauge) {
            out += water_cells(row, tides::WaterKind::high, water_columns, datum) + "," +
                   water_cells(row, tides::WaterKind::low, water_columns, datum);
        } else {
            out += std::string(static_cast<std::size_t>(4 * water_columns - 1), ',');
        }
        out += row_end;
    }
    return out;
}

}  // namespace tg::month
