/*
 * Checks parse_options against the station catalogue with table-driven cases for accepted command
 * lines, for rejected ones, for the tide and file options, for help, and for the usage text. Every
 * case goes through the fixture's parse helper, which always passes day::station_catalogue, so
 * which codes count as known comes from that catalogue. Rejections are matched by substring: a
 * long expected message pins the full wording, while a short one such as "malformed date" pins
 * only the kind of error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/options.h"

namespace tg::cli {
namespace {

class OptionsTest : public ::testing::Test {
  protected:
    // Single entry point for every test in the fixture, so no case can parse against a different
    // catalogue; a braced list of literals converts to the vector parameter.
    static ParseResult parse(std::vector<std::string_view> args) {
        return parse_options(args, day::station_catalogue);
    }
};

TEST_F(OptionsTest, GoodCommandLines) {
    // name labels a failing case through SCOPED_TRACE; code is the expected integer, so "051" and
    // "51" must both parse to 51.
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        int code;
        engine::Date date;
    };
    // Only worked_day passes --format, yet the loop expects Format::Json for every case, so Json
    // must be the default. The dates cover both ends of the admitted range, 1980-01-01 and
    // 2079-12-31, and leap days in 1996 and 2000.
    const Case cases[] = {
        {"worked_day", {"--station", "331", "--date", "1996-07-15", "--format", "json"}, 331, {1996, 7, 15}},
        {"equals_form", {"--station=331", "--date=1996-07-15"}, 331, {1996, 7, 15}},
        {"any_order", {"--date", "1996-07-15", "--station", "331"}, 331, {1996, 7, 15}},
        {"leading_zero", {"--station", "051", "--date", "1980-01-01"}, 51, {1980, 1, 1}},
        {"no_leading_zero", {"--station", "51", "--date", "2079-12-31"}, 51, {2079, 12, 31}},
        {"group_without_label", {"--station", "631", "--date", "2000-02-29"}, 631, {2000, 2, 29}},
        {"leap_day", {"--station", "911", "--date", "1996-02-29"}, 911, {1996, 2, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult r = parse(c.args);
        // ASSERT stops this case before the options of a failed parse are read, and streams the
        // parser's message to show why it failed.
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_FALSE(r.options.help);
        EXPECT_EQ(r.options.station_code, c.code);
        EXPECT_EQ(r.options.date, c.date);
        EXPECT_EQ(r.options.format, Format::Json);
    }
}

TEST_F(OptionsTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        const char* message;
    };
    // A station value that is at most three digits but names no cell gives "unknown station code";
    // four digits, a sign, other characters or an empty value give "bad station code". A date is
    // checked for shape first, so "1996-13-01" is well formed but then not admitted. An option
    // followed directly by another option counts as having no value rather than taking "--date" as
    // its value. With no arguments at all, the missing --station is reported before the missing
    // --date.
    const Case cases[] = {
        {"nothing", {}, "missing option --station CODE"},
        {"no_date", {"--station", "331"}, "missing option --date YYYY-MM-DD"},
        {"empty_cell",
         {"--station", "999", "--date", "1996-07-15"},
         "unknown station code '999': no station in the catalogue has this code"},
        {"gap_code", {"--station", "027", "--date", "1996-07-15"}, "unknown station code '027'"},
        {"zero", {"--station", "0", "--date", "1996-07-15"}, "unknown station code '0'"},
        {"four_digits", {"--station", "1000", "--date", "1996-07-15"}, "bad station code '1000'"},
        {"negative", {"--station=-331", "--date", "1996-07-15"}, "bad station code '-331'"},
        {"name", {"--station", "名古屋", "--date", "1996-07-15"}, "bad station code '名古屋'"},
        {"station_text", {"--station", "331 名古屋", "--date", "1996-07-15"}, "bad station code"},
        {"empty_station", {"--station=", "--date", "1996-07-15"}, "bad station code ''"},
        {"slashes",
         {"--station", "331", "--date", "96/07/15"},
         "malformed date '96/07/15': expected YYYY-MM-DD"},
        {"short_fields", {"--station", "331", "--date", "1996-7-15"}, "malformed date '1996-7-15'"},
        {"letters", {"--station", "331", "--date", "1996-0a-15"}, "malformed date"},
        {"trailing", {"--station", "331", "--date", "1996-07-15x"}, "malformed date"},
        {"before_range",
         {"--station", "331", "--date", "1979-12-31"},
         "date '1979-12-31' is not admitted: it must be a calendar date from 1980-01-01 to 2079-12-31"},
        {"after_range", {"--station", "331", "--date", "2080-01-01"}, "date '2080-01-01' is not admitted"},
        {"no_leap_day", {"--station", "331", "--date", "1997-02-29"}, "date '1997-02-29' is not admitted"},
        {"month_13", {"--station", "331", "--date", "1996-13-01"}, "is not admitted"},
        {"day_0", {"--station", "331", "--date", "1996-05-00"}, "is not admitted"},
        {"unknown_option",
         {"--station", "331", "--date", "1996-07-15", "--verbose"},
         "unknown option '--verbose'"},
        {"unknown_short", {"-x"}, "unknown option '-x'"},
        {"bare_word", {"331"}, "unexpected argument '331'"},
        {"missing_value_at_end", {"--date", "1996-07-15", "--station"}, "option --station needs a value"},
        {"missing_value_before_option",
         {"--station", "--date", "1996-07-15"},
         "option --station needs a value"},
        {"twice",
         {"--station", "331", "--station", "11", "--date", "1996-07-15"},
         "option --station is given more than once"},
        {"unknown_format",
         {"--station", "331", "--date", "1996-07-15", "--format", "xml"},
         "unknown format 'xml'"},
        {"flag_with_value", {"--help=yes"}, "option --help takes no value"},
        {"save_with_value",
         {"--station", "331", "--date", "1996-07-15", "--save=yes"},
         "option --save takes no value"},
        {"unknown_tide_class",
         {"--station", "331", "--date", "1996-07-15", "--tide-class", "満潮"},
         "unknown tide class '満潮': the tide classes are 大潮, 中潮, 小潮, 長潮, 若潮"},
        {"tide_class_twice",
         {"--station", "331", "--date", "1996-07-15", "--tide-class", "大潮", "--tide-class", "小潮"},
         "option --tide-class is given more than once"},
        {"hour_24",
         {"--station", "331", "--date", "1996-07-15", "--high", "24:00"},
         "bad time '24:00' for --high: the hour must be 0 to 23"},
        {"minute_60",
         {"--station", "331", "--date", "1996-07-15", "--low", "12:60"},
         "bad time '12:60' for --low: the minute must be 0 to 59"},
        {"no_colon",
         {"--station", "331", "--date", "1996-07-15", "--high", "1200"},
         "bad time '1200' for --high: expected HH:MM"},
        {"one_minute_digit", {"--station", "331", "--date", "1996-07-15", "--high", "5:7"}, "bad time '5:7'"},
        {"three_hour_digits", {"--station", "331", "--date", "1996-07-15", "--low", "005:07"}, "bad time"},
        {"no_hour", {"--station", "331", "--date", "1996-07-15", "--low", ":30"}, "bad time"},
        {"signed", {"--station", "331", "--date", "1996-07-15", "--low=-1:30"}, "bad time '-1:30'"},
        {"third_high_tide",
         {"--station", "331", "--date", "1996-07-15", "--high", "1:00", "--high", "2:00", "--high", "3:00"},
         "option --high is given more than twice"},
        {"empty_picture_name",
         {"--station", "331", "--date", "1996-07-15", "--picture="},
         "option --picture needs a file name"},
        {"load_with_a_station",
         {"--load", "a.dat", "--station", "331"},
         "option --load cannot be combined with --station"},
        {"load_with_save", {"--save", "--load", "a.dat"}, "option --load cannot be combined with --save"},
        {"load_without_path", {"--load"}, "option --load needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult r = parse(c.args);
        ASSERT_FALSE(r.ok());
        // find returns npos when the expected text is absent; the full error is printed so the
        // actual wording can be compared.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST_F(OptionsTest, TideDataAndFiles) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;  // after --station 331 --date 1996-07-15, or alone for --load
        Format format;
        std::string tide_class;
        // Expected times in the order the options were given; at most two of each kind are
        // accepted.
        std::vector<ClockTime> high;
        std::vector<ClockTime> low;
        std::string picture;
        bool save;
        std::string load;
    };
    // A one-digit hour such as "5:12" is accepted here, while the bad cases reject a one-digit
    // minute ("5:7") and a three-digit hour. 00:00 and 23:59 are the edges of the day; a tide
    // class may come in the "--opt=value" form.
    const Case cases[] = {
        {"stored_example_day",
         {"--tide-class", "大潮", "--high", "5:12", "--high", "17:40", "--low", "11:03"},
         Format::Json,
         "大潮",
         {{5, 12}, {17, 40}},
         {{11, 3}},
         "",
         false,
         ""},
        {"edges_of_the_day",
         {"--low=00:00", "--low", "23:59"},
         Format::Json,
         "",
         {},
         {{0, 0}, {23, 59}},
         "",
         false,
         ""},
        {"leading_zero_hour",
         {"--high", "05:07", "--tide-class=若潮"},
         Format::Json,
         "若潮",
         {{5, 7}},
         {},
         "",
         false,
         ""},
        {"record_picture_save",
         {"--format", "record", "--picture", "day.bmp", "--save"},
         Format::Record,
         "",
         {},
         {},
         "day.bmp",
         true,
         ""},
        {"load_alone",
         {"--load", "elifatad/331/96_07_15/96_07_15.dat"},
         Format::Json,
         "",
         {},
         {},
         "",
         false,
         "elifatad/331/96_07_15/96_07_15.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string_view> args;
        // The station and date prefix is added only when the case sets no load path, because
        // --load may not be combined with --station.
        if (c.load.empty()) args = {"--station", "331", "--date", "1996-07-15"};
        // The case's own arguments follow the prefix, so every option given here is parsed after
        // --station and --date.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ParseResult r = parse(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.format, c.format);
        EXPECT_EQ(r.options.tide_class, c.tide_class);
        EXPECT_EQ(r.options.high_tides, c.high);
        EXPECT_EQ(r.options.low_tides, c.low);
        EXPECT_EQ(r.options.picture_path, c.picture);
        EXPECT_EQ(r.options.save, c.save);
        EXPECT_EQ(r.options.load_path, c.load);
    }
}

TEST_F(OptionsTest, HelpNeedsNothingElse) {
    // The third list has a station but no --date and still succeeds, so a help request bypasses
    // the required-option checks; -h is the short form.
    for (const auto& args : {std::vector<std::string_view>{"--help"}, std::vector<std::string_view>{"-h"},
                             std::vector<std::string_view>{"--station", "331", "--help"}}) {
        const ParseResult r = parse(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.options.help);
    }
}

// Each fragment must appear somewhere in usage_text. Group lines pair a code range or a single
// code with a name; 511, which no prefecture label lists, appears with the name from its station
// text.
TEST(Usage, ExplainsOptionsCodesAndDates) {
    const std::string text = usage_text();
    for (const char* part :
         {"--station CODE", "--date YYYY-MM-DD", "--format FORMAT", "-h, --help", "1980-01-01 to 2079-12-31",
          "011-026  北海道", "051-062  秋田県", "331      愛知県", "511      鳥取", "911      鳥取県",
          "Exit status", "--tide-class NAME", "--high HH:MM", "--low HH:MM", "--picture FILE", "--save",
          "--load FILE", "Output (record)", "damaged"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace tg::cli
