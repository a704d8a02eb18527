// The month table window off screen: the month it shows and the moves to the months around it, a
// click on a day, printing on one A4 page turned sideways, and the csv saved whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

#include "present/month_sheet.h"
#include "screens/month_table_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/fault_means.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"
#include "texts/clocks.h"
#include "texts/gauge_texts.h"
#include "texts/month_csv.h"
#include "tides/gauge_info.h"

namespace tg::screens {
namespace {

class MonthTableWindowTest : public testing::WindowTest {
  protected:
    void TearDown() override {
        MonthTableWindow::set_save_file_chooser(nullptr);
        testing::WindowTest::TearDown();
    }
};

TEST_F(MonthTableWindowTest, ShowsTheMonthAndMovesToTheMonthsAround) {
    MonthTableWindow window(331, {1996, 7});
    EXPECT_EQ(window.objectName(), "MonthForm");
    EXPECT_EQ(window.windowTitle(), "月間表");
    EXPECT_EQ(window.table().rows.size(), 31U);
    ASSERT_TRUE(window.table().gauge);
    QSignalSpy shown(&window, &MonthTableWindow::month_shown);

    click(window, "next");
    EXPECT_EQ(window.shown_month(), (month::YearMonth{1996, 8}));
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(window.shown_month(), (month::YearMonth{1996, 9}));
    QTest::keyClick(&window, Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_PageUp);
    click(window, "prev");
    EXPECT_EQ(window.shown_month(), (month::YearMonth{1996, 6}));
    QTest::keyClick(&window, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(window.shown_month(), (month::YearMonth{1996, 7}));
    QTest::keyClick(&window, Qt::Key_Right);  // without Ctrl the arrow does not move
    EXPECT_EQ(window.shown_month(), (month::YearMonth{1996, 7}));
    ASSERT_EQ(shown.count(), 6);
    EXPECT_EQ(shown.last().at(0).toInt(), 331);
    EXPECT_EQ(window.table().rows.size(), 31U);

    // At the ends of the admitted months the way on is closed.
    window.show_month({1980, 1});
    EXPECT_FALSE(find<QPushButton>(window, "prev")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(window, "next")->isEnabled());
    QTest::keyClick(&window, Qt::Key_PageUp);
    EXPECT_EQ(window.shown_month(), (month::YearMonth{1980, 1}));
    window.show_month({2079, 12});
    EXPECT_FALSE(find<QPushButton>(window, "next")->isEnabled());
    window.show_month({2080, 1});  // not admitted: nothing changes
    EXPECT_EQ(window.shown_month(), (month::YearMonth{2079, 12}));
}

TEST_F(MonthTableWindowTest, AClickOnADayChoosesThatDay) {
    MonthTableWindow window(891, {2000, 2});
    EXPECT_FALSE(window.table().gauge);
    QSignalSpy chosen(&window, &MonthTableWindow::day_chosen);
    QWidget* sheet = find(window, "sheet");
    ASSERT_NE(sheet, nullptr);
    for (const int day : {1, 15, 29}) {
        const QPoint at = present::month_sheet_row_rect(day - 1).center().toPoint();
        QTest::mouseClick(sheet, Qt::LeftButton, {}, at);
    }
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(500, 20));  // the heading
    QTest::mouseClick(sheet, Qt::LeftButton, {},
                      present::month_sheet_row_rect(29).center().toPoint());  // below
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen[0].at(0).toInt(), 891);
    EXPECT_EQ(chosen[0].at(1).value<engine::Date>(), (engine::Date{2000, 2, 1}));
    EXPECT_EQ(chosen[2].at(1).value<engine::Date>(), (engine::Date{2000, 2, 29}));
}

TEST_F(MonthTableWindowTest, PrintsOneA4PageTurnedSideways) {
    MonthTableWindow window(331, {1996, 7});
    click(window, "pri");
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(printer_->printed(), 1);
    EXPECT_EQ(printer_->last_shape(), ui::PageShape::a4_landscape);
    // The sheet three times as large; what it shows is compared with its golden copy
    // (tests/golden: 331_1996-07_print.png).
    EXPECT_EQ(printer_->last_image().size(), present::month_sheet_size * 3);
    const QByteArray pdf = testing::read_file(printer_->output_file());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1)
        << "one page";
    // A4 sideways: 842 x 595 points.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 841") || pdf.contains("/MediaBox [0 0 842"))
        << pdf.left(2000).constData();

    printer_->set_failing(true);
    click(window, "pri");
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0].text, "プリンタが使用出来ません｡");
}

TEST_F(MonthTableWindowTest, SavesTheCsvWholeOrNotAtAll) {
    MonthTableWindow window(331, {1996, 7});
    QString asked;
    QString answer = working_folder() + "/july.csv";
    MonthTableWindow::set_save_file_chooser([&](QWidget*, const QString& suggested) {
        asked = suggested;
        return answer;
    });
    click(window, "csv");
    EXPECT_EQ(asked, "331_1996-07.csv");
    EXPECT_TRUE(messages_.empty());
    const std::string want =
        texts::month_csv(window.table(), 331, "331 名古屋", texts::MonthCsvReader::person);
    EXPECT_EQ(testing::read_file(answer), QByteArray::fromStdString(want));

    // A cancelled dialog writes nothing; a file that cannot be written is named.
    answer.clear();
    click(window, "csv");
    EXPECT_TRUE(messages_.empty());
    answer = working_folder() + "/no such folder/july.csv";
    click(window, "csv");
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0].text, "ファイルを保存出来ませんでした｡\nフォルダまたはファイルがありません｡");
    EXPECT_FALSE(QFile::exists(answer));
}

// A full disk (a file size limit below the csv's size), a named pipe and a link to one chosen as the
// file: the window's message with the reason on a second line, the file that was there byte for byte,
// and nothing left beside it.
TEST_F(MonthTableWindowTest, ACsvThatCannotBeWrittenWholeReplacesNothing) {
    MonthTableWindow window(331, {1996, 7});
    const QString folder = working_folder() + "/out";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/july.csv";
    const QString pipe = folder + "/pipe.csv";
    const QString link = folder + "/link.csv";
    const QByteArray older = "an older csv\r\n";
    ASSERT_TRUE(testing::write_file(file, older));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, link));
    const QString message = QString::fromUtf8(csv_not_saved_message);
    const QString not_a_file = message + "\n通常のファイルではありません(パイプや装置)｡";
    const struct {
        const char* name;
        QString path, message;
        bool full;
    } rows[] = {
        {"full disk", file, message + "\nディスクの空きが足りません｡", true},
        {"named pipe", pipe, not_a_file, false},
        {"link to a named pipe", link, not_a_file, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MonthTableWindow::set_save_file_chooser([&](QWidget*, const QString&) { return row.path; });
        messages_.clear();
        {
            std::optional<testing::FileSizeLimit> limit;
            if (row.full) limit.emplace(4096);  // the csv has about 6 KB
            click(window, "csv");
        }
        ASSERT_EQ(messages_.size(), 1U);
        EXPECT_EQ(messages_[0].text, row.message);
        EXPECT_EQ(testing::read_file(file), older);
        EXPECT_EQ(QFileInfo(pipe).isFile(), false);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"july.csv", "link.csv", "pipe.csv"}));
    }
}

// The sheet read from its texts: every high and low water of a day with its height above the chart
// datum, the datum said once, the gauge's name for people and the credit of its numbers. A day with
// three or four waters of a kind keeps every one at a readable size.
TEST_F(MonthTableWindowTest, TheSheetShowsEveryWaterAboveTheChartDatumReadably) {
    MonthTableWindow window(331, {1996, 7});
    month::MonthTable table = window.table();
    ASSERT_TRUE(table.gauge);
    const tides::Gauge& gauge = *table.gauge->gauge;
    // Day 1 given a third and a fourth high water, day 2 a third low one, day 3 a low below the datum.
    const auto water = [](tides::WaterKind kind, int minute, double metres) {
        return tides::TideEvent{kind, static_cast<double>(minute), minute, metres};
    };
    table.rows[0].waters.push_back(water(tides::WaterKind::high, 23 * 60 + 58, 0.9));
    table.rows[0].waters.push_back(water(tides::WaterKind::high, 23 * 60 + 59, 0.89));
    table.rows[1].waters.push_back(water(tides::WaterKind::low, 23 * 60 + 57, -1.0));
    table.rows[2].waters.push_back(
        water(tides::WaterKind::low, 23 * 60 + 56, -0.05 - tides::chart_datum_cm(gauge) / 100));

    testing::DrawnTexts sheet(present::month_sheet_size);
    {
        QPainter painter(&sheet);
        present::draw_month_sheet(painter, table, {QStringLiteral("331 名古屋"), QStringLiteral("愛知県")});
    }
    int found = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const QRectF row = present::month_sheet_row_rect(static_cast<int>(r));
        for (const tides::TideEvent& e : table.rows[r].waters) {
            const QString shown =
                QString::fromStdString(texts::clock_hhmm(e.whole_minute)) +
                QStringLiteral(" %1").arg(std::lround(e.height * 100 + tides::chart_datum_cm(gauge)), 3);
            bool seen = false;
            for (const testing::DrawnText& t : sheet.containing(shown)) {
                if (t.at.y() < row.top() || t.at.y() > row.bottom()) continue;
                seen = true;
                EXPECT_GE(t.pixels, 10) << shown.toStdString() << " on day " << r + 1;
            }
            EXPECT_TRUE(seen) << shown.toStdString() << " on day " << r + 1;
            found += seen;
        }
    }
    EXPECT_GT(found, 31 * 3);
    EXPECT_FALSE(sheet.containing(QStringLiteral("23:56  -5")).empty()) << "below the datum";

    EXPECT_EQ(sheet.containing(QStringLiteral("最低水面")).size(), 1U);
    EXPECT_EQ(sheet.containing(present::month_sheet_datum_text).size(), 1U);
    const QString name = QString::fromUtf8(texts::gauge_display_name(gauge).data(),
                                           static_cast<qsizetype>(texts::gauge_display_name(gauge).size()));
    EXPECT_EQ(sheet.containing(QStringLiteral("潮位観測点: ") + name + QStringLiteral("  ")).size(), 1U);
    EXPECT_TRUE(sheet.containing(QString::fromUtf8(gauge.id.data(), static_cast<qsizetype>(gauge.id.size())))
                    .empty());
    // The credit is the one text of the gauge's source, as the sea-tide chart shows it.
    const QString credit = QString::fromStdString(texts::gauge_credit(gauge));
    EXPECT_EQ(sheet.containing(credit.left(12)).size(), 1U);

    // Without a gauge: neither waters nor credit.
    testing::DrawnTexts inland(present::month_sheet_size);
    {
        QPainter painter(&inland);
        present::draw_month_sheet(painter, MonthTableWindow(891, {2000, 2}).table(), {});
    }
    EXPECT_TRUE(inland.containing(credit.left(12)).empty());
    EXPECT_TRUE(inland.containing(QStringLiteral("最低水面")).empty());
}

}  // namespace
}  // namespace tg::screens
