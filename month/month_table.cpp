#include "month/month_table.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/moon.h"
#include "engine/sun.h"
#include "tides/jst_time.h"
#include "tides/prediction.h"

namespace tg::month {
namespace {

// The Moon's ecliptic longitude minus the Sun's at 12:00 JST of the date, 0 <= e < 360.
double elongation_at_noon(const engine::Date& date) {
    const double n = engine::day_number(date.year, date.month, date.day);
    const double t = engine::time_argument(n, 720.0);
    const double e = std::fmod(engine::moon_series(t).lon - engine::sun_series(t).lon, 360.0);
    return e < 0 ? e + 360.0 : e;
}

float largest_range_of(const engine::ExtremeList& extremes) {
    float largest = 0;
    const int listed = static_cast<int>(extremes.listed().size());
    for (int k = 1; k < listed; ++k)
        largest = std::max(largest, std::fabs(engine::extreme_range(extremes, k)));
    return largest;
}

}  // namespace

bool is_admitted_month(const YearMonth& ym) {
    return ym.month >= 1 && ym.month <= 12 && ym.year >= engine::first_admitted_year &&
           ym.year <= engine::last_admitted_year;
}

std::optional<YearMonth> previous_month(const YearMonth& ym) {
    const YearMonth before = ym.month == 1 ? YearMonth{ym.year - 1, 12} : YearMonth{ym.year, ym.month - 1};
    if (!is_admitted_month(ym) || !is_admitted_month(before)) return std::nullopt;
    return before;
}

std::optional<YearMonth> next_month(const YearMonth& ym) {
    const YearMonth after = ym.month == 12 ? YearMonth{ym.year + 1, 1} : YearMonth{ym.year, ym.month + 1};
    if (!is_admitted_month(ym) || !is_admitted_month(after)) return std::nullopt;
    return after;
}

std::optional<MonthTable> compute_month(const YearMonth& ym, const engine::Station& station) {
    if (!is_admitted_month(ym)) return std::nullopt;
    MonthTable table;
    table.month = ym;
    table.station = station;
    table.gauge = tides::gauge_for_place(station.lat, station.lon);

    const int days = days_in_month(ym.year, ym.month);
    table.rows.resize(static_cast<std::size_t>(days));
    // The date's sky is large; one serves every day in turn.
    const auto sky = std::make_unique<engine::DaySky>();
    for (int d = 1; d <= days; ++d) {
        MonthRow& row = table.rows[static_cast<std::size_t>(d - 1)];
        row.date = {ym.year, ym.month, d};
        row.weekday = weekday_of(ym.year, ym.month, d);
        row.holiday = holiday_of(ym.year, ym.month, d);

        row.moon_age = tides::moon_age({row.date, 720.0}).value_or(0.0);
        row.moon_elongation = elongation_at_noon(row.date);
        if (const auto tide_day = tides::tide_day(row.date)) {
            row.lunar_day = tide_day->lunar_day;
            row.tide_class = tide_day->tide_class;
        }

        engine::fill_day_sky(*sky, row.date);
        engine::PassResult pass = engine::station_pass(*sky, station);
        row.rise_set = pass.rise_set;
        row.extremes = pass.extremes;
        row.largest_range = largest_range_of(row.extremes);

        if (table.gauge) {
            if (const auto tide = tides::prepare_day(*table.gauge->gauge, row.date))
                row.waters = tides::high_low_waters(*tide);
        }
    }
    return table;
}

}  // namespace tg::month
