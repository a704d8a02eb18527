#include "engine/calendar.h"

#include <cmath>

namespace tg::engine {

double fix(double x) {
    return std::trunc(x);
}

int days_in_month(int year, int month) {
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

bool is_admitted_date(const Date& date) {
    if (date.year < first_admitted_year || date.year > last_admitted_year) return false;
    return date.day >= 1 && date.day <= days_in_month(date.year, date.month);
}

Date date_of_day_number(int n) {
    // Civil date from a count of days since 0000-03-01 (proleptic Gregorian); 1975-01-01 is day
    // 721 294 of that count. Years from March so that the leap day ends the year.
    const int z = n + 721293;
    const int era = z / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int day = doy - (153 * mp + 2) / 5 + 1;
    const int month = mp < 10 ? mp + 3 : mp - 9;
    const int year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

int weekday_of(const Date& date) {
    // Day 1, 1975-01-01, was a Wednesday.
    const int n = static_cast<int>(day_number(date.year, date.month, date.day));
    return ((n + 2) % 7 + 7) % 7;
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
