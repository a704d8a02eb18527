#include "tests/support/worked_day.h"

#include "day/day_draft.h"
#include "texts/names.h"

namespace tg::testing {

day::TideData stored_tides() {
    day::TideData tides;
    tides.si_name = "大潮";
    tides.man1 = {5, 12};
    tides.man2 = {17, 40};
    tides.kan1 = {11, 3};
    return tides;
}

day::ConfirmedDay worked_day(std::string_view result_root, const day::TideData& tides) {
    day::DayDraft draft;
    day::choose_day(draft, worked_station, worked_date);
    draft.tide_class = texts::tide_class_of(tides.si_name);
    auto minutes = [](const day::TideTime& t) {
        return t.is_set() ? t.hour * 60 + t.minute : day::no_tide_time;
    };
    draft.tide_times = {minutes(tides.man1), minutes(tides.man2), minutes(tides.kan1), minutes(tides.kan2)};
    return *day::confirm_day(draft, result_root);
}

day::ConfirmedDay stored_day(std::string_view result_root) {
    return worked_day(result_root, stored_tides());
}

QString stored_record_path() {
    return QStringLiteral(TG_STORE_TEST_DATA "/day_record_1996_07_15.dat");
}

}  // namespace tg::testing
