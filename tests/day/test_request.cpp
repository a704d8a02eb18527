// Where a confirmed day is kept: the station and date folders and the paths made from them.
#include <gtest/gtest.h>

#include "day/catalogue.h"
#include "day/request.h"

namespace tg::day {
namespace {

TEST(DayLocation, StationCodeAndDayPaths) {
    EXPECT_EQ(stn_code_of(51), "051");
    EXPECT_EQ(stn_code_of(11), "011");
    EXPECT_EQ(stn_code_of(951), "951");
    EXPECT_EQ(stn_code_of(7), "007");
    // From the code, every station's folder is the one its text begins with.
    for (const Station& station : station_catalogue.stations())
        EXPECT_EQ(stn_code_of(station.code), station.text.substr(0, 3)) << station.text;

    const DayLocation p = day_location(result_root_of("/w/d"), "331", "96_05_07");
    EXPECT_EQ(p.bmp_path, "/w/d/elifatad/331/96_05_07/96_05_07.bmp");
    EXPECT_EQ(p.dat_path, "/w/d/elifatad/331/96_05_07/96_05_07.dat");
    EXPECT_EQ(p.scratch_path, "/w/d/elifatad/temp.bmp");
    EXPECT_EQ(day_location(result_root_of("/"), "911", "96_05_23").dat_path,
              "/elifatad/911/96_05_23/96_05_23.dat");
    EXPECT_EQ(result_root_of("/w/d/"), "/w/d/elifatad");
}

}  // namespace
}  // namespace tg::day
