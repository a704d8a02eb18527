// What a reader takes from the month sheet and the sea-tide chart, checked against sources of their own:
// the heights of a month against a published tide table, sunrise and sunset under their headings,
// the colours of Saturdays, Sundays and holidays, and night shaded where the Sun is down.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "present/month_sheet.h"
#include "present/sea_tide_chart.h"
#include "screens/month_table_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/station_request.h"
#include "tests/tides/tide_fixtures.h"

namespace tg {
namespace {

QString clock_text(int minute) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
    return QString::fromLatin1(text);
}

// The one text that reads exactly `text` (a column's heading).
testing::DrawnText only(const testing::DrawnTexts& drawn, const QString& text) {
    std::vector<testing::DrawnText> found;
    for (const testing::DrawnText& t : drawn.texts()) {
        if (t.text.trimmed() == text) found.push_back(t);
    }
    EXPECT_EQ(found.size(), 1U) << text.toStdString();
    return found.empty() ? testing::DrawnText{} : found[0];
}

// The texts drawn in a row of the sheet.
std::vector<testing::DrawnText> texts_in_row(const testing::DrawnTexts& drawn, int row) {
    const QRectF line = present::month_sheet_row_rect(row);
    std::vector<testing::DrawnText> out;
    for (const testing::DrawnText& t : drawn.texts()) {
        if (t.at.y() > line.top() && t.at.y() <= line.bottom()) out.push_back(t);
    }
    return out;
}

// A month's sheet: its table, the texts it draws and its image at its own size.
struct Sheet {
    Sheet(int code, month::YearMonth ym) : table(screens::MonthTableWindow(code, ym).table()) {
        const present::MonthSheetTitle title{QStringLiteral("station"), QStringLiteral("prefecture")};
        {
            QPainter painter(&texts);
            present::draw_month_sheet(painter, table, title);
        }
        image = present::month_sheet_image(table, title).convertToFormat(QImage::Format_RGB32);
    }

    month::MonthTable table;
    testing::DrawnTexts texts{present::month_sheet_size};
    QImage image;
};

// A high or low water as the sheet prints it: "HH:MM" and whole cm.
struct Printed {
    int minute;
    int cm;
};

// The published tide table of Kagoshima for June 2020 (heights in cm above its chart datum, 155 cm
// below mean sea level) read off the month sheet of 691 鹿児島: every high and low water in its column,
// times within 4 minutes and heights within 3 cm. The worked day 5 June to the centimetre as computed:
// the table has 06:11 274, 19:16 277, 00:28 86 and 12:51 0; the heights above mean sea level are
// 118.5 (just below: 273 above the datum), 122.0, -68.3 and -154.4 cm.
TEST(MonthSheetReads, HeightsAsThePublishedTideTableAboveItsChartDatum) {
    const Sheet sheet(691, {2020, 6});
    ASSERT_TRUE(sheet.table.gauge);
    const double high_x = only(sheet.texts, QStringLiteral("満潮")).at.x();
    const double low_x = only(sheet.texts, QStringLiteral("干潮")).at.x();
    ASSERT_LT(high_x, low_x);
    static const QRegularExpression water(QStringLiteral(R"((\d\d):(\d\d) +(-?\d+))"));

    const auto published = tides::testing::read_kagoshima_june_2020();
    ASSERT_EQ(published.size(), 29U);
    int checked = 0;
    for (const auto& day : published) {
        SCOPED_TRACE("June " + std::to_string(day.day));
        std::vector<Printed> highs;
        std::vector<Printed> lows;
        for (const testing::DrawnText& t : texts_in_row(sheet.texts, day.day - 1)) {
            // A cell's texts start in its column: left of the heading's middle of the next column.
            auto& list = t.at.x() < (high_x + low_x) / 2 ? highs : lows;
            if (t.at.x() < high_x - 100) continue;  // the columns before the waters
            for (auto m = water.globalMatch(t.text); m.hasNext();) {
                const auto match = m.next();
                list.push_back(
                    {match.captured(1).toInt() * 60 + match.captured(2).toInt(), match.captured(3).toInt()});
            }
        }
        std::size_t want_highs = 0;
        for (const tides::TideEvent& e : day.events) {
            const bool high = e.kind == tides::WaterKind::high;
            want_highs += high;
            bool found = false;
            for (const Printed& p : high ? highs : lows)
                found = found || (std::abs(p.minute - e.whole_minute) <= 4 && std::abs(p.cm - e.height) <= 3);
            EXPECT_TRUE(found) << (high ? "high " : "low ") << clock_text(e.whole_minute).toStdString() << " "
                               << e.height;
            checked += found;
        }
        EXPECT_EQ(highs.size(), want_highs);
        EXPECT_EQ(lows.size(), day.events.size() - want_highs);
        if (day.day == 5) {
            std::string read;
            for (const auto& list : {highs, lows}) {
                for (const Printed& p : list)
                    read += clock_text(p.minute).toStdString() + " " + std::to_string(p.cm) + "; ";
            }
            EXPECT_EQ(read, "06:10 273; 19:17 277; 00:28 87; 12:51 1; ");
        }
    }
    EXPECT_EQ(checked, 112);
}

// Each day's sunrise stands under "日出" and its sunset under "日入".
TEST(MonthSheetReads, SunriseAndSunsetUnderTheirHeadings) {
    const Sheet sheet(331, {1996, 7});
    const double rise_x = only(sheet.texts, QStringLiteral("日出")).at.x();
    const double set_x = only(sheet.texts, QStringLiteral("日入")).at.x();
    for (int r = 0; r < static_cast<int>(sheet.table.rows.size()); ++r) {
        SCOPED_TRACE(r + 1);
        const engine::RiseSetList& events = sheet.table.rows[static_cast<std::size_t>(r)].rise_set;
        const engine::RiseSet* rise = events.find(engine::Body::Sun, engine::RiseSetEvent::Rise);
        const engine::RiseSet* set = events.find(engine::Body::Sun, engine::RiseSetEvent::Set);
        ASSERT_TRUE(rise != nullptr && set != nullptr);
        ASSERT_LT(rise->minute, set->minute);
        const std::vector<testing::DrawnText> texts = texts_in_row(sheet.texts, r);
        auto under = [&](int minute) {
            std::vector<double> at;
            for (const testing::DrawnText& t : texts) {
                if (t.text.trimmed() == clock_text(minute)) at.push_back(t.at.x());
            }
            EXPECT_EQ(at.size(), 1U) << clock_text(minute).toStdString();
            return at.empty() ? 0.0 : at[0];
        };
        const double sunrise = under(rise->minute);
        const double sunset = under(set->minute);
        EXPECT_LT(std::abs(sunrise - rise_x), std::abs(sunrise - set_x)) << "sunrise under 日出";
        EXPECT_LT(std::abs(sunset - set_x), std::abs(sunset - rise_x)) << "sunset under 日入";
    }
}

// Saturdays on a blue ground with blue date and weekday; Sundays and holidays red; other days white
// with black ink. July 1996: Saturdays 6, 13, 20 (海の日, a holiday: red), 27; Sundays 7, 14, 21, 28.
TEST(MonthSheetReads, SaturdaysBlueSundaysAndHolidaysRed) {
    const Sheet sheet(331, {1996, 7});
    const std::string plain = "plain";
    const std::string blue = "blue";
    const std::string red = "red";
    auto look_of = [&](int day) {
        switch (day) {
            case 6:
            case 13:
            case 27:
                return blue;
            case 7:
            case 14:
            case 20:
            case 21:
            case 28:
                return red;
            default:
                return plain;
        }
    };
    auto kind_of = [&](QColor c, int margin) {
        if (c.blue() > c.red() + margin && c.blue() > c.green() + margin / 2) return blue;
        if (c.red() > c.blue() + margin && c.red() > c.green() + margin / 2) return red;
        return plain;
    };
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        const QRectF line = present::month_sheet_row_rect(day - 1);
        const QColor ground =
            sheet.image.pixelColor(static_cast<int>(line.left()) + 3, static_cast<int>(line.center().y()));
        EXPECT_EQ(kind_of(ground, 10), look_of(day)) << "ground " << ground.name().toStdString();
        // The ink of the weekday: its darkest pixel.
        const std::vector<testing::DrawnText> texts = texts_in_row(sheet.texts, day - 1);
        ASSERT_GE(texts.size(), 2U);
        const testing::DrawnText& weekday = texts[1];
        QColor darkest(Qt::white);
        for (int y = static_cast<int>(weekday.at.y() - weekday.pixels); y <= weekday.at.y(); ++y) {
            for (int x = static_cast<int>(weekday.at.x()); x < weekday.at.x() + weekday.pixels; ++x) {
                const QColor c = sheet.image.pixelColor(x, y);
                if (c.lightness() < darkest.lightness()) darkest = c;
            }
        }
        EXPECT_EQ(kind_of(darkest, 80), look_of(day))
            << weekday.text.toStdString() << " ink " << darkest.name().toStdString();
    }
}

// Night is shaded where the Sun is down, daylight is not: at 01:20 and 23:20 on 15 July 1996 at
// 名古屋 (sunrise 04:42, sunset 19:10) the plot's column is shaded through; at 09:20, 12:20 and 15:20
// it is white but for the curves and the lines of the grid.
TEST(SeaTideChartReads, NightShadedDaylightClear) {
    const present::SeaTideDay day = present::sea_tide_day(testing::request_for(331, {1996, 7, 15}));
    const QSize size(1800, 1200);
    const QImage image = present::sea_tide_image(day, size).convertToFormat(QImage::Format_RGB32);
    testing::DrawnTexts texts(size);
    {
        QPainter painter(&texts);
        present::draw_sea_tide_chart(painter, QRectF(QPointF(0, 0), size), day);
    }
    // The hours' labels below the plot give its scale; the plot lies between the labels of the
    // axes' tops and the hours.
    const testing::DrawnText three = only(texts, QStringLiteral("3"));
    const testing::DrawnText twenty_one = only(texts, QStringLiteral("21"));
    const double per_hour = (twenty_one.at.x() - three.at.x()) / 18;
    ASSERT_GT(per_hour, 20);
    const int top = static_cast<int>(size.height() * 0.2);
    const int bottom = static_cast<int>(three.at.y() - 3 * three.pixels);
    ASSERT_GT(bottom, top + 200);
    auto white_share = [&](double hour) {
        const int x = static_cast<int>(three.at.x() + (hour - 3) * per_hour);
        int white = 0;
        for (int y = top; y < bottom; ++y) {
            const QColor c = image.pixelColor(x, y);
            white += c.red() > 245 && c.green() > 245 && c.blue() > 245;
        }
        return static_cast<double>(white) / (bottom - top);
    };
    for (const double night : {1 + 1 / 3.0, 23 + 1 / 3.0}) EXPECT_LT(white_share(night), 0.05) << night;
    for (const double daylight : {9 + 1 / 3.0, 12 + 1 / 3.0, 15 + 1 / 3.0})
        EXPECT_GT(white_share(daylight), 0.9) << daylight;
}

// The labels of high and low waters never cover each other: on 2 April 2021 at 021 室蘭港 three highs
// and three lows fall in the day, and the highs of 18:09 and 20:47 stand close in time and height.
TEST(SeaTideChartReads, WaterLabelsStandApart) {
    const present::SeaTideDay day = present::sea_tide_day(testing::request_for(21, {2021, 4, 2}));
    const QSize size(900, 600);
    testing::DrawnTexts texts(size);
    {
        QPainter painter(&texts);
        present::draw_sea_tide_chart(painter, QRectF(QPointF(0, 0), size), day);
    }
    std::vector<testing::DrawnText> labels = texts.containing(QStringLiteral("満潮"));
    for (const testing::DrawnText& t : texts.containing(QStringLiteral("干潮"))) labels.push_back(t);
    ASSERT_EQ(labels.size(), 6U);
    auto box = [](const testing::DrawnText& t) {
        QFont font;
        font.setPixelSize(static_cast<int>(std::lround(t.pixels)));
        const double width = QFontMetricsF(font).horizontalAdvance(t.text);
        return QRectF(t.at.x(), t.at.y() - t.pixels, width, t.pixels);
    };
    for (std::size_t a = 0; a < labels.size(); ++a) {
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
            EXPECT_FALSE(box(labels[a]).intersects(box(labels[b])))
                << labels[a].text.toStdString() << " covers " << labels[b].text.toStdString();
        }
    }
}

}  // namespace
}  // namespace tg
