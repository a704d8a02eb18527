// The Moon's ecliptic longitude, latitude and horizontal parallax from fixed trigonometric series.
#pragma once

namespace tg::engine {

struct MoonSeries {
    double c_lon = 0;  // argument correction C-lambda, degrees
    double lon = 0;    // moon_lon: NOT reduced to 0..360 (about 103 780 degrees in 1996)
    double c_lat = 0;  // argument correction C-beta, degrees
    double lat = 0;    // moon_lat, degrees
    double par = 0;    // equatorial horizontal parallax P, degrees (about 0.9)
};

// moon_series(T) for the time argument T (Julian years, see time_argument).
MoonSeries moon_series(double T);

// Distance in kilometres from the parallax P in degrees.
double moon_distance_km(double par);

}  // namespace tg::engine
