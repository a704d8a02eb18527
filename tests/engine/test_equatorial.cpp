#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/calendar.h"
#include "engine/ephemeris.h"
#include "engine/equatorial.h"
#include "tests/engine/given_digits.h"

namespace tg::engine {
namespace {

using testing::agrees_to_given_digits;

template <typename Case>
std::string row_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct DayCase {
    const char* name;
    int k;
    const char* sun_ra;
    const char* sun_dec;
    const char* moon_ra;
    const char* moon_dec;
    const char* moon_par;
    const char* eps;
};

// 15 July 1996 (the first stage does not depend on the station).
// clang-format off
constexpr DayCase day_cases[] = {
    {"Minute0", 0, "114.193821", "21.375087", "101.441550", "17.791761", "0.9022425", "23.2215277"},
    {"Minute720", 1, "114.701320", "21.297159", "107.631880", "17.223891", "0.9009687", "23.2215194"},
    {"Minute1440", 2, "115.203948", "21.217676", "113.767209", "16.470806", "0.9000643", "23.2215111"},
};
// clang-format on

class DayEphemerisExample : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayEphemerisExample, MatchesEveryGivenDigit) {
    const DayCase& c = GetParam();
    const DayEphemeris eph = day_ephemeris({1996, 7, 15});
    EXPECT_TRUE(agrees_to_given_digits(eph.sun_ra[c.k], c.sun_ra));
    EXPECT_TRUE(agrees_to_given_digits(eph.sun_dec[c.k], c.sun_dec));
    EXPECT_TRUE(agrees_to_given_digits(eph.moon_ra[c.k], c.moon_ra));
    EXPECT_TRUE(agrees_to_given_digits(eph.moon_dec[c.k], c.moon_dec));
    EXPECT_TRUE(agrees_to_given_digits(eph.moon_par[c.k], c.moon_par));
    const double T = time_argument(day_number(1996, 7, 15), day_instants[c.k]);
    EXPECT_TRUE(agrees_to_given_digits(obliquity(T), c.eps));
}

INSTANTIATE_TEST_SUITE_P(Jul15_1996, DayEphemerisExample, ::testing::ValuesIn(day_cases), row_name<DayCase>);

TEST(DayEphemeris, DistancesAtNoonOfExampleDay) {
    const DayEphemeris eph = day_ephemeris({1996, 7, 15});
    EXPECT_TRUE(agrees_to_given_digits(eph.sun_dist_km, "152066364.0"));
    EXPECT_TRUE(agrees_to_given_digits(eph.moon_dist_km, "405625.36"));
}

// Near the solstice the Sun's right ascension crosses 270 and is kept as sampled, not unwrapped.
TEST(DayEphemeris, SolsticeRightAscensionsAsSampled) {
    const DayEphemeris eph = day_ephemeris({1996, 12, 21});
    EXPECT_TRUE(agrees_to_given_digits(eph.sun_ra[0], "268.87"));
    EXPECT_TRUE(agrees_to_given_digits(eph.sun_ra[1], "269.00"));
    EXPECT_TRUE(agrees_to_given_digits(eph.sun_ra[2], "-89.00"));
}

struct DayPair {
    const char* name;
    Date day;
    Date next;
};

// clang-format off
constexpr DayPair day_pairs[] = {
    {"Ordinary", {1996, 7, 15}, {1996, 7, 16}},
    {"Solstice", {1996, 12, 21}, {1996, 12, 22}},
    {"LeapDay", {1996, 2, 29}, {1996, 3, 1}},
    {"MonthEnd", {2041, 4, 30}, {2041, 5, 1}},
    {"YearEnd", {1999, 12, 31}, {2000, 1, 1}},
};
// clang-format on

class MidnightContinuity : public ::testing::TestWithParam<DayPair> {};

// Minute 1440 of a day is minute 0 of the next: the very same values.
TEST_P(MidnightContinuity, LastSampleIsNextDaysFirst) {
    const DayPair& c = GetParam();
    const DayEphemeris a = day_ephemeris(c.day);
    const DayEphemeris b = day_ephemeris(c.next);
    EXPECT_EQ(a.sun_ra[2], b.sun_ra[0]);
    EXPECT_EQ(a.sun_dec[2], b.sun_dec[0]);
    EXPECT_EQ(a.moon_ra[2], b.moon_ra[0]);
    EXPECT_EQ(a.moon_dec[2], b.moon_dec[0]);
    EXPECT_EQ(a.moon_par[2], b.moon_par[0]);
}

INSTANTIATE_TEST_SUITE_P(Days, MidnightContinuity, ::testing::ValuesIn(day_pairs), row_name<DayPair>);

// Three days a month over the admitted years: right ascensions in (-90, 270), declinations within the
// obliquity (plus the Moon's latitude), parallax about 0.9 degrees.
TEST(DayEphemeris, RangesOverTheAdmittedYears) {
    for (int year = first_admitted_year; year <= last_admitted_year; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 11, 21}) {
                const DayEphemeris eph = day_ephemeris({year, month, day});
                for (int k = 0; k < 3; ++k) {
                    SCOPED_TRACE(::testing::Message() << year << "-" << month << "-" << day << " k " << k);
                    ASSERT_GT(eph.sun_ra[k], -90.0);
                    ASSERT_LT(eph.sun_ra[k], 270.0);
                    ASSERT_GT(eph.moon_ra[k], -90.0);
                    ASSERT_LT(eph.moon_ra[k], 270.0);
                    ASSERT_LE(std::fabs(eph.sun_dec[k]), 28.0);
                    ASSERT_LE(std::fabs(eph.moon_dec[k]), 34.0);
                    ASSERT_GT(eph.moon_par[k], 0.89);
                    ASSERT_LT(eph.moon_par[k], 1.03);
                }
                ASSERT_GT(eph.sun_dist_km, 1.46e8);
                ASSERT_LT(eph.sun_dist_km, 1.53e8);
                ASSERT_GT(eph.moon_dist_km, 3.5e5);
                ASSERT_LT(eph.moon_dist_km, 4.1e5);
            }
        }
    }
}

struct ObliquityCase {
    const char* name;
    int year;
    const char* eps;
};

// The years-not-centuries formula drifts far from the true obliquity; that drift is intended.
// clang-format off
constexpr ObliquityCase obliquity_cases[] = {
    {"Y1980", 1980, "23.388"}, {"Y2000", 2000, "23.205"}, {"Y2020", 2020, "23.322"},
    {"Y2050", 2050, "24.589"}, {"Y2079", 2079, "27.740"},
};
// clang-format on

class ObliquityAtNewYearNoon : public ::testing::TestWithParam<ObliquityCase> {};

TEST_P(ObliquityAtNewYearNoon, MatchesGivenDigits) {
    const ObliquityCase& c = GetParam();
    EXPECT_TRUE(agrees_to_given_digits(obliquity(time_argument(day_number(c.year, 1, 1), 720)), c.eps));
}

INSTANTIATE_TEST_SUITE_P(Years, ObliquityAtNewYearNoon, ::testing::ValuesIn(obliquity_cases),
                         row_name<ObliquityCase>);

double sin_deg(double a) {
    return std::sin(a * deg_to_rad);
}
double tan_deg(double a) {
    return std::tan(a * deg_to_rad);
}

struct ScanCase {
    const char* name;
    double x;
    double expected;
    double tol;  // 0: exactly
};

constexpr double inf = std::numeric_limits<double>::infinity();

class ScanAsin : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanAsin, Returns) {
    const ScanCase& c = GetParam();
    EXPECT_NEAR(scan_asin(c.x), c.expected, c.tol);
}

// Exact hits return the whole degree; near 90 the interpolation in the flat sine is coarse.
INSTANTIATE_TEST_SUITE_P(Values, ScanAsin,
                         ::testing::Values(ScanCase{"One", 1.0, 90.0, 0},
                                           ScanCase{"MinusOne", -1.0, -90.0, 0},
                                           ScanCase{"Zero", 0.0, 0.0, 0},
                                           ScanCase{"WholeDegreeHit", sin_deg(30), 30.0, 0},
                                           ScanCase{"NegativeWholeDegree", sin_deg(-45), -45.0, 0},
                                           ScanCase{"Sin30_5", sin_deg(30.5), 30.50129, 5e-6},
                                           ScanCase{"CoarseNear90", sin_deg(89.5), 89.75, 1e-4}),
                         row_name<ScanCase>);

class ScanAtan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanAtan, Returns) {
    const ScanCase& c = GetParam();
    EXPECT_NEAR(scan_atan(c.x), c.expected, c.tol);
}

// Between 88 and 89 degrees the interpolation is coarse, between 89 and 90 it stays at 89, and no
// ratio, however large, gives more than 90.
INSTANTIATE_TEST_SUITE_P(Values, ScanAtan,
                         ::testing::Values(ScanCase{"Zero", 0.0, 0.0, 0}, ScanCase{"One", 1.0, 45.0, 1e-12},
                                           ScanCase{"Tan88_5", tan_deg(88.5), 88.333, 5e-4},
                                           ScanCase{"Tan89_5", tan_deg(89.5), 89.0, 1e-12},
                                           ScanCase{"Tan89_99", tan_deg(89.99), 89.0, 1e-9},
                                           ScanCase{"TanNinety", tan_deg(90), 90.0, 0},
                                           ScanCase{"BeyondTanNinety", 1e20, 90.0, 0},
                                           ScanCase{"Infinite", inf, 90.0, 0}),
                         row_name<ScanCase>);

// The scans as stated: call f at every whole degree from `first` to 90 until the first value above x
// (staying at 90 if none is), then interpolate linearly from the degree below.
template <typename F>
double stated_scan(double x, int first, F f) {
    int j = first;
    while (!(x < f(j)) && j < 90) ++j;
    const double g = f(j), m = f(j - 1), u = g - m, h = x - m;
    return h == 0 ? j - 1 : (j - 1) + h / u;
}
double stated_scan_asin(double x) {
    return stated_scan(x, -89, sin_deg);
}
double stated_scan_atan(double x) {
    return stated_scan(x, 1, tan_deg);
}

// The scans return exactly what the degree-by-degree scan returns, exact whole-degree hits included.
TEST(Scans, SameValuesAsTheDegreeByDegreeScan) {
    for (int i = -100000; i <= 100000; ++i) {
        const double x = i / 100000.0;
        ASSERT_EQ(scan_asin(x), stated_scan_asin(x)) << "x " << x;
    }
    for (int j = -90; j <= 90; ++j)
        ASSERT_EQ(scan_asin(sin_deg(j)), stated_scan_asin(sin_deg(j))) << "J " << j;
    for (int i = 0; i <= 200000; ++i) {
        const double x = std::tan(i / 200000.0 * 1.570796);
        ASSERT_EQ(scan_atan(x), stated_scan_atan(x)) << "x " << x;
    }
    for (int j = 0; j <= 90; ++j) ASSERT_EQ(scan_atan(tan_deg(j)), stated_scan_atan(tan_deg(j))) << "J " << j;
}

// Over -80..80 degrees the inverse sine is within 0.012 of the true angle; the inverse tangent is
// within 0.072 below 87 and within 0.101 below 88. Both stay between the bracketing whole degrees.
TEST(Scans, AccuracyBounds) {
    for (int i = -80000; i <= 80000; ++i) {
        const double a = i / 1000.0;
        const double s = scan_asin(sin_deg(a));
        ASSERT_NEAR(s, a, 0.012) << "angle " << a;
        ASSERT_GE(s, std::floor(a) - 1e-12) << "angle " << a;
        ASSERT_LE(s, std::ceil(a) + 1e-12) << "angle " << a;
    }
    for (int i = 0; i < 88000; ++i) {
        const double a = i / 1000.0;
        const double s = scan_atan(tan_deg(a));
        ASSERT_NEAR(s, a, a < 87 ? 0.072 : 0.101) << "angle " << a;
        ASSERT_GE(s, std::floor(a) - 1e-12) << "angle " << a;
        ASSERT_LE(s, std::ceil(a) + 1e-12) << "angle " << a;
    }
}

// Ecliptic longitude (latitude 0) whose true right ascension is `ra` for the obliquity eps.
double lon_for_ra(double ra, double eps) {
    return std::atan2(sin_deg(ra), std::cos(ra * deg_to_rad) * std::cos(eps * deg_to_rad)) / deg_to_rad;
}

struct RaCase {
    const char* name;
    double true_ra;
    double expected;
};

// clang-format off
constexpr RaCase ra_cases[] = {
    {"Near90", 89.5, 89.0},
    {"Past270", 270.6, -89.0},
    {"Before270", 269.5, 269.0},
};
// clang-format on

class RightAscensionNearPoles : public ::testing::TestWithParam<RaCase> {};

// Within a degree of 90 or 270 the right ascension reads 89, 269 or -89.
TEST_P(RightAscensionNearPoles, ReadsCoarse) {
    const RaCase& c = GetParam();
    const double T = 21.5;
    const Equatorial q = to_equatorial(lon_for_ra(c.true_ra, obliquity(T)), 0.0, T);
    EXPECT_NEAR(q.ra, c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Values, RightAscensionNearPoles, ::testing::ValuesIn(ra_cases), row_name<RaCase>);

TEST(ToEquatorial, EquinoxPoints) {
    const Equatorial spring = to_equatorial(0, 0, 21.5);
    EXPECT_EQ(spring.ra, 0.0);
    EXPECT_EQ(spring.dec, 0.0);
    // sin(180 * deg_to_rad) is not exactly zero with this factor.
    const Equatorial autumn = to_equatorial(180, 0, 21.5);
    EXPECT_NEAR(autumn.ra, 180.0, 1e-12);
    EXPECT_NEAR(autumn.dec, 0.0, 1e-12);
}

// An unreduced longitude converts like its reduced value, to the last digits.
TEST(ToEquatorial, UnreducedLongitudeWorks) {
    const double T = 21.539;
    const Equatorial reduced = to_equatorial(103786.870373113 - 288 * 360, -4.98, T);
    const Equatorial unreduced = to_equatorial(103786.870373113, -4.98, T);
    EXPECT_NEAR(unreduced.ra, reduced.ra, 1e-9);
    EXPECT_NEAR(unreduced.dec, reduced.dec, 1e-9);
}

// Quadrants: L > 0 gives (-90, 90), L < 0 gives (90, 270); nothing is wrapped into 0..360.
TEST(ToEquatorial, QuadrantsFromTheSigns) {
    const double T = 0;
    EXPECT_NEAR(to_equatorial(30, 0, T).ra, 28.0, 1.0);
    EXPECT_NEAR(to_equatorial(150, 0, T).ra, 152.0, 1.0);
    EXPECT_NEAR(to_equatorial(210, 0, T).ra, 208.0, 1.0);
    EXPECT_NEAR(to_equatorial(330, 0, T).ra, -28.0, 1.0);
    EXPECT_NEAR(to_equatorial(-30, 0, T).ra, -28.0, 1.0);
}

}  // namespace
}  // namespace tg::engine
