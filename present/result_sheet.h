// The result sheet: the 45 texts of one computed day in record order, each with the visibility of
// its label on the result screen, and the frame labels around the table of extremes.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <string_view>

#include "day/request.h"
#include "engine/day_run.h"
#include "engine/gravity.h"
#include "engine/rise_set.h"

namespace tg::present {

inline constexpr int sheet_size = 45;

// Positions (0-based) of the texts in record order; the lists count k from 1.
namespace field {
inline constexpr int yy = 0, mmdd = 1, ken = 2, timei = 3, SI = 4;
inline constexpr int M1 = 5, M2 = 6, K1 = 7, K2 = 8;
inline constexpr int sr = 9, ss = 10, mr1 = 11, ms1 = 12, mr2 = 13, ms2 = 14;
constexpr int j_max(int k) {
    return 14 + k;
}  // k = 1..4
constexpr int j_min(int k) {
    return 18 + k;
}  // k = 1..4
constexpr int v_tm(int k) {
    return 22 + k;
}  // k = 1..8: table line of extreme k
constexpr int v_wid(int k) {
    return 30 + k;
}  // k = 1..7: range of extreme k + 1
constexpr int v_cha(int k) {
    return 37 + k;
}  // k = 1..7: rate of extreme k + 1
}  // namespace field

// Label names in record order.
inline constexpr std::array<std::string_view, sheet_size> sheet_field_names{
    "yy",     "mmdd",   "ken",    "timei",  "SI",     "M1",     "M2",     "K1",     "K2",
    "sr",     "ss",     "mr1",    "ms1",    "mr2",    "ms2",    "j_max1", "j_max2", "j_max3",
    "j_max4", "j_min1", "j_min2", "j_min3", "j_min4", "v_tm1",  "v_tm2",  "v_tm3",  "v_tm4",
    "v_tm5",  "v_tm6",  "v_tm7",  "v_tm8",  "v_wid1", "v_wid2", "v_wid3", "v_wid4", "v_wid5",
    "v_wid6", "v_wid7", "v_cha1", "v_cha2", "v_cha3", "v_cha4", "v_cha5", "v_cha6", "v_cha7",
};

// Frame labels of the sheet: fixed captions, not part of the record; only their visibility varies.
enum class Frame : int { max_ti, min_ti, waku, waku1, waku2, si_max, si_min };
inline constexpr int frame_count = 7;
inline constexpr std::array<std::string_view, frame_count> frame_names{
    "max_ti", "min_ti", "waku", "waku1", "waku2", "si_max", "si_min",
};

// Texts of a fresh screen that no refresh may overwrite (a day with few extremes keeps them).
inline constexpr std::string_view initial_v_tm1 = "Max 12:12   -0000000.0";
inline constexpr std::string_view initial_v_wid1 = "-0000000.0";
inline constexpr std::string_view initial_v_cha1 = "-0000000/0";

struct SheetText {
    QString text;
    bool visible = false;
    friend bool operator==(const SheetText&, const SheetText&) = default;
};

struct ResultSheet {
    // A fresh result screen: the initial texts, only the date and station labels shown.
    ResultSheet();

    std::array<SheetText, sheet_size> texts;
    std::array<bool, frame_count> frames{};

    SheetText& operator[](int index) { return texts[static_cast<std::size_t>(index)]; }
    const SheetText& operator[](int index) const { return texts[static_cast<std::size_t>(index)]; }
    bool& frame(Frame f) { return frames[static_cast<std::size_t>(f)]; }
    bool frame(Frame f) const { return frames[static_cast<std::size_t>(f)]; }

    // The text of a label by name, or nullptr for a name that is not in the record.
    const SheetText* find(std::string_view name) const;

    // The 45 texts in record order, as they stand, shown or not.
    std::array<QString, sheet_size> record_texts() const;

    friend bool operator==(const ResultSheet&, const ResultSheet&) = default;
};

// Position of a label name in the record, or -1.
int field_index(std::string_view name);

// A single-precision number as the sheet shows it: a blank or "-", then the magnitude rounded to
// seven significant digits without trailing zeros, without a point when whole and without a zero
// before the point (0.5 -> " .5", 100 -> " 100"). Magnitudes that round to 1E+07 or more, or to less
// than 1E-02, take the exponent form: mantissa, "E", sign, two digits (" 1.234568E+07", " 1E-03").
QString number_text(float n);

// Texts 10 to 45 from the run's lists as they stand (during a run: the events found so far); shows
// labels, never hides them.
void refresh_sheet(ResultSheet& sheet, const engine::RiseSetList& rise_set,
                   const engine::ExtremeList& extremes);

// Texts 1 to 9 (date, prefecture, station, tide class and times) and the visibility of the tide
// labels and their headings, as the settings screen hands them to the result screen.
void fill_header(ResultSheet& sheet, const day::DayRequest& request);

// A tide time "hhh 時 mmm 分" with hour and minute right-aligned in three characters.
QString tide_time_text(int hour, int minute);

// The sheet as a finished run leaves it: the header of the request and one refresh with the run's
// final lists (later refreshes only add to earlier ones).
ResultSheet sheet_for_run(const engine::DayRun& run, const day::DayRequest& request);

}  // namespace tg::present
