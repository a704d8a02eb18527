// The keypad without its window: opening a field, the buffer keys and "OK".
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "screens/keypad_logic.h"

namespace tg::screens {

// Verdicts by name in failure messages.
void PrintTo(KeypadVerdict v, std::ostream* os) {
    // The array is indexed by the verdict's integer value, so its order must follow
    // KeypadVerdict's: empty, refused, date, time.
    const char* names[] = {"empty", "refused", "date", "time"};
    *os << names[static_cast<int>(v)];
}

namespace {

// ---- "OK" ----------------------------------------------------------------------------------------

struct OkCase {
    const char* name;
    const char* mode;
    const char* buffer;
    KeypadVerdict verdict;
    int first, second, third;  // year, month, day or hour, minute, -
    // The text expected on acceptance, such as " 1996 / 2 / 29": a leading space, no leading zeros
    // and " / " between fields. It is empty for refused or empty entries.
    const char* caption;
};

void PrintTo(const OkCase& c, std::ostream* os) {
    *os << c.mode << " \"" << c.buffer << '"';
}

// One-letter aliases keep each case of the table below on one line.
constexpr auto D = KeypadVerdict::date;
constexpr auto T = KeypadVerdict::time;
constexpr auto R = KeypadVerdict::refused;
constexpr auto E = KeypadVerdict::empty;

// The table pins down these rules. Positions count characters from 1. A time needs its slash at
// position 3, and a date needs slashes at 3 and 6. A two-digit year of 80 to 99 means 19xx, and 00
// to 79 means 20xx. A missing or 00 day is accepted as 0. Characters after the last field are
// ignored.
const OkCase ok_cases[] = {
    // Times.
    {"hour_slash_only", "Man1", "12/", T, 12, 0, 0, " 12 / 0"},
    {"one_digit_minute", "Man1", "12/5", T, 12, 5, 0, " 12 / 5"},
    {"no_slash_at_3", "Man1", "5/30", R, 0, 0, 0, ""},
    {"leading_zero", "Man2", "05/30", T, 5, 30, 0, " 5 / 30"},
    {"latest_time", "Kan1", "23/59", T, 23, 59, 0, " 23 / 59"},
    {"hour_24", "Kan1", "24/00", R, 0, 0, 0, ""},
    {"minute_60", "Kan2", "12/60", R, 0, 0, 0, ""},
    {"midnight", "Kan2", "00/00", T, 0, 0, 0, " 0 / 0"},
    {"chars_after_fifth_ignored", "Man1", "12/345/9", T, 12, 34, 0, " 12 / 34"},
    {"slash_field_is_zero", "Man1", "///", T, 0, 0, 0, " 0 / 0"},
    {"minute_stops_at_slash", "Man1", "07/5/", T, 7, 5, 0, " 7 / 5"},
    {"time_too_short", "Man1", "12", R, 0, 0, 0, ""},
    {"hour_96", "Man1", "96/05/12", R, 0, 0, 0, ""},
    // Dates.
    {"leap_1996", "Date", "96/02/29", D, 1996, 2, 29, " 1996 / 2 / 29"},
    {"not_leap_1997", "Date", "97/02/29", R, 0, 0, 0, ""},
    {"leap_2000", "Date", "00/02/29", D, 2000, 2, 29, " 2000 / 2 / 29"},
    {"april_31", "Date", "96/04/31", R, 0, 0, 0, ""},
    {"month_13", "Date", "96/13/01", R, 0, 0, 0, ""},
    {"month_0", "Date", "96/00/10", R, 0, 0, 0, ""},
    {"second_slash_not_at_6", "Date", "96/5/12", R, 0, 0, 0, ""},
    {"yy_79_is_2079", "Date", "79/01/01", D, 2079, 1, 1, " 2079 / 1 / 1"},
    {"yy_80_is_1980", "Date", "80/01/01", D, 1980, 1, 1, " 1980 / 1 / 1"},
    {"day_00", "Date", "96/05/00", D, 1996, 5, 0, " 1996 / 5 / 0"},
    {"day_missing", "Date", "96/05/", D, 1996, 5, 0, " 1996 / 5 / 0"},
    {"may_12", "Date", "96/05/12", D, 1996, 5, 12, " 1996 / 5 / 12"},
    {"december_31", "Date", "03/12/31", D, 2003, 12, 31, " 2003 / 12 / 31"},
    {"november_31", "Date", "03/11/31", R, 0, 0, 0, ""},
    {"february_30_leap", "Date", "04/02/30", R, 0, 0, 0, ""},
    {"first_slash_missing", "Date", "9605/12/", R, 0, 0, 0, ""},
    {"date_too_short", "Date", "96/05", R, 0, 0, 0, ""},
    {"any_other_mode_reads_a_date", "", "96/05/12", D, 1996, 5, 12, " 1996 / 5 / 12"},
    {"time_text_as_date", "Date", "12/30", R, 0, 0, 0, ""},
    // Nothing typed.
    {"empty_date", "Date", "", E, 0, 0, 0, ""},
    {"empty_time", "Man1", "", E, 0, 0, 0, ""},
    // Input no key can type: never a crash, and only digits count.
    {"letters_read_as_zero_month", "Date", "ab/cd/ef", R, 0, 0, 0, ""},
    {"fullwidth_digit_is_one_character_and_no_digit", "Date", "９6/05/12", D, 2000, 5, 12, " 2000 / 5 / 12"},
    {"multibyte_char_is_one_position", "Man1", "é1/30", T, 0, 30, 0, " 0 / 30"},
    {"stray_continuation_byte", "Man1",
     "\x80"
     "1/30",
     T, 0, 30, 0, " 0 / 30"},
    {"truncated_sequence", "Man1", "\xe3\x81/30", R, 0, 0, 0, ""},
    {"overlong_buffer", "Date", "96/05/12345678901234567890", D, 1996, 5, 12, " 1996 / 5 / 12"},
};

class KeypadOk : public ::testing::TestWithParam<OkCase> {};

TEST_P(KeypadOk, ParsesAndChecks) {
    const OkCase& c = GetParam();
    const KeypadOutcome out = evaluate_keypad(c.mode, c.buffer);
    ASSERT_EQ(out.verdict, c.verdict);
    // Date fields are compared only for a date verdict, and hour and minute only for a time. The
    // caption is compared only for accepted outcomes, since refused cases expect an empty one.
    if (c.verdict == D) {
        EXPECT_EQ(out.year, c.first);
        EXPECT_EQ(out.month, c.second);
        EXPECT_EQ(out.day, c.third);
    }
    if (c.verdict == T) {
        EXPECT_EQ(out.hour, c.first);
        EXPECT_EQ(out.minute, c.second);
    }
    if (out.accepted()) {
        EXPECT_EQ(out.caption, c.caption);
    }
}

// Each case is named after its name field, so a failure shows which rule broke.
INSTANTIATE_TEST_SUITE_P(Cases, KeypadOk, ::testing::ValuesIn(ok_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Any bytes in any mode: an outcome always, and an accepted one always in range.
TEST(KeypadOkAnyBytes, AcceptedValuesStayInRange) {
    // The fixed seed makes the 20000 rounds repeat exactly, so a failure can be rerun.
    std::mt19937 random(12345);
    const char* modes[] = {"Date", "Man1", "Kan2", "", "x"};
    // Six slashes among the 16 ASCII characters make slashes in the checked positions common. The
    // four high bytes start or continue multibyte sequences.
    const std::string alphabet = std::string("0123456789//////") + "\x80\xc3\xe3\xff";
    for (int round = 0; round < 20000; ++round) {
        // Buffers run from 0 to 11 characters, so both short buffers and ones past the 8-character
        // limit occur.
        std::string buffer(random() % 12, ' ');
        for (char& c : buffer)
            c = random() % 4 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
        const KeypadOutcome out = evaluate_keypad(modes[random() % 5], buffer);
        if (out.verdict == KeypadVerdict::time) {
            ASSERT_TRUE(out.hour >= 0 && out.hour <= 23 && out.minute >= 0 && out.minute <= 59) << buffer;
        }
        if (out.verdict == KeypadVerdict::date) {
            // Years 1980 to 2079 are everything a two-digit year can map to. Day 0 is allowed
            // because an entry with no day is accepted.
            ASSERT_TRUE(out.year >= 1980 && out.year <= 2079 && out.month >= 1 && out.month <= 12 &&
                        out.day >= 0 && out.day <= 31)
                << buffer;
        }
        std::string typed = buffer;
        append_key(typed, '1');
        delete_last_key(typed);
        // append_key either adds one character or empties the buffer, and delete_last_key removes
        // at most one character, so the size can never exceed buffer.size() + 1.
        ASSERT_LE(typed.size(), buffer.size() + 1);
    }
}

// ---- applying "OK" to the settings -----------------------------------------------------------------

TEST(KeypadApply, AcceptedTimeGoesToThePairOfItsMode) {
    struct Row {
        const char* mode;
        day::TideSlot slot;
    };
    // Man fields map to the high-tide slots and Kan fields to the low-tide slots, each numbered 1
    // and 2.
    const Row rows[] = {{"Man1", day::TideSlot::high1},
                        {"Man2", day::TideSlot::high2},
                        {"Kan1", day::TideSlot::low1},
                        {"Kan2", day::TideSlot::low2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        CalcSettings s;
        s.key_mode = row.mode;
        s.key_buffer = "05/30";
        EXPECT_TRUE(apply_keypad_outcome(evaluate_keypad(s), s));
        // "05/30" is stored as minutes after midnight: 5 * 60 + 30 = 330.
        EXPECT_EQ(s.day.tide_time(row.slot), 5 * 60 + 30);
        EXPECT_EQ(s.key_buffer, "");
        // Only that time changed.
        int set_times = 0;
        // Counts slots that are no longer no_tide_time. A fresh CalcSettings starts with every
        // slot unset, so exactly one set slot means the other three were untouched.
        for (const Row& other : rows) set_times += s.day.tide_time(other.slot) != day::no_tide_time;
        EXPECT_EQ(set_times, 1);
        EXPECT_EQ(s.day.date.day, 0);
    }
}

TEST(KeypadApply, AcceptedDateIsStoredWithFourDigitYear) {
    CalcSettings s;
    s.key_mode = "Date";
    // Year "00" maps to 2000, a leap year, so 29 February is accepted.
    s.key_buffer = "00/02/29";
    EXPECT_TRUE(apply_keypad_outcome(evaluate_keypad(s), s));
    EXPECT_EQ(s.day.date, (engine::Date{2000, 2, 29}));
    EXPECT_EQ(s.key_buffer, "");
    EXPECT_EQ(s.day.tide_time(day::TideSlot::high1), day::no_tide_time);
}

TEST(KeypadApply, RefusedOrEmptyEntryOnlyEmptiesTheBuffer) {
    // Three ways to fail: an impossible date, nothing typed, and a time whose slash is not at
    // position 3.
    for (const char* buffer : {"97/02/29", "", "5/30"}) {
        SCOPED_TRACE(buffer);
        CalcSettings s;
        s.key_mode = std::string(buffer) == "5/30" ? "Man1" : "Date";
        s.key_buffer = buffer;
        // The copy is taken before applying, so the date and all tide times can be compared
        // afterwards.
        const CalcSettings before = s;
        EXPECT_FALSE(apply_keypad_outcome(evaluate_keypad(s), s));
        EXPECT_EQ(s.key_buffer, "");
        EXPECT_EQ(s.day.date, before.day.date);
        EXPECT_EQ(s.day.tide_times, before.day.tide_times);
    }
}

// A refused date after a click on the date field leaves the date at the zeros of the click, so the
// settings screen still finds no date.
TEST(KeypadApply, RefusedDateAfterOpeningLeavesNoDate) {
    CalcSettings s;
    s.day.date = {1996, 5, 12};
    // Opening the Date field zeroes the date before any entry. The refused entry then leaves those
    // zeros and does not bring back 1996-05-12.
    open_keypad_for(*keypad_field_of_label("Date"), s);
    s.key_buffer = "96/04/31";
    EXPECT_FALSE(apply_keypad_outcome(evaluate_keypad(s), s));
    EXPECT_EQ(s.day.date, (engine::Date{0, 0, 0}));
}

// ---- opening a field -------------------------------------------------------------------------------

TEST(KeypadOpen, EachLabelSetsModeTitleAndClearsItsField) {
    struct Row {
        const char* label;
        const char* title;
    };
    const Row rows[] = {{"Date", "基準年月日"},
                        {"Man1", "満潮時刻ー１"},
                        {"Man2", "満潮時刻ー２"},
                        {"Kan1", "干潮時刻ー１"},
                        {"Kan2", "干潮時刻ー２"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        CalcSettings s;
        s.day.date = {1996, 7, 15};
        s.key_buffer = "12/";
        s.key_mode = "Date";
        const KeypadField* field = keypad_field_of_label(row.label);
        ASSERT_NE(field, nullptr);
        // open_keypad_for returns the field's window title, sets the mode to the label and empties
        // the buffer.
        EXPECT_EQ(open_keypad_for(*field, s), row.title);
        EXPECT_EQ(s.key_mode, row.label);
        EXPECT_EQ(s.key_buffer, "");
        const bool is_date = std::string(row.label) == "Date";
        // Only opening the Date field clears the date; opening a time field leaves the date as it
        // was.
        EXPECT_EQ(s.day.date, (is_date ? engine::Date{} : engine::Date{1996, 7, 15}));
    }
}

// A cleared time is 0 h 0 min, not the -1 of a time never set; the other times stay unset.
TEST(KeypadOpen, ClearedTimeBecomesMidnight) {
    CalcSettings s;
    // Sets low2 directly in tide_times, indexed by the slot's integer value, to 14:20 = 860
    // minutes.
    s.day.tide_times[static_cast<std::size_t>(day::TideSlot::low2)] = 14 * 60 + 20;
    open_keypad_for(*keypad_field_of_label("Kan2"), s);
    // Opening sets the field to 0, not no_tide_time, while slots that were not opened keep
    // no_tide_time.
    EXPECT_EQ(s.day.tide_time(day::TideSlot::low2), 0);
    EXPECT_EQ(s.day.tide_time(day::TideSlot::high1), day::no_tide_time);
    EXPECT_EQ(s.day.tide_time(day::TideSlot::low1), day::no_tide_time);
}

TEST(KeypadOpen, UnknownLabelHasNoField) {
    // Labels must match exactly. A different case, a trailing space or a window title finds no
    // field.
    for (const char* label : {"", "date", "Man3", "Date ", "基準年月日"})
        EXPECT_EQ(keypad_field_of_label(label), nullptr) << label;
}

// ---- buffer keys -----------------------------------------------------------------------------------

TEST(KeypadBuffer, NinthCharacterEmptiesTheBuffer) {
    std::string buffer;
    // Eight characters fill the buffer.
    for (char key : std::string("96/05/12")) append_key(buffer, key);
    EXPECT_EQ(buffer, "96/05/12");
    // A ninth key is not just refused: the whole buffer is emptied and the key itself is dropped,
    // so typing starts over with the next key.
    append_key(buffer, '3');
    EXPECT_EQ(buffer, "");
    append_key(buffer, '4');
    EXPECT_EQ(buffer, "4");
}

TEST(KeypadBuffer, OnlyDigitsAndSlashAreTyped) {
    std::string buffer = "1";
    // append_key ignores letters, space, null, a lone high byte, minus and 'C'.
    for (char key : {'a', ' ', '\0', '\xef', '-', 'C'}) append_key(buffer, key);
    EXPECT_EQ(buffer, "1");
    append_key(buffer, '/');
    append_key(buffer, '0');
    EXPECT_EQ(buffer, "1/0");
}

TEST(KeypadBuffer, DeleteLastKey) {
    struct Row {
        std::string before, after;
    };
    const Row rows[] = {
        {"", ""},
        {"1", ""},
        {"96/05/1", "96/05/"},
        {"12/\xef\xbc\x94", "12/"},  // a whole multibyte character goes
        {"\x80\x80", "\x80"},        // a stray byte is one character
    };
    for (const Row& row : rows) {
        std::string buffer = row.before;
        // Removes one character, not one byte. A three-byte UTF-8 character goes whole, a lone
        // continuation byte counts as one character, and an empty buffer stays empty.
        delete_last_key(buffer);
        EXPECT_EQ(buffer, row.after) << '"' << row.before << '"';
    }
}

TEST(KeypadBuffer, OverlongBufferIsEmptiedByTheNextKey) {
    // 5000 characters is far past the 8-character limit; the next key empties the buffer instead
    // of appending.
    std::string buffer(5000, '9');
    append_key(buffer, '1');
    EXPECT_EQ(buffer, "");
}

TEST(KeypadBuffer, FieldValues) {
    struct Row {
        const char* buffer;
        // first is a 1-based character position; count is the most characters read.
        int first, count, value;
    };
    const Row rows[] = {
        {"96/05/12", 1, 2, 96}, {"96/05/12", 4, 2, 5},
        {"96/05/12", 7, 2, 12}, {"96/5/12", 4, 2, 5},
        {"96/05/", 7, 2, 0},    {"1/", 1, 2, 1},
        {"/5", 1, 2, 0},        {"", 1, 2, 0},
        {"12", 0, 2, 0},        {"99999999999999999999", 1, 20, 999999999},
    };
    // Reading stops at a slash or after count characters. "96/5/12" from position 4 gives 5,
    // because the slash at 5 ends the field. A field starting with a slash, an empty buffer or
    // position 0 gives 0. Twenty nines give 999999999, which fits in an int.
    for (const Row& row : rows)
        EXPECT_EQ(keypad_field_value(row.buffer, row.first, row.count), row.value)
            << row.buffer << " @" << row.first;
}

}  // namespace
}  // namespace tg::screens
