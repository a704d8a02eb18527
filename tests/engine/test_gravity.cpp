/*
 * Checks the gravity stage on the worked day at the nagoya station: the microgal scale, each
 * body's tide term rebuilt from the fitted right ascension, declination and hour angle, the
 * sampling pass with its rise and set crossings, and the extreme detector fed one tide total per
 * sample. Samples run from t = -1.5 in whole-minute steps, so the sample at t sits at index t +
 * 1.5. The extreme tests drive a fresh TideHistory and ExtremeList through extreme_step or
 * record_extreme, then read them back through range, rate and the clock texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gravity.h"
#include "tests/engine/worked_day.h"
#include "texts/clocks.h"

namespace tg::engine {
namespace {

using testing::nagoya;
using testing::worked_date;
using testing::worked_ephemeris;

// 1.0 scales to 196133, which is 9.80665 * 10000 * 2; the second check asks for that same product
// done in float in that order, so the comparison can be exact.
TEST(MicroGal, SinglePrecisionScale) {
    EXPECT_EQ(to_micro_gal(1.0f), 196133.0f);
    EXPECT_EQ(to_micro_gal(-2.5e-4f), -2.5e-4f * 9.80665f * 10000.0f * 2.0f);
    EXPECT_EQ(to_micro_gal(0.0f), 0.0f);
}

TEST(TideTerm, ExpandedBracketEqualsTwiceTheSquaredAltitudeSineLessTwoThirds) {
    const DayEphemeris e = worked_ephemeris();
    const DayFits f = make_day_fits(e);
    const double g = gmst0(worked_date);
    // K = (0.75 * mass) * a^4 / d^3 with the single-precision factors.
    const double a4 = std::pow(static_cast<double>(6378.14f), 4);
    const double k_sun = static_cast<double>(0.75f * 332946.0f) * a4 / std::pow(e.sun_dist_km, 3);
    const double k_moon = static_cast<double>(0.75f * 0.0123f) * a4 / std::pow(e.moon_dist_km, 3);
    // The times include -1.5 and 1441.5, the first and last sample times of the pass, which lie
    // outside the day, so the fits are checked there as well.
    for (double t : {-1.5, 0.5, 274.5, 699.5, 1000.5, 1441.5}) {
        const double hs = hour_angle(g, nagoya.lon, day_value(f.sun_ra_fit, t), t);
        const double hm = hour_angle(g, nagoya.lon, day_value(f.moon_ra_fit, t), t);
        const double ss = alt_sine(nagoya.lat, day_value(f.sun_dec_fit, t), hs);
        const double sm = alt_sine(nagoya.lat, day_value(f.moon_dec_fit, t), hm);
        // The tolerance is relative to each body's own K, so the bound scales with the size of
        // that body's term.
        EXPECT_NEAR(tide_term(Body::Sun, t, e, f, g, nagoya), k_sun * (2 * ss * ss - 2.0 / 3), 1e-12 * k_sun)
            << t;
        EXPECT_NEAR(tide_term(Body::Moon, t, e, f, g, nagoya), k_moon * (2 * sm * sm - 2.0 / 3),
                    1e-12 * k_moon)
            << t;
    }
}

TEST(SamplingPass, WorkedDayFromThePublishedEphemeris) {
    const DayEphemeris e = worked_ephemeris();
    testing::expect_worked_pass(sampling_pass(e, make_day_fits(e), gmst0(worked_date), nagoya));
}

TEST(SamplingPass, WorkedDayCrossingsLieBetweenTheirSamples) {
    const DayEphemeris e = worked_ephemeris();
    const PassResult r = sampling_pass(e, make_day_fits(e), gmst0(worked_date), nagoya);
    // Index t + 1.5 maps t = -1.5 to sample 0 and t = 288.5 to sample 290.
    auto sample_at = [&](double t) { return r.samples[static_cast<std::size_t>(t + 1.5)]; };
    const double sun_thr = sun_threshold();
    // A rise is flagged at the first sample above the threshold, 289.5, not at the last one below
    // it; the set is likewise flagged at 1146.5, the first sample below.
    EXPECT_LT(sample_at(288.5).sun_alt_sine, sun_thr);
    EXPECT_GT(sample_at(289.5).sun_alt_sine, sun_thr);
    EXPECT_EQ(sample_at(289.5).sun_event, RiseSetEvent::Rise);
    EXPECT_GT(sample_at(1145.5).sun_alt_sine, sun_thr);
    EXPECT_LT(sample_at(1146.5).sun_alt_sine, sun_thr);
    EXPECT_EQ(sample_at(1146.5).sun_event, RiseSetEvent::Set);
    // The Moon's threshold depends on its parallax, taken here from the fit at the flagged sample
    // 265.5.
    const double moon_thr = moon_threshold(day_value(make_day_fits(e).moon_par_fit, 265.5));
    EXPECT_LT(sample_at(264.5).moon_alt_sine, moon_thr);
    EXPECT_GT(sample_at(265.5).moon_alt_sine, moon_thr);
    EXPECT_EQ(sample_at(265.5).moon_event, RiseSetEvent::Rise);
}
// Feeds tide_total values to extreme_step at t = -1.5, -0.5, ... and returns the kinds per sample.
std::vector<int> feed(const std::vector<double>& totals, ExtremeList& list, double first_t = -1.5) {
    // A fresh history on each call, so the first two samples only fill it.
    TideHistory h;
    std::vector<int> kinds;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        // A kind of 1 marks a maximum, -1 a minimum and 0 none, as the rows below read them.
        kinds.push_back(extreme_step(first_t + static_cast<double>(i), totals[i], h, list));
    }
    return kinds;
}

TEST(ExtremeStep, ShapesOfTheHistory) {
    struct Row {
        const char* name;
        std::vector<double> totals;
        std::vector<int> kinds;
    };
    const Row rows[] = {
        // A peak in the first three values is found at the third sample, none before.
        {"first_two_samples_only_fill", {1, 3, 2, 2.5}, {0, 0, 1, -1}},
        {"flat_top", {1, 2, 2, 1}, {0, 0, 0, 0}},
        {"flat_bottom", {2, 1, 1, 2}, {0, 0, 0, 0}},
        {"monotonic", {1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}},
        // tide_prev2 = 0 means the history is not full yet, whatever the sample.
        {"zero_total_holds_back_the_test", {0, 0, 5, 1, 3}, {0, 0, 0, 0, -1}},
    };
    // In the zero row the peak 5 is missed because the value two back is still 0 when 1 arrives;
    // the minimum 1 is found when 3 arrives. The flat rows show the comparisons are strict.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExtremeList list;
        EXPECT_EQ(feed(row.totals, list), row.kinds);
    }
}

TEST(ExtremeStep, RecordsTheMiddleValueAndTheMinuteAfterIt) {
    ExtremeList list;
    TideHistory h;
    extreme_step(305.5, 1e-4, h, list);
    extreme_step(306.5, 3e-4, h, list);
    EXPECT_EQ(extreme_step(307.5, 2e-4, h, list), 1);
    // After three samples the history holds them oldest first in tide_prev2, tide_prev1 and
    // tide_now, and the recorded value is the middle one, stored as float.
    EXPECT_EQ(h.tide_prev2, 1e-4);
    EXPECT_EQ(h.tide_prev1, 3e-4);
    EXPECT_EQ(h.tide_now, 2e-4);
    ASSERT_EQ(list.listed().size(), 1U);
    const Extreme& e = list.listed()[0];
    EXPECT_EQ(e.value, 3e-4f);
    // The minute is 307, the detection time 307.5 truncated, one minute after the middle sample
    // 306.5; detection_minute gives back the half-minute time.
    EXPECT_EQ(e.minute, 307);
    EXPECT_EQ(static_cast<float>(detection_minute(e)), 307.5f);
    // 307 minutes reads as hour 5, minute 7, each field padded to three characters.
    EXPECT_EQ(texts::extreme_clock(e.minute), "  5:  7");
    EXPECT_EQ(texts::extreme_time_text(list, 1, 0), "  5 時   7 分");
}

TEST(RecordExtreme, ClockAndTimeTexts) {
    struct Row {
        double t;
        const char* clock;
        const char* text;
    };
    const Row rows[] = {{307.5, "  5:  7", "  5 時   7 分"},
                        {1065.5, " 17: 45", " 17 時  45 分"},
                        {0.5, "  0:  0", "  0 時   0 分"},
                        {1441.5, " 24:  1", " 24 時   1 分"}};
    for (const Row& row : rows) {
        ExtremeList list;
        // record_extreme takes the detection time directly: 0.5 becomes minute 0 and 1441.5
        // becomes minute 1441, shown as hour 24 past the day's end.
        record_extreme(list, -1, row.t, -1e-4);
        ASSERT_EQ(list.listed().size(), 1U);
        EXPECT_EQ(texts::extreme_clock(list.listed()[0].minute), row.clock) << row.t;
        EXPECT_EQ(texts::extreme_time_text(list, -1, 0), row.text) << row.t;
        EXPECT_EQ(list.listed()[0].kind, -1);
    }
}

TEST(RangeAndRate, SignFollowsTheDirection) {
    ExtremeList list;
    record_extreme(list, 1, 100.5, 4e-4);   // maximum
    record_extreme(list, -1, 400.5, 1e-4);  // minimum: falling
    record_extreme(list, 1, 700.5, 2e-4);   // maximum: rising
    const float fall = to_micro_gal(1e-4f - 4e-4f);
    // The range at position n is the scaled difference of extreme n from extreme n - 1, here 1e-4
    // - 4e-4, a fall; the rate divides it by the 300 minutes between them and multiplies by 60.
    EXPECT_EQ(extreme_range(list, 1), fall);
    EXPECT_LT(extreme_range(list, 1), 0);
    EXPECT_EQ(extreme_rate(list, 1), fall / 300.0f * 60.0f);
    EXPECT_GT(extreme_range(list, 2), 0);
    EXPECT_GT(extreme_rate(list, 2), 0);
    // The first extreme has neither, nor has a position that holds none.
    EXPECT_EQ(extreme_range(list, 0), 0);
    EXPECT_EQ(extreme_rate(list, 3), 0);
}

TEST(ExtremeList, PastTheTenthExtremesAreCountedNotStored) {
    // A zigzag of 25 values gives 23 alternating extremes: 12 maxima, 11 minima.
    std::vector<double> totals;
    for (int i = 0; i < 25; ++i) {
        totals.push_back(i % 2 == 0 ? 1.0 : 2.0);
    }
    ExtremeList list;
    feed(totals, list);
    // Maxima are found at even sample indices from 2 and minima at odd ones up to 24, giving 23 in
    // all.
    EXPECT_EQ(list.found(), 23);
    // listed() stops at ten while found() keeps counting.
    EXPECT_EQ(list.listed().size(), 10U);
    EXPECT_EQ(list.found(1), 12);
    EXPECT_EQ(list.found(-1), 11);
    EXPECT_EQ(list.listed()[9].kind, -1);  // 1st a maximum, alternating
    // The tenth listed extreme is the minimum found at sample index 11, t = 9.5.
    EXPECT_EQ(static_cast<float>(detection_minute(list.listed()[9])), 9.5f);
    EXPECT_EQ(texts::extreme_time_text(list, 1, 9), "  0 時  18 分");  // tenth maximum: sample 18.5
    // The per-kind texts still reach the tenth maximum at 18.5 and the tenth minimum at 19.5,
    // which are the nineteenth and twentieth extremes, past the ten in listed().
    EXPECT_EQ(texts::extreme_time_text(list, -1, 9), "  0 時  19 分");
    EXPECT_TRUE(texts::extreme_time_text(list, 1, 10).empty());  // the eleventh is only counted
    // Range reads only the listed extremes, so position 10 gives 0.
    EXPECT_EQ(extreme_range(list, 10), 0);
    EXPECT_NE(extreme_range(list, 9), 0);
}

}  // namespace
}  // namespace tg::engine
