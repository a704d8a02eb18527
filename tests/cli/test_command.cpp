#include <gtest/gtest.h>

#include <QJsonArray>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/run.h"
#include "tests/cli/command_runner.h"
#include "tests/cli/json_reader.h"

namespace tg::cli {
namespace {

using testing::Outcome;
using testing::read_object;
using testing::run_binary;
using testing::run_in_process;
using testing::run_program;
using testing::utf8;

TEST(Command, WorkedDay) {
    const Outcome o = run_in_process({"--station", "331", "--date", "1996-07-15", "--format", "json"});
    ASSERT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    bool ok = false;
    const QJsonObject day = read_object(o.out, ok);
    ASSERT_TRUE(ok) << o.out;

    const QJsonObject station = day["station"].toObject();
    EXPECT_EQ(station["code"].toInt(), 331);
    EXPECT_EQ(utf8(station["text"]), "331 名古屋");
    EXPECT_EQ(station["lat"].toDouble(), 35.166666666666664);
    EXPECT_EQ(station["lon"].toDouble(), 136.96666666666667);
    EXPECT_EQ(utf8(day["date"]), "1996-07-15");

    // The day's positions at 0:00, 12:00 and 24:00.
    const QJsonObject eph = day["ephemeris"].toObject();
    struct Series {
        const char* key;
        double values[3];
    };
    const Series series[] = {
        {"sun_ra", {114.193821, 114.701320, 115.203948}},  {"sun_dec", {21.375087, 21.297159, 21.217676}},
        {"moon_ra", {101.441550, 107.631880, 113.767209}}, {"moon_dec", {17.791761, 17.223891, 16.470806}},
        {"moon_par", {0.9022425, 0.9009687, 0.9000643}},
    };
    for (const Series& s : series) {
        const QJsonArray a = eph[s.key].toArray();
        ASSERT_EQ(a.size(), 3) << s.key;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(a[k].toDouble(), s.values[k], 1e-6) << s.key << "[" << k << "]";
    }
    EXPECT_NEAR(eph["sun_dist_km"].toDouble(), 152066364.0, 1.0);
    EXPECT_NEAR(eph["moon_dist_km"].toDouble(), 405625.36, 0.01);
    EXPECT_NEAR(day["gmst0"].toDouble(), 293.12357, 1e-5);

    EXPECT_EQ(utf8(day["sunrise"]), "日の出    4 時 49 分");
    EXPECT_EQ(utf8(day["sunset"]), "日の入り 19 時  6 分");
    const QJsonArray moonrises = day["moonrises"].toArray();
    ASSERT_FALSE(moonrises.isEmpty());
    EXPECT_EQ(utf8(moonrises[0]), "月の出    4 時 25 分");

    struct Extreme {
        const char* kind;
        double minute;
        const char* clock;
        double micro_gal;
        double range;  // NAN for the first
        double rate;
    };
    const Extreme expected[] = {
        {"min", 274.5, "  4: 34", -44.99, NAN, NAN},
        {"max", 699.5, " 11: 39", 79.05, 124.04, 17.51},
        {"min", 1122.5, " 18: 42", -44.98, -124.03, -17.59},
        {"max", 1435.5, " 23: 55", 3.40, 48.38, 9.27},
    };
    const QJsonArray extremes = day["extremes"].toArray();
    ASSERT_EQ(extremes.size(), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        const QJsonObject x = extremes[k].toObject();
        const Extreme& e = expected[k];
        EXPECT_EQ(utf8(x["kind"]), e.kind);
        EXPECT_EQ(x["minute"].toDouble(), e.minute);
        EXPECT_EQ(utf8(x["clock"]), e.clock);
        EXPECT_NEAR(x["micro_gal"].toDouble(), e.micro_gal, 0.006);
        if (std::isnan(e.range)) {
            EXPECT_TRUE(x["range"].isNull());
            EXPECT_TRUE(x["rate"].isNull());
        } else {
            EXPECT_NEAR(x["range"].toDouble(), e.range, 0.006);
            EXPECT_NEAR(x["rate"].toDouble(), e.rate, 0.006);
        }
    }
}

TEST(Command, HelpGoesToStandardOutput) {
    const Outcome o = run_in_process({"--help"});
    EXPECT_EQ(o.status, exit_ok);
    EXPECT_EQ(o.out, usage_text());
    EXPECT_EQ(o.err, "");
}

TEST(Command, BadInputPrintsOneMessageAndNothingElse) {
    const Outcome o = run_in_process({"--station", "999", "--date", "1996-07-15"});
    EXPECT_EQ(o.status, exit_usage);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "tidegravity-cli: unknown station code '999': no station in the catalogue has this code\n"
              "Try 'tidegravity-cli --help' for more information.\n");
}

// The built program itself: exit status, and which stream gets what.
TEST(Binary, ExitStatusAndStreams) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* err;  // part of the message on stderr; "" for none
    };
    const Case cases[] = {
        {"no_arguments", {}, 2, "missing option --station"},
        {"unknown_station", {"--station", "999", "--date", "1996-07-15"}, 2, "unknown station code '999'"},
        {"non_numeric_station", {"--station", "abc", "--date", "1996-07-15"}, 2, "bad station code 'abc'"},
        {"out_of_range_station", {"--station", "1331", "--date", "1996-07-15"}, 2, "bad station code '1331'"},
        {"malformed_date", {"--station", "331", "--date", "15.07.1996"}, 2, "malformed date"},
        {"date_not_admitted", {"--station", "331", "--date", "2100-01-01"}, 2, "is not admitted"},
        {"not_a_calendar_date", {"--station", "331", "--date", "1996-02-30"}, 2, "is not admitted"},
        {"unknown_option",
         {"--station", "331", "--date", "1996-07-15", "--fast"},
         2,
         "unknown option '--fast'"},
        {"missing_value", {"--station", "331", "--date"}, 2, "option --date needs a value"},
        {"tide_time_out_of_range",
         {"--station", "331", "--date", "1996-07-15", "--high", "25:00"},
         2,
         "the hour must be 0 to 23"},
        {"unknown_tide_class",
         {"--station", "331", "--date", "1996-07-15", "--tide-class", "満潮"},
         2,
         "unknown tide class '満潮'"},
        {"no_record_to_load", {"--load", "/nonexistent/96_07_15.dat"}, 2, "no day record can be read"},
        {"help", {"--help"}, 0, ""},
        {"worked_day", {"--station", "331", "--date", "1996-07-15", "--format", "json"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = run_binary(c.args);
        EXPECT_EQ(o.status, c.status) << o.err;
        if (c.status == 0) {
            EXPECT_EQ(o.err, "");
            EXPECT_FALSE(o.out.empty());
        } else {
            EXPECT_EQ(o.out, "");
            EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        }
    }
    // The program's output is the same text as the in-process run's.
    EXPECT_EQ(run_binary({"--station", "051", "--date", "2003-12-25"}).out,
              run_in_process({"--station", "051", "--date", "2003-12-25"}).out);
}

// Output that does not reach its destination (here a full disk) is an error that the command names on
// stderr, whatever the output.
TEST(Binary, OutputThatCannotBeWrittenIsNamedOnStderr) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    const std::vector<std::string> day{"--station", "331", "--date", "1996-07-15"};
    const auto with = [&day](std::initializer_list<std::string> more) {
        std::vector<std::string> args = day;
        args.insert(args.end(), more);
        return args;
    };
    const std::vector<std::string> cases[] = {
        {"--help"},
        day,
        with({"--format", "record"}),
        with({"--format", "samples"}),
        with({"--format", "csv"}),
        {"--load", TG_STORE_TEST_DATA "/day_record_1996_07_15.dat"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 4 ? " " + args[5] : std::string()));
        const Outcome o = run_binary(args, {}, "/dev/full");
        EXPECT_EQ(o.status, exit_failure);
        EXPECT_NE(o.err.find("tidegravity-cli: the output could not be written"), std::string::npos) << o.err;
    }
}

// The numbers start without Qt: the program links no Qt library, and it loads its Qt module only for
// the outputs that need it, so that without the module beside it the numbers still come and the rest
// says what is missing.
TEST(Binary, LinksNoQtAndLoadsItsModuleOnlyForTheOutputsThatNeedQt) {
    std::string libraries;
    if (FILE* ldd = ::popen("ldd '" TIDEGRAVITY_CLI "'", "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, ldd) != nullptr) libraries += buffer;
        ::pclose(ldd);
    }
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libicu"), std::string::npos) << libraries;
    // Its C++ runtime is linked in, which spares a short run the shared one's relocation. (A sanitizer
    // build's runtimes bring the shared one in with them.)
#ifndef __SANITIZE_ADDRESS__
    EXPECT_EQ(libraries.find("libstdc++"), std::string::npos) << libraries;
#endif

    const auto alone =
        std::filesystem::temp_directory_path() / ("tidegravity-cli-alone-" + std::to_string(::getpid()));
    std::filesystem::create_directories(alone / "bin");
    const std::string program = (alone / "bin" / "tidegravity-cli").string();
    std::filesystem::copy_file(TIDEGRAVITY_CLI, program, std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::string> day{"--station", "331", "--date", "1996-07-15"};
    for (const char* format : {"json", "samples", "tides"}) {
        std::vector<std::string> args = day;
        args.insert(args.end(), {"--format", format});
        const Outcome o = run_program(program, args, alone.string());
        EXPECT_EQ(o.status, exit_ok) << format << ": " << o.err;
        EXPECT_EQ(o.out, run_binary(args).out) << format;
    }
    const std::vector<std::string> qt_cases[] = {
        {"--station", "331", "--date", "1996-07-15", "--format", "record"},
        {"--station", "331", "--date", "1996-07-15", "--picture", "day.bmp"},
        {"--station", "331", "--date", "1996-07-15", "--save"},
        {"--load", TG_STORE_TEST_DATA "/day_record_1996_07_15.dat"},
    };
    for (const std::vector<std::string>& args : qt_cases) {
        SCOPED_TRACE(args.back());
        const Outcome o = run_program(program, args, alone.string());
        EXPECT_EQ(o.status, exit_failure);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(
            o.err.find("tidegravity-cli: the record, the picture, saving and --load need the command's Qt "
                       "module, which could not be loaded: "),
            std::string::npos)
            << o.err;
        EXPECT_NE(o.err.find("libtidegravity-cli-qt.so"), std::string::npos) << o.err;
    }
    EXPECT_FALSE(std::filesystem::exists(alone / "day.bmp"));
    EXPECT_FALSE(std::filesystem::exists(alone / "elifatad"));
    std::filesystem::remove_all(alone);
}

}  // namespace
}  // namespace tg::cli
