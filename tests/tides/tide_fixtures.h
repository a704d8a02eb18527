// Reading the committed fixtures of the tide tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tides/gauge_table.h"
#include "tides/high_low.h"

namespace tg::tides::testing {

inline std::string data_path(const char* name) {
    return std::string(TG_TIDES_TEST_DATA) + "/" + name;
}

inline const Gauge* gauge_by_id(std::string_view id) {
    for (const Gauge& g : gauge_table) {
        if (g.id == id) return &g;
    }
    for (const Gauge& g : agency_gauges) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

// One day of the published Kagoshima table of June 2020.
struct PublishedDay {
    int day = 0;
    double moon_age = 0;
    std::string tide_class;
    std::vector<TideEvent> events;  // highs then lows, as the table lists them; height in cm
};

inline std::vector<PublishedDay> read_kagoshima_june_2020() {
    std::ifstream in(data_path("kagoshima_2020_06.txt"));
    std::vector<PublishedDay> days;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        PublishedDay d;
        fields >> d.day >> d.moon_age >> d.tide_class;
        for (int i = 0; i < 4; ++i) {
            std::string clock;
            std::string height;
            fields >> clock >> height;
            if (clock == "-") continue;
            const int minute = std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
            d.events.push_back(
                {i < 2 ? WaterKind::high : WaterKind::low, double(minute), minute, std::stod(height)});
        }
        days.push_back(d);
    }
    return days;
}

}  // namespace tg::tides::testing
