// Feeds the keypad's rules any mode and any buffer, or any sequence of key presses, and checks what
// the keypad promises: typed keys leave at most eight digits and slashes in the buffer, "OK" accepts
// exactly the dates and times in range (checked against a separate reading of the rules for buffers
// of single-byte characters), an accepted entry's caption shows its values, and the settings change
// only in the fields of an accepted entry.
//
// Input: a first line, then the rest.
//   "<mode>\n<buffer>"   "OK" for that mode and buffer, both taken as they are (any bytes).
//   "!<mode>\n<keys>"    the keypad opened in that mode, then the keys pressed one after another:
//                        digits and "/" type, "C" deletes the last character, "K" is "OK", "a" to "e"
//                        click the field labels "Date", "Man1", "Man2", "Kan1", "Kan2"; any other byte
//                        is typed too and must be ignored.
// Without a line break the whole input is a buffer for "Date".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

#include "screens/calc_settings.h"
#include "screens/keypad_logic.h"

namespace {

using tg::screens::CalcSettings;
using tg::screens::KeypadOutcome;
using tg::screens::KeypadVerdict;

[[noreturn]] void fail(const char* what, std::string_view mode, std::string_view buffer) {
    std::fprintf(stderr, "keypad fuzzer: %s (mode \"%.*s\", buffer \"%.*s\")\n", what,
                 static_cast<int>(mode.size()), mode.data(), static_cast<int>(buffer.size()), buffer.data());
    std::abort();
}

void check(bool ok, const char* what, std::string_view mode, std::string_view buffer) {
    if (!ok) fail(what, mode, buffer);
}

bool is_time_mode(std::string_view mode) {
    return mode == "Man1" || mode == "Man2" || mode == "Kan1" || mode == "Kan2";
}

bool is_key_char(char c) {
    return (c >= '0' && c <= '9') || c == '/';
}

// Every value of the settings, for comparing a record before and after a step.
auto fields_of(const CalcSettings& s) {
    return std::tie(s.day.station_code, s.day.date, s.day.prefecture, s.day.tide_class, s.day.tide_times,
                    s.key_mode, s.key_buffer);
}

// Settings with a value in every field that no entry writes, so that any stray write shows.
CalcSettings marked_settings() {
    CalcSettings s;
    s.day.station_code = 331;
    s.day.date = {1111, 22, 33};
    s.day.prefecture = "愛知県";
    s.day.tide_times = {-1, 42 * 60 + 42, 43 * 60 + 43, 1439};
    s.day.tide_class = tg::tides::TideClass::oshio;
    return s;
}

// The rules of "OK" read once more, for buffers in which every byte is one character.
struct Expected {
    KeypadVerdict verdict = KeypadVerdict::empty;
    int first = 0, second = 0, third = 0;  // year, month, day or hour, minute
};

int digits_at(std::string_view buffer, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count && i < buffer.size(); ++i) {
        if (buffer[i] < '0' || buffer[i] > '9') break;
        value = value * 10 + (buffer[i] - '0');
    }
    return value;
}

bool slash_at(std::string_view buffer, std::size_t index) {
    return index < buffer.size() && buffer[index] == '/';
}

int days_in(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : days[month - 1];
}

Expected expected_outcome(std::string_view mode, std::string_view buffer) {
    Expected e;
    if (buffer.empty()) return e;
    e.verdict = KeypadVerdict::refused;
    if (is_time_mode(mode)) {
        const int hour = digits_at(buffer, 0, 2), minute = digits_at(buffer, 3, 2);
        if (!slash_at(buffer, 2) || hour > 23 || minute > 59) return e;
        return {KeypadVerdict::time, hour, minute, 0};
    }
    if (!slash_at(buffer, 2) || !slash_at(buffer, 5)) return e;
    const int yy = digits_at(buffer, 0, 2), month = digits_at(buffer, 3, 2), day = digits_at(buffer, 6, 2);
    if (month < 1 || month > 12) return e;
    const int year = yy >= 80 ? 1900 + yy : 2000 + yy;
    if (day > days_in(year, month)) return e;
    return {KeypadVerdict::date, year, month, day};
}

bool single_byte_characters(std::string_view buffer) {
    for (char c : buffer)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// "OK" on the settings: the outcome must agree with the rules and change only what it accepted.
void press_ok(CalcSettings& settings) {
    const std::string mode = settings.key_mode, buffer = settings.key_buffer;
    const KeypadOutcome outcome = tg::screens::evaluate_keypad(settings);
    check(outcome.key_mode == mode, "outcome names another mode", mode, buffer);
    check((outcome.verdict == KeypadVerdict::empty) == buffer.empty(), "empty verdict and buffer disagree",
          mode, buffer);

    switch (outcome.verdict) {
        case KeypadVerdict::date: {
            check(!is_time_mode(mode), "a date accepted in a time mode", mode, buffer);
            check(outcome.year >= 1980 && outcome.year <= 2079, "year out of range", mode, buffer);
            check(outcome.month >= 1 && outcome.month <= 12, "month out of range", mode, buffer);
            check(outcome.day >= 0 && outcome.day <= days_in(outcome.year, outcome.month), "day out of range",
                  mode, buffer);
            const std::string caption = " " + std::to_string(outcome.year) + " / " +
                                        std::to_string(outcome.month) + " / " + std::to_string(outcome.day);
            check(outcome.caption == caption, "date caption", mode, buffer);
            break;
        }
        case KeypadVerdict::time: {
            check(is_time_mode(mode), "a time accepted in a date mode", mode, buffer);
            check(outcome.hour >= 0 && outcome.hour <= 23 && outcome.minute >= 0 && outcome.minute <= 59,
                  "time out of range", mode, buffer);
            const std::string caption =
                " " + std::to_string(outcome.hour) + " / " + std::to_string(outcome.minute);
            check(outcome.caption == caption, "time caption", mode, buffer);
            break;
        }
        case KeypadVerdict::empty:
        case KeypadVerdict::refused:
            check(outcome.caption.empty(), "caption without an accepted entry", mode, buffer);
            break;
    }

    if (single_byte_characters(buffer)) {
        const Expected e = expected_outcome(mode, buffer);
        check(outcome.verdict == e.verdict, "verdict differs from the rules", mode, buffer);
        if (e.verdict == KeypadVerdict::date)
            check(outcome.year == e.first && outcome.month == e.second && outcome.day == e.third,
                  "date differs from the rules", mode, buffer);
        if (e.verdict == KeypadVerdict::time)
            check(outcome.hour == e.first && outcome.minute == e.second, "time differs from the rules", mode,
                  buffer);
    }

    CalcSettings expected = settings;
    expected.key_buffer.clear();
    if (outcome.verdict == KeypadVerdict::date) {
        expected.day.date = {outcome.year, outcome.month, outcome.day};
    } else if (outcome.verdict == KeypadVerdict::time) {
        const auto* field = tg::screens::keypad_field_of_label(mode);
        check(field && !field->is_date, "a time mode without its field", mode, buffer);
        expected.day.tide_times[static_cast<std::size_t>(field->slot)] = outcome.hour * 60 + outcome.minute;
    }
    const bool closes = tg::screens::apply_keypad_outcome(outcome, settings);
    check(closes == outcome.accepted(), "keypad closes without an accepted entry", mode, buffer);
    check(fields_of(settings) == fields_of(expected), "settings changed beyond the entry", mode, buffer);
}

// A key typed: only digits and "/" are kept, and a ninth character empties the buffer.
void type_key(CalcSettings& settings, char key) {
    std::string& buffer = settings.key_buffer;
    const std::string before = buffer;
    tg::screens::append_key(buffer, key);
    if (!is_key_char(key))
        check(buffer == before, "an ignored key changed the buffer", settings.key_mode, buffer);
    else if (before.size() >= static_cast<std::size_t>(tg::screens::key_buffer_limit))
        check(buffer.empty(), "a ninth character did not empty the buffer", settings.key_mode, before);
    else
        check(buffer == before + key, "a key was not appended", settings.key_mode, buffer);
    check(buffer.size() <= static_cast<std::size_t>(tg::screens::key_buffer_limit),
          "buffer longer than eight", settings.key_mode, buffer);
}

void delete_key(CalcSettings& settings) {
    std::string& buffer = settings.key_buffer;
    const std::string before = buffer;
    tg::screens::delete_last_key(buffer);
    check(before.empty() ? buffer.empty() : buffer == before.substr(0, before.size() - 1),
          "\"C\" did not remove the last character", settings.key_mode, before);
}

void click_label(CalcSettings& settings, std::size_t index) {
    const auto& field = tg::screens::keypad_fields[index];
    CalcSettings expected = settings;
    if (field.is_date)
        expected.day.date = {};
    else
        expected.day.tide_times[static_cast<std::size_t>(field.slot)] = 0;
    expected.key_buffer.clear();
    expected.key_mode = std::string(field.key_mode);
    const std::string_view title = tg::screens::open_keypad_for(field, settings);
    check(title == field.title, "keypad title", settings.key_mode, settings.key_buffer);
    check(fields_of(settings) == fields_of(expected), "a click changed more than its field", field.label,
          settings.key_buffer);
}

void run_keys(std::string_view mode, std::string_view keys) {
    CalcSettings settings = marked_settings();
    settings.key_mode = std::string(mode);
    for (const char key : keys) {
        if (key == 'C')
            delete_key(settings);
        else if (key == 'K')
            press_ok(settings);
        else if (key >= 'a' && key <= 'e')
            click_label(settings, static_cast<std::size_t>(key - 'a'));
        else
            type_key(settings, key);
    }
    press_ok(settings);
}

void run_buffer(std::string_view mode, std::string_view buffer) {
    CalcSettings settings = marked_settings();
    settings.key_mode = std::string(mode);
    settings.key_buffer = std::string(buffer);
    press_ok(settings);

    // Reading fields anywhere in the buffer, even far outside it, gives a number and no fault.
    constexpr struct {
        int first, count;
    } fields[] = {{-1, 3}, {0, 0}, {1, 2}, {4, 2}, {7, 2}, {9, 40}, {1 << 20, 2}};
    for (const auto& field : fields)
        check(tg::screens::keypad_field_value(buffer, field.first, field.count) >= 0, "negative field value",
              mode, buffer);

    // "C" until empty ends, whatever the bytes (on the first 64 bytes: each "C" reads the whole buffer).
    std::string rest(buffer.substr(0, 64));
    for (std::size_t steps = 0; !rest.empty(); ++steps) {
        check(steps < 64, "\"C\" does not shorten the buffer", mode, buffer);
        tg::screens::delete_last_key(rest);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t line_end = input.find('\n');
    if (line_end == std::string_view::npos) {
        run_buffer("Date", input);
        return 0;
    }
    std::string_view mode = input.substr(0, line_end);
    const std::string_view rest = input.substr(line_end + 1);
    if (!mode.empty() && mode.front() == '!') {
        mode.remove_prefix(1);
        run_keys(mode, rest);
    } else {
        run_buffer(mode, rest);
    }
    return 0;
}
