#include <gtest/gtest.h>

#include <set>
#include <string>

#include "day/catalogue.h"

namespace tg::day {
namespace {

class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { fill_catalogue(catalogue); }
    StationCatalogue catalogue;
};

TEST_F(CatalogueTest, EveryTextBeginsWithTheCodeOfItsCell) {
    int stations = 0;
    for (int code = 0; code < catalogue_cells; ++code) {
        const std::string& text = catalogue.station_text[code];
        if (text.empty()) {
            EXPECT_EQ(catalogue.station_lat[code], 0.0) << code;
            EXPECT_EQ(catalogue.station_lon[code], 0.0) << code;
            continue;
        }
        ++stations;
        EXPECT_EQ(station_code_of(text), code) << text;
        // Positions lie on and around Japan.
        EXPECT_GT(catalogue.station_lat[code], 24.0) << text;
        EXPECT_LT(catalogue.station_lat[code], 46.0) << text;
        EXPECT_GT(catalogue.station_lon[code], 124.0) << text;
        EXPECT_LT(catalogue.station_lon[code], 146.0) << text;
    }
    EXPECT_EQ(stations, station_count);
}

TEST_F(CatalogueTest, StationsFillTheFirstCodesOfTheirGroupWithoutGaps) {
    for (int code = 0; code < 11; ++code) EXPECT_TRUE(catalogue.station_text[code].empty()) << code;
    for (int code = 0; code < catalogue_cells; ++code) {
        const int r = code % group_stride;
        if (r >= 7 && r <= 10) {
            EXPECT_TRUE(catalogue.station_text[code].empty()) << code;
        }
    }
    for (int k = 0; k < group_count; ++k) {
        const auto texts = group_stations(catalogue, group_first_code(k));
        bool gap = false;
        for (int n = 0; n < group_size; ++n) {
            if (texts[n].empty()) {
                gap = true;
            } else {
                EXPECT_FALSE(gap) << "station after an empty cell in group " << group_first_code(k);
            }
        }
    }
}

TEST_F(CatalogueTest, EveryLabelListsTheStationsOfItsGroup) {
    std::set<int> listed_groups;
    for (const PrefectureLabel& label : prefecture_labels) {
        SCOPED_TRACE(std::string(label.name));
        EXPECT_EQ((label.first_code - 11) % group_stride, 0);
        EXPECT_TRUE(listed_groups.insert(label.first_code).second);
        const auto texts = group_stations(catalogue, label.first_code);
        for (int n = 0; n < group_size; ++n) EXPECT_EQ(texts[n].empty(), n >= label.stations) << n;
        for (int n = 0; n < label.stations; ++n) {
            EXPECT_EQ(prefecture_text_of(label.first_code + n), label.prefecture);
        }
    }
    // Every station belongs to some label's group except those of the groups 511 and 631.
    int unlisted = 0;
    for (int code = 0; code < catalogue_cells; ++code) {
        if (catalogue.station_text[code].empty()) {
            EXPECT_EQ(prefecture_text_of(code), "") << code;
        } else if (label_listing(code) == nullptr) {
            ++unlisted;
        }
    }
    EXPECT_EQ(unlisted, 2);
}

TEST_F(CatalogueTest, GroupsWithoutLabelAndTottori) {
    EXPECT_EQ(catalogue.station_text[511], "511 鳥取");
    EXPECT_EQ(catalogue.station_text[631], "631 佐賀");
    EXPECT_EQ(label_listing(511), nullptr);
    EXPECT_EQ(label_listing(631), nullptr);
    EXPECT_EQ(prefecture_text_of(511), "");
    EXPECT_EQ(prefecture_text_of(631), "");
    const PrefectureLabel* tottori = label_listing(911);
    ASSERT_NE(tottori, nullptr);
    EXPECT_EQ(tottori->name, "Tottori");
    EXPECT_EQ(tottori->caption, "鳥取");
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
    EXPECT_EQ(catalogue.station_text[51], "051秋田");
    EXPECT_EQ(catalogue.station_text[35], "035 牛ノ首岬 ");
    EXPECT_EQ(catalogue.station_text[44], "044 鰺\uFF79沢");  // half-width katakana KE
    EXPECT_EQ(catalogue.station_text[34], "034 六ヶ所");
    // Looking a text up by its code gives the same text back, trailing space included.
    EXPECT_EQ(catalogue.station_text[station_code_of("035 牛ノ首岬 ")], "035 牛ノ首岬 ");
    EXPECT_EQ(catalogue.station_text[51].substr(0, 3), "051");
}

TEST_F(CatalogueTest, SameNameUnderTwoPrefectures) {
    EXPECT_EQ(catalogue.station_text[60].substr(3), catalogue.station_text[72].substr(3));
    EXPECT_EQ(catalogue.station_lat[60], catalogue.station_lat[72]);
    EXPECT_EQ(catalogue.station_lon[60], catalogue.station_lon[72]);
    EXPECT_EQ(prefecture_text_of(60), "秋田県");
    EXPECT_EQ(prefecture_text_of(72), "山形県");
}

TEST_F(CatalogueTest, ExactCoordinates) {
    struct Case {
        int code;
        double lat;
        double lon;
    };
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
        EXPECT_EQ(catalogue.station_lat[c.code], c.lat) << c.code;
        EXPECT_EQ(catalogue.station_lon[c.code], c.lon) << c.code;
    }
}

TEST(StationCodeOf, TextsAndBadInput) {
    struct Case {
        const char* text;
        int code;
    };
    constexpr Case cases[] = {
        {"051秋田", 51}, {"331 名古屋", 331},    {"011 札幌", 11}, {"999", 999}, {"000 x", 0},  {"", -1},
        {"33", -1},      {"県名をクリック", -1}, {" 33 x", -1},    {"3a1", -1},  {"-12 x", -1}, {"+12 x", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(station_code_of(c.text), c.code) << c.text;
}

TEST(PrefectureLabels, SizesAndCaptions) {
    struct Case {
        const char* caption;
        int width;
        int height;
    };
    constexpr Case cases[] = {
        {"北海道", 495, 195}, {"神奈川", 495, 165}, {"鹿児島", 495, 165}, {"和歌山", 525, 165},
        {"沖縄", 435, 165},   {"茨城", 375, 135},   {"愛媛", 375, 195},   {"三重", 375, 195},
        {"青森", 375, 165},   {"埼玉県", 375, 165},
    };
    for (const Case& c : cases) {
        const PrefectureLabel* found = nullptr;
        for (const PrefectureLabel& label : prefecture_labels) {
            if (label.caption == c.caption) found = &label;
        }
        ASSERT_NE(found, nullptr) << c.caption;
        EXPECT_EQ(found->width, c.width) << c.caption;
        EXPECT_EQ(found->height, c.height) << c.caption;
    }
    int tall = 0;
    int other = 0;
    for (const PrefectureLabel& label : prefecture_labels) {
        if (label.height == 195 && label.width == 375) ++tall;
        if (label.width == 375 && label.height == 165) ++other;
    }
    EXPECT_EQ(tall, 8);
    EXPECT_EQ(other, 46 - 8 - 6);
}

}  // namespace
}  // namespace tg::day
