// The settings screen's state: the one record the application owns and hands to the screens that
// collect a day (the settings screen, its keypad, the deletion screen's prefecture). Below the screens
// a day travels as a day::DayRequest and a day::DayLocation (day/request.h), made on "設定終了".
#pragma once

#include <cstdint>
#include <string>

#include "day/request.h"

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
};

// Clears the tide inputs of the settings: the four times (hour 0, minute -1: never set) and the class.
inline void clear_tide_inputs(CalcSettings& s) {
    s.man1_hour = s.man2_hour = s.kan1_hour = s.kan2_hour = 0;
    s.man1_min = s.man2_min = s.kan1_min = s.kan2_min = -1;
    s.si_name.clear();
}

// The tide class and times of the settings, as a day's request carries them.
inline day::TideData tide_data_of(const CalcSettings& s) {
    return {s.si_name,
            {s.man1_hour, s.man1_min},
            {s.man2_hour, s.man2_min},
            {s.kan1_hour, s.kan1_min},
            {s.kan2_hour, s.kan2_min}};
}

}  // namespace tg::screens
