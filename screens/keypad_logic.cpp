/*
 * Holds the keypad's rules as plain functions over strings and settings. They edit the byte buffer
 * within `key_buffer_limit` characters, read numeric fields at fixed character positions, and turn
 * the buffer into a date or time verdict with its caption. Positions are 1-based and count the
 * characters found by characters_of, so multibyte text still has positions. evaluate_keypad only
 * judges the buffer; apply_keypad_outcome writes the verdict into the settings and always empties
 * the buffer.
 */
#include "screens/keypad_logic.h"

#include <limits>
#include <vector>

#include "engine/calendar.h"

namespace tg::screens {

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The buffer cut into characters: a UTF-8 lead byte with its continuation bytes is one character, and
// so is any byte that belongs to no well-formed sequence, so that every input has positions.
std::vector<std::string_view> characters_of(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // A lead byte from 0xE0 to 0xEF asks for three bytes, so the three bytes of a kana count
        // as one character. A stray continuation byte, or a sequence cut short by a
        // non-continuation byte, makes a shorter unit instead of joining its neighbour.
        if (lead >= 0xC0) {
            const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            while (length < wanted && i + length < text.size() &&
                   is_continuation(static_cast<unsigned char>(text[i + length])))
                ++length;
        }
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Reads up to `count` digits from position `first` and stops at the first non-digit or at the end
// of the text. A field that starts with "/" or lies past the end reads as 0. In "12/" the minute
// field (positions 4 and 5) reads 0.
int value_of(const std::vector<std::string_view>& chars, int first, int count) {
    int value = 0;
    for (int position = first; position < first + count; ++position) {
        if (position < 1 || position > static_cast<int>(chars.size())) break;
        const std::string_view c = chars[static_cast<std::size_t>(position - 1)];
        if (c.size() != 1 || c[0] < '0' || c[0] > '9') break;
        // The check leaves room for value * 10 + 9, so longer digit runs stop growing instead of
        // overflowing.
        if (value > (std::numeric_limits<int>::max() - 9) / 10) break;  // overlong fields saturate
        value = value * 10 + (c[0] - '0');
    }
    return value;
}

bool is_slash_at(const std::vector<std::string_view>& chars, int position) {
    return position >= 1 && position <= static_cast<int>(chars.size()) &&
           chars[static_cast<std::size_t>(position - 1)] == "/";
}

// The time field a mode edits, or nullptr when the mode reads a date.
const KeypadField* time_field_of_mode(std::string_view key_mode) {
    for (const KeypadField& field : keypad_fields)
        if (!field.is_date && field.key_mode == key_mode) return &field;
    return nullptr;
}

}  // namespace

const KeypadField* keypad_field_of_label(std::string_view label) {
    for (const KeypadField& field : keypad_fields)
        if (field.label == label) return &field;
    return nullptr;
}

std::string_view open_keypad_for(const KeypadField& field, CalcSettings& settings) {
    if (field.is_date)
        settings.day.date = {};
    else
        day::set_tide_time(settings.day, field.slot, 0);
    settings.key_buffer.clear();
    settings.key_mode = std::string(field.key_mode);
    return field.title;
}

void append_key(std::string& buffer, char key) {
    if (!((key >= '0' && key <= '9') || key == '/')) return;
    buffer.push_back(key);
    // The key that pushes the count past the limit empties the whole buffer; the text is not
    // trimmed.
    if (characters_of(buffer).size() > static_cast<std::size_t>(key_buffer_limit)) buffer.clear();
}

void delete_last_key(std::string& buffer) {
    if (buffer.empty()) return;
    const std::vector<std::string_view> chars = characters_of(buffer);
    // Removes the whole last character, so a multibyte character goes at once.
    buffer.resize(buffer.size() - chars.back().size());
}

int keypad_field_value(std::string_view buffer, int first, int count) {
    return value_of(characters_of(buffer), first, count);
}

std::string date_caption(int year, int month, int day) {
    // No zero padding: date_caption(1996, 5, 3) gives " 1996 / 5 / 3", and time_caption(545) gives
    // " 9 / 5".
    return " " + std::to_string(year) + " / " + std::to_string(month) + " / " + std::to_string(day);
}

std::string time_caption(int minutes) {
    return " " + std::to_string(minutes / 60) + " / " + std::to_string(minutes % 60);
}

KeypadOutcome evaluate_keypad(std::string_view key_mode, std::string_view key_buffer) {
    KeypadOutcome outcome;
    outcome.key_mode = std::string(key_mode);
    // An empty buffer returns before the verdict is set to refused, so it keeps the outcome's
    // default verdict.
    if (key_buffer.empty()) return outcome;
    outcome.verdict = KeypadVerdict::refused;
    const std::vector<std::string_view> chars = characters_of(key_buffer);

    if (time_field_of_mode(key_mode)) {
        // The slash must be the third character: "09/30" gives 9:30, while "9/30" is refused.
        // "12/" is accepted as 12:00 because the empty minute field reads 0.
        if (!is_slash_at(chars, 3)) return outcome;
        const int hour = value_of(chars, 1, 2);
        const int minute = value_of(chars, 4, 2);
        if (hour > 23 || minute > 59) return outcome;
        outcome.verdict = KeypadVerdict::time;
        outcome.hour = hour;
        outcome.minute = minute;
        outcome.caption = time_caption(hour * 60 + minute);
        return outcome;
    }

    if (!is_slash_at(chars, 3) || !is_slash_at(chars, 6)) return outcome;
    const int yy = value_of(chars, 1, 2);
    const int month = value_of(chars, 4, 2);
    const int day = value_of(chars, 7, 2);
    if (month < 1 || month > 12) return outcome;
    // "96/05/23" gives 1996-05-23 and "05/02/29" gives 2005-02-29. The latter is then refused
    // because February 2005 has 28 days.
    const int year = yy > 79 ? 1900 + yy : 2000 + yy;
    if (day > engine::days_in_month(year, month)) return outcome;
    outcome.verdict = KeypadVerdict::date;
    outcome.year = year;
    outcome.month = month;
    outcome.day = day;
    outcome.caption = date_caption(year, month, day);
    return outcome;
}

KeypadOutcome evaluate_keypad(const CalcSettings& settings) {
    return evaluate_keypad(settings.key_mode, settings.key_buffer);
}

bool apply_keypad_outcome(const KeypadOutcome& outcome, CalcSettings& settings) {
    // Emptying the buffer first means a refused entry is dropped as well.
    settings.key_buffer.clear();
    if (outcome.verdict == KeypadVerdict::date) {
        settings.day.date = {outcome.year, outcome.month, outcome.day};
        return true;
    }
    const KeypadField* field = time_field_of_mode(outcome.key_mode);
    // A time verdict is applied only while its mode still names a time field, and the field's slot
    // decides where the minutes go.
    if (outcome.verdict == KeypadVerdict::time && field) {
        day::set_tide_time(settings.day, field->slot, outcome.hour * 60 + outcome.minute);
        return true;
    }
    return false;
}

}  // namespace tg::screens
