// The month table of a station: one row of numbers per day of a calendar month (weekday, holiday, the
// moon's age and phase at 12:00 JST, lunar day and tide class, sunrise, sunset, moonrises and moonsets,
// the gravity maxima and minima with the day's largest range, and at a station with a tide gauge the
// high and low waters). Plain C++, no Qt: the window, its printout and the command's csv make their
// texts from these numbers (texts/).
#pragma once

#include <optional>
#include <vector>

#include "engine/calendar.h"
#include "engine/gravity.h"
#include "engine/rise_set.h"
#include "month/holidays.h"
#include "tides/gauge_match.h"
#include "tides/high_low.h"
#include "tides/lunar_day.h"

namespace tg::month {

// A calendar month.
struct YearMonth {
    int year = 0;
    int month = 0;  // 1..12
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
    friend auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

// Whether every day of the month is an admitted date (1980-01 to 2079-12).
bool is_admitted_month(const YearMonth& ym);

// The month before and after, or none past the admitted months.
std::optional<YearMonth> previous_month(const YearMonth& ym);
std::optional<YearMonth> next_month(const YearMonth& ym);

// One day of the table.
struct MonthRow {
    engine::Date date;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    std::optional<Holiday> holiday;

    // The moon at 12:00 JST: its age (days since the last new moon) and its elongation from the Sun
    // (degrees, 0 <= e < 360: 0 new, 90 first quarter, 180 full, 270 last quarter), for the drawing.
    double moon_age = 0;
    double moon_elongation = 0;

    int lunar_day = 0;  // 1..30: day 1 is the JST day that holds the new moon
    tides::TideClass tide_class = tides::TideClass::oshio;

    // The day's rises and sets and gravity extremes, as the day's own computation gives them.
    engine::RiseSetList rise_set;
    engine::ExtremeList extremes;
    // The largest change between neighbouring listed extremes of the day, micro-gal (0 with fewer
    // than two extremes). Always positive.
    float largest_range = 0;

    // High and low waters in time order (heights above mean sea level); empty without a gauge.
    std::vector<tides::TideEvent> waters;
};

// A station's month.
struct MonthTable {
    YearMonth month;
    engine::Station station;
    std::optional<tides::GaugeMatch> gauge;  // the gauge that serves the station, if any
    std::vector<MonthRow> rows;              // one per day, in order
};

// The minutes of the stored rises (or sets) of a body, in time order.
std::vector<int> rise_set_minutes(const engine::RiseSetList& list, engine::Body body,
                                  engine::RiseSetEvent kind);

// The minutes of the listed maxima (kind +1) or minima (kind -1), in time order.
std::vector<int> extreme_minutes(const engine::ExtremeList& list, int kind);

// The high (or low) waters of a row, in time order.
std::vector<tides::TideEvent> waters_of(const MonthRow& row, tides::WaterKind kind);

// The table of the month at the station (degrees north and east); none for a month that is not
// admitted. About a few milliseconds: the date's sky and the station's pass for the gravity and the
// rises and sets, the gauge's day for the tides.
std::optional<MonthTable> compute_month(const YearMonth& ym, const engine::Station& station);

}  // namespace tg::month
