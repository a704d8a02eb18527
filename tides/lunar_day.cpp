#include "tides/lunar_day.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ephemeris.h"

namespace tg::tides {
namespace {

// The mean synodic month in days and the mean rate of the elongation in degrees a day.
constexpr double synodic_month = 29.530589;
constexpr double mean_rate = 360.0 / synodic_month;

// Moon's ecliptic longitude minus the Sun's, degrees, not reduced, at `days` on the JST day count.
double elongation(double days) {
    const double n = std::floor(days);
    return engine::moon_sun_elongation(n, (days - n) * 1440.0);
}

// The new moon nearest to `guess` (within a few days of it): the zero of the elongation, reduced to
// -180..180, by the secant method. Converges to about a millisecond.
double new_moon_near(double guess) {
    double t0 = guess;
    double f0 = std::remainder(elongation(t0), 360.0);
    double t1 = t0 - f0 / mean_rate;
    for (int i = 0; i < 50; ++i) {
        const double f1 = std::remainder(elongation(t1), 360.0);
        const double slope = f1 != f0 && t1 != t0 ? (f1 - f0) / (t1 - t0) : mean_rate;
        // The elongation grows by 10 to 16 degrees a day; a slope outside that means the two points
        // straddle a full moon, so fall back to the mean rate.
        const double rate = slope > 8.0 && slope < 18.0 ? slope : mean_rate;
        const double next = t1 - f1 / rate;
        t0 = t1;
        f0 = f1;
        t1 = next;
        if (std::fabs(t1 - t0) < 1e-8) break;
    }
    return t1;
}

// The latest new moon at or before `days`.
double last_new_moon_days(double days) {
    const double age_guess = std::fmod(std::fmod(elongation(days), 360.0) + 360.0, 360.0) / mean_rate;
    double t = new_moon_near(days - age_guess);
    if (t > days) t = new_moon_near(t - synodic_month);
    // A guess more than half a month off cannot happen (the true age differs from the guess by at
    // most a few days), but a new moon found a whole month early would still be answered rightly.
    const double next = new_moon_near(t + synodic_month);
    return next <= days ? next : t;
}

bool admitted(const JstInstant& at) {
    return engine::is_admitted_date(at.date) && at.minute >= 0 && at.minute <= 1440;
}

}  // namespace

TideClass tide_class_of_lunar_day(int lunar_day) {
    using enum TideClass;
    static constexpr std::array<TideClass, 30> classes{
        oshio,    oshio,    nakashio, nakashio, nakashio, nakashio, koshio,   koshio,   koshio,   nagashio,
        wakashio, nakashio, nakashio, oshio,    oshio,    oshio,    oshio,    nakashio, nakashio, nakashio,
        nakashio, koshio,   koshio,   koshio,   nagashio, wakashio, nakashio, nakashio, oshio,    oshio,
    };
    return classes[static_cast<std::size_t>(std::clamp(lunar_day, 1, 30) - 1)];
}

std::optional<JstInstant> last_new_moon(const JstInstant& at) {
    if (!admitted(at)) return std::nullopt;
    return jst_instant(last_new_moon_days(jst_days(at)));
}

std::optional<double> moon_age(const JstInstant& at) {
    if (!admitted(at)) return std::nullopt;
    const double days = jst_days(at);
    return days - last_new_moon_days(days);
}

std::optional<TideDay> tide_day(const engine::Date& date) {
    if (!engine::is_admitted_date(date)) return std::nullopt;
    const double n = engine::day_number(date.year, date.month, date.day);
    // The new moon that falls before the next day begins.
    double new_moon = last_new_moon_days(n + 1);
    if (new_moon >= n + 1) new_moon = last_new_moon_days(new_moon - 1e-6);
    TideDay out;
    out.lunar_day = static_cast<int>(n - std::floor(new_moon)) + 1;
    out.new_moon = jst_instant(new_moon);
    out.tide_class = tide_class_of_lunar_day(out.lunar_day);
    return out;
}

}  // namespace tg::tides
