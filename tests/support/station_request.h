// A day's request for a catalogue station as the settings screen makes it: the station's text and
// position, the date, no tide data.
#pragma once

#include <cstddef>

#include "day/catalogue.h"
#include "day/request.h"

namespace tg::testing {

inline day::DayRequest request_for(int code, engine::Date date) {
    day::StationCatalogue catalogue;
    day::fill_catalogue(catalogue);
    const auto cell = static_cast<std::size_t>(code);
    day::DayRequest r;
    r.date = date;
    r.station_code = code;
    r.timei_name = catalogue.station_text[cell];
    r.stn_lat = catalogue.station_lat[cell];
    r.stn_lon = catalogue.station_lon[cell];
    return r;
}

}  // namespace tg::testing
