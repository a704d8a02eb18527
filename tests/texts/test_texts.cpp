// The text layer's rules where they have edges: clocks past the day and before it, heights below the
// datum and at the half millimetre, the csv row's quoting, and one credit per source of tide data.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "texts/clocks.h"
#include "texts/csv.h"
#include "texts/gauge_texts.h"
#include "texts/heights.h"
#include "texts/names.h"

namespace tg::texts {
namespace {

TEST(Clocks, HhmmPastTheDayAndBeforeIt) {
    struct Case {
        int minute;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},     {9, "00:09"},    {600, "10:00"},
        {1439, "23:59"},  {1440, "24:00"},  // a set at the very end of the day
        {1441, "24:01"},                    // the pass's last extreme
        {-5, "00:00"},                      // never "00:-5"
        {6000, "100:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(clock_hhmm(c.minute), c.text) << c.minute;
}

TEST(Clocks, IsoDateAndStationCodeArePadded) {
    EXPECT_EQ(iso_date({1980, 1, 1}), "1980-01-01");
    EXPECT_EQ(iso_date({2079, 12, 31}), "2079-12-31");
    EXPECT_EQ(iso_date({999, 9, 9}), "0999-09-09");
    EXPECT_EQ(station_code_text(5), "005");
    EXPECT_EQ(station_code_text(51), "051");
    EXPECT_EQ(station_code_text(331), "331");
    EXPECT_EQ(station_code_text(1000), "1000");
}

TEST(Names, WeekdaysWrapBothWays) {
    EXPECT_EQ(weekday_name(0), "日");
    EXPECT_EQ(weekday_name(7), "日");
    EXPECT_EQ(weekday_name(-1), "土");
    EXPECT_EQ(weekday_name(13), "土");
}

TEST(Heights, MillimetresAndWholeCentimetresRoundAwayFromZero) {
    struct Case {
        double metres;
        double cm_to_mm;
    };
    const Case cases[] = {
        {1.2345, 123.5}, {-0.0504, -5.0}, {-0.00051, -0.1}, {0.00049, 0.0}, {0.0, 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(height_cm_to_mm(c.metres), c.cm_to_mm) << c.metres;

    // A gauge whose chart datum lies 1.5 m below mean sea level.
    tides::Gauge gauge;
    gauge.id = "jma/XX";
    gauge.datum_below_msl = 1.5;
    EXPECT_DOUBLE_EQ(tide_table_cm(gauge, 0.25), 175.0);
    EXPECT_EQ(whole_cm(0.8449), 84);           // above mean sea level
    EXPECT_EQ(whole_cm(-0.005), -1);           // the half goes away from zero
    EXPECT_EQ(whole_cm(0.8449, &gauge), 234);  // above the chart datum
    EXPECT_EQ(whole_cm(-1.6, &gauge), -10);    // a low below the datum reads negative
}

TEST(Csv, RowQuotesTextsAlwaysAndOtherFieldsOnlyWhenTheyMust) {
    std::string out;
    CsvLine line(out);
    line.text("say \"hi\"");
    line.text("");
    line.plain("12:00");
    line.plain("12:00 / 13:00");
    line.plain("1,2");
    line.plain("two\r\nlines");
    line.number(0.1f);
    line.number(1.26, 1);
    line.empty();
    line.end();
    EXPECT_EQ(out, "\"say \"\"hi\"\"\",\"\",12:00,12:00 / 13:00,\"1,2\",\"two\r\nlines\",0.1,1.3,\r\n");
}

TEST(Csv, ColumnCellsKeepEveryTextInTheLastCell) {
    using Texts = std::vector<std::string>;
    struct Case {
        Texts texts;
        int columns;
        Texts cells;
    };
    const Case cases[] = {
        {{}, 2, {"", ""}},
        {{"04:25"}, 2, {"04:25", ""}},
        {{"00:10", "12:40", "23:59"}, 2, {"00:10", "12:40 / 23:59"}},
        {{"a", "b"}, 1, {"a / b"}},
        {{"a"}, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column_cells(c.texts, c.columns), c.cells) << c.texts.size() << " " << c.columns;
}

// Every gauge of one source shows the same credit, a whole sentence; the two sources' credits differ.
TEST(GaugeCredit, OneTextPerSource) {
    std::set<std::string> agency;
    for (const tides::Gauge& g : tides::agency_gauges) agency.insert(gauge_credit(g));
    std::set<std::string> database;
    for (const tides::Gauge& g : tides::gauge_table) database.insert(gauge_credit(g));
    ASSERT_EQ(agency.size(), 1U);
    ASSERT_EQ(database.size(), 1U);
    const std::string& a = *agency.begin();
    const std::string& d = *database.begin();
    EXPECT_EQ(a, std::string(tides::agency_data_attribution) + "。");
    for (const char* part : {"TICON-4", "CC BY 4.0", "https://doi.org/10.17882/109129", "加工あり"})
        EXPECT_NE(d.find(part), std::string::npos) << part;
    EXPECT_TRUE(d.ends_with("。"));
}

}  // namespace
}  // namespace tg::texts
