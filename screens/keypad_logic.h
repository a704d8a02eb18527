// What the keypad does with the keys it is given, without a window: the buffer rules, the five
// fields it can be opened for, and the parsing and checking of "OK". Plain C++, no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/calc_settings.h"

namespace tg::screens {

// The buffer holds at most this many characters; one more empties it.
inline constexpr int key_buffer_limit = 8;

// One field of the settings screen that opens the keypad: the label's name, the `key_mode` it sets,
// the keypad's title, and which value of the day it edits: the date, or the tide time of `slot`.
struct KeypadField {
    std::string_view label;
    std::string_view key_mode;
    std::string_view title;
    bool is_date;
    day::TideSlot slot;  // for a time field
};

inline constexpr std::array<KeypadField, 5> keypad_fields{{
    {"Date", "Date", "基準年月日", true, day::TideSlot::high1},
    {"Man1", "Man1", "満潮時刻ー１", false, day::TideSlot::high1},
    {"Man2", "Man2", "満潮時刻ー２", false, day::TideSlot::high2},
    {"Kan1", "Kan1", "干潮時刻ー１", false, day::TideSlot::low1},
    {"Kan2", "Kan2", "干潮時刻ー２", false, day::TideSlot::low2},
}};

// The row of a field label ("Date", "Man1", ...), or nullptr for any other name.
const KeypadField* keypad_field_of_label(std::string_view label);

// A click on a field label: clears the field's value in the day being chosen (no date; a cleared time
// is 0 h 0 min, not a time never set), empties `key_buffer` and sets `key_mode`. Returns the keypad's
// title. The caller empties the label's caption and shows the keypad.
std::string_view open_keypad_for(const KeypadField& field, CalcSettings& settings);

// A key typed: a digit "0" to "9" or "/" is appended; when the buffer then holds more than eight
// characters it is emptied instead. Any other key leaves the buffer as it is.
void append_key(std::string& buffer, char key);

// "C": removes the last character (a whole UTF-8 sequence); an empty buffer stays empty.
void delete_last_key(std::string& buffer);

// The value of a field of the buffer: characters `first` to `first + count - 1` (1-based), read as
// the number formed by the decimal digits at their start; an empty field or one that begins with
// anything but a digit is 0. Positions past the end of the buffer count as empty.
int keypad_field_value(std::string_view buffer, int first, int count);

enum class KeypadVerdict {
    empty,    // nothing typed: nothing changes
    refused,  // does not parse or is out of range: nothing changes
    date,     // accepted date: year, month, day
    time,     // accepted time: hour, minute
};

// The caption of a date or a time field: " 1996 / 5 / 12", " 5 / 7".
std::string date_caption(int year, int month, int day);
std::string time_caption(int minutes);

// What "OK" makes of the buffer in a mode.
struct KeypadOutcome {
    KeypadVerdict verdict = KeypadVerdict::empty;
    int year = 0, month = 0, day = 0;  // date: four-digit year; day 0 is possible
    int hour = 0, minute = 0;          // time
    std::string key_mode;              // the mode the entry was made in
    std::string caption;               // new caption of the field's label (UTF-8), e.g. " 1996 / 5 / 12"

    bool accepted() const { return verdict == KeypadVerdict::date || verdict == KeypadVerdict::time; }
};

// "OK" for a mode and a buffer. "Man1", "Man2", "Kan1" and "Kan2" read a time "HH/MM" (hour 0..23,
// minute 0..59); any other mode reads a date "YY/MM/DD" (YY above 79 is 19YY, else 20YY; month 1..12;
// day up to the month's length, February 29 in years divisible by 4; day 0 is accepted).
KeypadOutcome evaluate_keypad(std::string_view key_mode, std::string_view key_buffer);
KeypadOutcome evaluate_keypad(const CalcSettings& settings);

// The end of "OK": an accepted date or time is written into the day being chosen (the time into the
// slot of its mode, as set by hand); `key_buffer` is emptied whatever the outcome. Returns true when
// the keypad closes (the entry was accepted). After a date the caller lets the tide inputs follow it
// (day::follow_chosen_day()).
bool apply_keypad_outcome(const KeypadOutcome& outcome, CalcSettings& settings);

}  // namespace tg::screens
