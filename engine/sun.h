// The Sun's ecliptic longitude and distance from a fixed trigonometric series.
#pragma once

namespace tg::engine {

struct SunSeries {
    double lon_unreduced = 0;  // lambda before the reduction, degrees
    double lon = 0;            // sun_lon: reduced to 0 <= lon < 360 for positive lambda, degrees
    double log_r = 0;          // sun_log_r: log10 of the distance in astronomical units
};

// sun_series(T) for the time argument T (Julian years, see time_argument).
SunSeries sun_series(double T);

// Distance in kilometres from sun_log_r.
double sun_distance_km(double log_r);

}  // namespace tg::engine
