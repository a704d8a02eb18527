// The worked day of the tests: 15 July 1996 at "331 名古屋" (愛知県), the day whose results, record
// and picture the tests know. Its stored record (tests/store/data/day_record_1996_07_15.dat) was saved
// with the tide class "大潮", high tides at 5:12 and 17:40 and a low tide at 11:03.
#pragma once

#include <QString>
#include <string_view>

#include "day/request.h"

namespace tg::testing {

inline constexpr int worked_station = 331;
inline constexpr engine::Date worked_date{1996, 7, 15};

// The tide data of the stored record.
day::TideData stored_tides();

// The worked day as the settings screen confirms it, without tide data, or with `tides`; its
// location below `result_root` (which may be empty when nothing is saved).
day::ConfirmedDay worked_day(std::string_view result_root = {}, const day::TideData& tides = {});

// The worked day with the stored record's tide data.
day::ConfirmedDay stored_day(std::string_view result_root);

// The stored record of the worked day, as the result panel saves it.
QString stored_record_path();

}  // namespace tg::testing
