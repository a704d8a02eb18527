#include "month/holidays.h"

#include <array>
#include <cmath>

#include "engine/calendar.h"

namespace tg::month {

namespace {

using engine::Date;

// A date's day number on the engine's count, and back.
int days_of(const Date& date) {
    return static_cast<int>(engine::day_number(date.year, date.month, date.day));
}

enum class When {
    fixed,    // on day `n` of the month
    monday,   // on the n-th Monday of the month (the "Happy Monday" holidays)
    equinox,  // on the equinox day of the month
};

using N = HolidayName;

// One holiday of the act over the years it stood on that rule.
struct Rule {
    HolidayName name;
    int first_year, last_year;
    int month;
    When when;
    int n;
};

constexpr int open_end = 9999;

// The holidays of the act in the order of the calendar, each rule with the years it held. A holiday
// that moved has one row per rule; 2020 and 2021, when three holidays were moved for the games, are
// left out of their rows and listed among the single days below.
// clang-format off
constexpr std::array<Rule, 24> rules{{
    {N::ganjitsu,            1949, open_end, 1,  When::fixed,   1},
    {N::seijin_no_hi,        1949, 1999,     1,  When::fixed,   15},
    {N::seijin_no_hi,        2000, open_end, 1,  When::monday,  2},
    {N::kenkoku_kinen_no_hi, 1967, open_end, 2,  When::fixed,   11},
    {N::tenno_tanjobi,       2020, open_end, 2,  When::fixed,   23},
    {N::shunbun_no_hi,       1949, open_end, 3,  When::equinox, 0},
    {N::tenno_tanjobi,       1949, 1988,     4,  When::fixed,   29},
    {N::midori_no_hi,        1989, 2006,     4,  When::fixed,   29},
    {N::showa_no_hi,         2007, open_end, 4,  When::fixed,   29},
    {N::kenpo_kinenbi,       1949, open_end, 5,  When::fixed,   3},
    {N::midori_no_hi,        2007, open_end, 5,  When::fixed,   4},
    {N::kodomo_no_hi,        1949, open_end, 5,  When::fixed,   5},
    {N::umi_no_hi,           1996, 2002,     7,  When::fixed,   20},
    {N::umi_no_hi,           2003, 2019,     7,  When::monday,  3},
    {N::umi_no_hi,           2022, open_end, 7,  When::monday,  3},
    {N::yama_no_hi,          2016, 2019,     8,  When::fixed,   11},
    {N::yama_no_hi,          2022, open_end, 8,  When::fixed,   11},
    {N::keiro_no_hi,         1966, 2002,     9,  When::fixed,   15},
    {N::keiro_no_hi,         2003, open_end, 9,  When::monday,  3},
    {N::shubun_no_hi,        1948, open_end, 9,  When::equinox, 0},
    {N::taiiku_no_hi,        1966, 1999,     10, When::fixed,   10},
    {N::taiiku_no_hi,        2000, 2019,     10, When::monday,  2},
    {N::sports_no_hi,        2022, open_end, 10, When::monday,  2},
    {N::tenno_tanjobi,       1989, 2018,     12, When::fixed,   23},
}};
// clang-format on

// Rules 文化の日 and 勤労感謝の日 never changed; kept apart so the table above stays by era.
constexpr std::array<Rule, 2> unchanged_rules{{
    {N::bunka_no_hi, 1948, open_end, 11, When::fixed, 3},
    {N::kinro_kansha_no_hi, 1948, open_end, 11, When::fixed, 23},
}};

struct SingleDay {
    Date date;
    HolidayName name;
};

// Days made holidays by special laws, and the holidays moved for the games of 2020 and 2021.
constexpr std::array<SingleDay, 11> single_days{{
    {{1989, 2, 24}, N::taiso_no_rei},
    {{1990, 11, 12}, N::sokuirei_seiden_no_gi},
    {{1993, 6, 9}, N::kekkon_no_gi},
    {{2019, 5, 1}, N::sokui_no_hi},
    {{2019, 10, 22}, N::sokuirei_seiden_no_gi},
    {{2020, 7, 23}, N::umi_no_hi},
    {{2020, 7, 24}, N::sports_no_hi},
    {{2020, 8, 10}, N::yama_no_hi},
    {{2021, 7, 22}, N::umi_no_hi},
    {{2021, 7, 23}, N::sports_no_hi},
    {{2021, 8, 8}, N::yama_no_hi},
}};

// From 2007 a substitute day follows a Sunday holiday past any holidays in between, and a day between
// two holidays is a citizens' holiday even on a Sunday.
constexpr int reform_2007 = 2007;
// The citizens' holiday exists from the amendment of 27 December 1985.
constexpr int first_citizens_year = 1986;

bool rule_matches(const Rule& rule, Date date) {
    if (date.year < rule.first_year || date.year > rule.last_year || date.month != rule.month) return false;
    switch (rule.when) {
        case When::fixed:
            return date.day == rule.n;
        case When::monday:
            return engine::weekday_of(date) == 1 && (date.day - 1) / 7 + 1 == rule.n;
        case When::equinox:
            return date.day == equinox_day(date.year, date.month);
    }
    return false;
}

// The holiday of the act or of a special law on that date, if any.
std::optional<HolidayName> national_name(Date date) {
    for (const SingleDay& single : single_days) {
        if (single.date.year == date.year && single.date.month == date.month && single.date.day == date.day)
            return single.name;
    }
    for (const Rule& rule : rules) {
        if (rule_matches(rule, date)) return rule.name;
    }
    for (const Rule& rule : unchanged_rules) {
        if (rule_matches(rule, date)) return rule.name;
    }
    return std::nullopt;
}

bool is_national(int days) {
    return national_name(engine::date_of_day_number(days)).has_value();
}

bool is_sunday(int days) {
    return engine::weekday_of(engine::date_of_day_number(days)) == 0;
}

bool is_substitute(int days, int year) {
    if (is_national(days)) return false;
    if (year < reform_2007) return is_national(days - 1) && is_sunday(days - 1);
    for (int before = days - 1; is_national(before); --before) {
        if (is_sunday(before)) return true;
    }
    return false;
}

bool is_citizens(int days, int year) {
    if (year < first_citizens_year || is_national(days)) return false;
    if (!is_national(days - 1) || !is_national(days + 1)) return false;
    if (year < reform_2007) return !is_sunday(days) && !is_substitute(days, year);
    return true;
}

}  // namespace

int equinox_day(int year, int month) {
    const double c = month == 3 ? 20.8431 : 23.2488;
    const int since = year - 1980;
    return static_cast<int>(std::floor(c + 0.242194 * since - std::floor(since / 4.0)));
}

std::optional<Holiday> holiday_of(int year, int month, int day) {
    if (year < first_holiday_year || year > last_holiday_year || day < 1 ||
        day > engine::days_in_month(year, month))
        return std::nullopt;
    const Date date{year, month, day};
    if (const std::optional<HolidayName> name = national_name(date))
        return Holiday{HolidayKind::national, *name};
    const int days = days_of(date);
    if (is_substitute(days, year)) return Holiday{HolidayKind::substitute, N::furikae_kyujitsu};
    if (is_citizens(days, year)) return Holiday{HolidayKind::citizens, N::kokumin_no_kyujitsu};
    return std::nullopt;
}

}  // namespace tg::month
