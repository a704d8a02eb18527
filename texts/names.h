// The names a number or an enum is shown with: the tide class, the weekday and the moon's age.
// Plain C++, UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "month/holidays.h"
#include "tides/lunar_day.h"

namespace tg::texts {

// The class's name as the tide tables and the settings screen write it ("大潮").
std::string_view tide_class_name(tides::TideClass tide_class);

// The class a name gives back ("大潮" gives oshio); none for any other text.
std::optional<tides::TideClass> tide_class_of(std::string_view name);

// The holiday's name as the law writes it ("海の日", "振替休日", "国民の休日").
std::string_view holiday_name(month::HolidayName name);

// "日", "月", "火", "水", "木", "金", "土" for 0 (Sunday) .. 6; other numbers are taken modulo 7.
std::string_view weekday_name(int weekday);

// A station's code in three digits at least (5 -> "005").
std::string station_code_text(int code);

// The moon's age with one decimal, rounded to the nearest tenth ("0.0" .. "29.9", "30.0" at most); an
// age that is negative or not finite is shown as "0.0".
std::string moon_age_text(double age);

}  // namespace tg::texts
