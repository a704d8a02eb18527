// A day's request for a catalogue station as the settings screen makes it: the station's text and
// position, the date, no tide data.
#pragma once

#include <string>

#include "day/catalogue.h"
#include "day/request.h"

namespace tg::testing {

inline day::DayRequest request_for(int code, engine::Date date) {
    const day::Station* station = day::station_catalogue.find(code);
    day::DayRequest r;
    r.date = date;
    r.station_code = code;
    r.timei_name = std::string(day::station_catalogue.text(code));
    r.stn_lat = station->lat;
    r.stn_lon = station->lon;
    return r;
}

}  // namespace tg::testing
