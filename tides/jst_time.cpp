#include "tides/jst_time.h"

#include <cmath>

namespace tg::tides {

double jst_days(const JstInstant& at) {
    return engine::day_number(at.date.year, at.date.month, at.date.day) + at.minute / 1440.0;
}

JstInstant jst_instant(double days) {
    const double n = std::floor(days);
    double minute = (days - n) * 1440.0;
    if (minute >= 1440.0) minute = std::nextafter(1440.0, 0.0);
    return {engine::date_of_day_number(static_cast<int>(n)), minute};
}

JstMinute to_whole_minute(const JstInstant& at) {
    const double n = engine::day_number(at.date.year, at.date.month, at.date.day);
    const double whole = std::floor(at.minute + 0.5);
    const double day = n + std::floor(whole / 1440.0);
    const double minute = whole - 1440.0 * std::floor(whole / 1440.0);
    return {engine::date_of_day_number(static_cast<int>(day)), static_cast<int>(minute)};
}

}  // namespace tg::tides
