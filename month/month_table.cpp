#include "month/month_table.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/ephemeris.h"
#include "tides/jst_time.h"
#include "tides/prediction.h"

namespace tg::month {
namespace {

// The Moon's ecliptic longitude minus the Sun's at 12:00 JST of the date, 0 <= e < 360.
double elongation_at_noon(const engine::Date& date) {
    const double n = engine::day_number(date.year, date.month, date.day);
    const double e = std::fmod(engine::moon_sun_elongation(n, 720.0), 360.0);
    return e < 0 ? e + 360.0 : e;
}

// The new moons that begin the lunar months of the days of a month: the latest at or before the
// month's first 00:00 JST and every one after it up to the last day's 24:00, in order, on the JST day
// count. Found once per month, with the tide library's own search, instead of twice for every day.
std::vector<double> new_moons_of(const YearMonth& ym, int days) {
    const engine::Date last_day{ym.year, ym.month, days};
    const double end = tides::jst_days({last_day, 1440.0});
    std::vector<double> found;
    const auto first = tides::last_new_moon({{ym.year, ym.month, 1}, 0.0});
    if (!first) return found;
    found.push_back(tides::jst_days(*first));
    // The next new moon comes 29.3 to 29.9 days after one; asked for at 29.9 days (or at the month's
    // end), the latest new moon is that next one.
    while (true) {
        const double ask = std::min(found.back() + 29.9, end);
        const auto next = tides::last_new_moon(tides::jst_instant(ask));
        if (!next || tides::jst_days(*next) < found.back() + 1.0) break;
        found.push_back(tides::jst_days(*next));
    }
    return found;
}

// The latest of the new moons before `days` (strictly before when `strict`).
double latest_before(const std::vector<double>& new_moons, double days, bool strict) {
    double latest = new_moons.front();
    for (const double nm : new_moons) {
        if (strict ? nm < days : nm <= days) latest = nm;
    }
    return latest;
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

std::vector<int> rise_set_minutes(const engine::RiseSetList& list, engine::Body body,
                                  engine::RiseSetEvent kind) {
    std::vector<int> out;
    for (const engine::RiseSet& event : list.events()) {
        if (event.body == body && event.kind == kind) out.push_back(event.minute);
    }
    return out;
}

std::vector<int> extreme_minutes(const engine::ExtremeList& list, int kind) {
    std::vector<int> out;
    for (const engine::Extreme& e : list.listed()) {
        if (e.kind == kind) out.push_back(e.minute);
    }
    return out;
}

std::vector<tides::TideEvent> waters_of(const MonthRow& row, tides::WaterKind kind) {
    std::vector<tides::TideEvent> out;
    for (const tides::TideEvent& e : row.waters) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

std::optional<MonthTable> compute_month(const YearMonth& ym, const engine::Station& station) {
    if (!is_admitted_month(ym)) return std::nullopt;
    MonthTable table;
    table.month = ym;
    table.station = station;
    table.gauge = tides::gauge_for_place(station.lat, station.lon);

    const int days = engine::days_in_month(ym.year, ym.month);
    table.rows.resize(static_cast<std::size_t>(days));
    const std::vector<double> new_moons = new_moons_of(ym, days);
    // The date's sky is large; one serves every day in turn.
    const auto sky = std::make_unique<engine::DaySky>();
    for (int d = 1; d <= days; ++d) {
        MonthRow& row = table.rows[static_cast<std::size_t>(d - 1)];
        row.date = {ym.year, ym.month, d};
        row.weekday = engine::weekday_of(row.date);
        row.holiday = holiday_of(ym.year, ym.month, d);

        // The moon's age at 12:00 JST; the lunar day counts from the JST day that holds the new moon
        // that falls before the next day begins (as tides::moon_age and tides::tide_day give them).
        const double n = engine::day_number(ym.year, ym.month, d);
        if (!new_moons.empty()) {
            const double noon = tides::jst_days({row.date, 720.0});
            row.moon_age = noon - latest_before(new_moons, noon, false);
            row.lunar_day = static_cast<int>(n - std::floor(latest_before(new_moons, n + 1, true))) + 1;
            row.tide_class = tides::tide_class_of_lunar_day(row.lunar_day);
        }
        row.moon_elongation = elongation_at_noon(row.date);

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
