// The sea tides in the command's outputs: --format tides as JSON, and the columns the csv appends.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/options.h"
#include "cli/tides_json.h"
#include "day/catalogue.h"
#include "tests/cli/command_runner.h"
#include "tests/cli/csv_reader.h"
#include "tests/cli/json_reader.h"
#include "tests/support/print_to.h"
#include "texts/clocks.h"
#include "texts/heights.h"
#include "texts/names.h"
#include "tides/gauge_info.h"
#include "tides/station_tides.h"

namespace tg::cli {
namespace {

using testing::read_csv;
using testing::read_object;
using testing::run_in_process;
using testing::utf8;
using texts::clock_hhmm;

// Runs the command in process with --format tides. The checks are non-fatal, so a failure is
// reported but the object, possibly empty, is still returned, and the caller's own key checks then
// fail.
QJsonObject tides_of(const char* code, const char* date) {
    const testing::Outcome o = run_in_process({"--station", code, "--date", date, "--format", "tides"});
    EXPECT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    // read_object sets ok to report whether o.out parsed as a JSON object.
    bool ok = false;
    const QJsonObject json = read_object(o.out, ok);
    EXPECT_TRUE(ok) << o.out;
    return json;
}

// The expected values come from calling station_tides directly with the station's coordinates, so
// the command must pass the library's day through rather than compute its own.
TEST(TidesJson, KeysAndValuesAreTheLibrarysDay) {
    const QJsonObject json = tides_of("331", "1996-07-15");
    // QJsonObject::keys() returns the keys in sorted order, so the list is alphabetical; exact
    // equality also forbids any extra key.
    EXPECT_EQ(json.keys(),
              (QStringList{"date", "events", "gauge", "lunar_day", "new_moon", "station", "tide_class"}));
    const QJsonObject station = json["station"].toObject();
    EXPECT_EQ(station["code"].toInt(), 331);
    EXPECT_EQ(utf8(station["text"]), "331 名古屋");
    // Exact double equality: the catalogue coordinates must reach the JSON without rounding.
    EXPECT_EQ(station["lat"].toDouble(), 35.166666666666664);
    EXPECT_EQ(station["lon"].toDouble(), 136.96666666666667);
    EXPECT_EQ(utf8(json["date"]), "1996-07-15");

    // The same literal coordinates as the catalogue entry for 331, so this is the day the command
    // itself computed.
    const auto sea = tides::station_tides(35.166666666666664, 136.96666666666667, {1996, 7, 15});
    // ASSERT so that the later uses of sea->gauge never dereference an empty optional.
    ASSERT_TRUE(sea && sea->gauge);
    EXPECT_EQ(json["lunar_day"].toInt(), sea->day.lunar_day);
    EXPECT_EQ(utf8(json["tide_class"]), texts::tide_class_name(sea->day.tide_class));
    EXPECT_EQ(utf8(json["new_moon"]), iso_jst_minute(sea->day.new_moon));

    const QJsonObject gauge = json["gauge"].toObject();
    EXPECT_EQ(gauge.keys(), (QStringList{"chart_datum_cm", "distance_km", "id", "lat", "lon", "name"}));
    EXPECT_EQ(utf8(gauge["id"]), "jma/NG");
    EXPECT_EQ(utf8(gauge["name"]), "名古屋");
    EXPECT_EQ(gauge["chart_datum_cm"].toDouble(), tides::chart_datum_cm(*sea->gauge->match.gauge));
    EXPECT_EQ(gauge["lat"].toDouble(), sea->gauge->match.gauge->lat);
    EXPECT_EQ(gauge["lon"].toDouble(), sea->gauge->match.gauge->lon);
    EXPECT_EQ(gauge["distance_km"].toDouble(), sea->gauge->match.distance_km);

    const QJsonArray events = json["events"].toArray();
    // One event per water in the library's list, in the same order; at least three are required so
    // the ordering check below is exercised.
    ASSERT_EQ(static_cast<std::size_t>(events.size()), sea->gauge->waters.size());
    ASSERT_GE(events.size(), 3);
    // Starts at -1 so an event at minute 0, midnight, still passes the strictly increasing check.
    int last_minute = -1;
    for (qsizetype k = 0; k < events.size(); ++k) {
        SCOPED_TRACE(k);
        const QJsonObject e = events[k].toObject();
        const tides::TideEvent& w = sea->gauge->waters[static_cast<std::size_t>(k)];
        EXPECT_EQ(e.keys(), (QStringList{"clock", "height_cm", "kind", "minute"}));
        EXPECT_EQ(utf8(e["kind"]), w.kind == tides::WaterKind::high ? "high" : "low");
        EXPECT_EQ(e["minute"].toInt(), w.whole_minute);
        EXPECT_GT(e["minute"].toInt(), last_minute);
        last_minute = e["minute"].toInt();
        EXPECT_EQ(utf8(e["clock"]), clock_hhmm(w.whole_minute));
        // The library height is in metres and the JSON is in centimetres; the 0.05 cm tolerance is
        // half of 0.1 cm, so the output may be rounded to tenths. For example, 1.234 m gives 123.4
        // cm.
        EXPECT_NEAR(e["height_cm"].toDouble(), w.height * 100.0, 0.05);
    }
}

// Kagoshima's published tide table for June 2020: the class by the lunar day, and the day's waters
// within the accuracy measured for the whole month (4 minutes; heights, height_cm + chart_datum_cm,
// within 3 cm).
TEST(TidesJson, KagoshimaAgainstThePublishedTable) {
    struct Case {
        const char* date;
        int lunar_day;
        const char* tide_class;
    };
    // Each date is paired with the lunar day and tide class read from the published table.
    const Case cases[] = {{"2020-06-01", 10, "長潮"},
                          {"2020-06-05", 14, "大潮"},
                          {"2020-06-21", 1, "大潮"},
                          {"2020-06-23", 3, "中潮"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const QJsonObject json = tides_of("691", c.date);
        EXPECT_EQ(json["lunar_day"].toInt(), c.lunar_day);
        EXPECT_EQ(utf8(json["tide_class"]), c.tide_class);
    }
    // The new moon of 21 June 2020 came at 15:41 JST.
    const QJsonObject day = tides_of("691", "2020-06-21");
    EXPECT_EQ(utf8(day["new_moon"]), "2020-06-21T15:41+09:00");
    EXPECT_EQ(utf8(day["gauge"].toObject()["id"]), "jma/KG");
    const double datum = day["gauge"].toObject()["chart_datum_cm"].toDouble();
    EXPECT_EQ(datum, 155.0);
    struct Water {
        const char* kind;
        int minute;
        double table_cm;
    };
    // Minutes since midnight, so 01:04 is 1 * 60 + 4 = 64. table_cm is the level on the table's
    // own datum.
    const Water published[] = {{"low", 1 * 60 + 4, 112},
                               {"high", 6 * 60 + 41, 258},
                               {"low", 13 * 60 + 21, 15},
                               {"high", 19 * 60 + 47, 264}};
    const QJsonArray events = day["events"].toArray();
    ASSERT_EQ(events.size(), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const QJsonObject e = events[k].toObject();
        EXPECT_EQ(utf8(e["kind"]), published[k].kind);
        // A minute is allowed to differ from the published clock by up to 4 either way.
        EXPECT_LE(std::abs(e["minute"].toInt() - published[k].minute), 4);
        // height_cm plus the datum gives the table's level. The published high of 258 cm therefore
        // needs height_cm within 3 of 258 - 155 = 103.
        EXPECT_NEAR(e["height_cm"].toDouble() + datum, published[k].table_cm, 3.0);
    }
}

// Station 891 has no gauge: "gauge" is JSON null, "events" is still present as an empty array, and
// the lunar day and class are still filled in because they depend on the date alone.
TEST(TidesJson, StationWithoutGaugeHasTheClassAndNoEvents) {
    const QJsonObject json = tides_of("891", "1999-12-31");
    EXPECT_TRUE(json["gauge"].isNull());
    EXPECT_TRUE(json["events"].isArray());
    EXPECT_TRUE(json["events"].toArray().isEmpty());
    EXPECT_EQ(utf8(json["station"].toObject()["text"]), "891 熊谷");
    EXPECT_GE(json["lunar_day"].toInt(), 1);
    EXPECT_FALSE(utf8(json["tide_class"]).empty());
}

TEST(TidesJson, BadInputIsRefusedWithOneMessage) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Format restrictions are checked along with the shared checks for the date range and the
    // station code.
    const Case cases[] = {
        {{"--station", "all", "--date", "1996-07-15", "--format", "tides"},
         "--format tides is for one station: use --format csv with --station all"},
        {{"--station", "331", "--from", "1996-07-15", "--to", "1996-07-16", "--format", "tides"},
         "--format tides is for one day (--date): use --format csv with --from and --to"},
        {{"--station", "331", "--date", "1996-07-15", "--format", "tides", "--high", "5:00"},
         "option --high cannot be combined with --format tides"},
        {{"--station", "331", "--date", "1996-07-15", "--format", "tides", "--save"},
         "option --save cannot be combined with --format tides"},
        {{"--station", "331", "--date", "2080-01-01", "--format", "tides"}, "is not admitted"},
        {{"--station", "332", "--date", "1996-07-15", "--format", "tides"}, "unknown station code '332'"},
        {{"--station", "331", "--date", "1996-07-15", "--format", "tide"}, "unknown format 'tide'"},
    };
    for (const Case& c : cases) {
        // The cases have no name field, so the expected message labels the trace.
        SCOPED_TRACE(c.message);
        const testing::Outcome o = run_in_process(c.args);
        // Every refusal gives exit_usage, an empty stdout, and the message on stderr.
        EXPECT_EQ(o.status, exit_usage);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

// The csv keeps its columns and appends the sea tides: the class, the gauge and four waters.
TEST(TidesCsv, AppendedColumnsAreTheDaysTides) {
    // Two days for every station with two jobs, so the rows also show the command's output order
    // under parallel work.
    const testing::Outcome o = run_in_process(
        {"--station", "all", "--from", "2020-06-20", "--to", "2020-06-21", "--format", "csv", "--jobs", "2"});
    ASSERT_EQ(o.status, exit_ok) << o.err;
    bool ok = false;
    const testing::CsvRows rows = read_csv(o.out, ok);
    ASSERT_TRUE(ok);
    // Index of the first appended column; the columns before it end with rate8, which the next
    // check confirms.
    const std::size_t first = 9 + 5 * csv_extreme_columns;
    const std::vector<std::string>& header = rows[0];
    // The appended part is tide_class and gauge, three columns per water, and chart_datum_cm at
    // the end; the 15 names listed below match this with four waters.
    ASSERT_EQ(header.size(), first + 2 + 3 * csv_water_columns + 1);
    EXPECT_EQ(header[first - 1], "rate8");
    EXPECT_EQ(std::vector<std::string>(header.begin() + static_cast<std::ptrdiff_t>(first), header.end()),
              (std::vector<std::string>{"tide_class", "gauge", "water_kind1", "water_clock1", "water_cm1",
                                        "water_kind2", "water_clock2", "water_cm2", "water_kind3",
                                        "water_clock3", "water_cm3", "water_kind4", "water_clock4",
                                        "water_cm4", "chart_datum_cm"}));

    const day::StationCatalogue& catalogue = day::station_catalogue;
    std::size_t with_gauge = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        ASSERT_EQ(row.size(), header.size());
        // Column 0 holds the station code, and atoi turns "051" into 51.
        const auto cell = static_cast<std::size_t>(std::atoi(row[0].c_str()));
        // Only two dates are requested, so any text other than "2020-06-20" is taken to be the
        // 21st.
        const engine::Date date{2020, 6, row[2] == "2020-06-20" ? 20 : 21};
        SCOPED_TRACE(row[1] + " " + row[2]);
        // The expected tides are recomputed from the catalogue coordinates of the row's own
        // station.
        const auto sea = tides::station_tides(catalogue.find(static_cast<int>(cell))->lat,
                                              catalogue.find(static_cast<int>(cell))->lon, date);
        ASSERT_TRUE(sea);
        EXPECT_EQ(row[first], texts::tide_class_name(sea->day.tide_class));
        // Without a gauge, only tide_class is filled in; the gauge, water and datum columns must
        // all be empty strings.
        if (!sea->gauge) {
            for (std::size_t c = first + 1; c < row.size(); ++c) EXPECT_EQ(row[c], "");
            continue;
        }
        ++with_gauge;
        EXPECT_EQ(row[first + 1], sea->gauge->match.gauge->id);
        // The last column is the gauge's chart datum, passed through height_cm_to_mm after
        // division by 100 and printed with one fixed decimal.
        EXPECT_EQ(row.back(),
                  (std::ostringstream()
                   << std::fixed << std::setprecision(1)
                   << texts::height_cm_to_mm(tides::chart_datum_cm(*sea->gauge->match.gauge) / 100.0))
                      .str());
        for (std::size_t k = 0; k < static_cast<std::size_t>(csv_water_columns); ++k) {
            // Water k occupies three columns starting two after the first appended column: kind,
            // clock, then height in centimetres.
            const std::size_t c = first + 2 + 3 * k;
            // A day with fewer than four waters leaves the remaining triples empty.
            if (k >= sea->gauge->waters.size()) {
                EXPECT_EQ(row[c] + row[c + 1] + row[c + 2], "");
                continue;
            }
            const tides::TideEvent& w = sea->gauge->waters[k];
            EXPECT_EQ(row[c], w.kind == tides::WaterKind::high ? "high" : "low");
            EXPECT_EQ(row[c + 1], clock_hhmm(w.whole_minute));
            EXPECT_NEAR(std::strtod(row[c + 2].c_str(), nullptr), w.height * 100.0, 0.05);
        }
    }
    EXPECT_EQ(with_gauge, 2U * 100U);   // 100 of the 125 stations have a gauge on their water within 30 km
    EXPECT_EQ(rows[1][first], "大潮");  // 20 June 2020: lunar day 29 (30 at 29 days)
}

}  // namespace
}  // namespace tg::cli
