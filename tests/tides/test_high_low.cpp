// Harmonic prediction and the day's high and low waters: against an independent predictor on the
// same constants, a published tide table, the flat-pair rule on small cases, and the days' edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tide_fixtures.h"
#include "tides/constituents.h"
#include "tides/high_low.h"
#include "tides/jst_time.h"
#include "tides/prediction.h"

namespace tg::tides {
namespace {

using testing::data_path;
using testing::gauge_by_id;

TideEvent high(double minute, double height) {
    return {WaterKind::high, minute, static_cast<int>(std::lround(minute)), height};
}
TideEvent low(double minute, double height) {
    return {WaterKind::low, minute, static_cast<int>(std::lround(minute)), height};
}

std::string describe(const std::vector<TideEvent>& events) {
    std::string out;
    char buf[64];
    for (const TideEvent& e : events) {
        std::snprintf(buf, sizeof buf, " %c%.3f:%.5f", e.kind == WaterKind::high ? 'H' : 'L', e.minute,
                      e.height);
        out += buf;
    }
    return out;
}

// ---- The independent predictor ------------------------------------------------------------------

struct ReferenceDay {
    std::string gauge_id;
    engine::Date date;
    std::vector<TideEvent> turning_points;  // from 12 h before the day to 12 h after it
};

std::vector<ReferenceDay> read_reference() {
    std::ifstream in(data_path("reference_turning_points.txt"));
    std::vector<ReferenceDay> days;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ReferenceDay day;
        std::string date;
        fields >> day.gauge_id >> date;
        day.date = {std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2))};
        std::string point;
        while (fields >> point) {
            const auto colon = point.find(':');
            const double minute = std::stod(point.substr(1, colon - 1));
            const double height = std::stod(point.substr(colon + 1));
            day.turning_points.push_back(point[0] == 'H' ? high(minute, height) : low(minute, height));
        }
        days.push_back(std::move(day));
    }
    return days;
}

// The gauge as the reference saw it: M1 left out (the reference's M1 counts the lunar perigee twice).
Gauge without_m1(const Gauge& gauge) {
    Gauge g = gauge;
    for (int k = 0; k < constituent_count; ++k) {
        if (constituents[k].name == "M1") g.constants[k].amplitude = 0;
    }
    return g;
}

bool within(const TideEvent& a, const TideEvent& b, double minutes, double metres) {
    return a.kind == b.kind && std::fabs(a.minute - b.minute) <= minutes &&
           std::fabs(a.height - b.height) <= metres;
}

// A turning point may be missing from one list only where it is half of a flat pair in the other,
// or lies within a minute of the ends of the window.
bool excusable(const std::vector<TideEvent>& list, std::size_t i, double from, double to) {
    if (list[i].minute < from + 1 || list[i].minute > to - 1) return true;
    const bool flat_before = i > 0 && pair_flatness(list[i], list[i - 1]) < flat_pair_measure;
    const bool flat_after = i + 1 < list.size() && pair_flatness(list[i], list[i + 1]) < flat_pair_measure;
    return flat_before || flat_after;
}

TEST(AgainstIndependentPredictor, EveryHighAndLowWaterWithinAMinuteAndACentimetre) {
    const std::vector<ReferenceDay> reference = read_reference();
    ASSERT_GT(reference.size(), 800u);
    double worst_minutes = 0;
    double worst_metres = 0;
    std::string worst_minutes_at;
    std::string worst_metres_at;
    int events = 0;
    for (const ReferenceDay& ref : reference) {
        const Gauge* gauge = gauge_by_id(ref.gauge_id);
        ASSERT_NE(gauge, nullptr) << ref.gauge_id;
        const auto day = prepare_day(without_m1(*gauge), ref.date);
        ASSERT_TRUE(day);
        const std::string where = ref.gauge_id + " " + std::to_string(ref.date.year) + "-" +
                                  std::to_string(ref.date.month) + "-" + std::to_string(ref.date.day);

        // Every turning point, before the flat-pair rule, over the day and its margins.
        const std::vector<TideEvent> mine = turning_points(*day, -day_margin, 1440 + day_margin);
        for (std::size_t i = 0; i < ref.turning_points.size(); ++i) {
            const bool found = std::any_of(mine.begin(), mine.end(), [&](const TideEvent& e) {
                return within(e, ref.turning_points[i], 1.0, 0.01);
            });
            EXPECT_TRUE(found || excusable(ref.turning_points, i, -day_margin, 1440 + day_margin))
                << where << ": reference turning point" << describe({ref.turning_points[i]}) << " not in"
                << describe(mine);
        }
        for (std::size_t i = 0; i < mine.size(); ++i) {
            const bool found = std::any_of(ref.turning_points.begin(), ref.turning_points.end(),
                                           [&](const TideEvent& e) { return within(e, mine[i], 1.0, 0.01); });
            EXPECT_TRUE(found || excusable(mine, i, -day_margin, 1440 + day_margin))
                << where << ": turning point" << describe({mine[i]}) << " not in the reference's"
                << describe(ref.turning_points);
        }

        // The day's high and low waters: the flat-pair rule on the reference's turning points gives
        // the same list.
        std::vector<TideEvent> expected = ref.turning_points;
        drop_flat_pairs(expected);
        std::erase_if(expected, [](const TideEvent& e) { return e.minute < -0.5 || e.minute >= 1439.5; });
        const std::vector<TideEvent> got = high_low_waters(*day);
        ASSERT_EQ(got.size(), expected.size())
            << where << "\n got" << describe(got) << "\nwant" << describe(expected);
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(within(got[i], expected[i], 1.0, 0.01))
                << where << "\n got" << describe({got[i]}) << "\nwant" << describe({expected[i]});
            const double dt = std::fabs(got[i].minute - expected[i].minute);
            const double dh = std::fabs(got[i].height - expected[i].height);
            if (dt > worst_minutes) {
                worst_minutes = dt;
                worst_minutes_at = where;
            }
            if (dh > worst_metres) {
                worst_metres = dh;
                worst_metres_at = where;
            }
            ++events;
        }
    }
    std::printf("%d high and low waters; worst %.3f min (%s), worst %.2f mm (%s)\n", events, worst_minutes,
                worst_minutes_at.c_str(), worst_metres * 1000, worst_metres_at.c_str());
}

// ---- The published table ------------------------------------------------------------------------

// Kagoshima, June 2020: the same number of high and low waters on every day as the published table,
// each within 13 minutes (median at most 3.5), heights within 10 cm once the table's datum (about
// 155 cm below mean sea level) is allowed for. With the full constants, M1 included.
TEST(AgainstPublishedTable, KagoshimaJune2020) {
    const Gauge* kagoshima = gauge_by_id("ticon/kagoshima-ma42-jpn-jodc_jma");
    ASSERT_NE(kagoshima, nullptr);
    const auto days = testing::read_kagoshima_june_2020();
    ASSERT_EQ(days.size(), 29u);
    std::vector<double> minutes;
    std::vector<double> offsets;
    for (const auto& published : days) {
        const auto day = prepare_day(*kagoshima, {2020, 6, published.day});
        const std::vector<TideEvent> got = high_low_waters(*day);
        for (const WaterKind kind : {WaterKind::high, WaterKind::low}) {
            std::vector<TideEvent> want;
            std::vector<TideEvent> ours;
            std::copy_if(published.events.begin(), published.events.end(), std::back_inserter(want),
                         [&](const TideEvent& e) { return e.kind == kind; });
            std::copy_if(got.begin(), got.end(), std::back_inserter(ours),
                         [&](const TideEvent& e) { return e.kind == kind; });
            ASSERT_EQ(ours.size(), want.size()) << "June " << published.day << describe(got);
            for (std::size_t i = 0; i < want.size(); ++i) {
                minutes.push_back(std::abs(ours[i].whole_minute - want[i].whole_minute));
                offsets.push_back(want[i].height - 100 * ours[i].height);
                EXPECT_LE(minutes.back(), 13) << "June " << published.day << describe({ours[i]});
            }
        }
    }
    ASSERT_EQ(minutes.size(), 112u);
    std::vector<double> sorted = minutes;
    std::sort(sorted.begin(), sorted.end());
    const double median = 0.5 * (sorted[55] + sorted[56]);
    double datum = 0;
    for (double o : offsets) datum += o / offsets.size();
    double worst_height = 0;
    for (double o : offsets) worst_height = std::max(worst_height, std::fabs(o - datum));
    EXPECT_LE(median, 3.5);
    EXPECT_NEAR(datum, 155, 5);
    EXPECT_LE(worst_height, 10);
    std::printf(
        "Kagoshima June 2020: 112 high and low waters, |dt| median %.1f min, worst %.0f min; datum %.1f cm "
        "below mean sea level, heights within %.1f cm\n",
        median, sorted.back(), datum, worst_height);
}

// ---- The flat-pair rule -------------------------------------------------------------------------

struct FlatCase {
    const char* name;
    std::vector<TideEvent> in;
    std::vector<TideEvent> out;
};

TEST(FlatPairs, AreDroppedFlattestFirstKeepingTheHighestHighAndLowestLow) {
    const FlatCase cases[] = {
        {"no flat pair",
         {low(0, -1), high(300, 1), low(700, -0.5)},
         {low(0, -1), high(300, 1), low(700, -0.5)}},
        {"a wobble on the rising tide",
         {low(0, -1), high(300, 0.5), low(320, 0.495), high(600, 1), low(900, -1)},
         {low(0, -1), high(600, 1), low(900, -1)}},
        {"a flat top keeps its higher high",
         {low(0, -1), high(300, 1.0), low(360, 0.996), high(420, 1.003), low(800, -1)},
         {low(0, -1), high(420, 1.003), low(800, -1)}},
        {"a double wobble keeps the highest of three highs",
         {low(0, -1), high(300, 1.0), low(330, 0.999), high(360, 1.004), low(390, 0.996), high(420, 1.002),
          low(800, -1)},
         {low(0, -1), high(360, 1.004), low(800, -1)}},
        {"a flat bottom keeps its lower low",
         {high(0, 1), low(300, -0.502), high(340, -0.498), low(380, -0.5), high(700, 1)},
         {high(0, 1), low(300, -0.502), high(700, 1)}},
        {"a pair at the start",
         {high(-700, 0.3), low(-690, 0.295), high(-200, 1), low(300, -1)},
         {high(-200, 1), low(300, -1)}},
        {"a centimetre over two and a half hours is a tide",
         {high(0, 0.5), low(150, 0.49)},
         {high(0, 0.5), low(150, 0.49)}},
        {"half a centimetre over six hours is a tide",
         {high(0, 0.5), low(360, 0.495)},
         {high(0, 0.5), low(360, 0.495)}},
        {"five centimetres within half an hour is a stand", {high(0, 0.5), low(29, 0.45)}, {}},
        {"nothing but a flat pair", {high(0, 0.5), low(200, 0.495)}, {}},
        {"nothing at all", {}, {}},
    };
    for (const FlatCase& c : cases) {
        std::vector<TideEvent> events = c.in;
        drop_flat_pairs(events);
        ASSERT_EQ(events.size(), c.out.size()) << c.name << ":" << describe(events);
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_TRUE(within(events[i], c.out[i], 0, 0)) << c.name << ":" << describe(events);
        }
    }
}

// ---- Days and their edges -----------------------------------------------------------------------

// Every gauge over two weeks: each day's waters have whole minutes 0..1439, the minute rounded,
// and the days strung together alternate high, low, high... with no water lost or doubled at a
// midnight, each a turning point of the curve with nothing flat next to it.
TEST(HighLowWaters, DaysJoinWithoutLosingOrDoublingAWaterAtMidnight) {
    std::vector<const Gauge*> gauges;
    for (const Gauge& gauge : gauge_table) gauges.push_back(&gauge);
    for (const Gauge& gauge : agency_gauges) gauges.push_back(&gauge);
    for (const Gauge* each : gauges) {
        const Gauge& gauge = *each;
        // Plain checks collected per gauge: a few thousand waters, one expectation each gauge.
        std::string faults;
        auto fault = [&](const char* what, double minute) {
            if (faults.size() < 400)
                faults += std::string(" ") + what + " at " + std::to_string(minute) + ";";
        };
        std::vector<TideEvent> waters;
        for (int d = 1; d <= 14; ++d) {
            const auto day = prepare_day(gauge, {2030, 1, d});
            ASSERT_TRUE(day);
            for (TideEvent e : high_low_waters(*day)) {
                // A water belongs to the day of its time rounded to the minute.
                if (e.minute < -0.5 || e.minute >= 1439.5) fault("outside the day", e.minute);
                if (e.whole_minute != static_cast<int>(std::floor(e.minute + 0.5)))
                    fault("whole minute", e.minute);
                // The height is the curve's at that minute, and the curve is level there.
                if (std::fabs(e.height - height_at(*day, e.minute)) > 1e-12) fault("height", e.minute);
                if (std::fabs(rate_at(*day, e.minute)) > 1e-9) fault("not level", e.minute);
                e.minute += 1440.0 * (d - 1);
                waters.push_back(e);
            }
        }
        ASSERT_GT(waters.size(), 14u) << gauge.id;
        for (std::size_t i = 1; i < waters.size(); ++i) {
            if (waters[i].kind == waters[i - 1].kind) fault("two of a kind", waters[i].minute);
            if (waters[i].minute <= waters[i - 1].minute) fault("out of order", waters[i].minute);
            if (pair_flatness(waters[i], waters[i - 1]) < flat_pair_measure) fault("flat", waters[i].minute);
        }
        EXPECT_TRUE(faults.empty()) << gauge.id << " in 1-14 January 2030:" << faults;
    }
}

// A span of up to 4000 minutes is scanned the quick way (phasors turned by Taylor series, exact scan only
// near a rounding edge), a longer one always the exact way: over every gauge, on dates spread over the
// years, the two agree on every turning point far closer than anything printed.
TEST(HighLowWaters, QuickScanAgreesWithTheExactScan) {
    std::vector<const Gauge*> gauges;
    for (const Gauge& g : agency_gauges) gauges.push_back(&g);
    for (const Gauge& g : gauge_table) gauges.push_back(&g);
    int compared = 0;
    for (std::size_t i = 0; i < gauges.size(); ++i) {
        const engine::Date date{1980 + static_cast<int>(i * 7 % 100), 1 + static_cast<int>(i % 12),
                                1 + static_cast<int>(i % 28)};
        const DayTide day = *prepare_day(*gauges[i], date);
        const std::vector<TideEvent> quick = turning_points(day, -720, 3280);
        const std::vector<TideEvent> exact = turning_points(day, -720, 3290);
        ASSERT_GE(exact.size(), quick.size()) << gauges[i]->id;
        for (std::size_t k = 0; k < quick.size(); ++k) {
            EXPECT_EQ(quick[k].kind, exact[k].kind) << gauges[i]->id << " #" << k;
            EXPECT_NEAR(quick[k].minute, exact[k].minute, 2e-6) << gauges[i]->id << " #" << k;
            EXPECT_NEAR(quick[k].height, exact[k].height, 1e-11) << gauges[i]->id << " #" << k;
            EXPECT_EQ(quick[k].whole_minute, exact[k].whole_minute) << gauges[i]->id << " #" << k;
            ++compared;
        }
    }
    EXPECT_GT(compared, 455 * 8);
}

TEST(HighLowWaters, NoDayOutsideTheAdmittedDates) {
    const Gauge& gauge = gauge_table.front();
    EXPECT_FALSE(prepare_day(gauge, {1979, 12, 31}));
    EXPECT_FALSE(prepare_day(gauge, {2080, 1, 1}));
    EXPECT_FALSE(prepare_day(gauge, {2021, 2, 29}));
    EXPECT_FALSE(prepare_day(gauge, {2020, 13, 1}));
    EXPECT_TRUE(prepare_day(gauge, {1980, 1, 1}));
    EXPECT_TRUE(prepare_day(gauge, {2079, 12, 31}));
    EXPECT_TRUE(turning_points(*prepare_day(gauge, {2000, 1, 1}), 10, 5).empty());
}

}  // namespace
}  // namespace tg::tides
