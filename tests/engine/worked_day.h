// The worked day of the engine's tests: 15 July 1996 at "331 名古屋", with the day's ephemeris as
// published to the digits below (the first stage's own result agrees with it to those digits).
#pragma once

#include <gtest/gtest.h>

#include "engine/calendar.h"
#include "engine/day_fits.h"
#include "engine/ephemeris.h"
#include "engine/gravity.h"
#include "texts/clocks.h"

namespace tg::engine::testing {

inline constexpr Date worked_date{1996, 7, 15};
inline constexpr Station nagoya{35.166666666666664, 136.96666666666667};

inline DayEphemeris worked_ephemeris() {
    DayEphemeris e;
    e.sun_ra = {114.193821, 114.701320, 115.203948};
    e.sun_dec = {21.375087, 21.297159, 21.217676};
    e.moon_ra = {101.441550, 107.631880, 113.767209};
    e.moon_dec = {17.791761, 17.223891, 16.470806};
    e.moon_par = {0.9022425, 0.9009687, 0.9000643};
    e.sun_dist_km = 152066364.0;
    e.moon_dist_km = 405625.36;
    return e;
}

// The worked day's rise and set texts, extremes, ranges, rates and time texts.
inline void expect_worked_pass(const PassResult& r) {
    using texts::extreme_time_text;
    EXPECT_EQ(texts::rise_set_text(r.rise_set, Body::Sun, RiseSetEvent::Rise), "日の出    4 時 49 分");
    EXPECT_EQ(texts::rise_set_text(r.rise_set, Body::Sun, RiseSetEvent::Set), "日の入り 19 時  6 分");
    EXPECT_EQ(texts::rise_set_text(r.rise_set, Body::Moon, RiseSetEvent::Rise, 0), "月の出    4 時 25 分");
    EXPECT_EQ(r.rise_set.found(Body::Moon, RiseSetEvent::Rise), 1);

    struct Row {
        int kind;
        float minute;
        const char* clock;
        float micro_gal;
        float range;  // from the extreme before; the first has none
        float rate;
    };
    const Row rows[] = {{-1, 274.5f, "  4: 34", -44.99f, 0, 0},
                        {+1, 699.5f, " 11: 39", 79.05f, 124.04f, 17.51f},
                        {-1, 1122.5f, " 18: 42", -44.98f, -124.03f, -17.59f},
                        {+1, 1435.5f, " 23: 55", 3.40f, 48.38f, 9.27f}};
    const ExtremeList& x = r.extremes;
    ASSERT_EQ(x.found(), 4);
    ASSERT_EQ(x.listed().size(), 4U);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Row& row = rows[k];
        const Extreme& e = x.listed()[static_cast<std::size_t>(k)];
        EXPECT_EQ(e.kind, row.kind);
        EXPECT_EQ(static_cast<float>(detection_minute(e)), row.minute);
        EXPECT_EQ(texts::extreme_clock(e.minute), row.clock);
        EXPECT_NEAR(to_micro_gal(e.value), row.micro_gal, 0.005);
        if (k >= 1) {
            EXPECT_NEAR(extreme_range(x, k), row.range, 0.005);
            EXPECT_NEAR(extreme_rate(x, k), row.rate, 0.005);
        }
    }
    EXPECT_EQ(x.found(1), 2);
    EXPECT_EQ(x.found(-1), 2);
    EXPECT_EQ(extreme_time_text(x, 1, 0), " 11 時  39 分");
    EXPECT_EQ(extreme_time_text(x, 1, 1), " 23 時  55 分");
    EXPECT_EQ(extreme_time_text(x, -1, 0), "  4 時  34 分");
    EXPECT_EQ(extreme_time_text(x, -1, 1), " 18 時  42 分");
    EXPECT_TRUE(extreme_time_text(x, 1, 2).empty());
    EXPECT_TRUE(extreme_time_text(x, -1, 2).empty());
}

}  // namespace tg::engine::testing
