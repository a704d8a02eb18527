// A station's month as csv, shared by the month table window ("CSV保存") and the command's
// --format month. Plain C++, UTF-8, in the program's one csv dialect (texts/csv.h).
#pragma once

#include <string>
#include <string_view>

#include "month/month_table.h"

namespace tg::texts {

// Who reads a month's csv: the command's (gauge id, heights above mean sea level, as its JSON) or a
// person's, saved from the window (the gauge's name, heights above the chart datum, as the sheet).
enum class MonthCsvReader { command, person };

// The station's month as csv: a header row and one row per day (text fields quoted). `code` and
// `station_text` name the station ("331 名古屋"). Times are "HH:MM" (JST); heights are whole
// centimetres, above mean sea level for the command (columns "high1_cm_msl" ...), above the chart
// datum for a person ("high1_cm_chart_datum" ...).
std::string month_csv(const month::MonthTable& table, int code, std::string_view station_text,
                      MonthCsvReader reader = MonthCsvReader::command);

}  // namespace tg::texts
