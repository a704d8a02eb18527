// Japan's tide gauges with their harmonic constants, compiled in from the open tide database
// (tools/tides/README.md says where the numbers come from and how the table is regenerated).
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tg::tides {

inline constexpr int gauge_count = 216;
// The open database gives 50 constituents; the agency's ports add those of the Japanese tables, so the
// constants of a gauge have room for all of them (the database's first, in its order).
inline constexpr int database_constituent_count = 50;
inline constexpr int constituent_count = 74;

// One constituent of a gauge as the database gives it: amplitude in metres and Greenwich phase lag
// in degrees (0 <= phase < 360), both single-precision numbers.
struct HarmonicConstant {
    float amplitude = 0;
    float phase = 0;
};

// A tide gauge. `id` is the database's own id (for example "ticon/nagoya-ma22-jpn-jodc_jma"), `name`
// its English name, `source` the data set it comes from. Latitude in degrees north, longitude in
// degrees east. `lat_above_msl` is the lowest astronomical tide above mean sea level in metres (a
// negative number); a tide table's heights above that level are the heights above mean sea level
// minus it. `constants` follow the order of `constituents` (tides/constituents.h), the database's
// 50 (`gauge_constituent_names`) first; a constituent a gauge lacks has amplitude 0.
// `datum_below_msl` is, for the agency's ports, how far their tide-table datum lies below mean sea
// level in metres (0 for the database's gauges), and `yearly_nodal` says that the gauge's constants
// were fitted with nodal factors and angles held fixed over each year, at the year's middle: the
// prediction then takes them so too.
struct Gauge {
    std::string_view id;
    std::string_view name;
    std::string_view source;
    double lat = 0;
    double lon = 0;
    double lat_above_msl = 0;
    std::array<HarmonicConstant, constituent_count> constants{};
    double datum_below_msl = 0;
    bool yearly_nodal = false;
};

// The gauges, sorted by id.
extern const std::array<Gauge, gauge_count> gauge_table;

// The constituent names of the database's columns of `constants`, as it writes them ("M2", "LAMBDA2").
extern const std::array<std::string_view, database_constituent_count> gauge_constituent_names;

// The agency's ports as gauges (id "jma/<code>", the Japanese name), sorted by id, with constants
// fitted to the agency's own predictions (tools/tides/README.md).
extern const std::span<const Gauge> agency_gauges;

// The credit of the agency's numbers (Japanese), as its terms ask.
extern const std::string_view agency_data_attribution;

// The attribution the database asks for, to be shown wherever its numbers are used (English).
extern const std::string_view gauge_data_attribution;

}  // namespace tg::tides
