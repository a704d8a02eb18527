// --format month: its options, the table it prints, and its rows against the single days' JSON.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "cli/options.h"
#include "month/month_table.h"
#include "tests/cli/command_runner.h"
#include "tests/cli/json_reader.h"
#include "texts/clocks.h"
#include "texts/month_csv.h"

namespace tg::cli {
namespace {

using testing::Outcome;
using testing::run_in_process;

TEST(MonthOptions, GoodAndBadCommandLines) {
    const day::StationCatalogue* const catalogue = &day::station_catalogue;
    // Every case parses against the same station catalogue.
    auto parse = [&](std::vector<std::string_view> args) { return parse_options(args, *catalogue); };

    const ParseResult good = parse({"--station", "051", "--month", "2000-02", "--format", "month"});
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.options.format, Format::Month);
    EXPECT_EQ(good.options.station_code, 51);
    EXPECT_EQ(good.options.month, (month::YearMonth{2000, 2}));
    // The "=" form of the options, the last admitted month, and a station given without padding.
    EXPECT_TRUE(parse({"--format=month", "--month=2079-12", "--station=11"}).ok());
    // 1980-01 is the first admitted month.
    EXPECT_TRUE(parse({"--station", "331", "--month", "1980-01", "--format", "month"}).ok());

    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        const char* message;
    };
    const Case cases[] = {
        {"no_month", {"--station", "331", "--format", "month"}, "missing option --month YYYY-MM"},
        {"month_without_format",
         {"--station", "331", "--month", "1996-07"},
         "option --month is for --format month"},
        {"month_with_csv",
         {"--station", "331", "--month", "1996-07", "--format", "csv"},
         "option --month is for --format month"},
        {"with_a_date",
         {"--station", "331", "--month", "1996-07", "--date", "1996-07-15", "--format", "month"},
         "option --date cannot be combined with --format month"},
        {"with_tide_data",
         {"--station", "331", "--month", "1996-07", "--high", "5:00", "--format", "month"},
         "option --high cannot be combined with --format month"},
        {"all_stations",
         {"--station", "all", "--month", "1996-07", "--format", "month"},
         "--format month is for one station"},
        {"before",
         {"--station", "331", "--month", "1979-12", "--format", "month"},
         "month '1979-12' is not admitted: it must be a month from 1980-01 to 2079-12"},
        {"after",
         {"--station", "331", "--month", "2080-01", "--format", "month"},
         "month '2080-01' is not admitted"},
        {"month_13", {"--station", "331", "--month", "1996-13", "--format", "month"}, "is not admitted"},
        {"month_0", {"--station", "331", "--month", "1996-00", "--format", "month"}, "is not admitted"},
        {"short",
         {"--station", "331", "--month", "1996-7", "--format", "month"},
         "malformed month '1996-7': expected YYYY-MM"},
        {"a_date", {"--station", "331", "--month", "1996-07-01", "--format", "month"}, "malformed month"},
        {"slash", {"--station", "331", "--month", "1996/07", "--format", "month"}, "malformed month"},
        {"no_station", {"--month", "1996-07", "--format", "month"}, "missing option --station CODE"},
    };
    // Each bad command line must fail, with the given text somewhere in its error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult r = parse(c.args);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

// The cells of a csv row (no field of these rows holds a comma).
std::vector<std::string> cells_of(const std::string& row) {
    // Splits at every comma and keeps any quotes. For example, "a,,b" gives {"a", "", "b"}, and an
    // empty row gives one empty cell.
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1)
        cells.push_back(row.substr(start, comma - start));
    cells.push_back(row.substr(start));
    return cells;
}

// "HH:MM" of the two numbers of a text such as "日の出    4 時 49 分" or "  4: 34".
std::string clock_of(const std::string& text) {
    static const std::regex numbers(R"((\d+)\D+(\d+))");
    std::smatch m;
    // With no two numbers in the text, it comes back in angle brackets, which no clock cell can
    // match, so the failure shows the text.
    if (!std::regex_search(text, m, numbers)) return "<" + text + ">";
    // Turns the two numbers into minutes of the day: "日の出    4 時 49 分" gives 4 * 60 + 49 = 289.
    return texts::clock_hhmm(std::stoi(m[1]) * 60 + std::stoi(m[2]));
}

// The month's rows say what the single day's JSON says: sunrise, sunset, moonrises and moonsets,
// the times of the maxima and minima, and the largest range.
TEST(MonthCommand, RowsAgreeWithEachDaysJson) {
    const Outcome o = run_in_process({"--station", "331", "--month", "1996-07", "--format", "month"});
    ASSERT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    // The table starts with the UTF-8 byte order mark, three bytes.
    ASSERT_TRUE(o.out.starts_with("\xEF\xBB\xBF"));
    std::vector<std::vector<std::string>> rows;
    // Starts after the byte order mark. Each row is ended by CRLF, and text after the last CRLF is
    // not read.
    for (std::size_t start = 3, end; (end = o.out.find("\r\n", start)) != std::string::npos; start = end + 2)
        rows.push_back(cells_of(o.out.substr(start, end - start)));
    // The header row and one row for each of the 31 days of July.
    ASSERT_EQ(rows.size(), 32U);
    const std::vector<std::string>& header = rows[0];
    // Finds a cell by its header name, so the checks do not depend on the column order. A name
    // missing from the header fails the test.
    auto column = [&](const char* name) {
        const auto it = std::find(header.begin(), header.end(), name);
        EXPECT_NE(it, header.end()) << name;
        return static_cast<std::size_t>(it - header.begin());
    };

    // Samples days 1, 6, 11, 16, 21, 26 and 31, and row index equals the day because row 0 is the
    // header.
    for (int day = 1; day <= 31; day += 5) {
        SCOPED_TRACE(day);
        const std::vector<std::string>& row = rows[static_cast<std::size_t>(day)];
        char date[16];
        std::snprintf(date, sizeof date, "1996-07-%02d", day);
        EXPECT_EQ(row[column("date")], date);
        // Without --format, the single day's output is read as a JSON object.
        const Outcome json = run_in_process({"--station", "331", "--date", date});
        ASSERT_EQ(json.status, exit_ok) << json.err;
        bool ok = false;
        const QJsonObject obj = testing::read_object(json.out, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(row[column("sunrise")], clock_of(testing::utf8(obj["sunrise"])));
        EXPECT_EQ(row[column("sunset")], clock_of(testing::utf8(obj["sunset"])));
        const QJsonArray moonrises = obj["moonrises"].toArray();
        const QJsonArray moonsets = obj["moonsets"].toArray();
        // Only the first moonrise and the first moonset are compared, and an empty cell stands for
        // none.
        EXPECT_EQ(row[column("moonrise1")], moonrises.isEmpty() ? "" : clock_of(testing::utf8(moonrises[0])));
        EXPECT_EQ(row[column("moonset1")], moonsets.isEmpty() ? "" : clock_of(testing::utf8(moonsets[0])));
        std::vector<std::string> maxima;
        std::vector<std::string> minima;
        double largest = 0;
        for (const QJsonValue& v : obj["extremes"].toArray()) {
            const QJsonObject e = v.toObject();
            (e["kind"].toString() == "max" ? maxima : minima).push_back(clock_of(testing::utf8(e["clock"])));
            // The largest absolute range among extremes whose range is a number. For example,
            // -12.34 counts as 12.34 and prints as "12.3".
            if (e["range"].isDouble()) largest = std::max(largest, std::fabs(e["range"].toDouble()));
        }
        ASSERT_FALSE(maxima.empty());
        ASSERT_FALSE(minima.empty());
        EXPECT_EQ(row[column("max1")], maxima[0]);
        EXPECT_EQ(row[column("min1")], minima[0]);
        EXPECT_EQ(row[column("max2")], maxima.size() > 1 ? maxima[1] : "");
        EXPECT_EQ(row[column("min2")], minima.size() > 1 ? minima[1] : "");
        char range[32];
        std::snprintf(range, sizeof range, "%.1f", largest);
        EXPECT_EQ(row[column("largest_range")], range);

        // The sea tides of the day as --format tides gives them: lunar day, class, gauge, and the
        // first two high and low waters (whole cm above mean sea level in the month, to the
        // millimetre in the JSON).
        const Outcome tides = run_in_process({"--station", "331", "--date", date, "--format", "tides"});
        ASSERT_EQ(tides.status, exit_ok) << tides.err;
        const QJsonObject t = testing::read_object(tides.out, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(row[column("lunar_day")], std::to_string(t["lunar_day"].toInt()));
        // Text cells are quoted.
        EXPECT_EQ(row[column("tide_class")], "\"" + testing::utf8(t["tide_class"]) + "\"");
        EXPECT_EQ(row[column("gauge")], "\"" + testing::utf8(t["gauge"].toObject()["id"]) + "\"");
        std::vector<QJsonObject> highs;
        std::vector<QJsonObject> lows;
        for (const QJsonValue& v : t["events"].toArray())
            (v.toObject()["kind"].toString() == "high" ? highs : lows).push_back(v.toObject());
        ASSERT_FALSE(highs.empty());
        ASSERT_FALSE(lows.empty());
        // The first two high and low waters. A water the day lacks must leave both its cells
        // empty.
        for (std::size_t n = 0; n < 2; ++n) {
            for (const auto& [kind, waters] : {std::pair{"high", &highs}, std::pair{"low", &lows}}) {
                const std::string name = kind + std::to_string(n + 1);
                if (n >= waters->size()) {
                    EXPECT_EQ(row[column(name.c_str())], "") << name;
                    continue;
                }
                const QJsonObject& w = (*waters)[n];
                EXPECT_EQ(row[column(name.c_str())], testing::utf8(w["clock"])) << name;
                const std::string& cm = row[column((name + "_cm_msl").c_str())];
                ASSERT_FALSE(cm.empty()) << name;
                // The month's heights are whole centimetres, so rounding moves them by at most
                // 0.5. The 0.51 tolerance adds slack for the doubles.
                EXPECT_NEAR(std::stod(cm), w["height_cm"].toDouble(), 0.51) << name;
            }
        }
    }
}

// The command prints what the library's table gives, and the program does so without its Qt module.
TEST(MonthCommand, PrintsTheLibrarysTableWithoutQt) {
    const std::vector<std::string> args{"--station", "891", "--month", "2000-02", "--format", "month"};
    // The library's table for the same month, computed directly from the station's coordinates.
    const auto table = month::compute_month({2000, 2}, {36.15, 139.38333333333333});
    ASSERT_TRUE(table);
    const std::string want = texts::month_csv(*table, 891, "891 熊谷");

    // A folder named by this process's pid, so parallel runs of the test do not meet.
    const auto alone =
        std::filesystem::temp_directory_path() / ("tidegravity-cli-month-" + std::to_string(::getpid()));
    std::filesystem::create_directories(alone / "bin");
    const std::string program = (alone / "bin" / "tidegravity-cli").string();
    // Only the program itself is copied into the bin folder, so nothing that lies beside the built
    // program is found from there.
    std::filesystem::copy_file(TIDEGRAVITY_CLI, program, std::filesystem::copy_options::overwrite_existing);
    const Outcome o = testing::run_program(program, args, alone.string());
    // The folder is removed before the checks.
    std::filesystem::remove_all(alone);
    EXPECT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, want);
    // February 2000 is a leap month, so the table must include its 29th day.
    EXPECT_NE(want.find("2000-02-29"), std::string::npos);
}

}  // namespace
}  // namespace tg::cli
