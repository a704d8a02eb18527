#include "engine/calendar.h"

#include <cmath>

namespace tg::engine {

double fix(double x) {
    return std::trunc(x);
}

bool is_admitted_date(const Date& date) {
    if (date.year < first_admitted_year || date.year > last_admitted_year) return false;
    if (date.month < 1 || date.month > 12) return false;
    // Within the admitted years every year divisible by 4 is a leap year (2000 included).
    static constexpr int month_days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int last = month_days[date.month - 1];
    if (date.month == 2 && date.year % 4 != 0) last = 28;
    return date.day >= 1 && date.day <= last;
}

double day_number(int year, int month, int day) {
    const double a = (year - 1900) / 4.0;
    const double f = a - fix(a);               // 0 in years divisible by 4
    const double y4 = fix(1461.0 * a);         // days of the whole years since 1900, shifted to March
    const double k = fix((month + 7) / 10.0);  // 0 for January and February, 1 from March
    const double leap = fix(1.0 - f);          // 1 in years divisible by 4
    // Days lost by the short months before this one; taken in single precision on purpose.
    const float c_single = 0.44f * (static_cast<float>(month) + 4.4f);
    const double c = fix(static_cast<double>(c_single));
    return y4 + 31.0 * month + day + (k - 1.0) * leap - k * c - 27424.0;
}

double julian_years(double n, double e) {
    // Local (UTC+9) minute of the day turned into the UT fraction of a day.
    const double d = e / 1440.0 - jst_offset_days;
    return (n + d) / 365.25;
}

double time_argument(double n, double e) {
    const double t = julian_years(n, e);
    // Fixed clock correction: about 45 s at the epoch, growing by about 1 s a year. The two
    // coefficients are single-precision values widened to double.
    return t + (static_cast<double>(0.0317f) * t + static_cast<double>(1.43f)) * 1e-6;
}

}  // namespace tg::engine
