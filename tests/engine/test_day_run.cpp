#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/day_run.h"
#include "tests/engine/worked_day.h"
#include "texts/clocks.h"

namespace tg::engine {
namespace {

using testing::nagoya;
using testing::worked_date;
using testing::worked_ephemeris;

constexpr Station tokyo{35.68333333333333, 139.76666666666668};

std::size_t index_of(double t) {
    return static_cast<std::size_t>(t - first_sample_minute);
}

TEST(ComputeDay, WorkedDayEndToEnd) {
    const DayRun run = compute_day(worked_date, nagoya);
    const DayEphemeris published = worked_ephemeris();
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(run.ephemeris.sun_ra[k], published.sun_ra[k], 1e-6);
        EXPECT_NEAR(run.ephemeris.moon_ra[k], published.moon_ra[k], 1e-6);
    }
    EXPECT_NEAR(run.gmst0, 293.12357, 5e-6);
    EXPECT_NEAR(run.fits.sun_ra_fit.c0, 114.1938209, 1e-7);
    EXPECT_NEAR(run.fits.sun_ra_fit.c1, 0.0007082429, 1e-10);
    EXPECT_NEAR(run.fits.sun_ra_fit.c2, -4.6985e-9, 1e-13);
    testing::expect_worked_pass(run.pass);
}

TEST(ComputeDay, SamplesRecordThePassInItsOrder) {
    const DayRun run = compute_day(worked_date, nagoya);
    const auto& samples = run.pass.samples;
    int sun_events = 0;
    int moonrises = 0;
    int moonsets = 0;
    int extremes = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const PassSample& s = samples[i];
        SCOPED_TRACE(s.t);
        ASSERT_EQ(s.t, -1.5 + static_cast<double>(i));
        // The drawing reads these values: they must be the engine's own functions bit for bit.
        EXPECT_EQ(s.sun_term, tide_term(Body::Sun, s.t, run.ephemeris, run.fits, run.gmst0, nagoya));
        EXPECT_EQ(s.moon_term, tide_term(Body::Moon, s.t, run.ephemeris, run.fits, run.gmst0, nagoya));
        const double hs = hour_angle(run.gmst0, nagoya.lon, day_value(run.fits.sun_ra_fit, s.t), s.t);
        const double hm = hour_angle(run.gmst0, nagoya.lon, day_value(run.fits.moon_ra_fit, s.t), s.t);
        EXPECT_EQ(s.sun_alt_sine, alt_sine(nagoya.lat, day_value(run.fits.sun_dec_fit, s.t), hs));
        EXPECT_EQ(s.moon_alt_sine, alt_sine(nagoya.lat, day_value(run.fits.moon_dec_fit, s.t), hm));
        const TideHistory h = tide_history(samples, i);
        EXPECT_EQ(h.tide_now, s.sun_term + s.moon_term);
        EXPECT_EQ(h.full(), i >= 2);
        if (i >= 1) {
            EXPECT_EQ(h.tide_prev1, tide_history(samples, i - 1).tide_now);
            EXPECT_EQ(h.tide_prev2, tide_history(samples, i - 1).tide_prev1);
        }
        sun_events += s.sun_event != RiseSetEvent::None;
        moonrises += s.moon_event == RiseSetEvent::Rise;
        moonsets += s.moon_event == RiseSetEvent::Set;
        if (s.extreme_kind != 0) {
            ++extremes;
            const auto listed = run.pass.extremes.listed();
            ASSERT_LE(static_cast<std::size_t>(extremes), listed.size());
            const Extreme& e = listed[static_cast<std::size_t>(extremes - 1)];
            EXPECT_EQ(s.extreme_kind, e.kind);
            EXPECT_EQ(static_cast<float>(s.t), static_cast<float>(detection_minute(e)));
            EXPECT_EQ(static_cast<float>(h.tide_prev1), e.value);
        }
    }
    EXPECT_EQ(sun_events, 2);
    EXPECT_EQ(moonrises, run.pass.rise_set.found(Body::Moon, RiseSetEvent::Rise));
    EXPECT_EQ(moonsets, run.pass.rise_set.found(Body::Moon, RiseSetEvent::Set));
    EXPECT_EQ(extremes, run.pass.extremes.found());
}

// A grid of places over the catalogue's coasts (24 to 46 degrees north, 123 to 147 east) and days
// through the seasons, at the seams of right ascension and at both ends of the admitted years.
std::vector<Station> station_grid() {
    std::vector<Station> grid;
    for (double lat = 24.25; lat < 46; lat += 3.5)
        for (double lon = 123.5; lon < 147; lon += 5.5) grid.push_back({lat, lon});
    return grid;
}

const Date grid_days[] = {{1980, 1, 1},  {1996, 3, 20}, {1996, 7, 15}, {1996, 12, 21},
                          {2000, 2, 29}, {2038, 9, 23}, {2079, 12, 31}};

TEST(ComputeDay, MoonEventsAsWithTheExactThresholdAtEverySample) {
    // The pass works out the Moon's horizon threshold only near the horizon; the events must be those
    // of the exact threshold at every sample.
    for (const Date& date : grid_days) {
        for (const Station& station : station_grid()) {
            SCOPED_TRACE(::testing::Message() << date.year << "-" << date.month << "-" << date.day << " at "
                                              << station.lat << ", " << station.lon);
            const DayRun run = compute_day(date, station);
            RiseSetTracker tracker;
            RiseSetList exact;
            for (const PassSample& s : run.pass.samples) {
                const double threshold = moon_threshold(day_value(run.fits.moon_par_fit, s.t));
                rise_set_step(Body::Moon, s.t, s.moon_alt_sine, threshold, tracker, exact);
            }
            std::vector<RiseSet> moon;
            for (const RiseSet& e : run.pass.rise_set.events())
                if (e.body == Body::Moon) moon.push_back(e);
            EXPECT_TRUE(std::ranges::equal(moon, exact.events()));
        }
    }
}

TEST(StationPass, OneSkyForEveryStationGivesEachItsOwnDay) {
    // A date's sky made once serves every station: each station's pass over it finds the rises, sets
    // and extremes of its own compute_day, to the bit.
    const auto sky = std::make_unique<DaySky>();
    for (const Date& date : grid_days) {
        fill_day_sky(*sky, date);
        EXPECT_EQ(sky->date, date);
        for (const Station& station : station_grid()) {
            SCOPED_TRACE(::testing::Message() << date.year << "-" << date.month << "-" << date.day << " at "
                                              << station.lat << ", " << station.lon);
            const DayRun own = compute_day(date, station);
            const PassResult shared = station_pass(*sky, station);
            EXPECT_TRUE(std::ranges::equal(shared.rise_set.events(), own.pass.rise_set.events()));
            for (Body body : {Body::Sun, Body::Moon})
                for (RiseSetEvent kind : {RiseSetEvent::Rise, RiseSetEvent::Set})
                    EXPECT_EQ(shared.rise_set.found(body, kind), own.pass.rise_set.found(body, kind));
            EXPECT_TRUE(std::ranges::equal(shared.extremes.listed(), own.pass.extremes.listed()));
            EXPECT_EQ(shared.extremes.found(), own.pass.extremes.found());
            EXPECT_TRUE(shared.samples.empty());
        }
    }
}

TEST(StationPass, SharedHourAnglesGiveEachStationsCosineWithinTheBound) {
    // The station pass takes each station's cosine of the hour angle from the date's shared part by
    // angle addition and trusts it to about 1e-13 before it works a comparison out to the bit (its
    // bounds allow 1e-12 for an altitude). Here, over the grid of days and stations, it stays ten
    // times closer than that to the library's cosine of the hour angle the full pass rounds.
    const auto sky = std::make_unique<DaySky>();
    double worst = 0;
    for (const Date& date : grid_days) {
        fill_day_sky(*sky, date);
        for (const Station& station : station_grid()) {
            const double lon = station.lon * deg_to_rad;
            for (int i = 0; i < sample_count; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const double t = sample_minute(i);
                for (Body body : {Body::Sun, Body::Moon}) {
                    const SharedHour& shared = body == Body::Sun ? sky->hours[at].sun : sky->hours[at].moon;
                    const double ra = body == Body::Sun ? sky->samples[at].sun.ra : sky->samples[at].moon.ra;
                    const double exact = std::cos(hour_angle(sky->gmst0, station.lon, ra, t) * deg_to_rad);
                    const double near = shared.cos * std::cos(lon) - shared.sin * std::sin(lon);
                    worst = std::max(worst, std::fabs(near - exact));
                }
            }
        }
    }
    EXPECT_LT(worst, 1e-14);
}

TEST(StationPass, TotalsTooCloseToCallAreWorkedOutToTheBit) {
    // Both bodies held a hair (6e-10 degrees) from the pole of the sky: the tide totals change by
    // less than a billionth of a micro-gal a minute, so every comparison of the extreme test is
    // too close to call from the near totals and is made on totals worked out to the bit. The
    // station pass must find exactly what the full pass finds. (Real days never come this close.)
    DayEphemeris eph = worked_ephemeris();
    DayFits fits = make_day_fits(eph);
    for (DayQuadratic* dec : {&fits.sun_dec_fit, &fits.moon_dec_fit}) *dec = {89.99999999943, 0, 0};
    const auto sky = std::make_unique<DaySky>();
    sky->ephemeris = eph;
    sky->fits = fits;
    sky->gmst0 = gmst0(worked_date);
    fill_sky_samples(*sky);
    for (const Station& station : {nagoya, tokyo, Station{45.25, 141.75}}) {
        const PassResult full = sampling_pass(eph, fits, sky->gmst0, station);
        const PassResult shared = station_pass(*sky, station);
        EXPECT_GT(full.extremes.found(), 0);
        EXPECT_EQ(shared.extremes.found(), full.extremes.found());
        EXPECT_EQ(shared.extremes.found(1), full.extremes.found(1));
        EXPECT_TRUE(std::ranges::equal(shared.extremes.listed(), full.extremes.listed()));
        for (int n = 0; n < list_capacity; ++n) {
            for (int kind : {-1, 1}) {
                const Extreme* a = shared.extremes.find(kind, n);
                const Extreme* b = full.extremes.find(kind, n);
                ASSERT_EQ(a == nullptr, b == nullptr);
                if (a != nullptr) {
                    EXPECT_EQ(*a, *b);
                }
            }
        }
    }
}

// Days on which a body passes 270 degrees of right ascension, where its samples straddle the seam
// of (-90, 270).
struct SeamRow {
    std::string name;
    Date day;
    Date before;
    Date after;
    Body body;
};

void PrintTo(const SeamRow& row, std::ostream* os) {
    *os << row.name;
}

class SeamDay : public ::testing::TestWithParam<SeamRow> {};

TEST_P(SeamDay, FitFollowsTheBodyAndJoinsTheNeighbouringDays) {
    const SeamRow& row = GetParam();
    const DayRun day = compute_day(row.day, tokyo);
    const auto& samples = row.body == Body::Sun ? day.ephemeris.sun_ra : day.ephemeris.moon_ra;
    ASSERT_GT(samples[0], 180);  // the record keeps the samples as they came: one side of the seam ...
    ASSERT_LT(samples[2], 0);    // ... and the other
    const DayQuadratic& fit = row.body == Body::Sun ? day.fits.sun_ra_fit : day.fits.moon_ra_fit;
    // Within a few degrees of the straight line from the first sample to the last, taken a turn up.
    for (double t = -1.5; t <= 1441.5; t += 30) {
        const double line = samples[0] + (samples[2] + 360 - samples[0]) * t / 1440;
        EXPECT_NEAR(day_value(fit, t), line, 2.0) << t;
    }
    // The same instants seen from the day before and the day after: the altitudes agree.
    const DayRun before = compute_day(row.before, tokyo);
    const DayRun after = compute_day(row.after, tokyo);
    for (std::size_t j = 0; j < 3; ++j) {
        const PassSample& a = before.pass.samples[index_of(1438.5 + static_cast<double>(j))];
        const PassSample& b = day.pass.samples[j];
        EXPECT_NEAR(a.sun_alt_sine, b.sun_alt_sine, 1e-4);
        EXPECT_NEAR(a.moon_alt_sine, b.moon_alt_sine, 1e-4);
        const PassSample& c = day.pass.samples[index_of(1438.5 + static_cast<double>(j))];
        const PassSample& d = after.pass.samples[j];
        EXPECT_NEAR(c.sun_alt_sine, d.sun_alt_sine, 1e-4);
        EXPECT_NEAR(c.moon_alt_sine, d.moon_alt_sine, 1e-4);
    }
    // One rise and one set of the body, as on any ordinary day at this latitude.
    int rises = 0;
    int sets = 0;
    for (const PassSample& s : day.pass.samples) {
        const RiseSetEvent e = row.body == Body::Sun ? s.sun_event : s.moon_event;
        rises += e == RiseSetEvent::Rise;
        sets += e == RiseSetEvent::Set;
    }
    EXPECT_EQ(rises, 1);
    EXPECT_EQ(sets, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeamDay,
    ::testing::Values(
        SeamRow{"sun_21_dec_1996", {1996, 12, 21}, {1996, 12, 20}, {1996, 12, 22}, Body::Sun},
        SeamRow{"moon_29_feb_2000_before_noon", {2000, 2, 29}, {2000, 2, 28}, {2000, 3, 1}, Body::Moon},
        SeamRow{"moon_18_jan_1996_after_noon", {1996, 1, 18}, {1996, 1, 17}, {1996, 1, 19}, Body::Moon}),
    [](const auto& info) { return info.param.name; });

TEST(ComputeDay, SolsticeSunriseAndSunsetInTokyo) {
    // Almanac for Tokyo on 21 December 1996: sunrise 06:47, sunset 16:32. The whole-degree scans
    // read the Sun's right ascension near 270 degrees about half a degree low, which moves the
    // events by a few minutes.
    const DayRun run = compute_day({1996, 12, 21}, tokyo);
    EXPECT_NEAR(run.ephemeris.sun_ra[0], 268.87, 0.005);
    EXPECT_NEAR(run.ephemeris.sun_ra[1], 269.00, 0.005);
    EXPECT_NEAR(run.ephemeris.sun_ra[2], -89.00, 0.005);
    EXPECT_EQ(texts::rise_set_text(run.pass.rise_set, Body::Sun, RiseSetEvent::Rise), "日の出    6 時 44 分");
    EXPECT_EQ(texts::rise_set_text(run.pass.rise_set, Body::Sun, RiseSetEvent::Set), "日の入り 16 時 32 分");
}

TEST(ComputeDay, MoonSeamDayRiseAndSet) {
    // 29 February 2000, two days after last quarter: the Moon rises after midnight, sets after noon.
    const DayRun run = compute_day({2000, 2, 29}, tokyo);
    const RiseSetList& rs = run.pass.rise_set;
    EXPECT_EQ(rs.found(Body::Moon, RiseSetEvent::Rise), 1);
    EXPECT_EQ(rs.found(Body::Moon, RiseSetEvent::Set), 1);
    EXPECT_EQ(texts::rise_set_text(rs, Body::Moon, RiseSetEvent::Rise, 0), "月の出    1 時 56 分");
    EXPECT_EQ(texts::rise_set_text(rs, Body::Moon, RiseSetEvent::Set, 0), "月の入り 12 時 10 分");
}

}  // namespace
}  // namespace tg::engine
