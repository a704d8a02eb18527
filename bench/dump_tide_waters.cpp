// Prints every high and low water of every gauge and day in a span of years, as the outputs show them:
// the kind, the whole minute (HH:MM), the height in cm to the millimetre (the command's csv and JSON)
// and the height above the gauge's lowest tide in whole cm (the month table and the sea-tide chart).
// Two builds compared with cmp on this dump agree on every water those outputs print.
//
//   dump_tide_waters FIRST_YEAR LAST_YEAR [all|stations|GAUGE_ID...]
//
// "stations" takes the gauges that serve a station of the catalogue; the default is every gauge.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calendar.h"
#include "texts/heights.h"
#include "tides/high_low.h"
#include "tides/station_gauges.h"
#include "tides/station_tides.h"

namespace {

using namespace tg::tides;

std::vector<const Gauge*> chosen_gauges(int argc, char** argv) {
    std::vector<const Gauge*> all;
    for (const Gauge& g : agency_gauges) all.push_back(&g);
    for (const Gauge& g : gauge_table) all.push_back(&g);
    const std::string_view which = argc > 3 ? argv[3] : "all";
    if (which == "all") return all;
    std::set<std::string_view> ids;
    if (which == "stations") {
        for (const StationGauge& s : station_gauges) {
            if (!s.gauge_id.empty()) ids.insert(s.gauge_id);
        }
    } else {
        for (int i = 3; i < argc; ++i) ids.insert(argv[i]);
    }
    std::vector<const Gauge*> out;
    for (const Gauge* g : all) {
        if (ids.contains(g->id)) out.push_back(g);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dump_tide_waters FIRST_YEAR LAST_YEAR [all|stations|GAUGE_ID...]\n");
        return 2;
    }
    const int first = std::atoi(argv[1]);
    const int last = std::atoi(argv[2]);
    std::string line;
    for (const Gauge* g : chosen_gauges(argc, argv)) {
        std::printf("# %.*s\n", static_cast<int>(g->id.size()), g->id.data());
        for (int year = first; year <= last; ++year) {
            for (int month = 1; month <= 12; ++month) {
                for (int d = 1; d <= 31; ++d) {
                    // A day that does not exist (30 February) is not an admitted date.
                    const auto day = prepare_day(*g, {year, month, d});
                    if (!day) continue;
                    char head[16];
                    std::snprintf(head, sizeof head, "%04d%02d%02d", year, month, d);
                    line = head;
                    for (const TideEvent& e : high_low_waters(*day)) {
                        char cell[64];
                        std::snprintf(cell, sizeof cell, " %c%02d%02d %.1f %ld",
                                      e.kind == WaterKind::high ? 'H' : 'L', e.whole_minute / 60,
                                      e.whole_minute % 60, tg::texts::height_cm_to_mm(e.height),
                                      std::lround((e.height - g->lat_above_msl) * 100.0));
                        line += cell;
                    }
                    line += '\n';
                    std::fputs(line.c_str(), stdout);
                }
            }
        }
    }
    return 0;
}
