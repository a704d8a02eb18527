// Dates and instants on the engine's JST day count.
#include <gtest/gtest.h>

#include "tides/jst_time.h"

namespace tg::tides {
namespace {

TEST(JstTime, DateOfDayNumberInvertsTheEnginesDayNumberOverItsWholeRange) {
    int checked = 0;
    for (int y = 1901; y <= 2099; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= 31; ++d) {
                const engine::Date date{y, m, d};
                // Only real calendar dates: the month's last day is where date_of_day_number lands.
                const int n = static_cast<int>(engine::day_number(y, m, d));
                const engine::Date back = engine::date_of_day_number(n);
                if (back.month != m) continue;
                ASSERT_EQ(back, date) << y << '-' << m << '-' << d;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 72684);  // days from 1901-01-01 to 2099-12-31
    EXPECT_EQ(engine::date_of_day_number(1), (engine::Date{1975, 1, 1}));
    EXPECT_EQ(engine::date_of_day_number(0), (engine::Date{1974, 12, 31}));
}

TEST(JstTime, RoundsToTheWholeMinuteCarryingMidnightIntoTheNextDay) {
    struct Case {
        JstInstant at;
        JstMinute want;
    };
    const Case cases[] = {
        {{{2020, 6, 21}, 941.49}, {{2020, 6, 21}, 941}},  {{{2020, 6, 21}, 941.5}, {{2020, 6, 21}, 942}},
        {{{2020, 6, 21}, 1439.4}, {{2020, 6, 21}, 1439}}, {{{2020, 6, 21}, 1439.6}, {{2020, 6, 22}, 0}},
        {{{2019, 12, 31}, 1439.9}, {{2020, 1, 1}, 0}},    {{{2020, 2, 28}, 1439.5}, {{2020, 2, 29}, 0}},
        {{{2020, 3, 1}, 0.2}, {{2020, 3, 1}, 0}},
    };
    for (const Case& c : cases) {
        const JstMinute got = to_whole_minute(c.at);
        EXPECT_EQ(got, c.want) << c.at.date.year << '-' << c.at.date.month << '-' << c.at.date.day << ' '
                               << c.at.minute << " -> " << got.date.month << '-' << got.date.day << ' '
                               << got.minute;
    }
}

TEST(JstTime, InstantAndDayCountConvertBothWays) {
    const JstInstant at{{2020, 6, 21}, 941.25};
    const double days = jst_days(at);
    EXPECT_EQ(days, engine::day_number(2020, 6, 21) + 941.25 / 1440.0);
    const JstInstant back = jst_instant(days);
    EXPECT_EQ(back.date, at.date);
    EXPECT_NEAR(back.minute, 941.25, 1e-7);
}

}  // namespace
}  // namespace tg::tides
