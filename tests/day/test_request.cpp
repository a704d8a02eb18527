// A confirmed day: the request from the catalogue and the day's location in the result tree.
#include <gtest/gtest.h>

#include <memory>

#include "day/catalogue.h"
#include "day/request.h"

namespace tg::day {
namespace {

TEST(DayLocation, StationCodeAndDayPaths) {
    EXPECT_EQ(stn_code_of("911 米子"), "911");
    EXPECT_EQ(stn_code_of("051秋田"), "051");
    EXPECT_EQ(stn_code_of("33"), "33");
    EXPECT_EQ(stn_code_of(""), "");
    EXPECT_EQ(stn_code_of("秋田県"), "秋田県") << "three characters, not three bytes";

    const DayLocation p = day_location(result_root_of("/w/d"), "331", "96_05_07");
    EXPECT_EQ(p.bmp_path, "/w/d/elifatad/331/96_05_07/96_05_07.bmp");
    EXPECT_EQ(p.dat_path, "/w/d/elifatad/331/96_05_07/96_05_07.dat");
    EXPECT_EQ(p.scratch_path, "/w/d/elifatad/temp.bmp");
    EXPECT_EQ(day_location(result_root_of("/"), "911", "96_05_23").dat_path,
              "/elifatad/911/96_05_23/96_05_23.dat");
    EXPECT_EQ(result_root_of("/w/d/"), "/w/d/elifatad");
}

TEST(ConfirmDay, RequestFromTheCatalogueAndLocationFromItsNames) {
    const auto catalogue = std::make_unique<StationCatalogue>();
    fill_catalogue(*catalogue);
    TideData tides;
    tides.si_name = "大潮";
    tides.man2 = {17, 40};
    tides.kan1 = {0, 0};
    const ConfirmedDay day = confirm_day(*catalogue, 51, {2000, 2, 29}, "秋田県", tides, "/home/u/elifatad");

    const DayRequest& r = day.request;
    EXPECT_EQ(r.date, (engine::Date{2000, 2, 29}));
    EXPECT_EQ(r.station_code, 51);
    EXPECT_EQ(r.timei_name, "051秋田");
    EXPECT_EQ(r.stn_lat, catalogue->station_lat[51]);
    EXPECT_EQ(r.stn_lon, catalogue->station_lon[51]);
    EXPECT_EQ(r.ken_name, "秋田県");
    EXPECT_EQ(r.tides.si_name, "大潮");
    EXPECT_FALSE(r.tides.man1.is_set());
    EXPECT_TRUE(r.tides.man2.is_set());
    EXPECT_TRUE(r.tides.kan1.is_set()) << "a field clicked and left counts as 0 h 0 min";

    const DayLocation& l = day.location;
    EXPECT_EQ(l.result_root, "/home/u/elifatad");
    EXPECT_EQ(l.stn_code, "051");
    EXPECT_EQ(l.date_dir, "00_02_29");
    EXPECT_EQ(l.dat_path, "/home/u/elifatad/051/00_02_29/00_02_29.dat");
}

}  // namespace
}  // namespace tg::day
