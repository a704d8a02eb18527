// The first stage of a calculation: the Sun and the Moon sampled at minutes 0, 720 and 1440.
#pragma once

#include <array>

#include "calendar.h"

namespace tg::engine {

// Minutes after local midnight (JST) of the three instants; index k of every field belongs to
// day_instants[k].
inline constexpr std::array<double, 3> day_instants{0.0, 720.0, 1440.0};

struct DayEphemeris {
    std::array<double, 3> sun_ra{};    // degrees, -90 < ra < 270, as sampled (not unwrapped)
    std::array<double, 3> sun_dec{};   // degrees
    std::array<double, 3> moon_ra{};   // degrees, as sun_ra
    std::array<double, 3> moon_dec{};  // degrees
    std::array<double, 3> moon_par{};  // degrees, straight from moon_series
    double sun_dist_km = 0;            // at minute 720
    double moon_dist_km = 0;           // at minute 720
};

// The Moon's ecliptic longitude minus the Sun's in degrees, not reduced, at minute e (JST) of the day
// whose day number is n: 0 at new moon, 90 first quarter, 180 full, 270 last quarter (modulo 360).
double moon_sun_elongation(double n, double e);

// Day sampling for a date; the first stage does not depend on the station.
DayEphemeris day_ephemeris(const Date& date);

}  // namespace tg::engine
