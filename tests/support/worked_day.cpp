#include "tests/support/worked_day.h"

#include <memory>

#include "day/catalogue.h"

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
    const auto catalogue = std::make_unique<day::StationCatalogue>();
    day::fill_catalogue(*catalogue);
    return day::confirm_day(*catalogue, worked_station, worked_date, day::prefecture_text_of(worked_station),
                            tides, result_root);
}

day::ConfirmedDay stored_day(std::string_view result_root) {
    return worked_day(result_root, stored_tides());
}

QString stored_record_path() {
    return QStringLiteral(TG_STORE_TEST_DATA "/day_record_1996_07_15.dat");
}

}  // namespace tg::testing
