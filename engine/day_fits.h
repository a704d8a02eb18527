// Daily interpolation: quadratics in the minute of the day through the three samples, sidereal
// time, hour angle and the sine of a body's altitude at the station.
#pragma once

#include <array>

#include "calendar.h"
#include "ephemeris.h"

namespace tg::engine {

// A station's position, degrees north and east.
struct Station {
    double lat = 0;
    double lon = 0;
};

// c0 + c1 t + c2 t^2 for the minute t after local midnight (t may lie outside 0..1440).
struct DayQuadratic {
    double c0 = 0;
    double c1 = 0;
    double c2 = 0;
};

// The quadratic through (0, y0), (720, y1), (1440, y2).
DayQuadratic fit_day_quadratic(double y0, double y1, double y2);

// Value of a quadratic at minute t; not reduced to any range. Inline: the pass calls it for every
// sample.
inline double day_value(const DayQuadratic& q, double t) {
    return q.c0 + q.c1 * t + q.c2 * (t * t);
}

struct DayFits {
    DayQuadratic sun_ra_fit;    // degrees
    DayQuadratic sun_dec_fit;   // degrees
    DayQuadratic moon_ra_fit;   // degrees
    DayQuadratic moon_dec_fit;  // degrees
    DayQuadratic moon_par_fit;  // degrees
};

// Right ascensions as the fit wants them: the first sample as it is, each later one shifted by whole
// turns so that it lies within (-180, +180] degrees of the sample before it. Right ascensions come
// from the conversion in (-90, 270), so a body passing 270 degrees would otherwise jump by a turn.
std::array<double, 3> unwrap_right_ascensions(const std::array<double, 3>& ra);

// The five fits of a day, built in the order Sun RA, Sun Dec, Moon RA, Moon Dec, parallax.
DayFits make_day_fits(const DayEphemeris& eph);

// Greenwich mean sidereal time at 0 h UT of the date, degrees, reduced by whole turns toward zero.
double gmst0(const Date& date);

// Hour angle in degrees of a body at right ascension ra (degrees) at minute t of the local day;
// not reduced to a range. Inline: the pass calls it for every sample.
inline double hour_angle(double gmst0_deg, double stn_lon, double ra, double t) {
    // Sidereal degrees gone by since 0 h UT: t / 1440 - 0.375 is the fraction of the UT day (0.375,
    // 9 hours, is exact in single precision).
    constexpr double ut_offset = static_cast<double>(0.375f);
    return gmst0_deg + 1.00273791 * 360 * (t / 1440 - ut_offset) + stn_lon - ra;
}

// Sine of the altitude at latitude stn_lat of a body at declination dec and hour angle h (degrees).
double alt_sine(double stn_lat, double dec, double h);

}  // namespace tg::engine
