// A station's month: the moon's age and the lunar day across new moons, leap days and year ends, the
// rows against the single day's own computation, stations with and without a gauge, and the csv.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "day/catalogue.h"
#include "engine/day_run.h"
#include "month/month_table.h"
#include "tests/tides/tide_fixtures.h"
#include "texts/clocks.h"
#include "texts/gauge_texts.h"
#include "texts/heights.h"
#include "texts/month_csv.h"
#include "texts/names.h"
#include "tides/gauge_info.h"
#include "tides/prediction.h"

namespace tg::month {
namespace {

using texts::month_csv;
using texts::MonthCsvReader;
using texts::moon_age_text;
using texts::weekday_name;

engine::Station station_of(int code) {
    const day::Station& station = *day::station_catalogue.find(code);
    return {station.lat, station.lon};
}

MonthTable month_at(int code, YearMonth ym) {
    auto table = compute_month(ym, station_of(code));
    EXPECT_TRUE(table) << ym.year << "-" << ym.month;
    return table ? *table : MonthTable{};
}

// The published Kagoshima table of June 2020 gives the moon's age at noon to a tenth of a day and the
// tide class of every day: the month table shows both as published.
TEST(MonthTable, KagoshimaJune2020ShowsThePublishedMoonAgesAndTideClasses) {
    const MonthTable table = month_at(691, {2020, 6});
    ASSERT_EQ(table.rows.size(), 30U);
    for (const auto& published : tides::testing::read_kagoshima_june_2020()) {
        const MonthRow& row = table.rows[static_cast<std::size_t>(published.day - 1)];
        char want[16];
        std::snprintf(want, sizeof want, "%.1f", published.moon_age);
        EXPECT_EQ(moon_age_text(row.moon_age), want) << "June " << published.day;
        EXPECT_EQ(texts::tide_class_name(row.tide_class), published.tide_class) << "June " << published.day;
    }
    // Worked days of the lunar month: 1 June lunar day 10, 5 June 14, 21 June (new moon) 1, 23 June 3.
    EXPECT_EQ(table.rows[0].lunar_day, 10);
    EXPECT_EQ(table.rows[4].lunar_day, 14);
    EXPECT_EQ(table.rows[20].lunar_day, 1);
    EXPECT_EQ(table.rows[22].lunar_day, 3);
}

// Months joined end to end, across year ends and leap days: from one noon to the next the moon
// ages by one day, except across a new moon, where it starts again below one day and the lunar month
// that ended lasted 29.2 to 29.9 days; the lunar day counts up by one, or starts again at 1 on the
// day that holds the new moon, whose age at noon is then below one day or, before the new moon,
// above 28.
TEST(MonthTable, MoonAgeAndLunarDayRunOnAcrossMonthsYearEndsAndLeapDays) {
    const std::vector<std::vector<YearMonth>> runs = {
        {{1980, 1}, {1980, 2}, {1980, 3}},  // the first admitted months, a leap February
        {{1999, 12}, {2000, 1}, {2000, 2}, {2000, 3}},
        {{2019, 12}, {2020, 1}},  // new moon 2019-12-26 14:13 JST
        {{2020, 2}, {2020, 3}, {2020, 6}, {2020, 7}},
        {{2079, 11}, {2079, 12}},  // the last admitted months
    };
    int resets = 0;
    for (const auto& run : runs) {
        std::vector<MonthRow> rows;
        for (const YearMonth& ym : run) {
            const MonthTable table = month_at(331, ym);
            ASSERT_EQ(static_cast<int>(table.rows.size()), engine::days_in_month(ym.year, ym.month));
            rows.insert(rows.end(), table.rows.begin(), table.rows.end());
        }
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const MonthRow& a = rows[i - 1];
            const MonthRow& b = rows[i];
            const double days = engine::day_number(b.date.year, b.date.month, b.date.day) -
                                engine::day_number(a.date.year, a.date.month, a.date.day);
            if (days != 1) continue;  // a gap between the months of a run
            const std::string at = std::to_string(b.date.year) + "-" + std::to_string(b.date.month) + "-" +
                                   std::to_string(b.date.day);
            if (b.moon_age > a.moon_age) {
                EXPECT_NEAR(b.moon_age - a.moon_age, 1.0, 1e-6) << at;
            } else {
                ++resets;
                EXPECT_LT(b.moon_age, 1.0) << at;
                EXPECT_GT(a.moon_age + 1.0 - b.moon_age, 29.2) << at;
                EXPECT_LT(a.moon_age + 1.0 - b.moon_age, 29.9) << at;
            }
            if (b.lunar_day == 1) {
                EXPECT_TRUE(b.moon_age < 1.0 || b.moon_age > 28.0) << at;
                EXPECT_TRUE(a.lunar_day == 29 || a.lunar_day == 30) << at;
            } else {
                EXPECT_EQ(b.lunar_day, a.lunar_day + 1) << at;
            }
            EXPECT_EQ(b.tide_class, tides::tide_class_of_lunar_day(b.lunar_day)) << at;
        }
    }
    EXPECT_GE(resets, 8);

    // 2019-12-26: the new moon at 14:13 JST comes after noon, so the day is lunar day 1 with an age
    // near 29.6 at noon; the next noon it is 0.9.
    const MonthTable december = month_at(331, {2019, 12});
    EXPECT_EQ(december.rows[25].lunar_day, 1);
    EXPECT_EQ(moon_age_text(december.rows[25].moon_age), "29.5");
    EXPECT_EQ(moon_age_text(december.rows[26].moon_age), "0.9");
    const MonthTable two_new_moons = month_at(331, {2014, 3});
    EXPECT_EQ(two_new_moons.rows.front().lunar_day, 1);
    EXPECT_EQ(two_new_moons.rows.back().lunar_day, 1);
    const MonthTable leap = month_at(331, {2000, 2});
    EXPECT_EQ(leap.rows.back().date, (engine::Date{2000, 2, 29}));
    EXPECT_EQ(leap.rows.back().weekday, 2);  // a Tuesday
}

// The phase for the drawing: new near 0 degrees, full near 180, waxing before it.
TEST(MonthTable, ElongationFollowsTheMoonsAge) {
    for (const MonthRow& row : month_at(331, {2020, 6}).rows) {
        const double mean = row.moon_age * 360.0 / 29.530589;
        EXPECT_NEAR(std::remainder(row.moon_elongation - mean, 360.0), 0.0, 14.0)
            << "June " << row.date.day << " age " << row.moon_age;
        EXPECT_GE(row.moon_elongation, 0.0);
        EXPECT_LT(row.moon_elongation, 360.0);
    }
}

// Every row holds what the day's own computation gives (the numbers the result screen and the
// command's JSON show): rises, sets and extremes to the bit, and the gauge's high and low waters.
TEST(MonthTable, RowsAgreeWithTheSingleDays) {
    struct Case {
        int code;
        YearMonth ym;
    };
    // The first and last admitted months, and March 2014, which holds two new moons (1 and 31 March).
    for (const Case c : {Case{331, {1996, 7}}, Case{891, {2000, 2}}, Case{11, {2079, 12}},
                         Case{691, {1980, 1}}, Case{331, {2000, 1}}, Case{331, {2014, 3}}}) {
        const engine::Station station = station_of(c.code);
        const MonthTable table = month_at(c.code, c.ym);
        const auto gauge = tides::gauge_for_place(station.lat, station.lon);
        ASSERT_EQ(table.gauge.has_value(), gauge.has_value());
        for (const MonthRow& row : table.rows) {
            const std::string at = std::to_string(c.code) + " " + std::to_string(row.date.year) + "-" +
                                   std::to_string(row.date.month) + "-" + std::to_string(row.date.day);
            const auto run = std::make_unique<engine::DayRun>(engine::compute_day(row.date, station));
            const auto events = row.rise_set.events();
            const auto want_events = run->pass.rise_set.events();
            ASSERT_EQ(std::vector(events.begin(), events.end()),
                      std::vector(want_events.begin(), want_events.end()))
                << at;
            const auto extremes = row.extremes.listed();
            const auto want_extremes = run->pass.extremes.listed();
            ASSERT_EQ(std::vector(extremes.begin(), extremes.end()),
                      std::vector(want_extremes.begin(), want_extremes.end()))
                << at;
            float largest = 0;
            for (int k = 1; k < static_cast<int>(want_extremes.size()); ++k)
                largest = std::max(largest, std::fabs(engine::extreme_range(run->pass.extremes, k)));
            EXPECT_EQ(row.largest_range, largest) << at;

            const auto tide_day = tides::tide_day(row.date);
            ASSERT_TRUE(tide_day);
            EXPECT_EQ(row.lunar_day, tide_day->lunar_day) << at;
            EXPECT_EQ(row.tide_class, tide_day->tide_class) << at;
            const auto age = tides::moon_age({row.date, 720.0});
            ASSERT_TRUE(age);
            EXPECT_NEAR(row.moon_age, *age, 1e-6) << at;
            EXPECT_EQ(row.holiday.has_value(),
                      holiday_of(row.date.year, row.date.month, row.date.day).has_value());
            if (!gauge) {
                EXPECT_TRUE(row.waters.empty()) << at;
                continue;
            }
            const auto waters = tides::high_low_waters(*tides::prepare_day(*gauge->gauge, row.date));
            ASSERT_EQ(row.waters.size(), waters.size()) << at;
            for (std::size_t i = 0; i < waters.size(); ++i) {
                EXPECT_EQ(row.waters[i].whole_minute, waters[i].whole_minute) << at;
                EXPECT_EQ(row.waters[i].height, waters[i].height) << at;
            }
        }
    }
}

TEST(MonthTable, MonthsOutsideTheAdmittedDatesGiveNothing) {
    const engine::Station nagoya = station_of(331);
    EXPECT_FALSE(compute_month({1979, 12}, nagoya));
    EXPECT_FALSE(compute_month({2080, 1}, nagoya));
    EXPECT_FALSE(compute_month({2020, 0}, nagoya));
    EXPECT_FALSE(compute_month({2020, 13}, nagoya));
    EXPECT_EQ(previous_month({2020, 1}), (YearMonth{2019, 12}));
    EXPECT_EQ(next_month({2019, 12}), (YearMonth{2020, 1}));
    EXPECT_FALSE(previous_month({1980, 1}));
    EXPECT_FALSE(next_month({2079, 12}));
    EXPECT_EQ(next_month({2079, 11}), (YearMonth{2079, 12}));
    EXPECT_FALSE(next_month({2020, 13}));
}

TEST(MonthTexts, ClocksAgesAndHeights) {
    EXPECT_EQ(texts::clock_hhmm(0), "00:00");
    EXPECT_EQ(texts::clock_hhmm(289), "04:49");
    EXPECT_EQ(texts::clock_hhmm(1439), "23:59");
    EXPECT_EQ(texts::clock_hhmm(1441), "24:01");
    EXPECT_EQ(moon_age_text(0.04), "0.0");
    EXPECT_EQ(moon_age_text(0.05), "0.1");
    EXPECT_EQ(moon_age_text(12.349), "12.3");
    EXPECT_EQ(moon_age_text(29.96), "30.0");
    EXPECT_EQ(moon_age_text(std::nan("")), "0.0");
    EXPECT_EQ(weekday_name(0), "日");
    EXPECT_EQ(weekday_name(6), "土");
    EXPECT_EQ(texts::whole_cm(-0.005), -1);  // to the nearest, away from zero at the half
    EXPECT_EQ(texts::whole_cm(0.8449), 84);
    EXPECT_EQ(texts::whole_cm(0.52, nullptr), 52);  // no gauge: above mean sea level
}

// The csv: byte order mark, a header row, one row per day, CR LF after every row, times "HH:MM",
// holidays and weekdays, and the waters with their heights above mean sea level.
TEST(MonthCsv, OneRowPerDayAsASpreadsheetOpensIt) {
    const MonthTable table = month_at(331, {1996, 7});
    const std::string csv = month_csv(table, 331, "331 名古屋");
    ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF"));
    std::vector<std::string> lines;
    std::size_t start = 3;
    while (start < csv.size()) {
        const std::size_t end = csv.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every row ends with CR LF";
        lines.push_back(csv.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 32U);
    EXPECT_EQ(lines[0],
              "code,station,date,weekday,holiday,moon_age,lunar_day,tide_class,sunrise,sunset,moonrise1,"
              "moonrise2,moonset1,moonset2,max1,max2,max3,min1,min2,min3,largest_range,gauge,high1,"
              "high1_cm_msl,high2,high2_cm_msl,high3,high3_cm_msl,low1,low1_cm_msl,low2,low2_cm_msl,low3,"
              "low3_cm_msl");
    const auto header_cells = std::count(lines[0].begin(), lines[0].end(), ',');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ','), header_cells) << lines[i];
        EXPECT_EQ(lines[i].find('\n'), std::string::npos);
    }
    // 15 July 1996, a Monday: sunrise and sunset as the result sheet of that day has them
    // ("日の出    4 時 49 分", "日の入り 19 時  6 分"), 海の日 from 1996 on.
    const std::string& day15 = lines[15];
    EXPECT_TRUE(day15.starts_with("\"331\",\"331 名古屋\",1996-07-15,\"月\",,")) << day15;
    EXPECT_NE(day15.find(",04:49,19:06,"), std::string::npos) << day15;
    EXPECT_TRUE(lines[20].starts_with("\"331\",\"331 名古屋\",1996-07-20,\"土\",\"海の日\",")) << lines[20];
    EXPECT_NE(day15.find("\"jma/NG\""), std::string::npos) << day15;

    // A station without a gauge leaves the gauge and the waters empty.
    const std::string inland = month_csv(month_at(891, {1996, 7}), 891, "891 熊谷");
    const std::size_t row1 = inland.find("\r\n") + 2;
    const std::string first = inland.substr(row1, inland.find("\r\n", row1) - row1);
    EXPECT_TRUE(first.ends_with(",,,,,,,,,,,,,")) << first;
}

// The csv a person saves from the window: the gauge's name for people, and every height above the
// chart datum, so that it reads as the sheet does; the command's csv of the same month keeps the id and
// mean sea level, and the two differ by the datum's depth exactly.
TEST(MonthCsv, ForAPersonTheGaugesNameAndHeightsAboveTheChartDatum) {
    const MonthTable table = month_at(331, {1996, 7});
    ASSERT_TRUE(table.gauge);
    const tides::Gauge& gauge = *table.gauge->gauge;
    const auto rows_of = [](const std::string& csv) {
        std::vector<std::vector<std::string>> rows;
        std::size_t start = 3;
        while (start < csv.size()) {
            const std::size_t end = csv.find("\r\n", start);
            std::vector<std::string> cells;
            std::size_t from = start;
            for (std::size_t comma; (comma = csv.find(',', from)) < end; from = comma + 1)
                cells.push_back(csv.substr(from, comma - from));
            cells.push_back(csv.substr(from, end - from));
            rows.push_back(cells);
            start = end + 2;
        }
        return rows;
    };
    const auto person = rows_of(month_csv(table, 331, "331 名古屋", MonthCsvReader::person));
    const auto command = rows_of(month_csv(table, 331, "331 名古屋"));
    ASSERT_EQ(person.size(), command.size());
    ASSERT_EQ(person[0].size(), command[0].size());
    const std::size_t gauge_column = 21;
    EXPECT_EQ(person[0][gauge_column], "gauge");
    EXPECT_EQ(person[0][23], "high1_cm_chart_datum");
    EXPECT_EQ(person[0][29], "low1_cm_chart_datum");
    int compared = 0;
    for (std::size_t r = 1; r < person.size(); ++r) {
        EXPECT_EQ(person[r][gauge_column], "\"" + std::string(texts::gauge_display_name(gauge)) + "\"");
        const std::vector<tides::TideEvent>& waters = table.rows[r - 1].waters;
        for (std::size_t c = 0; c < person[r].size(); ++c) {
            if (person[0][c].ends_with("_cm_chart_datum")) {
                if (person[r][c].empty()) continue;
                // The same water's height above mean sea level, in the command's csv.
                const std::string& time = person[r][c - 1];
                const auto water = std::find_if(waters.begin(), waters.end(), [&](const tides::TideEvent& e) {
                    return texts::clock_hhmm(e.whole_minute) == time;
                });
                ASSERT_NE(water, waters.end()) << time;
                EXPECT_EQ(std::stoi(person[r][c]),
                          std::lround(water->height * 100 + tides::chart_datum_cm(gauge)));
                EXPECT_EQ(std::stoi(command[r][c]), std::lround(water->height * 100));
                ++compared;
            } else if (c != gauge_column) {
                EXPECT_EQ(person[r][c], command[r][c]) << person[0][c];
            }
        }
    }
    EXPECT_GT(compared, 31 * 3);
}

}  // namespace
}  // namespace tg::month
