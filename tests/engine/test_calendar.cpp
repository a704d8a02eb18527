#include <gtest/gtest.h>

#include <string>

#include "engine/calendar.h"
#include "tests/engine/given_digits.h"

namespace tg::engine {
namespace {

using testing::is_exactly;

struct DayNumberCase {
    const char* name;
    int year, month, day;
    double n;
};

// clang-format off
constexpr DayNumberCase day_number_cases[] = {
    {"EpochDay_1974_12_31", 1974, 12, 31, 0},
    {"FirstDay_1975_01_01", 1975, 1, 1, 1},
    {"Leap1996_Feb28", 1996, 2, 28, 7729},
    {"Leap1996_Feb29", 1996, 2, 29, 7730},
    {"Leap1996_Mar01", 1996, 3, 1, 7731},
    {"Leap2000_Feb29", 2000, 2, 29, 9191},
    {"Leap2000_Mar01", 2000, 3, 1, 9192},
    {"FirstAdmitted_1980_01_01", 1980, 1, 1, 1827},
    {"LastAdmitted_2079_12_31", 2079, 12, 31, 38351},
    {"Example_1996_07_15", 1996, 7, 15, 7867},
};
// clang-format on

class DayNumber : public ::testing::TestWithParam<DayNumberCase> {};

TEST_P(DayNumber, MatchesReference) {
    const DayNumberCase& c = GetParam();
    EXPECT_EQ(day_number(c.year, c.month, c.day), c.n);
}

INSTANTIATE_TEST_SUITE_P(Dates, DayNumber, ::testing::ValuesIn(day_number_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Next calendar date within the admitted years, by the month lengths that is_admitted_date knows.
Date next_day(Date d) {
    if (is_admitted_date({d.year, d.month, d.day + 1})) return {d.year, d.month, d.day + 1};
    if (d.month < 12) return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

// Walking every admitted day: the day number grows by exactly one a day (so the day number and the
// admitted month lengths agree), the walk takes 36525 days, and T at minute 1440 of a day is the very T of
// minute 0 of the next day, across month and year ends too.
TEST(DayNumber, CountsEveryAdmittedDayAndTimeIsContinuousAtMidnight) {
    Date d{first_admitted_year, 1, 1};
    double n = day_number(d.year, d.month, d.day);
    int days = 1;
    while (!(d == Date{last_admitted_year, 12, 31})) {
        const Date next = next_day(d);
        ASSERT_TRUE(is_admitted_date(next)) << next.year << "-" << next.month << "-" << next.day;
        const double next_n = day_number(next.year, next.month, next.day);
        ASSERT_EQ(next_n, n + 1) << "after " << d.year << "-" << d.month << "-" << d.day;
        ASSERT_EQ(time_argument(n, 1440), time_argument(next_n, 0))
            << "midnight after " << d.year << "-" << d.month << "-" << d.day;
        d = next;
        n = next_n;
        ++days;
    }
    EXPECT_EQ(days, 36525);  // 100 years of 365.25 days
}

struct TimeCase {
    const char* name;
    double minute;
    const char* t;
    const char* T;
};

// 15 July 1996, N = 7867; values given to full double precision.
// clang-format off
constexpr TimeCase time_cases[] = {
    {"Minute0", 0, "21.537645448323065", "21.537647561066375"},
    {"Minute720", 720, "21.539014373716633", "21.53901648650334"},
    {"Minute1440", 1440, "21.5403832991102", "21.540385411940303"},
};
// clang-format on

class TimeArgument : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeArgument, ExampleDayExact) {
    const TimeCase& c = GetParam();
    const double n = day_number(1996, 7, 15);
    EXPECT_TRUE(is_exactly(julian_years(n, c.minute), c.t));
    EXPECT_TRUE(is_exactly(time_argument(n, c.minute), c.T));
}

INSTANTIATE_TEST_SUITE_P(Jul15_1996, TimeArgument, ::testing::ValuesIn(time_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Local 09:00 on 1 January 1975 is 0 h UT: t is one day exactly, T adds the clock correction with
// its single-precision coefficients.
TEST(TimeArgument, NineInTheMorningIsMidnightUt) {
    const double t = 1 / 365.25;
    EXPECT_EQ(julian_years(1, 540), t);
    EXPECT_EQ(time_argument(1, 540),
              t + (static_cast<double>(0.0317f) * t + static_cast<double>(1.43f)) * 1e-6);
    // The correction is about 45 seconds: 1.43e-6 year.
    EXPECT_NEAR((time_argument(1, 540) - t) * 365.25 * 86400, 45.1, 0.1);
}

struct AdmittedCase {
    const char* name;
    Date date;
    bool admitted;
};

// clang-format off
constexpr AdmittedCase admitted_cases[] = {
    {"FirstDay", {1980, 1, 1}, true},
    {"DayBeforeFirst", {1979, 12, 31}, false},
    {"LastDay", {2079, 12, 31}, true},
    {"DayAfterLast", {2080, 1, 1}, false},
    {"Leap1996", {1996, 2, 29}, true},
    {"NoLeap1997", {1997, 2, 29}, false},
    {"Leap2000", {2000, 2, 29}, true},
    {"Feb30", {2000, 2, 30}, false},
    {"Apr30", {1999, 4, 30}, true},
    {"Apr31", {1999, 4, 31}, false},
    {"Dec31", {1999, 12, 31}, true},
    {"Day0", {1999, 5, 0}, false},
    {"Day32", {1999, 1, 32}, false},
    {"Month0", {1999, 0, 10}, false},
    {"Month13", {1999, 13, 10}, false},
    {"NegativeDay", {1999, 3, -1}, false},
    {"TwoDigitYear", {96, 7, 15}, false},
};
// clang-format on

class AdmittedDate : public ::testing::TestWithParam<AdmittedCase> {};

TEST_P(AdmittedDate, Decides) {
    const AdmittedCase& c = GetParam();
    EXPECT_EQ(is_admitted_date(c.date), c.admitted);
}

INSTANTIATE_TEST_SUITE_P(Dates, AdmittedDate, ::testing::ValuesIn(admitted_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fix, TruncatesTowardZero) {
    EXPECT_EQ(fix(2.9), 2.0);
    EXPECT_EQ(fix(-2.9), -2.0);
    EXPECT_EQ(fix(-0.5), 0.0);
    EXPECT_EQ(fix(7.0), 7.0);
}

}  // namespace
}  // namespace tg::engine
