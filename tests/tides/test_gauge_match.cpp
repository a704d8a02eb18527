// The gauge that serves a station: the nearest on its own water within 30 km, the agency's ports first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "day/catalogue.h"
#include "tides/gauge_match.h"
#include "tides/gauge_table.h"

namespace tg::tides {
namespace {

TEST(GreatCircle, KnownDistances) {
    // A degree of latitude on the sphere of 6371 km; a degree of longitude on the equator; half the
    // circumference between antipodes; nothing between a point and itself.
    EXPECT_NEAR(great_circle_km(35, 135, 36, 135), 111.19493, 1e-4);
    EXPECT_NEAR(great_circle_km(0, 10, 0, 11), 111.19493, 1e-4);
    EXPECT_NEAR(great_circle_km(0, 0, 0, 180), 20015.087, 1e-3);
    EXPECT_EQ(great_circle_km(31.5925, 130.564717, 31.5925, 130.564717), 0.0);
    // Symmetric, and shrinking toward the poles along a parallel.
    EXPECT_DOUBLE_EQ(great_circle_km(43, 141, 26, 127), great_circle_km(26, 127, 43, 141));
    EXPECT_NEAR(great_circle_km(60, 0, 60, 1), 111.19493 * 0.5, 0.01);
}

TEST(GaugeForPlace, TheNearestWithinThirtyKilometresOrNone) {
    // Kagoshima's own port from the station "691 鹿児島" (3.9 km).
    const auto kagoshima = gauge_for_place(31.566666666666666, 130.55);
    ASSERT_TRUE(kagoshima);
    EXPECT_EQ(kagoshima->gauge->id, "jma/KG");
    EXPECT_EQ(kagoshima->gauge->name, "鹿児島");
    EXPECT_NEAR(kagoshima->distance_km, great_circle_km(31.566666666666666, 130.55, 31.6, 130.566667), 1e-5);
    // Away from the catalogue's stations the agency's ports come first, then the database's gauges.
    const auto near_port = gauge_for_place(31.601, 130.567);
    ASSERT_TRUE(near_port);
    EXPECT_EQ(near_port->gauge->id, "jma/KG");
    // A database gauge's own position, where no agency port is nearer.
    const Gauge* g = nullptr;
    for (const Gauge& x : gauge_table) {
        bool port_nearer = false;
        for (const Gauge& port : agency_gauges)
            port_nearer = port_nearer || great_circle_km(x.lat, x.lon, port.lat, port.lon) < 31;
        if (!port_nearer) {
            g = &x;
            break;
        }
    }
    ASSERT_NE(g, nullptr);
    const auto self = gauge_for_place(g->lat, g->lon);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->distance_km, 0.0);
    EXPECT_EQ(self->gauge, g);
    // Just inside and just outside the radius, due north of the northernmost gauge of all.
    const Gauge* north = &gauge_table.front();
    for (const Gauge& x : gauge_table) {
        if (x.lat > north->lat) north = &x;
    }
    for (const Gauge& x : agency_gauges) {
        if (x.lat > north->lat) north = &x;
    }
    const double degree = 111.19492664455873;
    const auto inside = gauge_for_place(north->lat + 29.999 / degree, north->lon);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->gauge, north);
    EXPECT_NEAR(inside->distance_km, 29.999, 1e-6);
    EXPECT_FALSE(gauge_for_place(north->lat + 30.001 / degree, north->lon));
    // Open sea, and positions that are not numbers.
    EXPECT_FALSE(gauge_for_place(30.0, 140.0));
    EXPECT_FALSE(gauge_for_place(std::numeric_limits<double>::quiet_NaN(), 135.0));
    EXPECT_FALSE(gauge_for_place(35.0, std::numeric_limits<double>::infinity()));
}

// Every station of the catalogue: which get a gauge, and how far the farthest accepted one is.
TEST(GaugeForPlace, StationsOfTheCatalogue) {
    const day::StationCatalogue& catalogue = day::station_catalogue;
    int stations = 0;
    int served = 0;
    double farthest = 0;
    std::string farthest_station;
    for (int code = 0; code < day::catalogue_cells; ++code) {
        const std::string text(catalogue.text(code));
        if (text.empty()) continue;
        ++stations;
        const auto match = gauge_for_place(catalogue.find(code)->lat, catalogue.find(code)->lon);
        if (!match) continue;
        ++served;
        EXPECT_LE(match->distance_km, gauge_radius_km) << text;
        if (match->distance_km > farthest) {
            farthest = match->distance_km;
            farthest_station = text + " -> " + std::string(match->gauge->id);
        }
    }
    EXPECT_EQ(stations, 125);
    // Inland Kumagaya has no gauge.
    EXPECT_FALSE(gauge_for_place(catalogue.find(891)->lat, catalogue.find(891)->lon));
    EXPECT_EQ(served, 100);
    EXPECT_NEAR(farthest, 29.65, 0.01) << farthest_station;
    std::printf("%d of %d stations have a gauge; farthest %.2f km (%s)\n", served, stations, farthest,
                farthest_station.c_str());
}

// The stations whose gauge was on other water, or missing though a port lies near: each now takes
// the port on its own water, or none where no gauge is on it.
TEST(GaugeForPlace, TakesAGaugeOnTheStationsOwnWater) {
    const day::StationCatalogue& catalogue = day::station_catalogue;
    const struct {
        int code;
        const char* gauge;  // "" for none
    } cases[] = {
        {37, "jma/Q2"},  // 横浜 on Mutsu Bay: 大湊 in the bay, not むつ小川原 on the Pacific, 6 km nearer
        {172, "jma/TT"},  // 館山: its own port in the bay, not Mera on the open coast
        {791, ""},        // 松江, between two lakes: 境 lies 20 km off but 39 km away by sea
        {23, "jma/B6"},   // 寿都 (1.9 km)
        {32, "jma/B4"},   // 大間 (2.1 km)
        {113, "jma/T3"},  // 高田: 直江津
        {851, "jma/D3"},  // 水戸: 大洗
        {473, "jma/T6"},  // 豊岡: 津居山
        {472, "jma/K1"},  // 姫路: 飾磨
        {631, "jma/O6"},  // 佐賀: 大牟田
    };
    for (const auto& c : cases) {
        const auto match = gauge_for_place(catalogue.find(c.code)->lat, catalogue.find(c.code)->lon);
        if (*c.gauge == '\0') {
            EXPECT_FALSE(match) << catalogue.text(c.code) << " -> " << match->gauge->id;
        } else {
            ASSERT_TRUE(match) << catalogue.text(c.code);
            EXPECT_EQ(match->gauge->id, c.gauge) << catalogue.text(c.code);
        }
    }
}

}  // namespace
}  // namespace tg::tides
