// The day being chosen: what keeps it from being confirmed, the day confirm_day() makes of it, and
// its tide inputs, which belong to one station and date.
#include <gtest/gtest.h>

#include "day/catalogue.h"
#include "day/day_draft.h"
#include "tides/station_tides.h"

namespace tg::day {
namespace {

// Nagoya, 1996-07-15 and -20: a gauge serves it; 熊谷 (891) lies inland with none.
constexpr int nagoya = 331;
constexpr int kumagaya = 891;
constexpr engine::Date july15{1996, 7, 15};
constexpr engine::Date july20{1996, 7, 20};

TEST(DayDraft, WhatIsMissing) {
    struct Case {
        int station_code;
        engine::Date date;
        DayMissing missing;
    };
    const Case cases[] = {
        {0, {}, DayMissing::both},
        {nagoya, {}, DayMissing::date},
        {nagoya, {1996, 5, 0}, DayMissing::date},  // a date typed with day 0
        {0, july15, DayMissing::station},
        {7, july15, DayMissing::station},  // a code without a station
        {-1, july15, DayMissing::station},
        {1000, july15, DayMissing::station},
        {nagoya, july15, DayMissing::nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.station_code) + " " + std::to_string(c.date.day));
        DayDraft draft;
        draft.station_code = c.station_code;
        draft.date = c.date;
        EXPECT_EQ(missing_for_day(draft), c.missing);
        EXPECT_EQ(confirm_day(draft, "/r").has_value(), c.missing == DayMissing::nothing);
        EXPECT_EQ(chosen_day(draft).has_value(), c.missing == DayMissing::nothing);
    }
}

TEST(ConfirmDay, RequestFromTheCatalogueAndLocationFromItsNames) {
    DayDraft draft;
    choose_prefecture(draft, "秋田県");
    choose_station(draft, 51);
    draft.date = {2000, 2, 29};
    set_tide_class(draft, tides::TideClass::oshio);
    set_tide_time(draft, TideSlot::high2, 17 * 60 + 40);
    set_tide_time(draft, TideSlot::low1, 0);  // a field clicked and left
    const std::optional<ConfirmedDay> day = confirm_day(draft, "/home/u/elifatad");
    ASSERT_TRUE(day);

    const DayRequest& r = day->request;
    EXPECT_EQ(r.date, (engine::Date{2000, 2, 29}));
    EXPECT_EQ(r.station_code, 51);
    EXPECT_EQ(r.timei_name, "051秋田");
    EXPECT_EQ(r.stn_lat, 39.71666666666667);
    EXPECT_EQ(r.stn_lon, 140.1);
    EXPECT_EQ(r.ken_name, "秋田県");
    EXPECT_EQ(r.tides.si_name, "大潮");
    EXPECT_FALSE(r.tides.man1.is_set());
    EXPECT_EQ(r.tides.man1.minute, -1);
    EXPECT_EQ(r.tides.man2.hour, 17);
    EXPECT_EQ(r.tides.man2.minute, 40);
    EXPECT_TRUE(r.tides.kan1.is_set()) << "a field clicked and left counts as 0 h 0 min";
    EXPECT_EQ(r.tides.kan1.hour, 0);
    EXPECT_FALSE(r.tides.kan2.is_set());

    const DayLocation& l = day->location;
    EXPECT_EQ(l.result_root, "/home/u/elifatad");
    EXPECT_EQ(l.stn_code, "051");
    EXPECT_EQ(l.date_dir, "00_02_29");
    EXPECT_EQ(l.dat_path, "/home/u/elifatad/051/00_02_29/00_02_29.dat");
}

// Every class confirms as the text its label shows.
TEST(ConfirmDay, TideClassTexts) {
    const std::pair<tides::TideClass, const char*> classes[] = {
        {tides::TideClass::oshio, "大潮"},    {tides::TideClass::nakashio, "中潮"},
        {tides::TideClass::koshio, "小潮"},   {tides::TideClass::nagashio, "長潮"},
        {tides::TideClass::wakashio, "若潮"},
    };
    for (const auto& [tide_class, text] : classes) {
        DayDraft draft;
        choose_day(draft, nagoya, july15);
        set_tide_class(draft, tide_class);
        EXPECT_EQ(confirm_day(draft, "/r")->request.tides.si_name, text);
    }
}

// A day chosen at once (the month table's click) carries the prefecture that lists its station, not
// the one clicked last on a map.
TEST(ChooseDay, ThePrefectureIsTheStations) {
    DayDraft draft;
    choose_prefecture(draft, "北海道");
    choose_day(draft, nagoya, july20);
    EXPECT_EQ(confirm_day(draft, "/r")->request.ken_name, "愛知県");
    choose_day(draft, 511, july20);  // listed by no label
    EXPECT_EQ(confirm_day(draft, "/r")->request.ken_name, "");
}

TEST(ChoosePrefecture, DropsTheStation) {
    DayDraft draft;
    choose_day(draft, nagoya, july15);
    choose_prefecture(draft, "北海道");
    EXPECT_EQ(missing_for_day(draft), DayMissing::station);
    choose_station(draft, 11);
    drop_station(draft);
    EXPECT_EQ(missing_for_day(draft), DayMissing::station);
}

// The tide inputs as the fill gives them for a day, from the sea tides of that day.
DayDraft filled_for(int code, const engine::Date& date) {
    DayDraft draft;
    choose_day(draft, code, date);
    EXPECT_TRUE(fill_tide_inputs(draft));
    return draft;
}

// Kagoshima on 21 June 2020 (new moon, 大潮), from the agency's port 鹿児島: low 01:04, high 06:41, low
// 13:21, high 19:47, as the published table gives them.
TEST(FillTideInputs, TheDaysMainWatersAndClass) {
    DayDraft draft;
    choose_day(draft, 691, {2020, 6, 21});
    set_tide_time(draft, TideSlot::high1, 9 * 60 + 9);  // replaced by the fill
    set_tide_class(draft, tides::TideClass::koshio);
    ASSERT_TRUE(fill_tide_inputs(draft));
    EXPECT_EQ(draft.tide_times, (std::array<int, 4>{6 * 60 + 41, 19 * 60 + 47, 1 * 60 + 4, 13 * 60 + 21}));
    EXPECT_EQ(draft.tide_class, tides::TideClass::oshio);
    EXPECT_TRUE(draft.tide_owner.automatic());
}

// A day with one low water leaves the second low never set.
TEST(FillTideInputs, AMissingWaterStaysUnset) {
    const DayDraft draft = filled_for(nagoya, july15);
    const Station& station = *station_catalogue.find(nagoya);
    const std::optional<tides::StationTides> sea = tides::station_tides(station.lat, station.lon, july15);
    ASSERT_TRUE(sea && sea->gauge);
    ASSERT_EQ(main_waters(sea->gauge->waters, tides::WaterKind::low, 2).size(), 1U);
    EXPECT_NE(draft.tide_time(TideSlot::low1), no_tide_time);
    EXPECT_EQ(draft.tide_time(TideSlot::low2), no_tide_time);
}

TEST(FillTideInputs, WithoutDayOrGaugeNothingChanges) {
    for (const auto& [code, date] :
         {std::pair{kumagaya, july15}, std::pair{nagoya, engine::Date{}}, std::pair{0, july15}}) {
        DayDraft draft;
        choose_day(draft, code, date);
        set_tide_time(draft, TideSlot::high1, 300);
        set_tide_class(draft, tides::TideClass::koshio);
        const DayDraft before = draft;
        EXPECT_FALSE(fill_tide_inputs(draft)) << code;
        EXPECT_EQ(draft.tide_times, before.tide_times);
        EXPECT_EQ(draft.tide_class, before.tide_class);
    }
}

// Inputs belong to the day they were made for: another station or date clears them when typed, fills
// them again when filled automatically (and clears them where no gauge can), and the same day keeps
// them.
TEST(TideInputs, FollowTheChosenDay) {
    enum class Made { typed, filled };
    enum class Then { same_day, other_date, other_station, inland_station };
    enum class Become { kept, cleared, filled_for_new_day };
    struct Case {
        const char* name;
        Made made;
        Then then;
        Become become;
    };
    const Case cases[] = {
        {"typed, same day", Made::typed, Then::same_day, Become::kept},
        {"typed, other date", Made::typed, Then::other_date, Become::cleared},
        {"typed, other station", Made::typed, Then::other_station, Become::cleared},
        {"filled, same day", Made::filled, Then::same_day, Become::kept},
        {"filled, other date", Made::filled, Then::other_date, Become::filled_for_new_day},
        {"filled, other station", Made::filled, Then::other_station, Become::filled_for_new_day},
        {"filled, inland station", Made::filled, Then::inland_station, Become::cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayDraft draft;
        choose_day(draft, nagoya, july15);
        if (c.made == Made::typed) {
            set_tide_time(draft, TideSlot::high1, 5 * 60 + 12);
            set_tide_class(draft, tides::TideClass::koshio);
        } else {
            ASSERT_TRUE(fill_tide_inputs(draft));
        }
        const DayDraft made = draft;

        // The date field is opened (no date) and a date is typed: the keypad's way.
        draft.date = {};
        EXPECT_EQ(follow_chosen_day(draft), TideInputsChange::keep) << "no day while the date is open";
        int code = nagoya;
        engine::Date date = july15;
        if (c.then == Then::other_date) date = july20;
        if (c.then == Then::other_station) code = 21;  // 室蘭港
        if (c.then == Then::inland_station) code = kumagaya;
        draft.date = date;
        choose_station(draft, code);

        switch (c.become) {
            case Become::kept:
                EXPECT_EQ(draft.tide_times, made.tide_times);
                EXPECT_EQ(draft.tide_class, made.tide_class);
                break;
            case Become::cleared:
                EXPECT_EQ(draft.tide_times, (std::array<int, 4>{-1, -1, -1, -1}));
                EXPECT_FALSE(draft.tide_class);
                break;
            case Become::filled_for_new_day: {
                const DayDraft expected = filled_for(code, date);
                EXPECT_EQ(draft.tide_times, expected.tide_times);
                EXPECT_EQ(draft.tide_class, expected.tide_class);
                EXPECT_NE(draft.tide_times, made.tide_times);
                break;
            }
        }
        // Whatever they became, they now belong to the new day and go with its confirmation.
        const std::optional<ConfirmedDay> day = confirm_day(draft, "/r");
        ASSERT_TRUE(day);
        EXPECT_EQ(day->request.tides.man1.is_set(), draft.tide_time(TideSlot::high1) != no_tide_time);
    }
}

// Inputs edited by hand after a fill are the user's: another day clears them.
TEST(TideInputs, EditedAfterTheFillAreClearedByAnotherDay) {
    DayDraft draft = filled_for(nagoya, july15);
    set_tide_class(draft, tides::TideClass::wakashio);
    EXPECT_EQ(choose_day(draft, nagoya, july20), TideInputsChange::clear);
    EXPECT_EQ(draft.tide_times, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_FALSE(draft.tide_class);
}

}  // namespace
}  // namespace tg::day
