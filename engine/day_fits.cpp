#include "engine/day_fits.h"

#include <cmath>

namespace tg::engine {

namespace {

// The three sample minutes of the day (local time).
constexpr double t0 = 0.0;
constexpr double t1 = 720.0;
constexpr double t2 = 1440.0;

// Single-precision constants of the sidereal time, widened to double.
constexpr double month_days_factor = static_cast<double>(0.6f);  // 0.6000000238418579
constexpr double gmst_quadratic = static_cast<double>(0.0929f);  // 0.09290000051259995

}  // namespace

DayQuadratic fit_day_quadratic(double y0, double y1, double y2) {
    // Cramer's rule on the three points, written for general sample minutes (t0 = 0 here).
    const double d = (t0 - t1) * (t0 * t0 - t2 * t2) - (t0 - t2) * (t0 * t0 - t1 * t1);
    DayQuadratic q;
    q.c1 = ((y0 - y1) * (t0 * t0 - t2 * t2) - (y0 - y2) * (t0 * t0 - t1 * t1)) / d;
    q.c2 = ((y0 - y1) - q.c1 * (t0 - t1)) / (t0 * t0 - t1 * t1);
    q.c0 = y0 - q.c1 * t0 - q.c2 * (t0 * t0);
    return q;
}

std::array<double, 3> unwrap_right_ascensions(const std::array<double, 3>& ra) {
    // The conversion gives right ascensions in (-90, 270): a body passing 270 degrees jumps from about
    // 269 to about -89 between two samples. Shifting by whole turns keeps the three samples on one
    // continuous curve, so the quadratic through them follows the body instead of swinging a full turn.
    std::array<double, 3> out = ra;
    for (std::size_t k = 1; k < out.size(); ++k) {
        const double diff = out[k] - out[k - 1];
        if (!std::isfinite(diff)) {
            continue;
        }
        // Turns to take off so that the difference lands in (-180, 180].
        const double turns = std::ceil((diff - 180.0) / 360.0);
        if (turns != 0.0) {
            out[k] -= 360.0 * turns;
        }
    }
    return out;
}

DayFits make_day_fits(const DayEphemeris& eph) {
    const auto sun_ra = unwrap_right_ascensions(eph.sun_ra);
    const auto moon_ra = unwrap_right_ascensions(eph.moon_ra);
    DayFits fits;
    fits.sun_ra_fit = fit_day_quadratic(sun_ra[0], sun_ra[1], sun_ra[2]);
    fits.sun_dec_fit = fit_day_quadratic(eph.sun_dec[0], eph.sun_dec[1], eph.sun_dec[2]);
    fits.moon_ra_fit = fit_day_quadratic(moon_ra[0], moon_ra[1], moon_ra[2]);
    fits.moon_dec_fit = fit_day_quadratic(eph.moon_dec[0], eph.moon_dec[1], eph.moon_dec[2]);
    fits.moon_par_fit = fit_day_quadratic(eph.moon_par[0], eph.moon_par[1], eph.moon_par[2]);
    return fits;
}

double gmst0(const Date& date) {
    // January and February count as months 13 and 14 of the year before, so that the leap day falls
    // at the end of the counting year.
    double y = date.year;
    double m = date.month;
    const double d = date.day;
    if (date.month == 1 || date.month == 2) {
        y -= 1;
        m += 12;
    }
    y -= 1900;
    // Days from 1899 December 31, 12 h UT, to 0 h UT of the date.
    const double days =
        365 * y + 30 * m + d - 33.5 + std::trunc(month_days_factor * (m + 1)) + std::trunc(y / 4);
    const double centuries = days / 36525;
    // Sidereal seconds of time turned into degrees (1 s of time = 1/240 degree).
    const double s =
        99.69098332722982 +
        (8640184.542 * centuries + gmst_quadratic * (centuries * centuries)) * 0.004166666666666667;
    return s - 360 * std::trunc(s / 360);
}

double alt_sine(double stn_lat, double dec, double h) {
    return std::sin(stn_lat * deg_to_rad) * std::sin(dec * deg_to_rad) +
           std::cos(stn_lat * deg_to_rad) * std::cos(dec * deg_to_rad) * std::cos(h * deg_to_rad);
}

}  // namespace tg::engine
