// The gauge that serves a station: nearest by great-circle distance, within 30 km.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "day/catalogue.h"
#include "tides/gauge_match.h"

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
    // Kagoshima's own gauge from the station "691 鹿児島" (3.0 km).
    const auto kagoshima = gauge_for_place(31.566666666666666, 130.55);
    ASSERT_TRUE(kagoshima);
    EXPECT_EQ(kagoshima->gauge->id, "ticon/kagoshima-ma42-jpn-jodc_jma");
    EXPECT_NEAR(kagoshima->distance_km, great_circle_km(31.566666666666666, 130.55, 31.5925, 130.564717),
                1e-12);
    // A gauge's own position.
    const Gauge& g = gauge_table[100];
    const auto self = gauge_for_place(g.lat, g.lon);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->distance_km, 0.0);
    EXPECT_EQ(self->gauge->lat, g.lat);
    EXPECT_EQ(self->gauge->lon, g.lon);
    // Just inside and just outside the radius, due north of the northernmost gauge.
    const Gauge* north = &gauge_table.front();
    for (const Gauge& x : gauge_table) {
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
    day::StationCatalogue catalogue;
    day::fill_catalogue(catalogue);
    int stations = 0;
    int served = 0;
    double farthest = 0;
    std::string farthest_station;
    for (int code = 0; code < day::catalogue_cells; ++code) {
        const std::string& text = catalogue.station_text[code];
        if (text.empty()) continue;
        ++stations;
        const auto match = gauge_for_place(catalogue.station_lat[code], catalogue.station_lon[code]);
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
    EXPECT_FALSE(gauge_for_place(catalogue.station_lat[891], catalogue.station_lon[891]));
    EXPECT_EQ(served, 92);
    EXPECT_NEAR(farthest, 29.22, 0.01) << farthest_station;
    std::printf("%d of %d stations have a gauge; farthest %.2f km (%s)\n", served, stations, farthest,
                farthest_station.c_str());
}

}  // namespace
}  // namespace tg::tides
