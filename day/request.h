// A day to compute and where it is kept: the request that the result screen, the result sheet and
// the headless command read (date, station, prefecture, tide data), and the day's location in the
// result tree that the store, the viewer and the scratch picture use. Both are made by confirm_day()
// (day/day_draft.h) from the day being chosen, the same way for the settings screen, the month table,
// the headless command, the benchmarks and the tests. Plain C++, no Qt; texts and paths are UTF-8.
//
//   <result_root>/<stn_code>/<date_dir>/<date_dir>.bmp    the day picture
//   <result_root>/<stn_code>/<date_dir>/<date_dir>.dat    the day record
//   <result_root>/temp.bmp                                the scratch picture of the last run
#pragma once

#include <string>
#include <string_view>

#include "engine/calendar.h"
#include "engine/day_fits.h"

namespace tg::day {

// A tide time as the user entered it. A minute of -1 marks a time never set; a time whose field was
// clicked and not entered again is 0 h 0 min.
struct TideTime {
    int hour = 0;
    int minute = -1;
    // Whether the time is shown (neither part is -1).
    bool is_set() const { return hour != -1 && minute != -1; }
};

// What the user may add to a day: the tide class and the first and second high (man) and low (kan)
// tide times.
struct TideData {
    std::string si_name;  // "大潮", "中潮", "小潮", "長潮", "若潮", or empty
    TideTime man1, man2;
    TideTime kan1, kan2;
};

// A day to compute.
struct DayRequest {
    engine::Date date;
    int station_code = 0;
    std::string timei_name;  // station text: code, a space, the name ("331 名古屋")
    double stn_lat = 0;      // degrees north
    double stn_lon = 0;      // degrees east
    std::string ken_name;    // prefecture text ("愛知県")
    TideData tides;

    engine::Station station() const { return {stn_lat, stn_lon}; }
};

// Where a day is kept. The paths are made from the three names above them by confirm_day(); the
// store checks that they lie where those names say before it writes anything.
struct DayLocation {
    std::string result_root;   // "<working folder>/elifatad"
    std::string stn_code;      // the station folder: the station text's first three characters
    std::string date_dir;      // the date folder "YY_MM_DD"
    std::string bmp_path;      // the day picture
    std::string dat_path;      // the day record
    std::string scratch_path;  // the picture every run leaves, read by nothing
};

// A confirmed day: what to compute and where it goes.
struct ConfirmedDay {
    DayRequest request;
    DayLocation location;
};

// The name of the result root in the working folder.
inline constexpr std::string_view result_root_name = "elifatad";

// The result root of a working folder: "<working_dir>/elifatad".
std::string result_root_of(std::string_view working_dir);

// "YY_MM_DD": the last two digits of the year, the month and the day, each with a leading zero below
// 10 (1996-05-23 gives "96_05_23", 2000-12-01 gives "00_12_01"). Always eight characters: values
// outside 0..99 are taken modulo 100.
std::string date_dir_of(int year, int month, int day);

// The station folder of a catalogue code: the code in three digits (51 gives "051"); the same as the
// first three characters of the station's text. Codes outside 0..999 are taken modulo 1000.
std::string stn_code_of(int station_code);

// The location of a station folder's date folder below the result root: the three names and the paths
// made from them.
DayLocation day_location(std::string_view result_root, std::string_view stn_code, std::string_view date_dir);

}  // namespace tg::day
