/*
 * Tests the result sheet model: number_text, the initial field texts and visibility, refresh_sheet
 * filling rise/set and extreme fields from the engine's lists, fill_header for the date, station
 * and tide labels, and sheet_for_run for a computed day. Tests either build extreme lists directly
 * through add_extreme or take them from engine::compute_day, then compare field texts, visibility
 * flags and frames. Refresh is expected only to show fields and to keep texts it does not
 * overwrite. Because of that, a refresh after each event found so far must end equal to one
 * refresh with the finished lists. The WorkedDaySheet fixture computes one day per suite and
 * shares the resulting sheet among its tests.
 */
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/day_run.h"
#include "present/result_sheet.h"
#include "tests/support/print_to.h"

namespace tg::present {
namespace {

// --- number text ---------------------------------------------------------------------------------

struct NumberCase {
    // Suffix for the generated test name, so it must be a valid identifier and unique among the
    // cases.
    const char* name;
    // Single-precision input handed to number_text.
    float value;
    // Expected text: a leading space stands where a minus sign would be, and no zero comes before
    // the decimal point.
    const char* text;
};

class NumberText : public ::testing::TestWithParam<NumberCase> {};

// Each case goes through the same check; the value is streamed so a failure shows the input that
// produced the wrong text.
TEST_P(NumberText, FormsSevenSignificantDigits) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(number_text(c.value).toStdString(), c.text) << "value " << c.value;
}

// Cases cover rounding to seven significant digits (52.345678 becomes 52.34568), dropping trailing
// zeros, fixed form down to .01 and exponent form below it (0.001 gives 1E-03), exponent form from
// ten million up, and negative zero printing like zero.
const NumberCase number_cases[] = {
    {"two_places_rounded", 52.345678f, " 52.34568"},
    {"negative_rounded", -23.456781f, "-23.45678"},
    {"half_without_zero", 0.5f, " .5"},
    {"negative_quarter", -0.25f, "-.25"},
    {"whole_hundred", 100.0f, " 100"},
    {"zero", 0.0f, " 0"},
    {"negative_zero", -0.0f, " 0"},
    {"one", 1.0f, " 1"},
    {"negative_whole", -124.0f, "-124"},
    {"trailing_zeros_dropped", 17.5f, " 17.5"},
    {"seven_digits_whole", 9999999.0f, " 9999999"},
    {"seven_digits_fraction", 1234.567f, " 1234.567"},
    {"rounded_up_to_whole", 99.99999999f, " 100"},
    {"hundredth_is_fixed", 0.01f, " .01"},
    {"small_fixed_rounded", 0.0123456789f, " .01234568"},
    {"ten_million_exponent", 10000000.0f, " 1E+07"},
    {"large_exponent_mantissa", 12345678.0f, " 1.234568E+07"},
    {"negative_large_exponent", -98765432.0f, "-9.876543E+07"},
    {"thousandth_exponent", 0.001f, " 1E-03"},
    {"negative_small_exponent", -0.0025f, "-2.5E-03"},
    {"largest_single", 3.4028235e38f, " 3.402823E+38"},
    {"smallest_denormal", 1.4e-45f, " 1.401298E-45"},
};

// The name generator turns each case's name into the test name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, NumberText, ::testing::ValuesIn(number_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- fixtures ------------------------------------------------------------------------------------

// Micro-gal per unit of a tide value, in single precision as the engine forms it.
constexpr float micro_gal_per_unit = 9.80665f * 10000.0f * 2.0f;

// Appends an extreme as the pass records it at its minute; stores what the pass stores.
void add_extreme(engine::ExtremeList& list, int kind, int minute, float micro_gal) {
    // The list stores tide units, so micro-gal is divided by the factor here. Tests read values
    // back with engine::to_micro_gal rather than reusing the input, because the float round trip
    // need not be exact.
    list.record({kind, minute, micro_gal / micro_gal_per_unit});
}

// n extremes alternating from a minimum, two hours apart.
engine::ExtremeList alternating(int n) {
    engine::ExtremeList list;
    for (int i = 0; i < n; ++i)
        add_extreme(list, i % 2 == 0 ? -1 : 1, 60 + 120 * i, i % 2 == 0 ? -40.0f : 60.0f);
    return list;
}

// Converts to std::string so EXPECT_EQ failures print readable text.
std::string text(const ResultSheet& sheet, int index) {
    return sheet[index].text.toStdString();
}

// --- initial state and refresh ---------------------------------------------------------------------

TEST(ResultSheetModel, FreshSheetHasInitialTextsAndShowsOnlyDateAndStation) {
    const ResultSheet sheet;
    for (int i = 0; i < sheet_size; ++i) {
        // Header fields are those up to and including field::timei, so the test relies on them
        // coming first in field order.
        const bool header = i <= field::timei;
        EXPECT_EQ(sheet[i].visible, header) << sheet_field_names[i];
        // Only these three table fields start with placeholder texts; every other field starts
        // empty.
        if (i != field::v_tm(1) && i != field::v_wid(1) && i != field::v_cha(1)) {
            EXPECT_TRUE(sheet[i].text.isEmpty()) << sheet_field_names[i];
        }
    }
    EXPECT_EQ(text(sheet, field::v_tm(1)), "Max 12:12   -0000000.0");
    EXPECT_EQ(text(sheet, field::v_wid(1)), "-0000000.0");
    EXPECT_EQ(text(sheet, field::v_cha(1)), "-0000000/0");
    for (bool shown : sheet.frames) EXPECT_FALSE(shown);

    // Names and positions agree with the record order.
    EXPECT_EQ(field_index("yy"), 0);
    EXPECT_EQ(field_index("j_max1"), field::j_max(1));
    EXPECT_EQ(field_index("j_min4"), field::j_min(4));
    EXPECT_EQ(field_index("v_tm8"), field::v_tm(8));
    EXPECT_EQ(field_index("v_wid1"), field::v_wid(1));
    // v_cha7 is the last field, so the sheet holds exactly sheet_size fields.
    EXPECT_EQ(field_index("v_cha7"), sheet_size - 1);
    // "waku" names a frame, not a field, so field_index does not find it.
    EXPECT_EQ(field_index("waku"), -1);
    EXPECT_EQ(sheet.find("v_tm1"), &sheet[field::v_tm(1)]);
    EXPECT_EQ(sheet.find("nothing"), nullptr);
    // record_texts gives the field texts in field index order, placeholders included.
    const auto record = sheet.record_texts();
    EXPECT_EQ(record[field::v_cha(1)], sheet[field::v_cha(1)].text);
}

TEST(ResultSheetModel, FirstRefreshShowsEmptyBoxesAndTheFrameButNoLines) {
    ResultSheet sheet;
    refresh_sheet(sheet, engine::RiseSetList{}, engine::ExtremeList{});
    // The first refresh shows the first rise/set boxes and the first two of each extreme column,
    // even with nothing to write in them.
    for (const char* name : {"sr", "ss", "mr1", "ms1", "j_max1", "j_max2", "j_min1", "j_min2"}) {
        EXPECT_TRUE(sheet.find(name)->visible) << name;
        EXPECT_TRUE(sheet.find(name)->text.isEmpty()) << name;
    }
    // Second moon events, third and fourth extremes and the table lines wait until data reach
    // them.
    for (const char* name :
         {"mr2", "ms2", "j_max3", "j_max4", "j_min3", "j_min4", "v_tm1", "v_wid1", "v_cha1"})
        EXPECT_FALSE(sheet.find(name)->visible) << name;
    // The first refresh turns on these frames; si_max and si_min follow the tide data in
    // fill_header instead.
    for (Frame f : {Frame::max_ti, Frame::min_ti, Frame::waku, Frame::waku1, Frame::waku2})
        EXPECT_TRUE(sheet.frame(f)) << frame_names[static_cast<int>(f)];
    EXPECT_FALSE(sheet.frame(Frame::si_max));
    EXPECT_FALSE(sheet.frame(Frame::si_min));
    // A day without extremes keeps (and saves) the initial table texts.
    EXPECT_EQ(text(sheet, field::v_tm(1)), "Max 12:12   -0000000.0");
    EXPECT_EQ(text(sheet, field::v_wid(1)), "-0000000.0");
    EXPECT_EQ(text(sheet, field::v_cha(1)), "-0000000/0");
}

// Minute 1065 is 17:45. Only the first 13 characters are compared because the value text follows
// them, and the kind now reads "MAX" instead of the placeholder's "Max".
TEST(ResultSheetModel, SingleExtremeKeepsTheInitialRangeAndRateHidden) {
    engine::ExtremeList list;
    add_extreme(list, 1, 1065, 52.345678f);
    ResultSheet sheet;
    refresh_sheet(sheet, engine::RiseSetList{}, list);
    EXPECT_EQ(text(sheet, field::v_tm(1)).substr(0, 13), "MAX 17: 45   ");
    EXPECT_TRUE(sheet[field::v_tm(1)].visible);
    EXPECT_EQ(text(sheet, field::j_max(1)), " 17 時  45 分");
    EXPECT_TRUE(sheet[field::j_max(2)].visible);
    EXPECT_TRUE(sheet[field::j_max(2)].text.isEmpty());
    // A range needs two extremes, so the range and rate columns keep their placeholders and stay
    // hidden.
    EXPECT_EQ(text(sheet, field::v_wid(1)), "-0000000.0");
    EXPECT_EQ(text(sheet, field::v_cha(1)), "-0000000/0");
    EXPECT_FALSE(sheet[field::v_wid(1)].visible);
    EXPECT_FALSE(sheet[field::v_cha(1)].visible);
    EXPECT_FALSE(sheet[field::v_tm(2)].visible);
}

// Minute 307 is 5:07 and minute 1065 is 17:45, so the two extremes lie 758 minutes apart.
TEST(ResultSheetModel, TableLinesRangesAndRatesFollowTheList) {
    engine::ExtremeList list;
    add_extreme(list, -1, 307, -23.456781f);
    add_extreme(list, 1, 1065, 76.54322f);
    ResultSheet sheet;
    refresh_sheet(sheet, engine::RiseSetList{}, list);
    // The expected line uses the value read back from the list, which is what refresh_sheet
    // formats.
    const float v1 = engine::to_micro_gal(list.listed()[0].value);
    const float v2 = engine::to_micro_gal(list.listed()[1].value);
    EXPECT_EQ(sheet[field::v_tm(1)].text, "MIN  5:  7  " + number_text(v1));
    EXPECT_EQ(sheet[field::v_tm(2)].text, "MAX 17: 45  " + number_text(v2));
    EXPECT_EQ(text(sheet, field::v_tm(1)).substr(0, 15), "MIN  5:  7  -23");
    // Range and rate of extreme 2 stand in the first row of their columns.
    EXPECT_EQ(sheet[field::v_wid(1)].text, number_text(engine::extreme_range(list, 1)));
    EXPECT_EQ(sheet[field::v_cha(1)].text, number_text(engine::extreme_rate(list, 1)));
    // 76.54322 - (-23.456781) is about 100 micro-gal.
    EXPECT_NEAR(sheet[field::v_wid(1)].text.toDouble(), 100.0, 1e-3);
    // The rate is the range per hour: 100 / 758 minutes × 60 is about 7.916.
    EXPECT_NEAR(sheet[field::v_cha(1)].text.toDouble(), 100.0 / 758.0 * 60.0, 1e-3);
    EXPECT_TRUE(sheet[field::v_wid(1)].visible && sheet[field::v_cha(1)].visible);
    EXPECT_FALSE(sheet[field::v_wid(2)].visible);
    EXPECT_EQ(text(sheet, field::j_min(1)), "  5 時   7 分");
}

TEST(ResultSheetModel, ThirdMaximumShowsJMax3ButNotJMax4) {
    ResultSheet sheet;
    // Six extremes give six table lines and five ranges, one for each neighbouring pair.
    refresh_sheet(sheet, engine::RiseSetList{}, alternating(6));  // three minima, three maxima
    EXPECT_TRUE(sheet[field::j_max(3)].visible);
    EXPECT_FALSE(sheet[field::j_max(3)].text.isEmpty());
    EXPECT_FALSE(sheet[field::j_max(4)].visible);
    EXPECT_TRUE(sheet[field::j_max(4)].text.isEmpty());
    EXPECT_TRUE(sheet[field::j_min(3)].visible);
    EXPECT_FALSE(sheet[field::j_min(4)].visible);
    EXPECT_TRUE(sheet[field::v_tm(6)].visible);
    EXPECT_FALSE(sheet[field::v_tm(7)].visible);
    EXPECT_TRUE(sheet[field::v_wid(5)].visible);
    EXPECT_FALSE(sheet[field::v_wid(6)].visible);
}

// The sheet has eight table lines and seven range and rate rows, and the test expects extremes
// beyond eight to leave every field as eight left it.
TEST(ResultSheetModel, NinthAndTenthExtremesChangeNoLabel) {
    ResultSheet eight;
    refresh_sheet(eight, engine::RiseSetList{}, alternating(8));
    ResultSheet ten;
    refresh_sheet(ten, engine::RiseSetList{}, alternating(10));
    ResultSheet twelve;  // more than the list holds
    refresh_sheet(twelve, engine::RiseSetList{}, alternating(12));
    EXPECT_TRUE(eight[field::v_tm(8)].visible);
    EXPECT_TRUE(eight[field::v_cha(7)].visible);
    EXPECT_EQ(eight, ten);
    EXPECT_EQ(eight, twelve);
}

TEST(ResultSheetModel, RefreshShowsSecondMoonEventsAndNeverHides) {
    using engine::Body;
    using engine::RiseSetEvent;
    engine::RiseSetList rs;
    // Moon rise 62, sun rise 5:07, sun set 17:45 and a second moon rise at 23:59, which goes to
    // mr2.
    rs.record({Body::Moon, RiseSetEvent::Rise, 62});
    rs.record({Body::Sun, RiseSetEvent::Rise, 307});
    rs.record({Body::Sun, RiseSetEvent::Set, 1065});
    rs.record({Body::Moon, RiseSetEvent::Rise, 1439});
    ResultSheet sheet;
    refresh_sheet(sheet, rs, alternating(6));
    EXPECT_EQ(text(sheet, field::sr), "日の出    5 時  7 分");
    EXPECT_EQ(text(sheet, field::ss), "日の入り 17 時 45 分");
    EXPECT_EQ(text(sheet, field::mr2), "月の出   23 時 59 分");
    EXPECT_TRUE(sheet[field::mr2].visible);
    // No second moon set is recorded, so ms2 stays hidden, while ms1 was already shown as an empty
    // box.
    EXPECT_FALSE(sheet[field::ms2].visible);
    EXPECT_TRUE(sheet[field::ms1].visible);

    // A later refresh with shorter lists hides nothing and keeps the texts it does not overwrite.
    const ResultSheet before = sheet;
    refresh_sheet(sheet, engine::RiseSetList{}, alternating(2));
    for (int i = 0; i < sheet_size; ++i)
        EXPECT_TRUE(!before[i].visible || sheet[i].visible) << sheet_field_names[i];
    // These fields lie beyond what the shorter lists reach, so they keep their earlier text and
    // visibility.
    EXPECT_EQ(sheet[field::mr2], before[field::mr2]);
    EXPECT_EQ(sheet[field::j_max(3)], before[field::j_max(3)]);
    EXPECT_EQ(sheet[field::v_tm(5)], before[field::v_tm(5)]);
}

TEST(ResultSheetRun, RefreshesAfterEveryEventEndAsOneRefreshWithTheFinishedLists) {
    // The run refreshes the sheet before the pass and after every rise, set and extreme, each time
    // with the events found so far. Replayed from the pass's samples, those refreshes end with the
    // sheet that one refresh with the finished lists makes.
    using engine::Body;
    using engine::RiseSetEvent;
    struct Day {
        engine::Date date;
        engine::Station station;
    };
    const Day days[] = {{{1996, 7, 15}, {35.166666666666664, 136.96666666666667}},
                        {{2000, 2, 29}, {35.68333333333333, 139.76666666666668}}};
    for (const Day& day : days) {
        SCOPED_TRACE(day.date.day);
        const auto run = std::make_unique<engine::DayRun>(engine::compute_day(day.date, day.station));
        ResultSheet replayed;
        engine::RiseSetList rise_set;
        engine::ExtremeList extremes;
        // The refresh before the pass counts as the first.
        refresh_sheet(replayed, rise_set, extremes);
        int refreshes = 1;
        const std::span<const engine::PassSample> samples = run->pass.samples;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const engine::PassSample& s = samples[i];
            // Per sample, the sun's event is recorded before the moon's, and each one triggers its
            // own refresh.
            for (const auto& [body, event] :
                 {std::pair{Body::Sun, s.sun_event}, std::pair{Body::Moon, s.moon_event}}) {
                if (event == RiseSetEvent::None) continue;
                rise_set.record({body, event, engine::event_minute(s.t)});
                refresh_sheet(replayed, rise_set, extremes);
                ++refreshes;
            }
            // A nonzero extreme_kind marks an extreme at this sample; it is recorded with the tide
            // value from the sample before, taken from tide_history.
            if (s.extreme_kind != 0) {
                engine::record_extreme(extremes, s.extreme_kind, s.t,
                                       engine::tide_history(samples, i).tide_prev1);
                refresh_sheet(replayed, rise_set, extremes);
                ++refreshes;
                // After the first extreme, only its line is shown; the range column waits for a
                // second extreme.
                if (extremes.found() == 1) {
                    // The first extreme's refresh: its line alone, no range yet.
                    EXPECT_TRUE(replayed[field::v_tm(1)].visible);
                    EXPECT_FALSE(replayed[field::v_tm(2)].visible);
                    EXPECT_FALSE(replayed[field::v_wid(1)].visible);
                }
            }
        }
        // Expects at least eight refreshes: the initial one plus seven from events.
        EXPECT_GE(refreshes, 1 + 2 + 1 + 4);
        // The replayed lists must match the pass's own, so the replay saw the same events in the
        // same order.
        EXPECT_TRUE(std::ranges::equal(rise_set.events(), run->pass.rise_set.events()));
        EXPECT_TRUE(std::ranges::equal(extremes.listed(), run->pass.extremes.listed()));

        ResultSheet once;
        refresh_sheet(once, run->pass.rise_set, run->pass.extremes);
        // The step-by-step refreshes and the single refresh must leave identical sheets.
        EXPECT_EQ(replayed, once);
    }
}

// --- header ----------------------------------------------------------------------------------------

day::DayRequest nagoya(int year, int month, int day) {
    // Tide data stay at their defaults, which fill_header treats as unset.
    day::DayRequest s;
    s.date = {year, month, day};
    s.ken_name = "愛知県";
    s.timei_name = "331 名古屋";
    s.stn_lat = 35.166666666666664;
    s.stn_lon = 136.96666666666667;
    return s;
}

TEST(ResultSheetHeader, DateAndStationTexts) {
    struct Case {
        int y, m, d;
        const char* yy;
        const char* mmdd;
    };
    // Month and day are right-aligned to width 2 and joined by a slash.
    for (const Case& c : {Case{1996, 5, 7, "1996", " 5/ 7"}, Case{2003, 12, 25, "2003", "12/25"},
                          Case{1980, 1, 10, "1980", " 1/10"}, Case{2079, 10, 1, "2079", "10/ 1"}}) {
        ResultSheet sheet;
        fill_header(sheet, nagoya(c.y, c.m, c.d));
        EXPECT_EQ(text(sheet, field::yy), c.yy);
        EXPECT_EQ(text(sheet, field::mmdd), c.mmdd);
        EXPECT_EQ(text(sheet, field::ken), "愛知県");
        EXPECT_EQ(text(sheet, field::timei), "331 名古屋");
    }
}

TEST(ResultSheetHeader, TideTimeForms) {
    // Hour and minute are each right-aligned to width 3, each followed by its unit.
    EXPECT_EQ(tide_time_text(5, 7).toStdString(), "  5 時   7 分");
    EXPECT_EQ(tide_time_text(12, 30).toStdString(), " 12 時  30 分");
    EXPECT_EQ(tide_time_text(0, 0).toStdString(), "  0 時   0 分");
    EXPECT_EQ(tide_time_text(23, 59).toStdString(), " 23 時  59 分");
}

TEST(ResultSheetHeader, TideLabelsAndHeadingsShowOnlyWhenSet) {
    day::DayRequest s = nagoya(1996, 5, 7);
    ResultSheet sheet;
    fill_header(sheet, s);
    // With default tide data, every tide label and heading stays hidden and empty.
    for (int i : {field::SI, field::M1, field::M2, field::K1, field::K2}) {
        EXPECT_FALSE(sheet[i].visible) << sheet_field_names[i];
        EXPECT_TRUE(sheet[i].text.isEmpty()) << sheet_field_names[i];
    }
    EXPECT_FALSE(sheet.frame(Frame::si_max));
    EXPECT_FALSE(sheet.frame(Frame::si_min));

    s.tides.si_name = "大潮";
    s.tides.man1 = {5, 7};
    s.tides.kan2 = {0, 0};  // a field clicked and left: 0 h 0 min counts as set
    fill_header(sheet, s);
    EXPECT_EQ(text(sheet, field::SI), "大潮");
    EXPECT_TRUE(sheet[field::SI].visible);
    EXPECT_EQ(text(sheet, field::M1), "  5 時   7 分");
    EXPECT_TRUE(sheet[field::M1].visible);
    EXPECT_FALSE(sheet[field::M2].visible);
    EXPECT_FALSE(sheet[field::K1].visible);
    EXPECT_EQ(text(sheet, field::K2), "  0 時   0 分");
    EXPECT_TRUE(sheet[field::K2].visible);
    // Once tide data are set, both heading frames show.
    EXPECT_TRUE(sheet.frame(Frame::si_max));
    EXPECT_TRUE(sheet.frame(Frame::si_min));

    // Cleared tide data hide everything again on the next fill.
    fill_header(sheet, nagoya(1996, 5, 7));
    for (int i : {field::SI, field::M1, field::M2, field::K1, field::K2}) EXPECT_FALSE(sheet[i].visible);
    EXPECT_FALSE(sheet.frame(Frame::si_max));
    EXPECT_FALSE(sheet.frame(Frame::si_min));
}

// --- the worked day --------------------------------------------------------------------------------

class WorkedDaySheet : public ::testing::Test {
  protected:
    // The day is computed once per suite; the sheet is kept through a static pointer and freed in
    // TearDownTestSuite.
    static void SetUpTestSuite() {
        const day::DayRequest s = nagoya(1996, 7, 15);
        const engine::DayRun run = engine::compute_day({1996, 7, 15}, {s.stn_lat, s.stn_lon});
        // sheet_for_run fills both the header from the request and the result fields from the run.
        sheet_ = new ResultSheet(sheet_for_run(run, s));
    }
    static void TearDownTestSuite() {
        delete sheet_;
        sheet_ = nullptr;
    }
    static const ResultSheet& sheet() { return *sheet_; }
    static ResultSheet* sheet_;
};
ResultSheet* WorkedDaySheet::sheet_ = nullptr;

TEST_F(WorkedDaySheet, RiseAndSetTexts) {
    EXPECT_EQ(text(sheet(), field::sr), "日の出    4 時 49 分");
    EXPECT_EQ(text(sheet(), field::ss), "日の入り 19 時  6 分");
    EXPECT_EQ(text(sheet(), field::mr1), "月の出    4 時 25 分");
    for (int i : {field::sr, field::ss, field::mr1, field::ms1}) EXPECT_TRUE(sheet()[i].visible);
}

TEST_F(WorkedDaySheet, ExtremeTimes) {
    EXPECT_EQ(text(sheet(), field::j_max(1)), " 11 時  39 分");
    EXPECT_EQ(text(sheet(), field::j_max(2)), " 23 時  55 分");
    EXPECT_EQ(text(sheet(), field::j_min(1)), "  4 時  34 分");
    EXPECT_EQ(text(sheet(), field::j_min(2)), " 18 時  42 分");
    // The day has only two maxima and two minima, so the third and fourth boxes stay hidden.
    for (int k : {3, 4}) {
        EXPECT_FALSE(sheet()[field::j_max(k)].visible);
        EXPECT_FALSE(sheet()[field::j_min(k)].visible);
    }
}

TEST_F(WorkedDaySheet, TableOfFourExtremes) {
    struct Row {
        const char* head;  // kind, clock and the two blanks
        double value;      // micro-gal, about
    };
    // head is the first 12 characters of the line; the value is parsed from character 12 onward.
    const Row rows[] = {
        {"MIN  4: 34  ", -44.99}, {"MAX 11: 39  ", 79.05}, {"MIN 18: 42  ", -44.98}, {"MAX 23: 55  ", 3.40}};
    for (int k = 1; k <= 4; ++k) {
        const QString line = sheet()[field::v_tm(k)].text;
        EXPECT_TRUE(sheet()[field::v_tm(k)].visible) << k;
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(rows[k - 1].head))) << line.toStdString();
        // The 0.006 tolerance allows for the expected values being given to two decimals.
        EXPECT_NEAR(line.mid(12).toDouble(), rows[k - 1].value, 0.006) << line.toStdString();
    }
    EXPECT_TRUE(text(sheet(), field::v_tm(1)).starts_with("MIN  4: 34  -44.99"));

    // Ranges are signed differences from the previous extreme: 79.05 - (-44.99) = 124.04, -44.98 -
    // 79.05 = -124.03, 3.40 - (-44.98) = 48.38.
    const double ranges[] = {124.04, -124.03, 48.38};
    // Rates are ranges per hour: 124.04 over 4:34 to 11:39 (425 minutes) × 60 is 17.51; -124.03
    // over 423 minutes gives -17.59; 48.38 over 313 minutes gives 9.27.
    const double rates[] = {17.51, -17.59, 9.27};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(sheet()[field::v_wid(k)].visible && sheet()[field::v_cha(k)].visible) << k;
        EXPECT_NEAR(sheet()[field::v_wid(k)].text.toDouble(), ranges[k - 1], 0.006) << k;
        EXPECT_NEAR(sheet()[field::v_cha(k)].text.toDouble(), rates[k - 1], 0.006) << k;
    }
    // Unlike row 1, the unused rows have no placeholder, so their texts are empty.
    for (int k = 5; k <= 8; ++k) {
        EXPECT_FALSE(sheet()[field::v_tm(k)].visible) << k;
        EXPECT_TRUE(sheet()[field::v_tm(k)].text.isEmpty()) << k;
    }
    for (int k = 4; k <= 7; ++k) {
        EXPECT_FALSE(sheet()[field::v_wid(k)].visible || sheet()[field::v_cha(k)].visible) << k;
        EXPECT_TRUE(sheet()[field::v_wid(k)].text.isEmpty() && sheet()[field::v_cha(k)].text.isEmpty()) << k;
    }
}

TEST_F(WorkedDaySheet, RecordTextsInOrder) {
    // The record follows field index order, so here index 2 is the prefecture, 9 the sunrise box,
    // 15 j_max(1) and 23 v_tm(1).
    const auto record = sheet().record_texts();
    EXPECT_EQ(record[0].toStdString(), "1996");
    EXPECT_EQ(record[1].toStdString(), " 7/15");
    EXPECT_EQ(record[3].toStdString(), "331 名古屋");
    EXPECT_EQ(record[9].toStdString(), "日の出    4 時 49 分");
    EXPECT_EQ(record[15].toStdString(), " 11 時  39 分");
    EXPECT_TRUE(record[23].startsWith(QStringLiteral("MIN  4: 34  -44.99")));
}

}  // namespace
}  // namespace tg::present
