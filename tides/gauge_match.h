// The tide gauge that serves a place on the coast.
#pragma once

#include <optional>

#include "tides/gauge_table.h"

namespace tg::tides {

// Gauges farther than this from a station serve it not at all.
inline constexpr double gauge_radius_km = 30.0;

// Great-circle distance in kilometres between two points given in degrees north and east, on a
// sphere of the Earth's mean radius, 6371 km.
double great_circle_km(double lat1, double lon1, double lat2, double lon2);

struct GaugeMatch {
    const Gauge* gauge = nullptr;  // an entry of gauge_table
    double distance_km = 0;
};

// The gauge that serves the place (degrees north and east). A station of the catalogue takes the
// gauge chosen for it on its own water (tides/station_gauges.h; none when no gauge within
// gauge_radius_km lies on its water). Any other place takes the nearest of the agency's ports within
// gauge_radius_km, else the nearest gauge of the open database within it, else none; of two gauges at
// the same distance the first in its table wins.
std::optional<GaugeMatch> gauge_for_place(double lat, double lon);

}  // namespace tg::tides
