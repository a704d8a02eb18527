/*
 * Checks the Sun and Moon series against digits given for 15 July 1996 at minutes 0, 720 and 1440,
 * and at T = 0, comparing each result to as many digits as the expected string states. The Sun's
 * longitude comes both unreduced and reduced into [0, 360), and a sweep over the admitted years
 * checks that the reduction removes whole turns only. The Moon's longitude is compared unreduced,
 * and each body's distance is derived from log_r or par.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/calendar.h"
#include "engine/moon.h"
#include "engine/sun.h"
#include "tests/engine/given_digits.h"

namespace tg::engine {
namespace {

using testing::agrees_to_given_digits;

// The minute of the example day is combined with that day's number into the time argument T.
double example_T(double minute) {
    return time_argument(day_number(1996, 7, 15), minute);
}

// Expected values are kept as strings so each check uses exactly the digits stated; log_r also
// feeds sun_distance_km.
struct SunCase {
    const char* name;
    double minute;
    const char* lon_unreduced;
    const char* lon;
    const char* log_r;
};

// 15 July 1996.
// clang-format off
constexpr SunCase sun_cases[] = {
    {"Minute0", 0, "8032.429661169", "112.429661169", "0.0071179821"},
    {"Minute720", 720, "8032.906759492", "112.906759492", "0.0071077518"},
    {"Minute1440", 1440, "8033.383884280", "113.383884280", "0.0070968722"},
};
// clang-format on

class SunSeriesExample : public ::testing::TestWithParam<SunCase> {};

TEST_P(SunSeriesExample, MatchesEveryGivenDigit) {
    const SunCase& c = GetParam();
    const SunSeries s = sun_series(example_T(c.minute));
    EXPECT_TRUE(agrees_to_given_digits(s.lon_unreduced, c.lon_unreduced));
    EXPECT_TRUE(agrees_to_given_digits(s.lon, c.lon));
    EXPECT_TRUE(agrees_to_given_digits(s.log_r, c.log_r));
}

INSTANTIATE_TEST_SUITE_P(Jul15_1996, SunSeriesExample, ::testing::ValuesIn(sun_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SunSeries, DistanceAtNoonOfExampleDay) {
    EXPECT_TRUE(agrees_to_given_digits(sun_distance_km(sun_series(example_T(720)).log_r), "152066364.01"));
}

TEST(SunSeries, AtEpoch) {
    const SunSeries s = sun_series(0);
    EXPECT_TRUE(agrees_to_given_digits(s.lon_unreduced, "278.915930145"));
    // At T = 0 the unreduced longitude, about 278.9, already lies in [0, 360), so the reduced
    // value must equal it exactly.
    EXPECT_EQ(s.lon, s.lon_unreduced);
    EXPECT_TRUE(agrees_to_given_digits(s.log_r, "-0.0073182585"));
    EXPECT_TRUE(agrees_to_given_digits(sun_distance_km(s.log_r), "147098129.9"));
}

// Over the admitted years the longitude is reduced into [0, 360) by whole turns only.
TEST(SunSeries, LongitudeReducedByWholeTurns) {
    // Steps of 10.3 days move the samples through different days and fractions of a day across the
    // whole range.
    for (double n = day_number(1980, 1, 1); n <= day_number(2079, 12, 31); n += 10.3) {
        const SunSeries s = sun_series(time_argument(n, 0));
        ASSERT_GE(s.lon, 0.0) << "N " << n;
        ASSERT_LT(s.lon, 360.0) << "N " << n;
        const double turns = (s.lon_unreduced - s.lon) / 360;
        // The difference divided by 360 must lie within 1e-9 of an integer; a reduction that
        // shifted the angle by any other amount fails here.
        ASSERT_NEAR(turns, std::round(turns), 1e-9) << "N " << n;
    }
}

struct MoonCase {
    const char* name;
    double minute;
    const char* c_lon;
    const char* lon;
    const char* c_lat;
    const char* lat;
    const char* par;
};

// 15 July 1996.
// clang-format off
constexpr MoonCase moon_cases[] = {
    {"Minute0", 0, "0.00363849", "103780.909566911", "0.00421458", "-5.002549529", "0.902242549"},
    {"Minute720", 720, "0.00363961", "103786.870373113", "0.00420273", "-4.981221929", "0.900968658"},
    {"Minute1440", 1440, "0.00364073", "103792.817313808", "0.00419088", "-4.905515241", "0.900064301"},
};
// clang-format on

class MoonSeriesExample : public ::testing::TestWithParam<MoonCase> {};

TEST_P(MoonSeriesExample, MatchesEveryGivenDigit) {
    const MoonCase& c = GetParam();
    const MoonSeries m = moon_series(example_T(c.minute));
    EXPECT_TRUE(agrees_to_given_digits(m.c_lon, c.c_lon));
    // Unlike the Sun's, the Moon's lon is expected unreduced, above 103000 degrees.
    EXPECT_TRUE(agrees_to_given_digits(m.lon, c.lon));
    EXPECT_TRUE(agrees_to_given_digits(m.c_lat, c.c_lat));
    EXPECT_TRUE(agrees_to_given_digits(m.lat, c.lat));
    EXPECT_TRUE(agrees_to_given_digits(m.par, c.par));
}

INSTANTIATE_TEST_SUITE_P(Jul15_1996, MoonSeriesExample, ::testing::ValuesIn(moon_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoonSeries, DistanceAtNoonOfExampleDay) {
    // The noon distance is derived from the parallax alone and matches the moon_dist_km given for
    // the same day in the day ephemeris test.
    EXPECT_TRUE(agrees_to_given_digits(moon_distance_km(moon_series(example_T(720)).par), "405625.36"));
}

TEST(MoonSeries, AtEpoch) {
    const MoonSeries m = moon_series(0);
    EXPECT_TRUE(agrees_to_given_digits(m.lon, "124.290478853"));
    EXPECT_TRUE(agrees_to_given_digits(m.lat, "-4.233331852"));
    EXPECT_TRUE(agrees_to_given_digits(m.par, "1.010191572"));
}

}  // namespace
}  // namespace tg::engine
