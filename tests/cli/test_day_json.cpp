/*
 * Tests the JSON text the command line emits: the number and string formatters, the nesting
 * writer, and the whole day document built by day_json. Each check compares against exact text and
 * also parses the result back with a separate Qt-based reader, so both the spelling and the
 * meaning are pinned. The day tests build an engine::DayRun by hand and read fields back through
 * QJsonObject, whose keys() come back sorted by name rather than in written order.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "cli/day_json.h"
#include "tests/cli/json_reader.h"
#include "tests/support/print_to.h"
#include "texts/json_writer.h"

namespace tg::cli {
namespace {

using testing::read_object;
using testing::utf8;
using texts::json_number;
using texts::json_string;
using texts::JsonWriter;

TEST(JsonNumber, ReadsBackAsTheSameDouble) {
    // The list covers round-trip hazards: non-terminating binary fractions, a huge distance, the
    // smallest denormal, the largest double, a negative minimum normal and a widened float.
    const double values[] = {0.0,
                             1.0,
                             -44.98765182495117,
                             0.1,
                             1.0 / 3.0,
                             35.166666666666664,
                             293.12357,
                             152066364.0,
                             6.02214076e23,
                             1e-300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::min(),
                             static_cast<double>(9.80665f)};
    for (const double v : values) {
        const std::string text = json_number(v);
        double back = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
        // from_chars must consume the whole text, so nothing such as a suffix or trailing space
        // may follow the digits.
        EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
        // Exact equality rather than a tolerance: the printed digits must pick out this very
        // double.
        EXPECT_EQ(back, v) << text;
        // And an independent JSON reader agrees.
        bool ok = false;
        const QJsonObject o = read_object("{\"x\": " + text + "}", ok);
        ASSERT_TRUE(ok) << text;
        EXPECT_EQ(o["x"].toDouble(), v) << text;
    }
    // 274.5 is exactly representable, so the shortest form is expected rather than a long digit
    // string.
    EXPECT_EQ(json_number(274.5), "274.5");
    // An integral value is written without a decimal point or exponent.
    EXPECT_EQ(json_number(131.0), "131");
    // A single-precision value keeps the digits of its exact double, not of its decimal form.
    EXPECT_EQ(json_number(static_cast<double>(9.80665f)), "9.806650161743164");
    // NaN and infinities have no JSON spelling, so they become null.
    EXPECT_EQ(json_number(std::nan("")), "null");
    EXPECT_EQ(json_number(-std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonString, EscapesWhatJsonNeedsAndPassesUtf8) {
    struct Case {
        std::string text;
        const char* json;
    };
    const Case cases[] = {
        {"331 名古屋", "\"331 名古屋\""},
        {"035 牛ノ首岬 ", "\"035 牛ノ首岬 \""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"/", "\"/\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json_string(c.text), c.json);
        bool ok = false;
        const QJsonObject o = read_object(std::string("{\"s\": ") + c.json + "}", ok);
        ASSERT_TRUE(ok) << c.json;
        // The parsed value, converted back to UTF-8, must equal the original bytes.
        EXPECT_EQ(utf8(o["s"]), c.text);
    }
}

TEST(JsonWriter, NestsAndIndents) {
    JsonWriter json;
    json.begin_object();
    json.key("a");
    // Passing true asks for the one-line array form seen in the expected text, while the default
    // array and objects break lines.
    json.begin_array(true);
    json.value(1);
    json.value(2.5);
    json.end_array();
    json.key("b");
    json.begin_array();
    json.end_array();
    json.key("c");
    json.begin_object();
    json.key("d");
    json.null();
    json.end_object();
    json.end_object();
    // Each nesting level adds two spaces, an empty array closes at once as [], and key and value
    // are separated by ": ".
    EXPECT_EQ(json.text(), "{\n  \"a\": [1, 2.5],\n  \"b\": [],\n  \"c\": {\n    \"d\": null\n  }\n}");
}

// A day made by hand: a minimum, a maximum and a minimum, and more moonrises than are stored.
std::unique_ptr<engine::DayRun> sample_day() {
    // Fields not set below keep the values they have after value-initialisation.
    auto run = std::make_unique<engine::DayRun>();
    run->date = {1996, 7, 15};
    run->station = {35.166666666666664, 136.96666666666667};
    run->ephemeris.sun_ra = {114.1, 114.7, 115.2};
    run->ephemeris.moon_par = {0.9022425, 0.9009687, 0.9000643};
    run->ephemeris.sun_dist_km = 152066364.0;
    run->ephemeris.moon_dist_km = 405625.36;
    run->gmst0 = 293.12357;
    engine::RiseSetList& rs = run->pass.rise_set;
    // Minute 289 is 4 h 49 min, the clock text checked in ShapeAndValues.
    rs.record({engine::Body::Sun, engine::RiseSetEvent::Rise, 289});
    // Found twelve times, ten stored: the k-th at minute k.
    for (int k = 1; k <= 12; ++k) rs.record({engine::Body::Moon, engine::RiseSetEvent::Rise, k});
    engine::ExtremeList& list = run->pass.extremes;
    const int kinds[] = {-1, 1, -1};
    const int minutes[] = {274, 699, 1122};
    const float values[] = {-0.000229f, 0.000403f, -0.000229f};
    // Values fall, rise, then fall again, giving a minimum, a maximum and a minimum.
    for (int k = 0; k < 3; ++k) list.record({kinds[k], minutes[k], values[k]});
    return run;
}

TEST(DayJson, ShapeAndValues) {
    const auto run = sample_day();
    // The result ends with a newline after the closing brace.
    const std::string text = day_json(*run, StationRef{331, "331 名古屋"});
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    bool ok = false;
    const QJsonObject o = read_object(text, ok);
    ASSERT_TRUE(ok) << text;

    // keys() is sorted, so this checks the set of names, not the writer's order.
    EXPECT_EQ(o.keys(), (QStringList{"date", "ephemeris", "extremes", "gmst0", "moonrises", "moonsets",
                                     "station", "sunrise", "sunset"}));
    const QJsonObject station = o["station"].toObject();
    EXPECT_EQ(station["code"].toInt(), 331);
    EXPECT_EQ(utf8(station["text"]), "331 名古屋");
    EXPECT_EQ(station["lat"].toDouble(), 35.166666666666664);
    EXPECT_EQ(station["lon"].toDouble(), 136.96666666666667);
    EXPECT_EQ(utf8(o["date"]), "1996-07-15");

    const QJsonObject eph = o["ephemeris"].toObject();
    EXPECT_EQ(eph.keys(), (QStringList{"moon_dec", "moon_dist_km", "moon_par", "moon_ra", "sun_dec",
                                       "sun_dist_km", "sun_ra"}));
    for (const char* key : {"sun_ra", "sun_dec", "moon_ra", "moon_dec", "moon_par"}) {
        EXPECT_EQ(eph[key].toArray().size(), 3) << key;
    }
    EXPECT_EQ(eph["sun_ra"].toArray()[1].toDouble(), 114.7);
    EXPECT_EQ(eph["moon_par"].toArray()[2].toDouble(), 0.9000643);
    EXPECT_EQ(eph["moon_dist_km"].toDouble(), 405625.36);
    EXPECT_EQ(o["gmst0"].toDouble(), 293.12357);

    EXPECT_EQ(utf8(o["sunrise"]), "日の出    4 時 49 分");
    EXPECT_TRUE(o["sunset"].isString());
    // A missing event is an empty string, not null and not absent.
    EXPECT_EQ(utf8(o["sunset"]), "");
    const QJsonArray moonrises = o["moonrises"].toArray();
    ASSERT_EQ(moonrises.size(), engine::list_capacity);
    // Only the first ten moonrises are kept, so index 9 is the one recorded at minute 10.
    EXPECT_EQ(utf8(moonrises[9]), "月の出    0 時 10 分");
    EXPECT_TRUE(o["moonsets"].isArray());
    EXPECT_TRUE(o["moonsets"].toArray().isEmpty());

    const QJsonArray extremes = o["extremes"].toArray();
    ASSERT_EQ(extremes.size(), 3);
    const QJsonObject first = extremes[0].toObject();
    EXPECT_EQ(first.keys(), (QStringList{"clock", "kind", "micro_gal", "minute", "range", "rate"}));
    EXPECT_EQ(utf8(first["kind"]), "min");
    // The stored minute 274 comes out as 274.5, while the clock text below shows 4:34.
    EXPECT_EQ(first["minute"].toDouble(), 274.5);
    EXPECT_EQ(utf8(first["clock"]), "  4: 34");
    // The first extreme is expected to have null range and rate.
    EXPECT_TRUE(first["range"].isNull());
    EXPECT_TRUE(first["rate"].isNull());
    const QJsonObject second = extremes[1].toObject();
    EXPECT_EQ(utf8(second["kind"]), "max");
    // Single-precision results, widened to double exactly.
    const engine::ExtremeList& list = run->pass.extremes;
    // A float widens to double exactly, so equality holds without a tolerance.
    EXPECT_EQ(second["micro_gal"].toDouble(),
              static_cast<double>(engine::to_micro_gal(list.listed()[1].value)));
    EXPECT_EQ(second["range"].toDouble(), static_cast<double>(engine::extreme_range(list, 1)));
    EXPECT_EQ(second["rate"].toDouble(), static_cast<double>(engine::extreme_rate(list, 1)));
    EXPECT_GT(second["range"].toDouble(), 0);
    // The sign checks follow the data: the rise from the first minimum gives a positive range, the
    // fall after the maximum a negative rate.
    EXPECT_LT(extremes[2].toObject()["rate"].toDouble(), 0);
}

TEST(DayJson, DayWithoutEventsOrExtremes) {
    // Only the date is set, so every event list and the extreme list are empty.
    auto run = std::make_unique<engine::DayRun>();
    run->date = {2079, 1, 2};
    bool ok = false;
    const QJsonObject o = read_object(day_json(*run, StationRef{11, "011 札幌"}), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(utf8(o["date"]), "2079-01-02");
    EXPECT_EQ(utf8(o["sunrise"]), "");
    EXPECT_TRUE(o["moonrises"].toArray().isEmpty());
    EXPECT_TRUE(o["extremes"].isArray());
    EXPECT_TRUE(o["extremes"].toArray().isEmpty());
}

}  // namespace
}  // namespace tg::cli
