#include "engine/ephemeris.h"

#include "engine/equatorial.h"
#include "engine/moon.h"
#include "engine/sun.h"

namespace tg::engine {

DayEphemeris day_ephemeris(const Date& date) {
    DayEphemeris eph;
    const double n = day_number(date.year, date.month, date.day);
    for (std::size_t k = 0; k < day_instants.size(); ++k) {
        const double T = time_argument(n, day_instants[k]);
        const bool noon = k == 1;  // the distances are taken at minute 720 only

        const SunSeries sun = sun_series(T);
        if (noon) eph.sun_dist_km = sun_distance_km(sun.log_r);
        const Equatorial sun_eq = to_equatorial(sun.lon, 0.0, T);
        eph.sun_ra[k] = sun_eq.ra;
        eph.sun_dec[k] = sun_eq.dec;

        // The Moon's longitude goes in unreduced.
        const MoonSeries moon = moon_series(T);
        const Equatorial moon_eq = to_equatorial(moon.lon, moon.lat, T);
        eph.moon_ra[k] = moon_eq.ra;
        eph.moon_dec[k] = moon_eq.dec;
        eph.moon_par[k] = moon.par;
        if (noon) eph.moon_dist_km = moon_distance_km(moon.par);
    }
    return eph;
}

double moon_sun_elongation(double n, double e) {
    const double t = time_argument(n, e);
    return moon_series(t).lon - sun_series(t).lon;
}

}  // namespace tg::engine
