// The month table of a station drawn as one sheet: a heading with the month, the station, its tide
// gauge and distance; one row per day (date and weekday, holiday, moon's age with a drawing of the
// phase, tide class, sunrise and sunset, moonrises and moonsets, the times of the gravity maxima and
// minima and the day's largest range, the high and low waters); and the data's attribution. Saturdays
// are blue, Sundays and holidays red, 大潮 days marked. The window, its printout and the screen grabs
// all draw it with draw_month_sheet; the sheet has its own size and is scaled as a whole.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <QString>

#include "month/month_table.h"
#include "texts/heights.h"

namespace tg::present {

// The sheet's size in its own units (pixels on the screen).
inline constexpr QSize month_sheet_size{1000, 700};

// The heading's texts besides the month: the station's text ("331 名古屋") and its prefecture.
struct MonthSheetTitle {
    QString station;
    QString prefecture;
};

// Draws the sheet with its top left at the painter's origin, month_sheet_size large (scale the
// painter for any other size), on a white ground.
void draw_month_sheet(QPainter& painter, const month::MonthTable& table, const MonthSheetTitle& title);

// The sheet as an image `scale` times its size.
QImage month_sheet_image(const month::MonthTable& table, const MonthSheetTitle& title, double scale = 1.0);

// The row (0 for the month's first day) under a point of the sheet in its own units, or -1 off the
// rows.
int month_sheet_row_at(QPointF point, int rows);

// The place of row `row` on the sheet.
QRectF month_sheet_row_rect(int row);

// The moon's drawing: a disc of radius r around the centre, its lit part by the elongation from the
// Sun (degrees: 0 new, 90 first quarter lit on the right, 180 full, 270 last quarter lit on the left).
void draw_moon_phase(QPainter& painter, QPointF centre, double r, double elongation);

// The heights of the sheet: whole centimetres above the gauge's chart datum 最低水面, as a tide table
// gives them (texts::tide_table_cm).
int sheet_height_cm(const month::MonthTable& table, const tides::TideEvent& water);

// What the heading says of the heights, once (the sea-tide chart says the same).
inline const QString month_sheet_datum_text = QString::fromUtf8(
    texts::chart_datum_caption.data(), static_cast<qsizetype>(texts::chart_datum_caption.size()));

// The text size (sheet units) of a cell of four or more high or low waters, drawn on two lines.
inline constexpr int month_sheet_two_line_px = 10;

}  // namespace tg::present
