// Every output a person or a program reads, compared with its expected copy in tests/golden/expected/:
// the headless command's JSON, sea tides, csv of days, month csv, saved record (code page 932) and
// picture (bitmap), made by the built program as a user runs it; the sea-tide chart as the window's
// "PNG保存" writes it; the month sheet as its window draws it and the csv its "CSV保存" writes.
//
// The days: the worked day (331 名古屋, 15 July 1996) with the tide data of its stored record; 021 室蘭港
// on 2 April 2021, a day of three high and three low waters. The months: 331 in July 1996 (海の日, 大潮
// days, a gauge), 891 熊谷 in February 2000 (建国記念の日, a leap day, no gauge) and 021 in April 2021
// (three waters of a kind on one day).
//
// A difference fails with a readable report and the actual output beside the build; TG_RENEW_GOLDEN=1
// (tools/golden/renew.sh) writes the outputs as the new expected files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "screens/month_table_window.h"
#include "screens/sea_tide_window.h"
#include "tests/golden/golden_files.h"
#include "tests/support/files.h"
#include "tests/support/pdf_print_service.h"
#include "tests/support/station_request.h"
#include "tests/support/window_test.h"

namespace tg {
namespace {

// Runs the built command in `folder` with the shell, without a display; false when it fails.
bool run_command(const QString& folder, const std::vector<std::string>& args, const QString& out_file) {
    std::string command = "cd '" + folder.toStdString() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                          std::string(TIDEGRAVITY_CLI) + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + out_file.toStdString() + "'";
    return std::system(command.c_str()) == 0;
}

// The standard output of the command run with `args` in `folder`.
QByteArray output_of(const QString& folder, const std::vector<std::string>& args) {
    const QString out = folder + "/.stdout";
    EXPECT_TRUE(run_command(folder, args, out));
    const QByteArray bytes = testing::read_file(out);
    QFile::remove(out);
    return bytes;
}

// A failure with the report when the output differs from its expected file.
#define EXPECT_GOLDEN(name, bytes)                             \
    do {                                                       \
        const std::string report = golden::check(name, bytes); \
        if (!report.empty()) ADD_FAILURE() << report;          \
    } while (0)

TEST(GoldenCommand, TheWorkedDayAsEveryOutputOfTheCommand) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString dir = work.path();
    const std::vector<std::string> day{"--station", "331", "--date", "1996-07-15"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = day;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    EXPECT_GOLDEN("331_1996-07-15.json", output_of(dir, with({"--format", "json"})));
    EXPECT_GOLDEN("331_1996-07-15_tides.json", output_of(dir, with({"--format", "tides"})));
    EXPECT_GOLDEN("331_1996-07-15_record.txt", output_of(dir, with({"--format", "record"})));
    EXPECT_GOLDEN("331_1996-07-15_samples.csv", output_of(dir, with({"--format", "samples"})));
    EXPECT_GOLDEN("331_1996-07-14_16.csv", output_of(dir, {"--station", "331", "--from", "1996-07-14", "--to",
                                                           "1996-07-16", "--format", "csv", "--jobs", "1"}));

    // Saved with the tide data of the stored record: the record and the picture as the result panel
    // would write them. --picture writes the same picture.
    output_of(dir, with({"--tide-class", "大潮", "--high", "05:12", "--high", "17:40", "--low", "11:03",
                         "--save", "--picture", "picture.bmp"}));
    const QString saved = dir + "/elifatad/331/96_07_15/96_07_15";
    EXPECT_GOLDEN("331_96_07_15.dat", testing::read_file(saved + ".dat"));
    EXPECT_GOLDEN("331_96_07_15.bmp", testing::read_file(saved + ".bmp"));
    EXPECT_GOLDEN("331_96_07_15.bmp", testing::read_file(dir + "/picture.bmp"));
}

TEST(GoldenCommand, ADayOfThreeHighAndThreeLowWaters) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    EXPECT_GOLDEN("021_2021-04-02_tides.json",
                  output_of(work.path(), {"--station", "021", "--date", "2021-04-02", "--format", "tides"}));
}

TEST(GoldenCommand, MonthTables) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    for (const char* month : {"331 1996-07", "891 2000-02"}) {
        const std::string code = std::string(month).substr(0, 3);
        const std::string ym = std::string(month).substr(4);
        EXPECT_GOLDEN(QString::fromStdString(code + "_" + ym + "_month.csv"),
                      output_of(work.path(), {"--station", code, "--month", ym, "--format", "month"}));
    }
}

class GoldenWindows : public testing::WindowTest {
  protected:
    void TearDown() override {
        screens::MonthTableWindow::set_save_file_chooser(nullptr);
        testing::WindowTest::TearDown();
    }
};

// The chart's PNG file as "PNG保存" writes it.
TEST_F(GoldenWindows, SeaTideChartsAsTheirPngFiles) {
    const struct {
        int code;
        engine::Date date;
        const char* name;
    } days[] = {
        {331, {1996, 7, 15}, "331_1996-07-15_chart.png"},
        {21, {2021, 4, 2}, "021_2021-04-02_chart.png"},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.name);
        screens::SeaTideWindow window(testing::request_for(d.code, d.date));
        const QString path = working_folder() + "/chart.png";
        ASSERT_TRUE(window.save_png(path));
        EXPECT_GOLDEN(QString::fromLatin1(d.name), testing::read_file(path));
    }
}

// The sheet as its window shows it; the csv of "CSV保存" (heights above the chart datum); the sheet as
// "印  刷" prints it, three times as large.
TEST_F(GoldenWindows, MonthSheetsTheirPrintoutAndTheWindowsCsv) {
    for (const auto& [code, ym, name] : {std::tuple{331, month::YearMonth{1996, 7}, "331_1996-07"},
                                         std::tuple{891, month::YearMonth{2000, 2}, "891_2000-02"},
                                         std::tuple{21, month::YearMonth{2021, 4}, "021_2021-04"}}) {
        SCOPED_TRACE(name);
        screens::MonthTableWindow window(code, ym);
        QWidget* sheet = find(window, "sheet");
        ASSERT_NE(sheet, nullptr);
        EXPECT_GOLDEN(QString::fromLatin1(name) + "_sheet.png", golden::png_bytes(sheet->grab().toImage()));
    }

    screens::MonthTableWindow window(331, {1996, 7});
    const QString path = working_folder() + "/july.csv";
    screens::MonthTableWindow::set_save_file_chooser([&](QWidget*, const QString&) { return path; });
    click(window, "csv");
    click(window, "pri");
    EXPECT_TRUE(messages_.empty());
    EXPECT_GOLDEN("331_1996-07_window.csv", testing::read_file(path));
    ASSERT_EQ(printer_->printed(), 1);
    EXPECT_GOLDEN("331_1996-07_print.png", golden::png_bytes(printer_->last_image()));
}

}  // namespace
}  // namespace tg
