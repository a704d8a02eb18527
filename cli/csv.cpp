#include "cli/csv.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "texts/clocks.h"
#include "texts/csv.h"
#include "texts/heights.h"
#include "texts/names.h"

namespace tg::cli {
namespace {

// The stored Moon rises (or sets) of the day in `columns` cells; the last cell also takes the
// events after it, joined with " / ".
void moon_times(texts::CsvLine& line, const engine::RiseSetList& list, engine::RiseSetEvent kind,
                int columns) {
    std::vector<std::string> clocks;
    for (const engine::RiseSet& event : list.events()) {
        if (event.body == engine::Body::Moon && event.kind == kind &&
            clocks.size() < static_cast<std::size_t>(engine::list_capacity))
            clocks.push_back(texts::clock_hhmm(event.minute));
    }
    for (const std::string& cell : texts::column_cells(clocks, columns)) line.plain(cell);
}

// "HH:MM" of the stored event of a body and kind, or "" when there is none.
std::string event_hhmm(const engine::RiseSetList& list, engine::Body body, engine::RiseSetEvent kind) {
    const engine::RiseSet* event = list.find(body, kind);
    return event != nullptr ? texts::clock_hhmm(event->minute) : std::string();
}

// Sine of an altitude to degrees, for the report (not the engine's scan).
double altitude_deg(double alt_sine) {
    return std::asin(std::clamp(alt_sine, -1.0, 1.0)) * (180.0 / std::numbers::pi);
}

float micro_gal_of(double km) {
    return engine::to_micro_gal(static_cast<float>(km));
}

}  // namespace

std::string csv_header() {
    std::string out;
    texts::CsvLine line(out);
    for (std::string_view name : {"code", "station", "date", "sunrise", "sunset"}) line.plain(name);
    for (std::string_view kind : {"moonrise", "moonset"}) {
        for (int c = 1; c <= csv_moon_columns; ++c) line.plain(std::string(kind) + std::to_string(c));
    }
    for (int k = 1; k <= csv_extreme_columns; ++k) {
        for (std::string_view name : {"kind", "clock", "micro_gal", "range", "rate"})
            line.plain(std::string(name) + std::to_string(k));
    }
    line.plain("tide_class");
    line.plain("gauge");
    for (int k = 1; k <= csv_water_columns; ++k) {
        for (std::string_view name : {"water_kind", "water_clock", "water_cm"})
            line.plain(std::string(name) + std::to_string(k));
    }
    line.plain("chart_datum_cm");
    line.end();
    return out;
}

void append_csv_row(std::string& out, const engine::Date& date, const engine::PassResult& pass, int code,
                    std::string_view station_text, const CsvTides& tides) {
    using engine::Body;
    using engine::RiseSetEvent;
    texts::CsvLine line(out);
    line.text(texts::station_code_text(code));
    line.text(station_text);
    line.plain(texts::iso_date(date));

    const engine::RiseSetList& rs = pass.rise_set;
    line.plain(event_hhmm(rs, Body::Sun, RiseSetEvent::Rise));
    line.plain(event_hhmm(rs, Body::Sun, RiseSetEvent::Set));
    moon_times(line, rs, RiseSetEvent::Rise, csv_moon_columns);
    moon_times(line, rs, RiseSetEvent::Set, csv_moon_columns);

    const engine::ExtremeList& list = pass.extremes;
    const std::span<const engine::Extreme> listed = list.listed();
    for (int k = 0; k < csv_extreme_columns; ++k) {
        if (static_cast<std::size_t>(k) >= listed.size()) {
            for (int field = 0; field < 5; ++field) line.empty();
            continue;
        }
        const engine::Extreme& e = listed[static_cast<std::size_t>(k)];
        line.text(e.kind > 0 ? "max" : "min");
        line.plain(texts::clock_hhmm(e.minute));
        line.number(engine::to_micro_gal(e.value));
        if (k >= 1) {
            line.number(engine::extreme_range(list, k));
            line.number(engine::extreme_rate(list, k));
        } else {
            line.empty();
            line.empty();
        }
    }

    line.text(tides.tide_class);
    if (tides.gauge_id.empty())
        line.empty();
    else
        line.text(tides.gauge_id);
    for (std::size_t k = 0; k < static_cast<std::size_t>(csv_water_columns); ++k) {
        if (k >= tides.waters.size()) {
            for (int field = 0; field < 3; ++field) line.empty();
            continue;
        }
        const tides::TideEvent& e = tides.waters[k];
        line.text(e.kind == tides::WaterKind::high ? "high" : "low");
        line.plain(texts::clock_hhmm(e.whole_minute));
        line.number(texts::height_cm_to_mm(e.height), 1);
    }
    if (tides.gauge_id.empty())
        line.empty();
    else
        line.number(texts::height_cm_to_mm(tides.chart_datum_cm / 100.0), 1);
    line.end();
}

std::string samples_csv(const engine::DayRun& run) {
    std::string out(texts::csv_bom);
    {
        texts::CsvLine header(out);
        for (std::string_view name : {"minute", "total", "sun", "moon", "sun_alt_deg", "moon_alt_deg"})
            header.plain(name);
        header.end();
    }
    for (const engine::PassSample& s : run.pass.samples) {
        texts::CsvLine line(out);
        line.number(s.t);
        line.number(micro_gal_of(s.sun_term + s.moon_term));
        line.number(micro_gal_of(s.sun_term));
        line.number(micro_gal_of(s.moon_term));
        line.number(altitude_deg(s.sun_alt_sine), 6);
        line.number(altitude_deg(s.moon_alt_sine), 6);
        line.end();
    }
    return out;
}

}  // namespace tg::cli
