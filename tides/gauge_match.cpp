#include "tides/gauge_match.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

#include "tides/station_gauges.h"

namespace tg::tides {

double great_circle_km(double lat1, double lon1, double lat2, double lon2) {
    constexpr double rad = std::numbers::pi / 180.0;
    constexpr double earth_radius_km = 6371.0;
    // Haversine form: accurate for short distances as well as long ones.
    const double dlat = (lat2 - lat1) * rad;
    const double dlon = (lon2 - lon1) * rad;
    const double a = std::pow(std::sin(0.5 * dlat), 2) +
                     std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin(0.5 * dlon), 2);
    return 2.0 * earth_radius_km * std::asin(std::sqrt(std::min(1.0, a)));
}

namespace {

const Gauge* gauge_by_id(std::string_view id) {
    for (const Gauge& g : agency_gauges) {
        if (g.id == id) return &g;
    }
    for (const Gauge& g : gauge_table) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

// The nearest gauge of `gauges` within gauge_radius_km; of two at the same distance the first wins.
std::optional<GaugeMatch> nearest_of(std::span<const Gauge> gauges, double lat, double lon) {
    std::optional<GaugeMatch> best;
    for (const Gauge& gauge : gauges) {
        const double d = great_circle_km(lat, lon, gauge.lat, gauge.lon);
        if (d <= gauge_radius_km && (!best || d < best->distance_km)) best = GaugeMatch{&gauge, d};
    }
    return best;
}

}  // namespace

std::optional<GaugeMatch> gauge_for_place(double lat, double lon) {
    if (!std::isfinite(lat) || !std::isfinite(lon)) return std::nullopt;
    for (const StationGauge& station : station_gauges) {
        if (station.lat != lat || station.lon != lon) continue;
        const Gauge* gauge = gauge_by_id(station.gauge_id);
        if (!gauge) return std::nullopt;
        return GaugeMatch{gauge, great_circle_km(lat, lon, gauge->lat, gauge->lon)};
    }
    if (std::optional<GaugeMatch> agency = nearest_of(agency_gauges, lat, lon)) return agency;
    return nearest_of(gauge_table, lat, lon);
}

}  // namespace tg::tides
