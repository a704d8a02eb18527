/*
 * Checks station_catalogue and its prefecture labels against the code layout. Cells are indexed by
 * code from 0 to catalogue_cells; find gives nullptr and text gives "" for any code without a
 * station, including negative codes and codes past the end. Codes form groups whose first codes
 * lie at 11 plus a multiple of group_stride, each filled from its first code without gaps.
 * group_stations returns group_size texts with "" for empty cells, and each label's first_code and
 * station count must match its group.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include "day/catalogue.h"

namespace tg::day {
namespace {

class CatalogueTest : public ::testing::Test {
  protected:
    // A reference to the one global catalogue, so the tests read the same table that parse_options
    // uses.
    const StationCatalogue& catalogue = station_catalogue;
};

TEST_F(CatalogueTest, EveryStationIsFoundUnderItsCode) {
    int stations = 0;
    // Every cell is visited, so the station count below proves that no station lies outside the
    // cell range.
    for (int code = 0; code < catalogue_cells; ++code) {
        const Station* station = catalogue.find(code);
        if (station == nullptr) {
            EXPECT_EQ(catalogue.text(code), "") << code;
            continue;
        }
        ++stations;
        const std::string_view text = station->text;
        EXPECT_EQ(station->code, code);
        EXPECT_EQ(catalogue.text(code), text);
        char digits[4];
        // "%03d" zero-pads, so 51 becomes "051"; the buffer holds three digits and the terminator.
        std::snprintf(digits, sizeof digits, "%03d", code);
        EXPECT_EQ(text.substr(0, 3), digits) << text;
        // Positions lie on and around Japan.
        EXPECT_GT(station->lat, 24.0) << text;
        EXPECT_LT(station->lat, 46.0) << text;
        EXPECT_GT(station->lon, 124.0) << text;
        EXPECT_LT(station->lon, 146.0) << text;
    }
    EXPECT_EQ(stations, station_count);
    EXPECT_EQ(catalogue.stations().size(), static_cast<std::size_t>(station_count));
    // Codes just outside the range and the int extremes must all miss.
    for (const int code :
         {-1, catalogue_cells, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(catalogue.find(code), nullptr) << code;
        EXPECT_EQ(catalogue.text(code), "") << code;
    }
}

TEST_F(CatalogueTest, StationsFillTheFirstCodesOfTheirGroupWithoutGaps) {
    // Codes 0 to 10 come before the first group and hold no station.
    for (int code = 0; code < 11; ++code) EXPECT_TRUE(std::string(catalogue.text(code)).empty()) << code;
    for (int code = 0; code < catalogue_cells; ++code) {
        const int r = code % group_stride;
        // Within each stride, the offsets 7 to 10 are never used by any group.
        if (r >= 7 && r <= 10) {
            EXPECT_TRUE(std::string(catalogue.text(code)).empty()) << code;
        }
    }
    for (int k = 0; k < group_count; ++k) {
        const auto texts = group_stations(catalogue, group_first_code(k));
        bool gap = false;
        // gap becomes true at the first empty cell, so any later station in the same group fails
        // the check.
        for (int n = 0; n < group_size; ++n) {
            if (texts[n].empty()) {
                gap = true;
            } else {
                EXPECT_FALSE(gap) << "station after an empty cell in group " << group_first_code(k);
            }
        }
    }
}

TEST_F(CatalogueTest, EveryPrefectureListsTheStationsOfItsGroup) {
    std::set<int> listed_groups;
    for (const Prefecture& label : prefectures) {
        SCOPED_TRACE(std::string(label.prefecture));
        // A label must start a group, at 11 plus a whole number of strides.
        EXPECT_EQ((label.first_code - 11) % group_stride, 0);
        // set::insert returns false for a code already seen, so no two labels share a group.
        EXPECT_TRUE(listed_groups.insert(label.first_code).second);
        const auto texts = group_stations(catalogue, label.first_code);
        // Exactly the first `stations` cells of the group are filled, and every cell after them is
        // empty.
        for (int n = 0; n < group_size; ++n) EXPECT_EQ(texts[n].empty(), n >= label.stations) << n;
        for (int n = 0; n < label.stations; ++n) {
            EXPECT_EQ(prefecture_text_of(label.first_code + n), label.prefecture);
        }
    }
    // Every station belongs to some label's group except those of the groups 511 and 631.
    int unlisted = 0;
    for (int code = 0; code < catalogue_cells; ++code) {
        if (catalogue.find(code) == nullptr) {
            EXPECT_EQ(prefecture_text_of(code), "") << code;
        } else if (prefecture_listing(code) == nullptr) {
            ++unlisted;
        }
    }
    // Two stations have no label, which means the groups 511 and 631 hold one station between them
    // each.
    EXPECT_EQ(unlisted, 2);
}

TEST_F(CatalogueTest, GroupsWithoutLabelAndTottori) {
    EXPECT_EQ(std::string(catalogue.text(511)), "511 鳥取");
    EXPECT_EQ(std::string(catalogue.text(631)), "631 佐賀");
    EXPECT_EQ(prefecture_listing(511), nullptr);
    EXPECT_EQ(prefecture_listing(631), nullptr);
    EXPECT_EQ(prefecture_text_of(511), "");
    EXPECT_EQ(prefecture_text_of(631), "");
    // 911 is listed under 鳥取県, while 511, whose text is also 鳥取, has no label.
    const Prefecture* tottori = prefecture_listing(911);
    ASSERT_NE(tottori, nullptr);
    EXPECT_EQ(tottori->first_code, 911);
    EXPECT_EQ(prefecture_text_of(911), "鳥取県");
    EXPECT_EQ(group_stations(catalogue, 911)[0], "911 米子");
}

TEST_F(CatalogueTest, GroupListing) {
    const auto nagoya = group_stations(catalogue, 331);
    EXPECT_EQ(nagoya[0], "331 名古屋");
    for (int n = 1; n < group_size; ++n) EXPECT_EQ(nagoya[n], "") << n;

    const auto hokkaido = group_stations(catalogue, 11);
    for (int n = 0; n < group_size; ++n) EXPECT_FALSE(hokkaido[n].empty()) << n;
    EXPECT_EQ(hokkaido[0], "011 札幌");
    EXPECT_EQ(hokkaido[15], "026 稚内港");

    // A group reaching past the last cell or starting below the first gives empty texts there.
    const auto last = group_stations(catalogue, 991);
    for (const std::string& text : last) EXPECT_EQ(text, "");
    const auto before = group_stations(catalogue, -5);
    EXPECT_EQ(before[15], "");
    EXPECT_EQ(before[0], "");
}

TEST_F(CatalogueTest, TextsAreKeptExactly) {
    // Texts are compared byte for byte: a missing space after the code, a trailing space and a
    // half-width character all stay as stored.
    EXPECT_EQ(std::string(catalogue.text(51)), "051秋田");
    EXPECT_EQ(std::string(catalogue.text(35)), "035 牛ノ首岬 ");
    EXPECT_EQ(std::string(catalogue.text(44)), "044 鰺\uFF79沢");  // half-width katakana KE
    EXPECT_EQ(std::string(catalogue.text(34)), "034 六ヶ所");
    EXPECT_EQ(std::string(catalogue.text(51)).substr(0, 3), "051");
}

TEST_F(CatalogueTest, SameNameUnderTwoPrefectures) {
    // substr(3) drops the code digits, so the names must match, along with the exact coordinates,
    // even though the codes are in different prefecture groups.
    EXPECT_EQ(std::string(catalogue.text(60)).substr(3), std::string(catalogue.text(72)).substr(3));
    EXPECT_EQ(catalogue.find(60)->lat, catalogue.find(72)->lat);
    EXPECT_EQ(catalogue.find(60)->lon, catalogue.find(72)->lon);
    EXPECT_EQ(prefecture_text_of(60), "秋田県");
    EXPECT_EQ(prefecture_text_of(72), "山形県");
}

TEST_F(CatalogueTest, ExactCoordinates) {
    struct Case {
        int code;
        double lat;
        double lon;
    };
    // Exact equality, so each coordinate must be stored as exactly this double, including values
    // with long binary tails such as 754.
    constexpr Case cases[] = {
        {754, 25.82833334604899, 131.23500000635784},
        {331, 35.166666666666664, 136.96666666666667},
        {11, 43.05, 141.33333333333334},
        {33, 41.43529411764706, 141.4609375},
        {235, 35.6432991027832, 139.68800354003906},
        {692, 30.733333333333334, 131.0},
        {951, 34.31666666666667, 134.05},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue.find(c.code)->lat, c.lat) << c.code;
        EXPECT_EQ(catalogue.find(c.code)->lon, c.lon) << c.code;
    }
}

}  // namespace
}  // namespace tg::day
