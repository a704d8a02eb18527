// Instants in Japan Standard Time (UTC+9) on the engine's day count.
#pragma once

#include "engine/calendar.h"

namespace tg::tides {

// An instant: a JST calendar date and the minutes after its 00:00, 0 <= minute < 1440.
struct JstInstant {
    engine::Date date;
    double minute = 0;
};

// An instant rounded to the whole minute: 0 <= minute <= 1439.
struct JstMinute {
    engine::Date date;
    int minute = 0;
    friend bool operator==(const JstMinute&, const JstMinute&) = default;
};

// Days on the engine's count: the day number of the JST date plus the fraction of the day gone.
double jst_days(const JstInstant& at);

// The instant `days` on that count (the inverse of jst_days).
JstInstant jst_instant(double days);

// Rounds to the nearest whole minute (half a minute up), carrying 24:00 into the next day.
JstMinute to_whole_minute(const JstInstant& at);

}  // namespace tg::tides
