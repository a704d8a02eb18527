#include "tides/prediction.h"

#include <cmath>
#include <numbers>

#include "tides/constituents.h"

namespace tg::tides {
namespace {

constexpr double rad = std::numbers::pi / 180.0;

// Julian day number of 00:00 UT of 1974-12-31, the engine's day 0.
constexpr double jd_of_day_zero = 2442412.5;

}  // namespace

double julian_day_of_jst_midnight(const engine::Date& date) {
    return jd_of_day_zero + engine::day_number(date.year, date.month, date.day) - engine::jst_offset_days;
}

double julian_day_of_year_middle(int year) {
    const double start = julian_day_of_jst_midnight({year, 1, 1});
    const double end = julian_day_of_jst_midnight({year + 1, 1, 1});
    return 0.5 * (start + end);
}

std::optional<DayTide> prepare_day(const Gauge& gauge, const engine::Date& date) {
    if (!engine::is_admitted_date(date)) return std::nullopt;
    const double jd = julian_day_of_jst_midnight(date);
    const Astro start = astro_at(jd);
    const double nodal_jd = gauge.yearly_nodal ? julian_day_of_year_middle(date.year) : jd + 0.5;
    const NodalBasics basics = nodal_basics(astro_at(nodal_jd));
    DayTide day;
    day.count = 0;
    for (int k = 0; k < constituent_count; ++k) {
        if (!(gauge.constants[k].amplitude > 0)) continue;
        const Constituent& c = constituents[k];
        const NodalCorrection nodal = nodal_correction(c, basics);
        const double phase_deg = equilibrium_argument(c, start) + nodal.u - gauge.constants[k].phase;
        const int i = day.count++;
        day.amplitude[i] = nodal.f * gauge.constants[k].amplitude;
        day.speed[i] = speed_deg_per_hour(c) * rad / 60.0;
        day.phase[i] = std::remainder(phase_deg, 360.0) * rad;
    }
    return day;
}

double height_at(const DayTide& day, double minute) {
    double sum = 0;
    for (int k = 0; k < day.count; ++k) {
        sum += day.amplitude[k] * std::cos(day.phase[k] + day.speed[k] * minute);
    }
    return sum;
}

double rate_at(const DayTide& day, double minute) {
    double sum = 0;
    for (int k = 0; k < day.count; ++k) {
        sum -= day.amplitude[k] * day.speed[k] * std::sin(day.phase[k] + day.speed[k] * minute);
    }
    return sum;
}

}  // namespace tg::tides
