// The agency's ports against the agency's own printed tables: the 2026 high and low waters of a
// sample of ports and months (data/agency_2026_printed.txt, made by tools/tides/make_agency_fixture.sh;
// tools/tides/derive_agency_constants compare runs the full year) and the Kagoshima table of June 2020,
// six years before the year the constants were fitted to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/calendar.h"
#include "texts/gauge_texts.h"
#include "texts/heights.h"
#include "tide_fixtures.h"
#include "tides/gauge_info.h"
#include "tides/station_tides.h"

namespace tg::tides {
namespace {

using testing::gauge_by_id;

// A high or low water on a time line of minutes from the engine's day 0.
struct Water {
    WaterKind kind;
    long minute;
    double height_cm;  // above the chart datum
};

long minute_of(const engine::Date& date, int minute) {
    return static_cast<long>(engine::day_number(date.year, date.month, date.day)) * 1440 + minute;
}

// The gauge's waters of `days`, heights above its chart datum. Those within two minutes of the ends of
// a run of consecutive days are left out: their printed match may lie on the day outside the run.
std::vector<Water> computed_waters(const Gauge& gauge, const std::vector<engine::Date>& days) {
    std::vector<Water> out;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const long here = minute_of(days[i], 0);
        const bool run_starts = i == 0 || minute_of(days[i - 1], 0) != here - 1440;
        const bool run_ends = i + 1 == days.size() || minute_of(days[i + 1], 0) != here + 1440;
        const auto day = gauge_day({&gauge, 0.0}, days[i]);
        for (const TideEvent& e : day->waters) {
            if ((run_starts && e.whole_minute < 2) || (run_ends && e.whole_minute > 1437)) continue;
            out.push_back(
                {e.kind, here + e.whole_minute, texts::height_cm_to_mm(e.height) + chart_datum_cm(gauge)});
        }
    }
    return out;
}

struct Figures {
    int printed = 0;
    int found = 0;
    int extra = 0;
    std::vector<long> minutes;  // |dt| of each found water
    double worst_cm = 0;
};

// Each printed water takes the nearest computed one of its kind within an hour that no other took.
void compare(const std::vector<Water>& printed, const std::vector<Water>& computed, Figures& f) {
    std::vector<bool> used(computed.size(), false);
    for (const Water& p : printed) {
        ++f.printed;
        long best = -1;
        for (std::size_t i = 0; i < computed.size(); ++i) {
            const long dt = std::labs(computed[i].minute - p.minute);
            if (computed[i].kind != p.kind || used[i] || dt > 60) continue;
            if (best < 0 || dt < std::labs(computed[best].minute - p.minute)) best = static_cast<long>(i);
        }
        if (best < 0) continue;
        used[best] = true;
        ++f.found;
        f.minutes.push_back(std::labs(computed[best].minute - p.minute));
        f.worst_cm = std::max(f.worst_cm, std::fabs(std::round(computed[best].height_cm) - p.height_cm));
    }
    f.extra += static_cast<int>(std::count(used.begin(), used.end(), false));
}

long percentile(std::vector<long> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

int field(const std::string& line, std::size_t from, std::size_t width) {
    return std::stoi(line.substr(from, width));
}

TEST(AgencyPorts, ReproduceThePrintedTablesOf2026) {
    std::ifstream in(testing::data_path("agency_2026_printed.txt"));
    ASSERT_TRUE(in);
    // Per port: its days and its printed waters.
    std::map<std::string, std::pair<std::vector<engine::Date>, std::vector<Water>>> ports;
    std::string line;
    while (std::getline(in, line)) {
        ASSERT_EQ(line.size(), 136u) << line;
        const engine::Date date{2000 + field(line, 72, 2), field(line, 74, 2), field(line, 76, 2)};
        auto& port = ports[line.substr(78, 2)];
        port.first.push_back(date);
        for (int j = 0; j < 8; ++j) {
            const std::string cell = line.substr(80 + 7 * j, 7);
            if (cell == "9999999") continue;
            // Hour and minute two characters each, space-padded; then the height in cm.
            port.second.push_back({j < 4 ? WaterKind::high : WaterKind::low,
                                   minute_of(date, field(cell, 0, 2) * 60 + field(cell, 2, 2)),
                                   double(field(cell, 4, 3))});
        }
    }
    ASSERT_EQ(ports.size(), 6u);
    Figures f;
    for (const auto& [code, port] : ports) {
        const Gauge* gauge = gauge_by_id("jma/" + code);
        ASSERT_NE(gauge, nullptr) << code;
        compare(port.second, computed_waters(*gauge, port.first), f);
    }
    ASSERT_GT(f.printed, 1800);
    EXPECT_GE(f.found, 0.99 * f.printed);
    EXPECT_EQ(f.extra, 0);
    EXPECT_LE(percentile(f.minutes, 0.5), 1);
    EXPECT_LE(percentile(f.minutes, 0.9), 2);
    EXPECT_LE(f.worst_cm, 2);
    std::printf(
        "%d printed, %d found, %d extra; |dt| median %ld, p90 %ld, worst %ld min; heights within %.0f cm\n",
        f.printed, f.found, f.extra, percentile(f.minutes, 0.5), percentile(f.minutes, 0.9),
        percentile(f.minutes, 1.0), f.worst_cm);
}

// The worked example of docs/tides.md: the published Kagoshima table of June 2020 against the port
// 鹿児島 fitted to 2026: every high and low water found, times within 4 minutes (median at most 1),
// heights above the chart datum within 3 cm.
TEST(AgencyPorts, KagoshimaJune2020) {
    const Gauge* kagoshima = gauge_by_id("jma/KG");
    ASSERT_NE(kagoshima, nullptr);
    EXPECT_EQ(chart_datum_cm(*kagoshima), 155.0);
    const auto published = testing::read_kagoshima_june_2020();
    ASSERT_EQ(published.size(), 29u);
    std::vector<long> minutes;
    double worst_cm = 0;
    for (const auto& day : published) {
        const auto got = gauge_day({kagoshima, 0.0}, {2020, 6, day.day});
        ASSERT_TRUE(got);
        for (const WaterKind kind : {WaterKind::high, WaterKind::low}) {
            std::vector<TideEvent> want;
            std::vector<TideEvent> ours;
            std::copy_if(day.events.begin(), day.events.end(), std::back_inserter(want),
                         [&](const TideEvent& e) { return e.kind == kind; });
            std::copy_if(got->waters.begin(), got->waters.end(), std::back_inserter(ours),
                         [&](const TideEvent& e) { return e.kind == kind; });
            ASSERT_EQ(ours.size(), want.size()) << "June " << day.day;
            for (std::size_t i = 0; i < want.size(); ++i) {
                minutes.push_back(std::abs(ours[i].whole_minute - want[i].whole_minute));
                const double cm =
                    std::round(texts::height_cm_to_mm(ours[i].height) + chart_datum_cm(*kagoshima));
                worst_cm = std::max(worst_cm, std::fabs(cm - want[i].height));
            }
        }
    }
    ASSERT_EQ(minutes.size(), 112u);
    EXPECT_LE(percentile(minutes, 0.5), 1);
    EXPECT_LE(percentile(minutes, 1.0), 4);
    EXPECT_LE(worst_cm, 3);
    std::printf(
        "Kagoshima June 2020 (jma/KG): 112 waters, |dt| median %ld, p90 %ld, worst %ld min; heights within "
        "%.0f cm\n",
        percentile(minutes, 0.5), percentile(minutes, 0.9), percentile(minutes, 1.0), worst_cm);
}

// The agency's ports as the library reads them: Japanese names, the table's datum, its credit.
TEST(AgencyPorts, NamesDatumAndCredit) {
    ASSERT_EQ(agency_gauges.size(), 239u);
    for (std::size_t i = 0; i < agency_gauges.size(); ++i) {
        const Gauge& g = agency_gauges[i];
        EXPECT_TRUE(g.id.starts_with("jma/")) << g.id;
        if (i > 0) {
            EXPECT_LT(agency_gauges[i - 1].id, g.id);
        }
        EXPECT_TRUE(g.yearly_nodal);
        EXPECT_GT(chart_datum_cm(g), 0.0) << g.id;
        EXPECT_EQ(texts::gauge_display_name(g), g.name);
        EXPECT_NE(texts::gauge_credit(g).find("気象庁"), std::string_view::npos);
    }
    const Gauge* tokyo = gauge_by_id("jma/TK");
    ASSERT_NE(tokyo, nullptr);
    EXPECT_EQ(tokyo->name, "東京");
    // A database gauge: the datum from its four main constituents, its own credit.
    const Gauge* nagoya = gauge_by_id("ticon/nagoya-ma22-jpn-jodc_jma");
    ASSERT_NE(nagoya, nullptr);
    double sum = 0;
    for (const int k : {0, 2, 6, 8}) sum += nagoya->constants[k].amplitude;  // M2 S2 K1 O1
    EXPECT_NEAR(chart_datum_cm(*nagoya), 100.0 * sum, 1e-9);
    EXPECT_NE(texts::gauge_credit(*nagoya).find("TICON-4"), std::string_view::npos);
}

}  // namespace
}  // namespace tg::tides
