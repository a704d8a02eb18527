// The settings every screen shares: the one record the application owns and hands to the screens.
#pragma once

#include <cstdint>
#include <string>

namespace tg::screens {

// Texts are UTF-8. A tide time whose minute is -1 was never set; one whose field was clicked and not
// entered again is 0 h 0 min.
struct CalcSettings {
    std::int16_t calc_year = 0;  // four digits
    std::int16_t calc_month = 0;
    std::int16_t calc_day = 0;                  // 0: no date set
    double stn_lon = 0;                         // degrees east
    double stn_lat = 0;                         // degrees north
    std::string ken_name;                       // prefecture text, e.g. "愛知県"
    std::string timei_name;                     // station text: code, a space, the name, e.g. "331 名古屋"
    std::int16_t man1_hour = 0, man1_min = -1;  // first and second high tide
    std::int16_t man2_hour = 0, man2_min = -1;
    std::int16_t kan1_hour = 0, kan1_min = -1;  // first and second low tide
    std::int16_t kan2_hour = 0, kan2_min = -1;
    std::string si_name;     // tide class: "大潮", "中潮", "小潮", "長潮", "若潮" or empty
    std::string key_mode;    // field the keypad edits: "Date", "Man1", "Man2", "Kan1", "Kan2"
    std::string key_buffer;  // what was typed on the keypad, at most 8 characters
    std::string bmp_path;    // day picture of this station and date
    std::string dat_path;    // day record of this station and date
    std::string date_dir;    // "YY_MM_DD"
    std::string stn_code;    // three characters, e.g. "331"
};

}  // namespace tg::screens
