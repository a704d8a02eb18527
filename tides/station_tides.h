// A station's sea tides on one JST day: the tide class of the day, the gauge that serves the station,
// and that gauge's predicted day with its high and low waters. The one call the command, the settings
// screen and the sea-tide window make.
#pragma once

#include <optional>
#include <vector>

#include "tides/gauge_match.h"
#include "tides/high_low.h"
#include "tides/lunar_day.h"
#include "tides/prediction.h"

namespace tg::tides {

// The gauge's side of a station's day: the gauge, its prepared day and the day's high and low waters.
struct GaugeDay {
    GaugeMatch match;
    DayTide tide;
    std::vector<TideEvent> waters;  // in time order, their whole minutes within the day
};

struct StationTides {
    TideDay day;                    // lunar day, the new moon that began it, tide class
    std::optional<GaugeDay> gauge;  // none when no gauge lies within gauge_radius_km
};

// The gauge's prepared day and its waters; none for a date outside the admitted dates.
std::optional<GaugeDay> gauge_day(const GaugeMatch& match, const engine::Date& date);

// The station's tides (position in degrees north and east) on `date`; none for a date outside the
// admitted dates.
std::optional<StationTides> station_tides(double lat, double lon, const engine::Date& date);

// The first `count` waters of `kind`, in time order.
std::vector<TideEvent> first_waters(const std::vector<TideEvent>& waters, WaterKind kind, std::size_t count);

}  // namespace tg::tides
