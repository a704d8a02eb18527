// The json output of the headless command: one computed day as a JSON object.
#pragma once

#include <string>
#include <string_view>

#include "engine/day_run.h"
#include "texts/json_writer.h"

namespace tg::cli {

// The catalogue entry a day was computed for; its position is the run's own station.
struct StationRef {
    int code = 0;
    std::string_view text;  // UTF-8, as in the catalogue
};

// The day as one indented JSON object, ending with a newline. Single-precision values (extreme
// minutes, micro-gal, ranges, rates) are widened to double and, like every number, written with all
// the digits that read back as the same double.
std::string day_json(const engine::DayRun& run, const StationRef& station);

// Writes the "station" key and its one-line object {code, text, lat, lon}, as every JSON output of
// the command gives it.
void write_station(texts::JsonWriter& json, const StationRef& station, const engine::Station& position);

}  // namespace tg::cli
