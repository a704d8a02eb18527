#include "cli/day_json.h"

#include <array>

#include "cli/json_writer.h"

namespace tg::cli {
namespace {

void three_values(JsonWriter& json, std::string_view name, const std::array<double, 3>& values) {
    json.key(name);
    json.begin_array(true);
    for (const double v : values) json.value(v);
    json.end_array();
}

// The stored texts of a list (positions 1..stored count).
void text_list(JsonWriter& json, std::string_view name,
               const std::array<std::string, engine::list_capacity + 1>& texts, int count) {
    json.key(name);
    json.begin_array(true);
    for (int k = 1; k <= count && k <= engine::list_capacity; ++k) json.value(texts[k]);
    json.end_array();
}

}  // namespace

std::string iso_date(const engine::Date& date) {
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    std::string year = std::to_string(date.year);
    if (date.year >= 0 && year.size() < 4) year.insert(0, 4 - year.size(), '0');
    return year + "-" + two(date.month) + "-" + two(date.day);
}

std::string day_json(const engine::DayRun& run, const StationRef& station) {
    JsonWriter json;
    json.begin_object();

    json.key("station");
    json.begin_object(true);
    json.key("code");
    json.value(station.code);
    json.key("text");
    json.value(station.text);
    json.key("lat");
    json.value(run.station.lat);
    json.key("lon");
    json.value(run.station.lon);
    json.end_object();

    json.key("date");
    json.value(iso_date(run.date));

    const engine::DayEphemeris& eph = run.ephemeris;
    json.key("ephemeris");
    json.begin_object();
    three_values(json, "sun_ra", eph.sun_ra);
    three_values(json, "sun_dec", eph.sun_dec);
    three_values(json, "moon_ra", eph.moon_ra);
    three_values(json, "moon_dec", eph.moon_dec);
    three_values(json, "moon_par", eph.moon_par);
    json.key("sun_dist_km");
    json.value(eph.sun_dist_km);
    json.key("moon_dist_km");
    json.value(eph.moon_dist_km);
    json.end_object();

    json.key("gmst0");
    json.value(run.gmst0);

    const engine::RiseSetTexts& rs = run.pass.rise_set;
    json.key("sunrise");
    json.value(rs.sunrise_text);
    json.key("sunset");
    json.value(rs.sunset_text);
    text_list(json, "moonrises", rs.moonrise_texts, rs.moonrise_count);
    text_list(json, "moonsets", rs.moonset_texts, rs.moonset_count);

    const engine::ExtremeList& list = run.pass.extremes;
    json.key("extremes");
    json.begin_array();
    for (int k = 1; k <= list.stored(); ++k) {
        json.begin_object(true);
        json.key("kind");
        json.value(list.extreme_kind[k] > 0 ? "max" : "min");
        json.key("minute");
        json.value(static_cast<double>(list.extreme_minute[k]));
        json.key("clock");
        json.value(list.extreme_clock[k]);
        json.key("micro_gal");
        json.value(static_cast<double>(engine::to_micro_gal(list.extreme_value[k])));
        json.key("range");
        if (k >= 2)
            json.value(static_cast<double>(engine::extreme_range(list, k)));
        else
            json.null();
        json.key("rate");
        if (k >= 2)
            json.value(static_cast<double>(engine::extreme_rate(list, k)));
        else
            json.null();
        json.end_object();
    }
    json.end_array();

    json.end_object();
    return json.text() + "\n";
}

}  // namespace tg::cli
