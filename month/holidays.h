// Japanese public holidays of a calendar date, 1980 to 2079, by the rules of the national holidays act
// (国民の祝日に関する法律) and the special laws that moved or added single days. Plain C++, no Qt.
//
// Sources: the act as amended in 1985, 1995, 1998, 2001, 2005, 2014 and 2018, the special laws of 1989,
// 1990, 1993, 2018 (2019's enthronement) and 2018/2020 (the days moved for the Tokyo games of 2020 and
// 2021), and the Cabinet Office's list 「国民の祝日について」. The equinox days follow the formula
// that the National Astronomical Observatory's yearly announcement agrees with over 1980 to 2099
// (see equinox_day). The rule tables are in holidays.cpp; docs/month.md says how they were checked.
#pragma once

#include <optional>
#include <string_view>

namespace tg::month {

// Dates the holiday rules are kept for.
inline constexpr int first_holiday_year = 1980;
inline constexpr int last_holiday_year = 2079;

enum class HolidayKind {
    national,    // a holiday of the act, or a day a special law made one
    substitute,  // 振替休日: a national holiday fell on a Sunday
    citizens,    // 国民の休日: a day between two national holidays
};

struct Holiday {
    HolidayKind kind = HolidayKind::national;
    std::string_view name;  // UTF-8, e.g. "海の日", "振替休日", "国民の休日"
};

// Day of March (vernal) or September (autumnal) on which the equinox falls in Japan Standard Time,
// 1980 to 2099: floor(c + 0.242194 (y - 1980) - floor((y - 1980) / 4)) with c = 20.8431 for March
// and 23.2488 for September.
int equinox_day(int year, int month);

// The holiday of a date, or nothing for a working day (Saturdays and Sundays are not holidays as such).
// Dates outside 1980..2079, or that do not exist, have none.
std::optional<Holiday> holiday_of(int year, int month, int day);

}  // namespace tg::month
