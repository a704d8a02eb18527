// The sea-tide chart of a day: the predicted sea level at the station's tide gauge over 0-24 h JST with
// its high and low waters, the gravity change of the same day on a second axis, night and twilight,
// the gauge and the credit of its numbers. Drawn on any QPainter (a window, a PNG image, a printer page),
// anti-aliased and laid out for the size of the area it is given.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "day/request.h"
#include "texts/heights.h"
#include "tides/station_tides.h"

namespace tg::present {

// Everything the chart shows of one day.
struct SeaTideDay {
    int station_code = 0;      // 331
    std::string station_text;  // "331 名古屋"
    engine::Date date;
    std::optional<tides::StationTides> tides;  // none only for a date outside the admitted dates
    // The gravity change of the day's samples (micro-gal) and the Sun's altitude (degrees) at their
    // minutes, in time order.
    std::vector<double> minutes;
    std::vector<double> micro_gal;
    std::vector<double> sun_altitude;
    int sunrise = -1;  // whole minutes after 00:00 JST; -1 when the Sun does not rise (set) that day
    int sunset = -1;
};

// The day of a request: the engine's day for the gravity and the Sun, and the station's sea tides.
SeaTideDay sea_tide_day(const day::DayRequest& request);

// The caption of the sea-level axis, and what the chart says of its heights once, beside the gauge:
// centimetres above the chart datum (texts::tide_table_cm).
inline const QString sea_level_axis_caption = QStringLiteral("潮位 (cm)");
inline const QString sea_level_datum_text = QString::fromUtf8(
    texts::chart_datum_caption.data(), static_cast<qsizetype>(texts::chart_datum_caption.size()));

// The chart's text where no gauge serves the station.
inline const QString no_gauge_text =
    QStringLiteral("この地点から 30 km 以内に潮位観測所がないため、潮位は表示できません");

// Draws the chart into `area` of the painter's device. Fonts and lines follow the area's size.
void draw_sea_tide_chart(QPainter& painter, const QRectF& area, const SeaTideDay& day);

// The chart as an image of `size` pixels on white (for PNG files and printing).
QImage sea_tide_image(const SeaTideDay& day, QSize size);

}  // namespace tg::present
