#include "cli/tides_json.h"

#include "cli/day_json.h"
#include "texts/clocks.h"
#include "texts/heights.h"
#include "texts/json_writer.h"
#include "texts/names.h"
#include "tides/gauge_info.h"

namespace tg::cli {

std::string iso_jst_minute(const tides::JstInstant& at) {
    const tides::JstMinute whole = tides::to_whole_minute(at);
    return texts::iso_date(whole.date) + "T" + texts::clock_hhmm(whole.minute) + "+09:00";
}

std::string tides_json(const tides::StationTides& tides, const engine::Station& position,
                       const engine::Date& date, const StationRef& station) {
    texts::JsonWriter json;
    json.begin_object();

    write_station(json, station, position);

    json.key("date");
    json.value(texts::iso_date(date));
    json.key("lunar_day");
    json.value(tides.day.lunar_day);
    json.key("new_moon");
    json.value(iso_jst_minute(tides.day.new_moon));
    json.key("tide_class");
    json.value(texts::tide_class_name(tides.day.tide_class));

    json.key("gauge");
    if (tides.gauge) {
        const tides::Gauge& gauge = *tides.gauge->match.gauge;
        json.begin_object(true);
        json.key("id");
        json.value(gauge.id);
        json.key("name");
        json.value(gauge.name);
        json.key("lat");
        json.value(gauge.lat);
        json.key("lon");
        json.value(gauge.lon);
        json.key("distance_km");
        json.value(tides.gauge->match.distance_km);
        json.key("chart_datum_cm");
        json.value(texts::height_cm_to_mm(tides::chart_datum_cm(gauge) / 100.0));
        json.end_object();
    } else {
        json.null();
    }

    json.key("events");
    json.begin_array();
    if (tides.gauge) {
        for (const tides::TideEvent& e : tides.gauge->waters) {
            json.begin_object(true);
            json.key("kind");
            json.value(e.kind == tides::WaterKind::high ? "high" : "low");
            json.key("minute");
            json.value(e.whole_minute);
            json.key("clock");
            json.value(texts::clock_hhmm(e.whole_minute));
            json.key("height_cm");
            json.value(texts::height_cm_to_mm(e.height));
            json.end_object();
        }
    }
    json.end_array();

    json.end_object();
    return json.text() + "\n";
}

}  // namespace tg::cli
