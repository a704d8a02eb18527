// The tides output of the headless command: a station's sea tides on one day as a JSON object.
#pragma once

#include <string>

#include "cli/day_json.h"
#include "engine/calendar.h"
#include "engine/day_fits.h"
#include "tides/station_tides.h"

namespace tg::cli {

// "YYYY-MM-DDTHH:MM+09:00" of a JST instant, rounded to the whole minute.
std::string iso_jst_minute(const tides::JstInstant& at);

// The day's sea tides as one indented JSON object, ending with a newline: station {code, text, lat,
// lon}, date, lunar_day, new_moon, tide_class, gauge (null, or {id, name, lat, lon, distance_km}) and
// events [{kind "high"/"low", minute (whole minute after 00:00 JST), clock, height_cm (above mean sea
// level, to the millimetre)}] in time order.
std::string tides_json(const tides::StationTides& tides, const engine::Station& position,
                       const engine::Date& date, const StationRef& station);

}  // namespace tg::cli
