// The gauge chosen for each station of the catalogue: the nearest gauge on the same water, as
// tools/tides/derive_station_gauges.py decides it from the coastline (docs/station-gauges.md).
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tg::tides {

// A station's position (degrees north and east, the catalogue's exact numbers) and the id of its
// gauge, empty when no gauge lies on its water within reach.
struct StationGauge {
    double lat = 0;
    double lon = 0;
    std::string_view gauge_id;
};

extern const std::span<const StationGauge> station_gauges;

}  // namespace tg::tides
