// Harmonic prediction of the sea level at a gauge over one JST day.
#pragma once

#include <array>
#include <optional>

#include "engine/calendar.h"
#include "tides/gauge_table.h"

namespace tg::tides {

// The gauge's constituents made ready for one JST day: the height above mean sea level at minute m
// after 00:00 JST is the sum over k < count of amplitude[k] * cos(phase[k] + speed[k] * m). The
// equilibrium arguments V0 are taken at 00:00 JST, the nodal factors f and angles u at 12:00 JST, or
// at the middle of the year for a gauge whose constants hold them fixed over the year. Only the
// constituents the gauge has (amplitude above 0) are kept, in the order of `constituents`.
struct DayTide {
    int count = constituent_count;
    std::array<double, constituent_count> amplitude{};  // f * H, metres
    std::array<double, constituent_count> speed{};      // radians per minute
    std::array<double, constituent_count> phase{};      // V0 + u - g, radians, -pi..pi
};

// The day `date` at `gauge`; none for a date outside the admitted dates.
std::optional<DayTide> prepare_day(const Gauge& gauge, const engine::Date& date);

// Height above mean sea level in metres at `minute` after 00:00 JST. Any minute may be asked
// (before 0 or after 1440 too); away from the day the nodal factors slowly lose accuracy.
double height_at(const DayTide& day, double minute);

// Rate of change of the height in metres per minute at `minute`.
double rate_at(const DayTide& day, double minute);

// The Julian day number of the middle of `year` (JST): half its days after 00:00 JST of 1 January.
double julian_day_of_year_middle(int year);

// The Julian day number of 00:00 JST of `date` (Universal Time; 2451544.125 for 2000-01-01).
double julian_day_of_jst_midnight(const engine::Date& date);

}  // namespace tg::tides
