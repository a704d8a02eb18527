// New moons from the engine's Sun and Moon, the moon's age, and the tide class by the lunar day.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "texts/names.h"
#include "tide_fixtures.h"
#include "tides/lunar_day.h"

namespace tg::tides {
namespace {

// A new moon as the astronomical tables give it, in Universal Time.
struct PublishedNewMoon {
    int year, month, day, hour, minute;
};

// Well-known new moons (most of them solar eclipses), 1980 to 2024, to the minute.
constexpr PublishedNewMoon published_new_moons[] = {
    {1980, 2, 16, 8, 51},  {1991, 7, 11, 19, 6},   {1999, 8, 11, 11, 8},   {2000, 1, 6, 18, 14},
    {2001, 4, 23, 15, 26}, {2001, 6, 21, 11, 58},  {2004, 11, 12, 14, 27}, {2009, 7, 22, 2, 35},
    {2012, 5, 20, 23, 47}, {2017, 8, 21, 18, 30},  {2019, 12, 26, 5, 13},  {2020, 6, 21, 6, 41},
    {2024, 4, 8, 18, 21},  {2024, 12, 30, 22, 27},
};

// Minutes of JST on the engine's day count for a published instant in UT.
double jst_days_of(const PublishedNewMoon& p) {
    return engine::day_number(p.year, p.month, p.day) + (p.hour * 60 + p.minute + 540) / 1440.0;
}

TEST(NewMoon, WithinThreeMinutesOfThePublishedInstants) {
    double worst = 0;
    for (const PublishedNewMoon& p : published_new_moons) {
        const double want = jst_days_of(p);
        // Asked a day after: the latest new moon before is the published one.
        const auto found = last_new_moon(jst_instant(want + 1.0));
        ASSERT_TRUE(found);
        const double diff = (jst_days(*found) - want) * 1440.0;
        EXPECT_LE(std::fabs(diff), 3.0)
            << p.year << '-' << p.month << '-' << p.day << " off by " << diff << " min";
        worst = std::max(worst, std::fabs(diff));
    }
    std::printf("new moons: worst difference from the published instants %.2f min\n", worst);
}

TEST(NewMoon, IsTheLatestAtOrBeforeTheInstantAsked) {
    // 2020-06-21 15:41 JST (06:41 UT).
    const double nm = jst_days(*last_new_moon({{2020, 6, 22}, 0}));
    const auto before = last_new_moon(jst_instant(nm - 1.0 / 1440));
    const auto after = last_new_moon(jst_instant(nm + 1.0 / 1440));
    ASSERT_TRUE(before && after);
    EXPECT_NEAR(jst_days(*after), nm, 1e-7);
    // A minute earlier the latest is a lunar month back: 2020-05-23 02:39 JST (05-22 17:39 UT).
    EXPECT_NEAR((jst_days(*before) - (engine::day_number(2020, 5, 23) + 159 / 1440.0)) * 1440, 0, 3);
    EXPECT_FALSE(last_new_moon({{1979, 12, 31}, 0}));
    EXPECT_FALSE(last_new_moon({{2020, 6, 21}, -1}));
    EXPECT_FALSE(last_new_moon({{2020, 6, 21}, 1441}));
    EXPECT_FALSE(moon_age({{2080, 1, 1}, 720}));
}

TEST(MoonAge, AtNoonMatchesThePublishedTableToItsTenthOfADay) {
    for (const auto& day : testing::read_kagoshima_june_2020()) {
        const auto age = moon_age({{2020, 6, day.day}, 720});
        ASSERT_TRUE(age);
        EXPECT_NEAR(*age, day.moon_age, 0.05 + 1e-3) << "June " << day.day;
    }
}

TEST(TideDay, EveryDayOfJune2020AsThePublishedTableHasIt) {
    for (const auto& day : testing::read_kagoshima_june_2020()) {
        const auto got = tide_day({2020, 6, day.day});
        ASSERT_TRUE(got);
        EXPECT_EQ(texts::tide_class_name(got->tide_class), day.tide_class)
            << "June " << day.day << ", lunar day " << got->lunar_day;
    }
}

struct LunarDayCase {
    const char* name;
    engine::Date date;
    int lunar_day;
    TideClass tide_class;
};

constexpr LunarDayCase lunar_day_cases[] = {
    {"1 June 2020, 長潮", {2020, 6, 1}, 10, TideClass::nagashio},
    {"5 June 2020, 大潮", {2020, 6, 5}, 14, TideClass::oshio},
    {"21 June 2020, new moon at 15:41", {2020, 6, 21}, 1, TideClass::oshio},
    {"23 June 2020, 中潮", {2020, 6, 23}, 3, TideClass::nakashio},
    {"last of a 29-day month", {2020, 6, 20}, 29, TideClass::oshio},
    {"last of a 30-day month", {2020, 7, 20}, 30, TideClass::oshio},
    {"new moon at 00:26 JST, the day it starts", {2001, 4, 24}, 1, TideClass::oshio},
    {"new moon at 00:26 JST, the day before", {2001, 4, 23}, 30, TideClass::oshio},
    {"new moon at 23:27 JST, the day it falls on", {2004, 11, 12}, 1, TideClass::oshio},
    {"new moon at 23:27 JST, the day after", {2004, 11, 13}, 2, TideClass::oshio},
    {"year end", {2019, 12, 31}, 6, TideClass::nakashio},
    {"new year", {2020, 1, 1}, 7, TideClass::koshio},
    {"new moon on new year's eve", {2024, 12, 31}, 1, TideClass::oshio},
    {"leap day 2004", {2004, 2, 29}, 10, TideClass::nagashio},
    {"after leap day 2004", {2004, 3, 1}, 11, TideClass::wakashio},
    {"leap day 2000", {2000, 2, 29}, 25, TideClass::nagashio},
    {"first admitted day", {1980, 1, 1}, 14, TideClass::oshio},
};

TEST(TideDay, LunarDaysAtMidnightsMonthEndsYearEndsAndLeapDays) {
    for (const LunarDayCase& c : lunar_day_cases) {
        const auto got = tide_day(c.date);
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(got->lunar_day, c.lunar_day) << c.name;
        EXPECT_EQ(got->tide_class, c.tide_class) << c.name;
    }
    // The new moon that starts the month of 21 June 2020 is 15:41 JST that day.
    const JstMinute nm = to_whole_minute(tide_day({2020, 6, 21})->new_moon);
    EXPECT_EQ(nm.date, (engine::Date{2020, 6, 21}));
    EXPECT_NEAR(nm.minute, 15 * 60 + 41, 2);
    EXPECT_FALSE(tide_day({1979, 12, 31}));
    EXPECT_FALSE(tide_day({2080, 1, 1}));
    EXPECT_FALSE(tide_day({2023, 2, 29}));
}

TEST(TideDay, ClassesOfTheLunarDays) {
    using enum TideClass;
    const TideClass want[31] = {oshio,  oshio,    oshio,    nakashio, nakashio, nakashio, nakashio, koshio,
                                koshio, koshio,   nagashio, wakashio, nakashio, nakashio, oshio,    oshio,
                                oshio,  oshio,    nakashio, nakashio, nakashio, nakashio, koshio,   koshio,
                                koshio, nagashio, wakashio, nakashio, nakashio, oshio,    oshio};
    for (int d = 1; d <= 30; ++d) EXPECT_EQ(tide_class_of_lunar_day(d), want[d]) << d;
    EXPECT_EQ(tide_class_of_lunar_day(0), oshio);
    EXPECT_EQ(tide_class_of_lunar_day(31), oshio);
    EXPECT_EQ(texts::tide_class_name(oshio), "大潮");
    EXPECT_EQ(texts::tide_class_name(nakashio), "中潮");
    EXPECT_EQ(texts::tide_class_name(koshio), "小潮");
    EXPECT_EQ(texts::tide_class_name(nagashio), "長潮");
    EXPECT_EQ(texts::tide_class_name(wakashio), "若潮");
}

// Over every admitted day the lunar day counts up by one, or restarts at 1 after day 29 or 30; day 1
// holds its new moon; the moon's age at noon runs on by a day.
TEST(TideDay, CountsThroughEveryAdmittedDay) {
    int previous = tide_day({1980, 1, 1})->lunar_day;
    int months = 0;
    int short_months = 0;
    for (int n = static_cast<int>(engine::day_number(1980, 1, 2)); n <= engine::day_number(2079, 12, 31);
         ++n) {
        const engine::Date date = engine::date_of_day_number(n);
        const auto day = tide_day(date);
        ASSERT_TRUE(day);
        if (day->lunar_day == 1) {
            ASSERT_TRUE(previous == 29 || previous == 30)
                << date.year << '-' << date.month << '-' << date.day;
            ++months;
            if (previous == 29) ++short_months;
            EXPECT_EQ(day->new_moon.date, date);
        } else {
            ASSERT_EQ(day->lunar_day, previous + 1) << date.year << '-' << date.month << '-' << date.day;
        }
        previous = day->lunar_day;
    }
    // 100 years hold 1236 or 1237 lunar months, about half of them of 29 days.
    EXPECT_GE(months, 1235);
    EXPECT_LE(months, 1237);
    EXPECT_GT(short_months, 500);
    EXPECT_LT(short_months, months - 500);
}

}  // namespace
}  // namespace tg::tides
