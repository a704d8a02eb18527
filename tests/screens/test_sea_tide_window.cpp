// The sea-tide window and its chart: what the chart shows for a station with and without a gauge, at
// any size; the PNG file; printing through the print service.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <optional>
#include <set>

#include "day/catalogue.h"
#include "present/sea_tide_chart.h"
#include "screens/result_panel.h"
#include "screens/sea_tide_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/fault_means.h"
#include "tests/support/files.h"
#include "tests/support/print_to.h"
#include "tests/support/window_test.h"
#include "tides/gauge_info.h"

namespace tg::screens {
namespace {

day::DayRequest request_for(int code, engine::Date date) {
    const day::StationCatalogue& catalogue = day::station_catalogue;
    const auto cell = static_cast<std::size_t>(code);
    day::DayRequest r;
    r.date = date;
    r.station_code = code;
    r.timei_name = std::string(catalogue.text(static_cast<int>(cell)));
    r.stn_lat = catalogue.find(static_cast<int>(cell))->lat;
    r.stn_lon = catalogue.find(static_cast<int>(cell))->lon;
    return r;
}

// Pixels of a colour family in an image: the sea curve is blue, the gravity curve red.
struct Inks {
    int blue = 0;
    int red = 0;
    int shades = 0;  // distinct colours: anti-aliased edges give many
};
Inks inks_of(const QImage& image) {
    Inks inks;
    std::set<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c = rgb.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 60 && c.green() < 130) ++inks.blue;
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++inks.red;
            if (colours.size() < 4000) colours.insert(c.rgb());
        }
    }
    inks.shades = static_cast<int>(colours.size());
    return inks;
}

class SeaTideWindowTest : public testing::WindowTest {};

// What the chart says, read from its texts: each high and low water with its time and its height above
// the chart datum (the datum said once, beside the gauge's name for people), and the credit of the
// gauge's numbers at the foot; without a gauge neither heights nor credit.
TEST_F(SeaTideWindowTest, HeightsReadAboveTheChartDatumBesideTheGaugesNameAndCredit) {
    // Nagoya (the agency's port), 15 July 1996: high 05:16, low 11:53, high 18:23.
    const present::SeaTideDay day = present::sea_tide_day(request_for(331, {1996, 7, 15}));
    ASSERT_TRUE(day.tides && day.tides->gauge);
    const tides::GaugeDay& gauge = *day.tides->gauge;
    const tides::Gauge& g = *gauge.match.gauge;
    ASSERT_EQ(gauge.waters.size(), 3U);
    testing::DrawnTexts page({900, 600});
    {
        QPainter painter(&page);
        present::draw_sea_tide_chart(painter, QRectF(0, 0, 900, 600), day);
    }
    for (const tides::TideEvent& e : gauge.waters) {
        const QString label = QStringLiteral("%1 %2:%3  %4 cm")
                                  .arg(e.kind == tides::WaterKind::high ? "満潮" : "干潮")
                                  .arg(e.whole_minute / 60, 2, 10, QLatin1Char('0'))
                                  .arg(e.whole_minute % 60, 2, 10, QLatin1Char('0'))
                                  .arg(std::lround(e.height * 100 + tides::chart_datum_cm(g)));
        EXPECT_EQ(page.containing(label).size(), 1U) << label.toStdString();
    }
    EXPECT_EQ(page.containing(QStringLiteral("最低水面")).size(), 1U);
    const std::vector<testing::DrawnText> gauge_line = page.containing(present::sea_level_datum_text);
    ASSERT_EQ(gauge_line.size(), 1U);
    const QString name = QString::fromUtf8(tides::gauge_display_name(g).data());
    EXPECT_TRUE(gauge_line[0].text.startsWith(QStringLiteral("潮位観測所: ") + name))
        << gauge_line[0].text.toStdString();
    EXPECT_TRUE(page.containing(QString::fromUtf8(g.id.data(), static_cast<qsizetype>(g.id.size()))).empty());
    const QString credit = QString::fromUtf8(tides::gauge_attribution_ja(g).data(),
                                             static_cast<qsizetype>(tides::gauge_attribution_ja(g).size()));
    EXPECT_EQ(page.containing(credit.left(12)).size(), 1U) << "the credit's first line";

    // 891 熊谷 lies inland: no heights, no credit.
    testing::DrawnTexts inland({900, 600});
    {
        QPainter painter(&inland);
        present::draw_sea_tide_chart(painter, QRectF(0, 0, 900, 600),
                                     present::sea_tide_day(request_for(891, {1999, 12, 31})));
    }
    EXPECT_TRUE(inland.containing(QStringLiteral(" cm")).empty());
    EXPECT_TRUE(inland.containing(credit.left(12)).empty());
    EXPECT_FALSE(inland.containing(present::no_gauge_text).empty());

    // The gravity of the same day's samples, with the day's sunrise and sunset.
    EXPECT_EQ(day.minutes.size(), 1444U);
    EXPECT_EQ(day.sunrise, 4 * 60 + 49);
    EXPECT_EQ(day.sunset, 19 * 60 + 6);
}

TEST_F(SeaTideWindowTest, TheChartDrawsBothCurvesAtAnySize) {
    const present::SeaTideDay day = present::sea_tide_day(request_for(331, {1996, 7, 15}));
    for (const QSize size : {QSize(420, 280), QSize(900, 600), QSize(2400, 1600)}) {
        SCOPED_TRACE(size.width());
        const QImage image = present::sea_tide_image(day, size);
        ASSERT_EQ(image.size(), size);
        const Inks inks = inks_of(image);
        EXPECT_GT(inks.blue, size.width() / 2);  // the sea curve runs across the day
        EXPECT_GT(inks.red, size.width() / 4);   // and the gravity curve
        EXPECT_GT(inks.shades, 200);             // smooth edges, not a handful of flat colours
    }
}

TEST_F(SeaTideWindowTest, WithoutAGaugeTheChartShowsGravityAndSaysSo) {
    // 891 熊谷 lies inland: no gauge within 30 km.
    const present::SeaTideDay day = present::sea_tide_day(request_for(891, {1999, 12, 31}));
    ASSERT_TRUE(day.tides);
    EXPECT_FALSE(day.tides->gauge);
    const Inks inks = inks_of(present::sea_tide_image(day, {900, 600}));
    EXPECT_LT(inks.blue, 50);
    EXPECT_GT(inks.red, 450);
}

TEST_F(SeaTideWindowTest, TheWindowResizesSavesAPngAndPrints) {
    SeaTideWindow window(request_for(691, {2020, 6, 21}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.objectName(), QStringLiteral("TideForm"));
    EXPECT_EQ(window.size(), sea_tide_window_size);
    window.resize(1400, 900);
    QTest::qWait(10);
    EXPECT_EQ(window.size(), QSize(1400, 900));
    const QImage grabbed = window.grab().toImage();
    EXPECT_GT(inks_of(grabbed).blue, 700);
    // The buttons stay in the window's bottom right corner.
    const auto* close = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));
    EXPECT_GT(close->geometry().left(), 1400 - 150);
    EXPECT_GT(close->geometry().top(), 900 - 40);
    window.resize(100, 100);
    EXPECT_EQ(window.size(), sea_tide_window_minimum);

    // The PNG: the chart at its picture size; a folder that is not there gives the message and no file.
    EXPECT_EQ(window.suggested_file_name(), QStringLiteral("691_2020-06-21_潮汐.png"));
    const QString path = working_folder() + QStringLiteral("/day.png");
    ASSERT_TRUE(window.save_png(path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    const QImage saved = reader.read();
    EXPECT_EQ(saved.size(), sea_tide_picture_size);
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(window.save_png(working_folder() + QStringLiteral("/no/such/folder/day.png")));
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0].text,
              sea_tide_png_failed_message + QStringLiteral("\nフォルダまたはファイルがありません｡"));

    // Printing: the same chart on a page; a printer that fails gives the printer message.
    window.print();
    EXPECT_EQ(printer_->printed(), 1);
    EXPECT_TRUE(testing::read_file(printer_->output_file()).startsWith("%PDF"));
    EXPECT_EQ(printer_->last_image().size(), sea_tide_picture_size);
    EXPECT_EQ(printer_->last_image().convertToFormat(QImage::Format_RGB32),
              saved.convertToFormat(QImage::Format_RGB32));
    printer_->set_failing(true);
    window.print();
    ASSERT_EQ(messages_.size(), 2U);
    EXPECT_EQ(messages_[1].text, QString::fromUtf8(printer_unusable_message));
}

// The PNG on a full disk (a file size limit below its size), over a named pipe and over a link to one:
// the window's message with the reason, the file that was there byte for byte, nothing left beside it.
TEST_F(SeaTideWindowTest, APngThatCannotBeWrittenWholeReplacesNothing) {
    SeaTideWindow window(request_for(691, {2020, 6, 21}));
    const QString folder = working_folder() + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/day.png");
    const QString pipe = folder + QStringLiteral("/pipe.png");
    const QString link = folder + QStringLiteral("/link.png");
    const QByteArray older = "an older picture";
    ASSERT_TRUE(testing::write_file(file, older));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, link));
    const QString not_a_file =
        sea_tide_png_failed_message + QStringLiteral("\n通常のファイルではありません(パイプや装置)｡");
    const struct {
        const char* name;
        QString path, message;
        bool full;
    } rows[] = {
        {"full disk", file, sea_tide_png_failed_message + QStringLiteral("\nディスクの空きが足りません｡"),
         true},
        {"named pipe", pipe, not_a_file, false},
        {"link to a named pipe", link, not_a_file, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages_.clear();
        bool saved = true;
        {
            std::optional<testing::FileSizeLimit> limit;
            if (row.full) limit.emplace(64 * 1024);  // the picture has about 110 KB
            saved = window.save_png(row.path);
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(messages_.size(), 1U);
        EXPECT_EQ(messages_[0].text, row.message);
        EXPECT_EQ(testing::read_file(file), older);
        EXPECT_FALSE(QFileInfo(pipe).isFile());
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"day.png", "link.png", "pipe.png"}));
    }
}

}  // namespace
}  // namespace tg::screens
