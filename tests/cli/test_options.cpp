#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/options.h"

namespace tg::cli {
namespace {

class OptionsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        catalogue = std::make_unique<settings::StationCatalogue>();
        settings::fill_catalogue(*catalogue);
    }
    static ParseResult parse(std::vector<std::string_view> args) { return parse_options(args, *catalogue); }
    static std::unique_ptr<settings::StationCatalogue> catalogue;
};
std::unique_ptr<settings::StationCatalogue> OptionsTest::catalogue;

TEST_F(OptionsTest, GoodCommandLines) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        int code;
        engine::Date date;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult r = parse(c.args);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    }
}

TEST_F(OptionsTest, HelpNeedsNothingElse) {
    for (const auto& args : {std::vector<std::string_view>{"--help"}, std::vector<std::string_view>{"-h"},
                             std::vector<std::string_view>{"--station", "331", "--help"}}) {
        const ParseResult r = parse(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.options.help);
    }
}

TEST(Usage, ExplainsOptionsCodesAndDates) {
    const std::string text = usage_text();
    for (const char* part : {"--station CODE", "--date YYYY-MM-DD", "--format FORMAT", "-h, --help",
                             "1980-01-01 to 2079-12-31", "011-026  北海道", "051-062  秋田県",
                             "331      愛知県", "511      鳥取", "911      鳥取県", "Exit status"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace tg::cli
