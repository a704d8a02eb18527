// New moons, the moon's age and the tide class of a day by its lunar day.
#pragma once

#include <optional>

#include "engine/calendar.h"
#include "tides/jst_time.h"

namespace tg::tides {

// The tide classes of the tide tables anglers use.
enum class TideClass {
    oshio,     // 大潮, spring tide
    nakashio,  // 中潮
    koshio,    // 小潮, neap tide
    nagashio,  // 長潮
    wakashio,  // 若潮
};

// The class of lunar day 1..30: days 1-2 大潮, 3-6 中潮, 7-9 小潮, 10 長潮, 11 若潮, 12-13 中潮,
// 14-17 大潮, 18-21 中潮, 22-24 小潮, 25 長潮, 26 若潮, 27-28 中潮, 29-30 大潮. Days outside
// 1..30 are taken as the nearest of them.
TideClass tide_class_of_lunar_day(int lunar_day);

// The latest new moon at or before `at`: the instant, to well under a second of the engine's own
// Sun and Moon series, when the Moon's ecliptic longitude equals the Sun's. None when `at` is not
// an admitted date with 0 <= minute <= 1440.
std::optional<JstInstant> last_new_moon(const JstInstant& at);

// The moon's age at `at`: days since last_new_moon(at). The tide tables give it at 12:00 JST.
std::optional<double> moon_age(const JstInstant& at);

// A day's place in the lunar month: day 1 is the JST calendar day that holds the new moon.
struct TideDay {
    int lunar_day = 0;    // 1..30
    JstInstant new_moon;  // the new moon that began the lunar month
    TideClass tide_class = TideClass::oshio;
};

// The lunar day and tide class of `date`; none for a date outside the admitted dates.
std::optional<TideDay> tide_day(const engine::Date& date);

}  // namespace tg::tides
