// The texts of a month table's numbers, shared by the window, its printout and the command's csv.
// Plain C++, UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "month/month_table.h"

namespace tg::month {

// "HH:MM" of a minute of the day, two digits each (289 -> "04:49"); the gravity extremes of the
// day's last minutes give "24:00" and "24:01".
std::string hhmm(int minute);

// The moon's age with one decimal, rounded to the nearest tenth ("0.0" .. "29.9", "30.0" at most).
std::string moon_age_text(double age);

// "日", "月", "火", "水", "木", "金", "土" for 0 (Sunday) .. 6.
std::string_view weekday_name(int weekday);

// The minutes of the stored rises (or sets) of a body, in time order.
std::vector<int> rise_set_minutes(const engine::RiseSetList& list, engine::Body body,
                                  engine::RiseSetEvent kind);

// The minutes of the listed maxima (kind +1) or minima (kind -1), in time order.
std::vector<int> extreme_minutes(const engine::ExtremeList& list, int kind);

// The high (or low) waters of a row, in time order.
std::vector<tides::TideEvent> waters_of(const MonthRow& row, tides::WaterKind kind);

// A height above mean sea level (metres) as a tide table gives it: centimetres above the gauge's chart
// datum 最低水面, which lies tides::chart_datum_cm(gauge) below mean sea level.
double tide_table_cm(const tides::Gauge& gauge, double metres);

// A height in whole centimetres, rounded to the nearest: metres above mean sea level, or, given the
// gauge, above its chart datum (tide_table_cm).
int height_cm(double metres, const tides::Gauge* gauge = nullptr);

// Who reads a month's csv: the command's (gauge id, heights above mean sea level, as its JSON) or a
// person's, saved from the window (the gauge's name, heights above the chart datum, as the sheet).
enum class MonthCsvReader { command, person };

// The station's month as csv: UTF-8 with a byte order mark, CR LF after every row, a header row and
// one row per day (text fields quoted). `code` and `station_text` name the station ("331 名古屋").
// Times are "HH:MM" (JST); heights are whole centimetres, above mean sea level for the command
// (columns "high1_cm_msl" ...), above the chart datum for a person ("high1_cm_chart_datum" ...).
std::string month_csv(const MonthTable& table, int code, std::string_view station_text,
                      MonthCsvReader reader = MonthCsvReader::command);

}  // namespace tg::month
