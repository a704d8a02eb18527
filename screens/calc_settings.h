// The settings screen's state: the one record the application owns and hands to the screens that
// collect a day (the settings screen, its keypad, the deletion screen's prefecture): the day being
// chosen and what the keypad is typing. A confirmed day travels below the screens as a
// day::ConfirmedDay (day/request.h), made by day::confirm_day() (day/day_draft.h).
#pragma once

#include <string>

#include "day/day_draft.h"

namespace tg::screens {

struct CalcSettings {
    day::DayDraft day;       // the day being chosen; its date survives a reopened settings screen
    std::string key_mode;    // field the keypad edits: "Date", "Man1", "Man2", "Kan1", "Kan2"
    std::string key_buffer;  // what was typed on the keypad (UTF-8), at most 8 characters
};

}  // namespace tg::screens
