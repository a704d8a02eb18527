// Clocks and dates as text: every rule that turns a minute of the day or a date into the characters
// an output shows. Plain C++ without Qt, UTF-8, so that every output (the result sheet, the day record,
// the JSON, the csv, the month table, the sea-tide chart) writes the same texts.
#pragma once

#include <string>

#include "engine/calendar.h"
#include "engine/gravity.h"
#include "engine/rise_set.h"

namespace tg::texts {

// "HH:MM" of a minute of the day, two digits each at least (289 -> "04:49"); the gravity extremes of
// the day's last minutes give "24:00" and "24:01". A negative minute is shown as "00:00".
std::string clock_hhmm(int minute);

// "YYYY-MM-DD" of a date, the year in four digits at least.
std::string iso_date(const engine::Date& date);

// A whole number right-aligned in a field of three characters ("  7", " 45"); wider numbers keep all
// their digits. The clock fields of the day's texts.
std::string clock_field(long long n);

// "hh 時mm 分" with hour and minute right-aligned in three characters, for the minute m of the day
// (1065 -> " 17 時 45 分"). A minute that is not finite or beyond 1e15 is shown as minute 0.
std::string clock_text(double m);

// The text of a rise or set: "日の出  ", "日の入り", "月の出  " or "月の入り" and its clock_text
// ("日の出    4 時 49 分"). The blanks after "出" give the four heads the same width.
std::string rise_set_text(const engine::RiseSet& event);

// The text of the n-th (from 0) stored rise or set of a body and kind, or "" when there is none.
std::string rise_set_text(const engine::RiseSetList& list, engine::Body body, engine::RiseSetEvent kind,
                          int n = 0);

// The clock of an extreme in the table of extremes: hour, ":" and minute, each right-aligned in three
// characters (274 -> "  4: 34", 1441 -> " 24:  1").
std::string extreme_clock(int minute);

// The time text of an extreme: hour, " 時 ", minute, " 分" (1065 -> " 17 時  45 分"). Unlike
// clock_text it has a blank after "時".
std::string extreme_time_text(int minute);

// The time text of the n-th (from 0) maximum (kind +1) or minimum (kind -1), or "" when there is none.
std::string extreme_time_text(const engine::ExtremeList& list, int kind, int n);

}  // namespace tg::texts
