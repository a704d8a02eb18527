#include "cli/day_json.h"

#include <array>
#include <span>

#include "texts/clocks.h"
#include "texts/json_writer.h"

namespace tg::cli {
namespace {

void three_values(texts::JsonWriter& json, std::string_view name, const std::array<double, 3>& values) {
    json.key(name);
    json.begin_array(true);
    for (const double v : values) json.value(v);
    json.end_array();
}

// The texts of the stored rises (or sets) of the Moon, in time order.
void moon_texts(texts::JsonWriter& json, std::string_view name, const engine::RiseSetList& list,
                engine::RiseSetEvent kind) {
    json.key(name);
    json.begin_array(true);
    for (const engine::RiseSet& event : list.events()) {
        if (event.body == engine::Body::Moon && event.kind == kind) json.value(texts::rise_set_text(event));
    }
    json.end_array();
}

}  // namespace

void write_station(texts::JsonWriter& json, const StationRef& station, const engine::Station& position) {
    json.key("station");
    json.begin_object(true);
    json.key("code");
    json.value(station.code);
    json.key("text");
    json.value(station.text);
    json.key("lat");
    json.value(position.lat);
    json.key("lon");
    json.value(position.lon);
    json.end_object();
}

std::string day_json(const engine::DayRun& run, const StationRef& station) {
    texts::JsonWriter json;
    json.begin_object();

    write_station(json, station, run.station);

    json.key("date");
    json.value(texts::iso_date(run.date));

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

    const engine::RiseSetList& rs = run.pass.rise_set;
    json.key("sunrise");
    json.value(texts::rise_set_text(rs, engine::Body::Sun, engine::RiseSetEvent::Rise));
    json.key("sunset");
    json.value(texts::rise_set_text(rs, engine::Body::Sun, engine::RiseSetEvent::Set));
    moon_texts(json, "moonrises", rs, engine::RiseSetEvent::Rise);
    moon_texts(json, "moonsets", rs, engine::RiseSetEvent::Set);

    const engine::ExtremeList& list = run.pass.extremes;
    const std::span<const engine::Extreme> listed = list.listed();
    json.key("extremes");
    json.begin_array();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const engine::Extreme& e = listed[i];
        const int k = static_cast<int>(i);
        json.begin_object(true);
        json.key("kind");
        json.value(e.kind > 0 ? "max" : "min");
        json.key("minute");
        json.value(engine::detection_minute(e));
        json.key("clock");
        json.value(texts::extreme_clock(e.minute));
        json.key("micro_gal");
        json.value(static_cast<double>(engine::to_micro_gal(e.value)));
        json.key("range");
        if (k >= 1)
            json.value(static_cast<double>(engine::extreme_range(list, k)));
        else
            json.null();
        json.key("rate");
        if (k >= 1)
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
