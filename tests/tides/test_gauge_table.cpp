// The compiled-in gauge table and the constituent definitions that read its columns.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tides/constituents.h"
#include "tides/gauge_table.h"

namespace tg::tides {
namespace {

TEST(GaugeTable, HoldsJapansGaugesSortedByIdWithTheirDatumsAndConstants) {
    std::set<std::string_view> ids;
    for (std::size_t i = 0; i < gauge_table.size(); ++i) {
        const Gauge& g = gauge_table[i];
        SCOPED_TRACE(std::string(g.id));
        ids.insert(g.id);
        if (i > 0) {
            EXPECT_LT(gauge_table[i - 1].id, g.id);
        }
        EXPECT_TRUE(g.id.starts_with("ticon/")) << g.id;
        EXPECT_TRUE(g.id.ends_with("-jpn-jodc_jma") || g.id.ends_with("-jpn-jodc_pahb") ||
                    g.id.ends_with("-jpn-jodc_jcg") || g.id.ends_with("-jpn-jodc_giaj") ||
                    g.id.ends_with("-jpn-uhslc_fd") || g.id.ends_with("-jpn-uhslc_rq"));
        EXPECT_EQ(g.source, "TICON-4");
        EXPECT_FALSE(g.name.empty());
        // Japan, Okinawa and the far islands included.
        EXPECT_GT(g.lat, 20.0);
        EXPECT_LT(g.lat, 46.0);
        EXPECT_GT(g.lon, 122.0);
        EXPECT_LT(g.lon, 154.0);
        // The lowest astronomical tide lies below mean sea level, at most a few metres.
        EXPECT_LT(g.lat_above_msl, 0.0);
        EXPECT_GT(g.lat_above_msl, -4.0);
        for (const HarmonicConstant& c : g.constants) {
            EXPECT_GE(c.amplitude, 0.0f);
            EXPECT_LT(c.amplitude, 2.0f);
            EXPECT_GE(c.phase, 0.0f);
            EXPECT_LT(c.phase, 360.0f);
        }
    }
    EXPECT_EQ(ids.size(), 216u);
}

TEST(GaugeTable, KeepsTheDatabasesNumbersExactly) {
    // Kagoshima, as the database gives it: M2 first, then N2; LAT 0.190 m, MSL 2.171 m above the
    // gauge's zero.
    const Gauge* kagoshima = nullptr;
    for (const Gauge& g : gauge_table) {
        if (g.id == "ticon/kagoshima-ma42-jpn-jodc_jma") kagoshima = &g;
    }
    ASSERT_NE(kagoshima, nullptr);
    EXPECT_EQ(kagoshima->name, "Kagoshima");
    EXPECT_EQ(kagoshima->lat, 31.5925);
    EXPECT_EQ(kagoshima->lon, 130.564717);
    EXPECT_EQ(kagoshima->lat_above_msl, -1.981);
    EXPECT_EQ(gauge_constituent_names[0], "M2");
    EXPECT_GT(kagoshima->constants[0].amplitude, 0.7f);
}

TEST(GaugeTable, AttributionNamesTheSourceAndItsLicence) {
    EXPECT_NE(gauge_data_attribution.find("TICON-4"), std::string_view::npos);
    EXPECT_NE(gauge_data_attribution.find("CC BY 4.0"), std::string_view::npos);
    EXPECT_NE(gauge_data_attribution.find("https://doi.org/10.17882/109129"), std::string_view::npos);
}

TEST(Constituents, ReadTheTablesColumnsInTheirOrder) {
    for (int k = 0; k < database_constituent_count; ++k)
        EXPECT_EQ(constituents[k].name, gauge_constituent_names[k]) << k;
    // The database's gauges lack the further constituents of the Japanese tables.
    for (const Gauge& g : gauge_table) {
        for (int k = database_constituent_count; k < constituent_count; ++k)
            EXPECT_EQ(g.constants[k].amplitude, 0.0f);
    }
}

// Speeds in degrees per hour as the tide tables list them (Schureman's Table 2 and the IHO list),
// to the seven decimals given there (M8's last digit carries the rounding of four times M2's).
struct SpeedCase {
    const char* name;
    double speed;
};
constexpr SpeedCase speed_cases[] = {
    {"M2", 28.9841042},   {"S2", 30.0},         {"N2", 28.4397295},      {"K2", 30.0821373},
    {"K1", 15.0410686},   {"O1", 13.9430356},   {"P1", 14.9589314},      {"Q1", 13.3986609},
    {"M1", 14.4966939},   {"J1", 15.5854433},   {"OO1", 16.1391017},     {"L2", 29.5284789},
    {"NU2", 28.5125831},  {"MU2", 27.9682084},  {"LAMBDA2", 29.4556253}, {"T2", 29.9589333},
    {"R2", 30.0410667},   {"2N2", 27.8953548},  {"MM", 0.5443747},       {"MF", 1.0980331},
    {"MSF", 1.0158958},   {"SA", 0.0410686},    {"SSA", 0.0821373},      {"M4", 57.9682084},
    {"MS4", 58.9841042},  {"MN4", 57.4238337},  {"M6", 86.9523127},      {"M8", 115.9364166},
    {"M3", 43.4761563},   {"S4", 60.0},         {"2MK5", 73.0092770},    {"2SM2", 31.0158958},
    {"MKS2", 29.0662415}, {"RHO1", 13.4715145}, {"SGM", 12.9271398},     {"2Q1", 12.8542862},
};

TEST(Constituents, SpeedsFromDoodsonNumbersAreThePublishedSpeeds) {
    for (const SpeedCase& c : speed_cases) {
        const Constituent* found = nullptr;
        for (const Constituent& k : constituents) {
            if (k.name == c.name) found = &k;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_NEAR(speed_deg_per_hour(*found), c.speed, 3e-7) << c.name;
    }
}

// The nodal factors and angles of the main constituents against the classical series in the
// longitude N of the Moon's node (Doodson's, as the IHO lists them), over a node cycle.
TEST(Constituents, NodalCorrectionsFollowTheClassicalSeriesOverANodeCycle) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    for (int n_deg = 0; n_deg < 360; n_deg += 15) {
        Astro a;
        a.n = n_deg;
        const NodalBasics b = nodal_basics(a);
        const double n = n_deg * rad;
        auto basic = [&](Nodal which) { return b.basic[static_cast<int>(which)]; };
        SCOPED_TRACE(n_deg);
        EXPECT_NEAR(basic(Nodal::m2).f, 1.0004 - 0.0373 * std::cos(n) + 0.0002 * std::cos(2 * n), 0.002);
        EXPECT_NEAR(basic(Nodal::m2).u, -2.14 * std::sin(n), 0.05);
        EXPECT_NEAR(basic(Nodal::k1).f,
                    1.0060 + 0.1150 * std::cos(n) - 0.0088 * std::cos(2 * n) + 0.0006 * std::cos(3 * n),
                    0.003);
        EXPECT_NEAR(basic(Nodal::k1).u, -8.86 * std::sin(n) + 0.68 * std::sin(2 * n) - 0.07 * std::sin(3 * n),
                    0.1);
        EXPECT_NEAR(basic(Nodal::o1).f,
                    1.0089 + 0.1871 * std::cos(n) - 0.0147 * std::cos(2 * n) + 0.0014 * std::cos(3 * n),
                    0.006);
        EXPECT_NEAR(basic(Nodal::o1).u, 10.80 * std::sin(n) - 1.34 * std::sin(2 * n) + 0.19 * std::sin(3 * n),
                    0.1);
        EXPECT_NEAR(basic(Nodal::k2).f,
                    1.0241 + 0.2863 * std::cos(n) + 0.0083 * std::cos(2 * n) - 0.0015 * std::cos(3 * n),
                    0.006);
        EXPECT_NEAR(basic(Nodal::k2).u,
                    -17.74 * std::sin(n) + 0.68 * std::sin(2 * n) - 0.04 * std::sin(3 * n), 0.2);
        EXPECT_NEAR(basic(Nodal::mf).f, 1.043 + 0.414 * std::cos(n), 0.02);
        EXPECT_NEAR(basic(Nodal::mf).u,
                    -23.74 * std::sin(n) + 2.68 * std::sin(2 * n) - 0.38 * std::sin(3 * n), 0.3);
        EXPECT_NEAR(basic(Nodal::mm).f, 1.0 - 0.130 * std::cos(n), 0.003);
    }
}

// M1's speed counts the lunar perigee once: its argument V + u stays within a few tens of degrees
// of tau + p - 90 through whole cycles of the perigee and the node, 1980 to 2079.
TEST(Constituents, M1sAngleDoesNotRunAwayWithThePerigee) {
    const Constituent& m1 = constituents[10];
    ASSERT_EQ(m1.name, "M1");
    for (double jd = 2444239.5; jd < 2480800.0; jd += 97.3) {
        const Astro a = astro_at(jd);
        const double u = nodal_correction(m1, nodal_basics(a)).u;
        EXPECT_LT(std::fabs(std::remainder(u, 360.0)), 45.0) << jd;
    }
}

}  // namespace
}  // namespace tg::tides
