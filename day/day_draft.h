// The day being chosen: the one value that the settings screen, its keypad, "潮汐を自動入力" and a
// click in the month table edit, and confirm_day(), the one way from it to a confirmed day. Screens
// show it; none keeps any of it in a widget. Plain C++, no Qt.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "day/request.h"
#include "day/tide_inputs.h"
#include "engine/calendar.h"
#include "tides/lunar_day.h"

namespace tg::day {

// A tide time never set.
inline constexpr int no_tide_time = -1;

// The four tide times in the order the settings screen lists them.
enum class TideSlot { high1, high2, low1, low2 };
inline constexpr std::size_t tide_slot_count = 4;

struct DayDraft {
    int station_code = 0;    // a catalogue code; no station has a code below 11, so 0 is none chosen
    engine::Date date;       // day 0: no date set (a date typed with day 0 counts as not set)
    std::string prefecture;  // prefecture text of the prefecture clicked last ("愛知県"), or empty
    std::optional<tides::TideClass> tide_class;
    // Minutes after 00:00 of each slot, or no_tide_time. A field clicked and not entered again is 0
    // (0 h 0 min), not no_tide_time.
    std::array<int, tide_slot_count> tide_times{no_tide_time, no_tide_time, no_tide_time, no_tide_time};
    TideInputsOwner tide_owner;  // the day the tide inputs belong to

    int tide_time(TideSlot slot) const { return tide_times[static_cast<std::size_t>(slot)]; }
};

// The chosen station and date, or none while either is missing.
std::optional<ChosenDay> chosen_day(const DayDraft& draft);

// What keeps a draft from being confirmed.
enum class DayMissing { nothing, station, date, both };
DayMissing missing_for_day(const DayDraft& draft);

// The edits. Each keeps the tide inputs with the day they belong to: a change of station or date
// clears them, or fills them again for the new day when "潮汐を自動入力" filled them and they were
// not edited since (what happened is returned; `refill` when they were filled again).

// A prefecture clicked: its text, and no station chosen.
void choose_prefecture(DayDraft& draft, std::string_view prefecture);
// The chosen station dropped.
void drop_station(DayDraft& draft);
TideInputsChange choose_station(DayDraft& draft, int station_code);
// A station and a date chosen at once (a day of the month table): the prefecture is the one that
// lists the station.
TideInputsChange choose_day(DayDraft& draft, int station_code, const engine::Date& date);

// The tide inputs: all cleared, one time set (minutes after 00:00, 0 for a field just clicked), the
// class chosen. Setting one by hand ends their being filled automatically.
void clear_tide_inputs(DayDraft& draft);
void set_tide_time(DayDraft& draft, TideSlot slot, int minutes);
void set_tide_class(DayDraft& draft, tides::TideClass tide_class);

// The tide inputs follow the chosen day (see above), after the date was written (the keypad's "OK").
TideInputsChange follow_chosen_day(DayDraft& draft);

// "潮汐を自動入力": the tide inputs of the chosen day from its sea tides: the two main high waters
// into high1 and high2, the two main low waters into low1 and low2 (main_waters()), the day's tide
// class, all as filled automatically. A water at 24:00 of the day (a turning point rounded up to the
// next day) cannot be given as a time of the day and is left out. False, with nothing changed, when
// station or date is missing or no tide gauge serves the station.
bool fill_tide_inputs(DayDraft& draft);

// The one way to a confirmed day: the request of the draft's station (text and position from the
// catalogue), date, prefecture and tide inputs, and its location below `result_root`. None while
// station or date is missing.
std::optional<ConfirmedDay> confirm_day(const DayDraft& draft, std::string_view result_root);

}  // namespace tg::day
