// The spreadsheet outputs: station-day rows over ranges of days and all stations, and the samples of
// one day, read back with an independent RFC 4180 reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/csv_run.h"
#include "cli/day_json.h"
#include "cli/options.h"
#include "cli/ordered_chunks.h"
#include "day/catalogue.h"
#include "engine/day_run.h"
#include "tests/cli/command_runner.h"
#include "tests/cli/csv_reader.h"
#include "tests/support/fault_means.h"
#include "texts/clocks.h"
#include "texts/csv.h"
#include "texts/names.h"
#include "tides/gauge_info.h"
#include "tides/station_tides.h"

namespace tg::cli {
namespace {

using testing::CsvRows;
using testing::Outcome;
using testing::read_csv;
using testing::run_binary;
using testing::run_in_process;
using texts::clock_hhmm;
using texts::csv_bom;
using texts::csv_quoted;
using texts::iso_date;

// Columns of a station-day row.
constexpr std::size_t station_day_columns = 9 + 5 * csv_extreme_columns + 2 + 3 * csv_water_columns + 1;
enum Column : std::size_t {
    code,
    station,
    date,
    sunrise,
    sunset,
    moonrise1,
    moonrise2,
    moonset1,
    moonset2,
    first_extreme
};
std::size_t extreme_column(int k, std::size_t field) {
    return first_extreme + 5 * static_cast<std::size_t>(k - 1) + field;
}

// The rows of a run of the command that must succeed quietly.
CsvRows csv_of(std::vector<std::string_view> args) {
    const Outcome o = run_in_process(args);
    EXPECT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    bool ok = false;
    CsvRows rows = read_csv(o.out, ok);
    EXPECT_TRUE(ok) << "not CSV with a byte order mark and CR LF: " << o.out.substr(0, 200);
    return rows;
}

double number(const std::string& field) {
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    EXPECT_TRUE(!field.empty() && *end == '\0') << "not a number: '" << field << "'";
    return value;
}

const day::StationCatalogue& catalogue() {
    return day::station_catalogue;
}

TEST(CsvFormat, HeaderAndTheWorkedDay) {
    const CsvRows rows = csv_of({"--station", "331", "--date", "1996-07-15", "--format", "csv"});
    ASSERT_EQ(rows.size(), 2U);
    const std::vector<std::string> header = rows[0];
    ASSERT_EQ(header.size(), station_day_columns);
    const std::vector<std::string> head(header.begin(), header.begin() + 19);
    EXPECT_EQ(head, (std::vector<std::string>{"code", "station", "date", "sunrise", "sunset", "moonrise1",
                                              "moonrise2", "moonset1", "moonset2", "kind1", "clock1",
                                              "micro_gal1", "range1", "rate1", "kind2", "clock2",
                                              "micro_gal2", "range2", "rate2"}));
    EXPECT_EQ(header[9 + 5 * csv_extreme_columns - 1], "rate8");

    const std::vector<std::string>& row = rows[1];
    ASSERT_EQ(row.size(), station_day_columns);
    EXPECT_EQ(row[code], "331");
    EXPECT_EQ(row[station], "331 名古屋");
    EXPECT_EQ(row[date], "1996-07-15");
    EXPECT_EQ(row[sunrise], "04:49");
    EXPECT_EQ(row[sunset], "19:06");
    EXPECT_EQ(row[moonrise1], "04:25");
    EXPECT_EQ(row[moonrise2], "");
    EXPECT_EQ(row[moonset2], "");

    struct Extreme {
        const char* kind;
        const char* clock;
        double micro_gal;
        double range;  // NAN for the first
        double rate;
    };
    const Extreme expected[] = {
        {"min", "04:34", -44.99, NAN, NAN},
        {"max", "11:39", 79.05, 124.04, 17.51},
        {"min", "18:42", -44.98, -124.03, -17.59},
        {"max", "23:55", 3.40, 48.38, 9.27},
    };
    for (int k = 1; k <= csv_extreme_columns; ++k) {
        SCOPED_TRACE("extreme " + std::to_string(k));
        if (k > 4) {
            for (std::size_t f = 0; f < 5; ++f) EXPECT_EQ(row[extreme_column(k, f)], "");
            continue;
        }
        const Extreme& e = expected[k - 1];
        EXPECT_EQ(row[extreme_column(k, 0)], e.kind);
        EXPECT_EQ(row[extreme_column(k, 1)], e.clock);
        EXPECT_NEAR(number(row[extreme_column(k, 2)]), e.micro_gal, 0.006);
        if (std::isnan(e.range)) {
            EXPECT_EQ(row[extreme_column(k, 3)], "");
            EXPECT_EQ(row[extreme_column(k, 4)], "");
        } else {
            EXPECT_NEAR(number(row[extreme_column(k, 3)]), e.range, 0.006);
            EXPECT_NEAR(number(row[extreme_column(k, 4)]), e.rate, 0.006);
        }
    }
}

TEST(CsvFormat, RowsAreTheEnginesValuesExactly) {
    // Numbers carry every digit of their single-precision values; the moonset is the engine's minute.
    const engine::DayRun run = engine::compute_day({1996, 7, 15}, {35.166666666666664, 136.96666666666667});
    std::string text;
    append_csv_row(text, run.date, run.pass, 331, "331 名古屋", {});
    bool ok = false;
    const CsvRows rows = read_csv(std::string(csv_bom) + text, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 1U);
    const std::vector<std::string>& row = rows[0];
    const engine::RiseSet* moonset = run.pass.rise_set.find(engine::Body::Moon, engine::RiseSetEvent::Set);
    ASSERT_NE(moonset, nullptr);
    EXPECT_EQ(row[moonset1], clock_hhmm(moonset->minute));
    const engine::ExtremeList& list = run.pass.extremes;
    ASSERT_EQ(list.listed().size(), 4U);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(std::strtof(row[extreme_column(k, 2)].c_str(), nullptr),
                  engine::to_micro_gal(list.listed()[static_cast<std::size_t>(k - 1)].value));
        if (k == 1) continue;
        EXPECT_EQ(std::strtof(row[extreme_column(k, 3)].c_str(), nullptr),
                  engine::extreme_range(list, k - 1));
        EXPECT_EQ(std::strtof(row[extreme_column(k, 4)].c_str(), nullptr), engine::extreme_rate(list, k - 1));
    }
    // Texts quoted, everything else bare; the row ends with CR LF.
    EXPECT_TRUE(text.starts_with("\"331\",\"331 名古屋\",1996-07-15,04:49,19:06,04:25,,")) << text;
    EXPECT_NE(text.find(",\"min\",04:34,-44.99"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(",,,,\r\n"));
}

TEST(CsvFormat, QuotingAsRfc4180) {
    struct Case {
        const char* field;
        const char* quoted;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"331 名古屋", "\"331 名古屋\""},
        {"035 牛ノ首岬 ", "\"035 牛ノ首岬 \""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(csv_quoted(c.field), c.quoted);
        // A reader gives the field back.
        bool ok = false;
        const CsvRows rows = read_csv(std::string(csv_bom) + c.quoted + ",x\r\n", ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0], (std::vector<std::string>{c.field, "x"}));
    }
}

TEST(CsvFormat, StationTextsKeepTheirBlanks) {
    const std::pair<const char*, const char*> stations[] = {{"35", "035 牛ノ首岬 "}, {"051", "051秋田"}};
    for (const auto& [arg, text] : stations) {
        SCOPED_TRACE(text);
        const CsvRows rows = csv_of({"--station", arg, "--date", "2003-12-25", "--format", "csv"});
        ASSERT_EQ(rows.size(), 2U);
        EXPECT_EQ(rows[1][station], text);
        EXPECT_EQ(rows[1][code].size(), 3U);
    }
}

TEST(CsvFormat, CleanClockTimes) {
    // Rise and set minutes (4:49, 19:06, 0:01) and extreme minutes, hour 24 at the end of the pass.
    struct Case {
        int minute;
        const char* hhmm;
    };
    const Case cases[] = {
        {289, "04:49"}, {1146, "19:06"}, {1, "00:01"}, {274, "04:34"}, {1441, "24:01"}, {1435, "23:55"},
    };
    for (const Case& c : cases) EXPECT_EQ(clock_hhmm(c.minute), c.hhmm) << c.minute;
}

TEST(CsvRange, DaysAcrossMonthEndsLeapDaysAndYearEnds) {
    struct Case {
        const char* name;
        engine::Date first;
        engine::Date last;
        std::vector<const char*> dates;
    };
    const Case cases[] = {
        {"leap_february",
         {1996, 2, 27},
         {1996, 3, 2},
         {"1996-02-27", "1996-02-28", "1996-02-29", "1996-03-01", "1996-03-02"}},
        {"common_february", {1997, 2, 27}, {1997, 3, 1}, {"1997-02-27", "1997-02-28", "1997-03-01"}},
        {"century_leap_year", {2000, 2, 28}, {2000, 3, 1}, {"2000-02-28", "2000-02-29", "2000-03-01"}},
        {"month_of_30_days", {1996, 4, 30}, {1996, 5, 1}, {"1996-04-30", "1996-05-01"}},
        {"year_end", {1999, 12, 31}, {2000, 1, 1}, {"1999-12-31", "2000-01-01"}},
        {"one_day", {1980, 1, 1}, {1980, 1, 1}, {"1980-01-01"}},
        {"last_before_first", {1996, 3, 2}, {1996, 3, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> dates;
        for (const engine::Date& d : days_from_to(c.first, c.last)) dates.push_back(iso_date(d));
        EXPECT_EQ(dates, std::vector<std::string>(c.dates.begin(), c.dates.end()));
    }
    EXPECT_EQ(days_from_to({1996, 1, 1}, {1996, 12, 31}).size(), 366U);
    EXPECT_EQ(days_from_to({1980, 1, 1}, {2079, 12, 31}).size(), 36525U);
}

TEST(CsvRange, EachRowIsTheRowOfItsDay) {
    // A range across February's end in a leap year gives, row for row, what each single day gives.
    const CsvRows range =
        csv_of({"--station", "331", "--from", "1996-02-28", "--to", "1996-03-01", "--format", "csv"});
    ASSERT_EQ(range.size(), 4U);
    const char* days[] = {"1996-02-28", "1996-02-29", "1996-03-01"};
    for (std::size_t k = 0; k < 3; ++k) {
        const CsvRows single = csv_of({"--station", "331", "--date", days[k], "--format", "csv"});
        ASSERT_EQ(single.size(), 2U);
        EXPECT_EQ(range[k + 1], single[1]) << days[k];
    }
}

TEST(CsvRange, AllStationsInCodeOrder) {
    const CsvRows rows = csv_of({"--station", "all", "--date", "1996-07-15", "--format", "csv"});
    ASSERT_EQ(rows.size(), 1U + day::station_count);
    int previous = -1;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const int c = std::atoi(rows[r][code].c_str());
        EXPECT_GT(c, previous) << rows[r][code];
        previous = c;
        EXPECT_EQ(rows[r][station], std::string(catalogue().text(c)));
        EXPECT_EQ(rows[r][date], "1996-07-15");
        EXPECT_EQ(rows[r].size(), station_day_columns);
    }
    EXPECT_EQ(rows[1][station], "011 札幌");
    const auto nagoya =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row[code] == "331"; });
    ASSERT_NE(nagoya, rows.end());
    EXPECT_EQ((*nagoya)[sunrise], "04:49");

    // Stations first, then days.
    const CsvRows two_days =
        csv_of({"--station", "all", "--from", "1996-07-15", "--to", "1996-07-16", "--format", "csv"});
    ASSERT_EQ(two_days.size(), 1U + 2 * day::station_count);
    EXPECT_EQ(two_days[1][code], "011");
    EXPECT_EQ(two_days[2][code], "011");
    EXPECT_EQ(two_days[2][date], "1996-07-16");
    EXPECT_EQ(two_days[3][code], "012");
}

TEST(CsvRun, ParallelRowsEqualSerialRows) {
    CsvRun run{{11, 35, 51, 331, 631, 911}, days_from_to({1996, 2, 20}, {1996, 3, 20}), 1};
    std::ostringstream serial;
    ASSERT_TRUE(write_csv_run(run, catalogue(), serial));
    for (int jobs : {2, 3, 8}) {
        run.jobs = jobs;
        std::ostringstream parallel;
        ASSERT_TRUE(write_csv_run(run, catalogue(), parallel));
        EXPECT_TRUE(parallel.str() == serial.str()) << "jobs " << jobs;
    }
    bool ok = false;
    EXPECT_EQ(read_csv(serial.str(), ok).size(), 1U + 6 * 30);
    EXPECT_TRUE(ok);
}

// The rows of a run as each station-day's own computation gives them, station by station.
std::string rows_day_by_day(const CsvRun& run) {
    std::string text;
    for (int code : run.codes) {
        const auto c = static_cast<std::size_t>(code);
        for (const engine::Date& day : run.days) {
            const auto own = std::make_unique<engine::DayRun>(engine::compute_day(
                day,
                {catalogue().find(static_cast<int>(c))->lat, catalogue().find(static_cast<int>(c))->lon}));
            const std::optional<tides::StationTides> sea = tides::station_tides(
                catalogue().find(static_cast<int>(c))->lat, catalogue().find(static_cast<int>(c))->lon, day);
            const tides::Gauge* gauge = sea && sea->gauge ? sea->gauge->match.gauge : nullptr;
            append_csv_row(text, day, own->pass, code, std::string(catalogue().text(static_cast<int>(c))),
                           {texts::tide_class_name(sea->day.tide_class), gauge ? gauge->id : "",
                            gauge ? std::span<const tides::TideEvent>(sea->gauge->waters)
                                  : std::span<const tides::TideEvent>(),
                            gauge ? tides::chart_datum_cm(*gauge) : 0.0});
        }
    }
    return text;
}

TEST(CsvRun, SharedSkiesGiveEachStationDaysOwnRowInOutputOrder) {
    // Several stations over several windows of days (rows kept back and put in order), one station
    // over many windows, and several stations within one window: the text of every station-day
    // computed on its own.
    const CsvRun runs[] = {{{11, 331, 631, 911}, days_from_to({1999, 12, 20}, {2000, 1, 29}), 2},
                           {{751}, days_from_to({2079, 11, 1}, {2079, 12, 31}), 2},
                           {{35, 51, 331}, days_from_to({1996, 7, 10}, {1996, 7, 20}), 1}};
    for (const CsvRun& run : runs) {
        SCOPED_TRACE(::testing::Message() << run.codes.size() << " stations, " << run.days.size() << " days");
        std::ostringstream out;
        ASSERT_TRUE(write_csv_run(run, catalogue(), out));
        EXPECT_TRUE(out.str() == std::string(csv_bom) + csv_header() + rows_day_by_day(run));
    }
}

TEST(CsvRun, WithoutRoomForRowsMadeAheadTheTextIsTheSame) {
    // No folder for the temporary file, or a disk that fills up while rows wait in it (every write
    // beyond 16 KiB fails): the rows are made again in the order of the output.
    const CsvRun run{{11, 35, 51, 331, 631, 911}, days_from_to({1996, 2, 20}, {1996, 3, 30}), 2};
    const std::string expected = std::string(csv_bom) + csv_header() + rows_day_by_day(run);
    // Each time the run says once, on the notes' stream, why and what to set.
    const auto said_once = [](const std::string& notes, const std::string& why) {
        const std::string head = "tidegravity-cli: no room for the temporary file in ";
        return notes.find(head) != std::string::npos && notes.find(head) == notes.rfind(head) &&
               notes.find(why) != std::string::npos && notes.find("set TMPDIR") != std::string::npos;
    };
    {
        std::ostringstream out, notes;
        ASSERT_TRUE(write_csv_run(run, catalogue(), out, nullptr, "/nonexistent/folder", &notes));
        EXPECT_TRUE(out.str() == expected);
        EXPECT_TRUE(said_once(notes.str(), "'/nonexistent/folder': No such file or directory"))
            << notes.str();
    }
    {
        std::ostringstream out, notes;
        {
            const tg::testing::FileSizeLimit full(16 * 1024);
            ASSERT_TRUE(write_csv_run(run, catalogue(), out, nullptr, {}, &notes));
        }
        EXPECT_TRUE(out.str() == expected);
        ASSERT_GT(expected.size(), 2 * 16 * 1024U);
        EXPECT_TRUE(said_once(notes.str(), "File too large")) << notes.str();
    }
}

// A stream that takes `room` bytes and then fails.
class ShortStream : public std::streambuf {
  public:
    explicit ShortStream(std::size_t room) : room_(room) {}

  protected:
    int_type overflow(int_type c) override {
        if (room_ == 0) return traits_type::eof();
        --room_;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        const auto taken = std::min<std::streamsize>(n, static_cast<std::streamsize>(room_));
        room_ -= static_cast<std::size_t>(taken);
        return taken;
    }

  private:
    std::size_t room_;
};

TEST(CsvRun, AFailingOutputStopsTheRun) {
    const CsvRun run{{331}, days_from_to({1996, 1, 1}, {1996, 12, 31}), 2};
    for (std::size_t room : {0U, 2000U, 50000U}) {
        ShortStream sink(room);
        std::ostream out(&sink);
        EXPECT_FALSE(write_csv_run(run, catalogue(), out)) << room;
    }
}

TEST(CsvRun, ProgressIsShownOnlyWhenTheRunLasts) {
    // A clock that moves 100 ms at each reading.
    auto ticking = [] {
        auto now = std::chrono::steady_clock::time_point{};
        return [now]() mutable { return now += std::chrono::milliseconds(100); };
    };
    const CsvRun run{{331, 911}, days_from_to({1996, 7, 1}, {1996, 7, 31}), 2};
    std::ostringstream out;
    std::ostringstream terminal;
    ProgressMeter meter(terminal, 62, ticking(), std::chrono::milliseconds(250));
    ASSERT_TRUE(write_csv_run(run, catalogue(), out, &meter));
    const std::string shown = terminal.str();
    EXPECT_TRUE(shown.starts_with("\r ")) << shown;
    EXPECT_TRUE(shown.ends_with("\r 62/62 station-days\n")) << shown;

    // Nothing at all when the run ends before the first interval.
    std::ostringstream quiet;
    ProgressMeter slow(quiet, 62, ticking(), std::chrono::hours(1));
    ASSERT_TRUE(write_csv_run(run, catalogue(), out, &slow));
    EXPECT_EQ(quiet.str(), "");
}

TEST(OrderedChunks, TextComesInItemOrderForEveryNumberOfJobs) {
    struct Case {
        std::size_t items;
        std::size_t chunk;
        int jobs;
    };
    const Case cases[] = {{0, 4, 2}, {1, 4, 3}, {50, 7, 1}, {100, 100, 2}, {10007, 3, 4}, {999, 1, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items, chunks of " + std::to_string(c.chunk) + ", " +
                     std::to_string(c.jobs) + " jobs");
        std::string expected;
        for (std::size_t i = 0; i < c.items; ++i) expected += std::to_string(i) + ",";
        std::string written;
        std::size_t done = 0;
        const bool completed = make_in_order(
            c.items, c.chunk, c.jobs,
            [](std::size_t first, std::size_t end, std::string& text) {
                for (std::size_t i = first; i < end; ++i) text += std::to_string(i) + ",";
            },
            [&](const std::string& text, std::size_t items_done) {
                EXPECT_EQ(items_done, std::min(c.items, done + c.chunk));
                done = items_done;
                written += text;
                return true;
            });
        EXPECT_TRUE(completed);
        EXPECT_EQ(done, c.items);
        EXPECT_TRUE(written == expected);
    }
}

TEST(OrderedChunks, AnErrorOrAStoppingWriterEndsTheWork) {
    for (int jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        std::size_t done = 0;
        auto make = [](std::size_t first, std::size_t end, std::string& text) {
            if (first <= 5000 && 5000 < end) throw std::runtime_error("item 5000");
            text = std::to_string(first);
        };
        auto write = [&](const std::string& text, std::size_t items_done) {
            EXPECT_EQ(text, std::to_string(done));
            done = items_done;
            return true;
        };
        EXPECT_THROW(make_in_order(10000, 10, jobs, make, write), std::runtime_error);
        EXPECT_LE(done, 5000U);

        std::size_t chunks = 0;
        EXPECT_FALSE(make_in_order(10000, 10, jobs, make,
                                   [&](const std::string&, std::size_t) { return ++chunks < 3; }));
        EXPECT_EQ(chunks, 3U);
    }
}

TEST(ProgressMeter, RewritesOneLineAtMostOncePerInterval) {
    std::chrono::steady_clock::time_point now{};
    std::ostringstream terminal;
    ProgressMeter meter(
        terminal, 45750, [&] { return now; }, std::chrono::milliseconds(250));
    meter.update(16);
    now += std::chrono::milliseconds(249);
    meter.update(32);
    EXPECT_EQ(terminal.str(), "");
    now += std::chrono::milliseconds(1);
    meter.update(48);
    now += std::chrono::milliseconds(100);
    meter.update(64);
    now += std::chrono::milliseconds(300);
    meter.update(12345);
    meter.finish(45750);
    EXPECT_EQ(terminal.str(),
              "\r 48/45750 station-days\r 12345/45750 station-days\r 45750/45750 station-days\n");
}

TEST(SamplesFormat, OneRowPerSampleWithTheEnginesValues) {
    const CsvRows rows = csv_of({"--station", "331", "--date", "1996-07-15", "--format", "samples"});
    ASSERT_EQ(rows.size(), 1U + engine::sample_count);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"minute", "total", "sun", "moon", "sun_alt_deg", "moon_alt_deg"}));
    EXPECT_EQ(rows[1][0], "-1.5");
    EXPECT_EQ(rows.back()[0], "1441.5");

    const auto run = std::make_unique<engine::DayRun>(
        engine::compute_day({1996, 7, 15}, {35.166666666666664, 136.96666666666667}));
    auto micro_gal = [](double km) { return engine::to_micro_gal(static_cast<float>(km)); };
    auto degrees = [](double sine) { return std::asin(sine) * 180 / std::numbers::pi; };
    for (int i = 0; i < engine::sample_count; ++i) {
        const engine::PassSample& s = run->pass.samples[static_cast<std::size_t>(i)];
        const std::vector<std::string>& row = rows[static_cast<std::size_t>(i) + 1];
        ASSERT_EQ(row.size(), 6U) << i;
        ASSERT_EQ(number(row[0]), s.t) << i;
        ASSERT_EQ(std::strtof(row[1].c_str(), nullptr), micro_gal(s.sun_term + s.moon_term)) << i;
        ASSERT_EQ(std::strtof(row[2].c_str(), nullptr), micro_gal(s.sun_term)) << i;
        ASSERT_EQ(std::strtof(row[3].c_str(), nullptr), micro_gal(s.moon_term)) << i;
        ASSERT_NEAR(number(row[4]), degrees(s.sun_alt_sine), 5e-7) << i;
        ASSERT_NEAR(number(row[5]), degrees(s.moon_alt_sine), 5e-7) << i;
    }

    // The worked day's extremes are the totals of the samples one minute before their detection, the
    // first a minimum of about -44.99 micro-gal at the sample 273.5.
    const CsvRows day = csv_of({"--station", "331", "--date", "1996-07-15", "--format", "csv"});
    const double detected[] = {274.5, 699.5, 1122.5, 1435.5};
    for (int k = 1; k <= 4; ++k) {
        const auto sample = static_cast<std::size_t>(detected[k - 1] - 1 - engine::first_sample_minute);
        EXPECT_EQ(rows[sample + 1][1], day[1][extreme_column(k, 2)]) << k;
    }
    EXPECT_EQ(rows[276][0], "273.5");
    EXPECT_NEAR(number(rows[276][1]), -44.99, 0.006);
}

TEST(CsvCommand, BadCombinationsAreUsageErrors) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        const char* message;
    };
    const Case cases[] = {
        {"date_and_range",
         {"--station", "331", "--date", "1996-07-15", "--from", "1996-07-01", "--to", "1996-07-31",
          "--format", "csv"},
         "option --date cannot be combined with --from or --to"},
        {"from_alone",
         {"--station", "331", "--from", "1996-07-01", "--format", "csv"},
         "option --from needs --to"},
        {"to_alone",
         {"--station", "331", "--to", "1996-07-01", "--format", "csv"},
         "option --to needs --from"},
        {"no_day",
         {"--station", "all", "--format", "csv"},
         "missing option --date YYYY-MM-DD (or --from and --to)"},
        {"empty_range",
         {"--station", "331", "--from", "1996-03-01", "--to", "1996-02-29", "--format", "csv"},
         "the range of days is empty: --from 1996-03-01 is after --to 1996-02-29"},
        {"range_end_not_admitted",
         {"--station", "331", "--from", "2079-12-01", "--to", "2080-01-01", "--format", "csv"},
         "date '2080-01-01' is not admitted"},
        {"range_start_malformed",
         {"--station", "331", "--from", "1996-7-1", "--to", "1996-07-31", "--format", "csv"},
         "malformed date '1996-7-1'"},
        {"json_for_all", {"--station", "all", "--date", "1996-07-15"}, "--format json is for one station"},
        {"record_for_range",
         {"--station", "331", "--from", "1996-07-15", "--to", "1996-07-16", "--format", "record"},
         "--format record is for one day (--date)"},
        {"json_for_one_day_range",
         {"--station", "331", "--from", "1996-07-15", "--to", "1996-07-15"},
         "--format json is for one day (--date)"},
        {"samples_for_range",
         {"--station", "331", "--from", "1996-07-15", "--to", "1996-07-16", "--format", "samples"},
         "--format samples is for one day"},
        {"samples_for_all",
         {"--station", "all", "--date", "1996-07-15", "--format", "samples"},
         "--format samples is for one station"},
        {"picture_with_all",
         {"--station", "all", "--date", "1996-07-15", "--picture", "x.bmp"},
         "is for one station"},
        {"save_with_csv",
         {"--station", "331", "--date", "1996-07-15", "--format", "csv", "--save"},
         "option --save cannot be combined with --format csv"},
        {"picture_with_samples",
         {"--station", "331", "--date", "1996-07-15", "--format", "samples", "--picture", "x.bmp"},
         "option --picture cannot be combined with --format samples"},
        {"tide_data_with_csv",
         {"--station", "331", "--date", "1996-07-15", "--format", "csv", "--high", "5:00"},
         "option --high cannot be combined with --format csv"},
        {"jobs_zero",
         {"--station", "all", "--date", "1996-07-15", "--format", "csv", "--jobs", "0"},
         "bad number of jobs '0': give 1 to 256"},
        {"jobs_too_many",
         {"--station", "all", "--date", "1996-07-15", "--format", "csv", "--jobs=257"},
         "bad number of jobs '257'"},
        {"jobs_not_a_number",
         {"--station", "all", "--date", "1996-07-15", "--format", "csv", "--jobs", "two"},
         "bad number of jobs 'two'"},
        {"station_all_misspelt",
         {"--station", "ALL", "--date", "1996-07-15", "--format", "csv"},
         "bad station code 'ALL'"},
        {"load_with_range",
         {"--load", "a.dat", "--from", "1996-07-15"},
         "option --load cannot be combined with --from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run_in_process(c.args);
        EXPECT_EQ(o.status, exit_usage);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST(CsvCommand, GoodCommandLines) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        int code;
        bool all;
        engine::Date first;
        engine::Date last;
        int jobs;
    };
    const Case cases[] = {
        {"one_day",
         {"--station", "331", "--date", "1996-07-15", "--format", "csv"},
         331,
         false,
         {1996, 7, 15},
         {1996, 7, 15},
         0},
        {"range",
         {"--format=csv", "--to", "1996-12-31", "--station", "51", "--from", "1996-01-01"},
         51,
         false,
         {1996, 1, 1},
         {1996, 12, 31},
         0},
        {"all_and_jobs",
         {"--station=all", "--from=2079-12-31", "--to=2079-12-31", "--format", "csv", "--jobs", "3"},
         -1,
         true,
         {2079, 12, 31},
         {2079, 12, 31},
         3},
        {"samples",
         {"--station", "911", "--date", "1996-02-29", "--format", "samples", "--jobs", "256"},
         911,
         false,
         {1996, 2, 29},
         {1996, 2, 29},
         256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult r = parse_options(c.args, catalogue());
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.station_code, c.code);
        EXPECT_EQ(r.options.all_stations, c.all);
        EXPECT_EQ(r.options.date, c.first);
        EXPECT_EQ(r.options.last_date, c.last);
        EXPECT_EQ(r.options.jobs, c.jobs);
        EXPECT_EQ(station_codes(r.options, catalogue()).size(), c.all ? 125U : 1U);
    }
}

TEST(CsvCommand, TheProgramWritesRowsAndNoProgressWhenStderrIsAFile) {
    const Outcome o =
        run_binary({"--station", "all", "--from", "1996-02-28", "--to", "1996-03-01", "--format", "csv"});
    EXPECT_EQ(o.status, exit_ok);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, run_in_process({"--station", "all", "--from", "1996-02-28", "--to", "1996-03-01",
                                     "--format", "csv", "--jobs", "1"})
                         .out);
    const Outcome bad = run_binary({"--station", "all", "--date", "1996-07-15", "--format", "samples"});
    EXPECT_EQ(bad.status, exit_usage);
    EXPECT_EQ(bad.out, "");
}

TEST(CsvCommand, HelpDescribesTheSpreadsheetOutputs) {
    const std::string text = usage_text();
    for (const char* part :
         {"--from YYYY-MM-DD", "--to YYYY-MM-DD", "--jobs N", "Output (csv)", "byte order mark", "CR LF",
          "moonrise1, moonrise2, moonset1, moonset2", "kindN, clockN, micro_galN, rangeN, rateN", "HH:MM",
          "Output (samples)", "sun_alt_deg", "station-days", "tide_class", "water_kindN", "water_clockN",
          "water_cmN", "Output (tides)", "height_cm"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace tg::cli
