/*
 * Checks holiday_of date by date against a table of cases and year by year against whole-year
 * lists, and checks the engine's weekday and month-length helpers it relies on. Each single-date
 * case names a holiday (compared through texts::holiday_name) and its kind, or an empty string for
 * a day that must give no holiday. The year test scans every real date of a year through
 * holidays_in, so it catches extra holidays as well as missing ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/calendar.h"
#include "month/holidays.h"
#include "texts/names.h"

namespace tg::month {
namespace {

// One single-date case. name becomes the gtest parameter name through the generator passed to
// INSTANTIATE_TEST_SUITE_P, so each name must be unique and made only of letters, digits and
// underscores.
struct HolidayCase {
    const char* name;
    int year, month, day;
    const char* holiday;  // "" for a working day
    // Compared only when holiday is non-empty; for a working day the test returns before reading
    // kind.
    HolidayKind kind;
};

// One-letter aliases keep each row of holiday_cases on a single line.
constexpr HolidayKind N = HolidayKind::national;
constexpr HolidayKind S = HolidayKind::substitute;
constexpr HolidayKind C = HolidayKind::citizens;

// Every rule at the first and the last year it held within 1980..2079, the days around each change,
// the moved and single days, and substitute and citizens' holidays under both the old and the 2007
// rules.
// clang-format off
const HolidayCase holiday_cases[] = {
    {"NewYear_1980",                 1980,  1,  1, "元日", N},
    {"NewYear_2079",                 2079,  1,  1, "元日", N},
    {"ComingOfAge_Fixed_1980",       1980,  1, 15, "成人の日", N},
    {"ComingOfAge_Fixed_1999",       1999,  1, 15, "成人の日", N},
    {"ComingOfAge_Monday_2000",      2000,  1, 10, "成人の日", N},
    {"ComingOfAge_Not15_2000",       2000,  1, 15, "", N},
    {"ComingOfAge_Monday_2079",      2079,  1,  9, "成人の日", N},
    {"Foundation_1980",              1980,  2, 11, "建国記念の日", N},
    {"Foundation_2079",              2079,  2, 11, "建国記念の日", N},
    {"EmperorApr29_1980",            1980,  4, 29, "天皇誕生日", N},
    {"EmperorApr29_1988",            1988,  4, 29, "天皇誕生日", N},
    {"GreeneryApr29_1989",           1989,  4, 29, "みどりの日", N},
    {"GreeneryApr29_2006",           2006,  4, 29, "みどりの日", N},
    {"ShowaApr29_2007",              2007,  4, 29, "昭和の日", N},
    {"GreeneryMay4_2007",            2007,  5,  4, "みどりの日", N},
    {"EmperorDec23_1989",            1989, 12, 23, "天皇誕生日", N},
    {"EmperorDec23_2018",            2018, 12, 23, "天皇誕生日", N},
    {"NoEmperorBirthday_2019Dec23",  2019, 12, 23, "", N},
    {"NoEmperorBirthday_2019Feb23",  2019,  2, 23, "", N},
    {"EmperorFeb23_2020",            2020,  2, 23, "天皇誕生日", N},
    {"EmperorFeb23_2079",            2079,  2, 23, "天皇誕生日", N},
    {"Constitution_1980",            1980,  5,  3, "憲法記念日", N},
    {"Children_2079",                2079,  5,  5, "こどもの日", N},
    {"MarineNone_1995",              1995,  7, 20, "", N},
    {"MarineFixed_1996",             1996,  7, 20, "海の日", N},
    {"MarineFixed_2002",             2002,  7, 20, "海の日", N},
    {"MarineMonday_2003",            2003,  7, 21, "海の日", N},
    {"MarineMonday_2019",            2019,  7, 15, "海の日", N},
    {"MarineMoved_2020",             2020,  7, 23, "海の日", N},
    {"MarineMoved_2021",             2021,  7, 22, "海の日", N},
    {"MarineNotMonday_2021",         2021,  7, 19, "", N},
    {"MarineMonday_2022",            2022,  7, 18, "海の日", N},
    {"MountainNone_2015",            2015,  8, 11, "", N},
    {"Mountain_2016",                2016,  8, 11, "山の日", N},
    {"MountainMoved_2020",           2020,  8, 10, "山の日", N},
    {"MountainNot11_2020",           2020,  8, 11, "", N},
    {"MountainMoved_2021",           2021,  8,  8, "山の日", N},
    {"Mountain_2022",                2022,  8, 11, "山の日", N},
    {"AgedFixed_1980",               1980,  9, 15, "敬老の日", N},
    {"AgedFixed_2002",               2002,  9, 15, "敬老の日", N},
    {"AgedMonday_2004",              2004,  9, 20, "敬老の日", N},
    {"AgedNot15_2004",               2004,  9, 15, "", N},
    {"SportsFixed_1980",             1980, 10, 10, "体育の日", N},
    {"SportsMonday_2000",            2000, 10,  9, "体育の日", N},
    {"SportsMonday_2019",            2019, 10, 14, "体育の日", N},
    {"SportsMoved_2020",             2020,  7, 24, "スポーツの日", N},
    {"SportsNone_2020Oct12",         2020, 10, 12, "", N},
    {"SportsMoved_2021",             2021,  7, 23, "スポーツの日", N},
    {"SportsMonday_2022",            2022, 10, 10, "スポーツの日", N},
    {"Culture_2079",                 2079, 11,  3, "文化の日", N},
    {"Labour_1980",                  1980, 11, 23, "勤労感謝の日", N},
    {"Vernal_1980",                  1980,  3, 20, "春分の日", N},
    {"Vernal_1981",                  1981,  3, 21, "春分の日", N},
    {"Vernal_2023",                  2023,  3, 21, "春分の日", N},
    {"Vernal_2024",                  2024,  3, 20, "春分の日", N},
    {"Autumnal_1980",                1980,  9, 23, "秋分の日", N},
    {"Autumnal_2012",                2012,  9, 22, "秋分の日", N},
    {"Autumnal_2019",                2019,  9, 23, "秋分の日", N},
    {"Autumnal_2024",                2024,  9, 22, "秋分の日", N},
    {"Autumnal_2025",                2025,  9, 23, "秋分の日", N},
    {"Funeral_1989",                 1989,  2, 24, "昭和天皇の大喪の礼", N},
    {"Enthronement_1990",            1990, 11, 12, "即位礼正殿の儀", N},
    {"Wedding_1993",                 1993,  6,  9, "皇太子徳仁親王の結婚の儀", N},
    {"Accession_2019",               2019,  5,  1, "天皇の即位の日", N},
    {"Enthronement_2019",            2019, 10, 22, "即位礼正殿の儀", N},
    // Substitute holidays: the Monday after, before 2007; the next working day after, from 2007.
    {"Substitute_Old_1981May4",      1981,  5,  4, "振替休日", S},
    {"Substitute_Old_1987May4",      1987,  5,  4, "振替休日", S},
    {"Substitute_Old_1999Oct11",     1999, 10, 11, "振替休日", S},
    {"Substitute_New_2008May6",      2008,  5,  6, "振替休日", S},
    {"Substitute_New_2019May6",      2019,  5,  6, "振替休日", S},
    {"Substitute_Mountain_2019",     2019,  8, 12, "振替休日", S},
    {"Substitute_Mountain_2021",     2021,  8,  9, "振替休日", S},
    {"Substitute_Emperor_2020",      2020,  2, 24, "振替休日", S},
    {"Substitute_NotForSaturday",    2020,  5,  2, "", N},
    // Citizens' holidays: from 1986; not on a Sunday or a substitute day before 2007.
    {"Citizens_NoneYet_1985May4",    1985,  5,  4, "", N},
    {"Citizens_Sunday_1986May4",     1986,  5,  4, "", N},
    {"Citizens_First_1988May4",      1988,  5,  4, "国民の休日", C},
    {"Citizens_2006May4",            2006,  5,  4, "国民の休日", C},
    {"Citizens_Enthronement_Apr30",  2019,  4, 30, "国民の休日", C},
    {"Citizens_Enthronement_May2",   2019,  5,  2, "国民の休日", C},
    {"Citizens_SilverWeek_2009",     2009,  9, 22, "国民の休日", C},
    {"Citizens_SilverWeek_2015",     2015,  9, 22, "国民の休日", C},
    {"Citizens_SilverWeek_2026",     2026,  9, 22, "国民の休日", C},
    {"WorkingDay_1996Jul15",         1996,  7, 15, "", N},
    {"Before_1979Jan1",              1979,  1,  1, "", N},
    {"After_2080Jan1",               2080,  1,  1, "", N},
    {"NoSuchDate_2021Feb29",         2021,  2, 29, "", N},
    {"NoSuchDate_Month13",           2020, 13,  1, "", N},
};
// clang-format on

class HolidayOf : public ::testing::TestWithParam<HolidayCase> {};

// Looks up the case's date. An empty expected name means holiday_of must return nothing. Otherwise
// both the displayed name and the kind must match.
TEST_P(HolidayOf, GivesTheHolidayOfTheDate) {
    const HolidayCase& c = GetParam();
    const std::optional<Holiday> holiday = holiday_of(c.year, c.month, c.day);
    // The table holds C strings, so emptiness is tested through std::string rather than by
    // comparing pointers.
    if (std::string(c.holiday).empty()) {
        // The streamed message is evaluated only when the expectation fails, that is, only when
        // holiday has a value, so holiday->name is never read from an empty optional.
        EXPECT_FALSE(holiday.has_value()) << "got " << texts::holiday_name(holiday->name);
        return;
    }
    // ASSERT rather than EXPECT: it ends the test on failure, so the dereferences on the next two
    // lines are reached only when a holiday was returned.
    ASSERT_TRUE(holiday.has_value()) << "expected " << c.holiday;
    EXPECT_EQ(texts::holiday_name(holiday->name), c.holiday);
    EXPECT_EQ(holiday->kind, c.kind);
}

// Each generated test is named after its case, e.g.
// Rules/HolidayOf.GivesTheHolidayOfTheDate/NewYear_1980.
INSTANTIATE_TEST_SUITE_P(Rules, HolidayOf, ::testing::ValuesIn(holiday_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every holiday of a whole year, as the Cabinet Office lists it: no day too many, none missing.
struct YearList {
    // The year whose dates holidays_in scans.
    int year;
    // Expected holidays of any kind (national, substitute or citizens'), in any order; the test
    // sorts them before comparing.
    std::vector<std::pair<int, int>> days;  // month, day
};

// Asks holiday_of about every real date of the year, month by month and day by day. The result is
// therefore already sorted by (month, day). Bounding the days with engine::days_in_month means
// dates such as 31 April are never asked.
std::vector<std::pair<int, int>> holidays_in(int year) {
    std::vector<std::pair<int, int>> days;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= engine::days_in_month(year, month); ++day) {
            if (holiday_of(year, month, day)) days.emplace_back(month, day);
        }
    }
    return days;
}

// For each year, the full set of dates holidays_in finds must equal the list exactly. A wrong
// extra day or a missing day both fail.
TEST(HolidayYears, MatchThePublishedListsOfWholeYears) {
    // The years cover the pre-2007 substitute rule (1996), the 2019 enthronement week, and the
    // moved 2020 and 2021 summer holidays with their substitute days.
    const YearList lists[] = {
        {1996,
         {{1, 1},
          {1, 15},
          {2, 12},
          {3, 20},
          {4, 29},
          {5, 3},
          {5, 4},
          {5, 5},
          {5, 6},
          {7, 20},
          {9, 15},
          {9, 16},
          {9, 23},
          {10, 10},
          {11, 3},
          {11, 4},
          {11, 23},
          {12, 23},
          {2, 11}}},
        {2019, {{1, 1},  {1, 14},  {2, 11},  {3, 21}, {4, 29}, {4, 30}, {5, 1},  {5, 2},
                {5, 3},  {5, 4},   {5, 5},   {5, 6},  {7, 15}, {8, 11}, {8, 12}, {9, 16},
                {9, 23}, {10, 14}, {10, 22}, {11, 3}, {11, 4}, {11, 23}}},
        {2020,
         {{1, 1},
          {1, 13},
          {2, 11},
          {2, 23},
          {2, 24},
          {3, 20},
          {4, 29},
          {5, 3},
          {5, 4},
          {5, 5},
          {5, 6},
          {7, 23},
          {7, 24},
          {8, 10},
          {9, 21},
          {9, 22},
          {11, 3},
          {11, 23}}},
        {2021,
         {{1, 1},
          {1, 11},
          {2, 11},
          {2, 23},
          {3, 20},
          {4, 29},
          {5, 3},
          {5, 4},
          {5, 5},
          {7, 22},
          {7, 23},
          {8, 8},
          {8, 9},
          {9, 20},
          {9, 23},
          {11, 3},
          {11, 23}}},
    };
    // Each year is reported separately through the streamed "year" message, so one failing year
    // does not hide the others.
    for (const YearList& list : lists) {
        std::vector<std::pair<int, int>> expected = list.days;
        // Sorting lets a list be written in any order; the 1996 list, for instance, has 2-11 last,
        // while holidays_in returns dates ordered by month and day.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(holidays_in(list.year), expected) << "year " << list.year;
    }
}

// weekday_of numbers the week from Sunday = 0 to Saturday = 6. The cases span the first and last
// admitted years and the day after a leap day, 2000-03-01, a Wednesday (3).
TEST(Weekday, CountsFromSunday) {
    EXPECT_EQ(engine::weekday_of({1980, 1, 1}), 2);   // Tuesday
    EXPECT_EQ(engine::weekday_of({1996, 7, 15}), 1);  // Monday
    EXPECT_EQ(engine::weekday_of({2000, 2, 29}), 2);  // Tuesday
    EXPECT_EQ(engine::weekday_of({2000, 3, 1}), 3);
    EXPECT_EQ(engine::weekday_of({2079, 12, 31}), 0);  // Sunday
}

// Gregorian leap rule: 1996 is divisible by 4 (29 days); 2000 by 400 (29); 2100 by 100 but not 400
// (28). The last three lines check the 31-, 30- and 28-day months of an ordinary year.
TEST(DaysInMonth, KnowsLeapYears) {
    EXPECT_EQ(engine::days_in_month(1996, 2), 29);
    EXPECT_EQ(engine::days_in_month(2000, 2), 29);
    EXPECT_EQ(engine::days_in_month(2100, 2), 28);
    EXPECT_EQ(engine::days_in_month(2021, 2), 28);
    EXPECT_EQ(engine::days_in_month(2021, 12), 31);
    EXPECT_EQ(engine::days_in_month(2021, 4), 30);
}

}  // namespace
}  // namespace tg::month
