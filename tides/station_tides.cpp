#include "tides/station_tides.h"

#include <cmath>

namespace tg::tides {

std::optional<GaugeDay> gauge_day(const GaugeMatch& match, const engine::Date& date) {
    std::optional<DayTide> tide = prepare_day(*match.gauge, date);
    if (!tide) return std::nullopt;
    GaugeDay day{match, *tide, {}};
    day.waters = high_low_waters(day.tide);
    return day;
}

std::optional<StationTides> station_tides(double lat, double lon, const engine::Date& date) {
    const std::optional<TideDay> day = tide_day(date);
    if (!day) return std::nullopt;
    StationTides tides{*day, std::nullopt};
    if (const std::optional<GaugeMatch> match = gauge_for_place(lat, lon))
        tides.gauge = gauge_day(*match, date);
    return tides;
}

std::vector<TideEvent> first_waters(const std::vector<TideEvent>& waters, WaterKind kind, std::size_t count) {
    std::vector<TideEvent> chosen;
    for (const TideEvent& e : waters) {
        if (chosen.size() == count) break;
        if (e.kind == kind) chosen.push_back(e);
    }
    return chosen;
}

}  // namespace tg::tides
