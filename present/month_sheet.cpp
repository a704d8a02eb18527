#include "present/month_sheet.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

#include "texts/clocks.h"
#include "texts/gauge_texts.h"
#include "texts/heights.h"
#include "texts/names.h"

namespace tg::present {
namespace {

constexpr double left = 20;
constexpr double heading_top = 6;
constexpr double columns_top = 58;
constexpr double columns_height = 34;
constexpr double rows_top = columns_top + columns_height;
constexpr double row_height = 18;

const QColor ink(0, 0, 0);
const QColor grid(150, 150, 150);
const QColor saturday_ink(0, 0, 255);
const QColor holiday_ink(255, 0, 0);
const QColor saturday_ground(228, 238, 255);
const QColor holiday_ground(255, 232, 232);
const QColor spring_ground(255, 214, 150);
const QColor heading_ground(236, 236, 236);
const QColor moon_dark(70, 70, 70);
const QColor moon_lit(255, 226, 0);

// The columns, left to right: a heading of one or two lines and a width.
struct Column {
    const char* head;
    const char* sub;
    double width;
};
enum ColumnIndex {
    c_day,
    c_weekday,
    c_holiday,
    c_age,
    c_phase,
    c_class,
    c_sunrise,
    c_sunset,
    c_moonrise,
    c_moonset,
    c_max,
    c_min,
    c_range,
    c_high,
    c_low,
    column_count
};
constexpr std::array<Column, column_count> columns{{
    {"日", "", 30},
    {"曜", "", 22},
    {"祝日", "", 72},
    {"月齢", "", 40},
    {"月", "", 20},
    {"潮", "", 34},
    {"日出", "", 40},
    {"日入", "", 40},
    {"月出", "", 76},
    {"月入", "", 76},
    {"重力 極大", "時刻", 84},
    {"重力 極小", "時刻", 84},
    {"最大幅", "μGal", 40},
    {"満潮", "時刻  cm", 151},  // three waters stay on one line at 10 px
    {"干潮", "時刻  cm", 151},
}};

double column_x(int c) {
    double x = left;
    for (int i = 0; i < c; ++i) x += columns[static_cast<std::size_t>(i)].width;
    return x;
}

double table_width() {
    return column_x(column_count) - left;
}

QFont sheet_font(double pixels, bool bold = false) {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    return font;
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Draws a text in the cell, made smaller when it is wider than the cell.
void cell_text(QPainter& p, const QRectF& cell, const QString& s, Qt::Alignment align = Qt::AlignCenter,
               double pixels = 12, bool bold = false) {
    if (s.isEmpty()) return;
    QFont font = sheet_font(pixels, bold);
    const double room = cell.width() - 4;
    double width = QFontMetricsF(font).horizontalAdvance(s);
    while (width > room && font.pixelSize() > 7) {
        font.setPixelSize(font.pixelSize() - 1);
        width = QFontMetricsF(font).horizontalAdvance(s);
    }
    p.setFont(font);
    p.drawText(cell.adjusted(2, 0, -2, 0), static_cast<int>(align | Qt::AlignVCenter), s);
}

QString clocks(const std::vector<int>& minutes) {
    QStringList out;
    for (const int m : minutes) out << text(texts::clock_hhmm(m));
    return out.join(QLatin1Char(' '));
}

// The waters of a kind of a day: time and height of each, in time order.
QStringList waters(const month::MonthTable& table, const month::MonthRow& row, tides::WaterKind kind) {
    QStringList out;
    for (const tides::TideEvent& e : month::waters_of(row, kind)) {
        out << text(texts::clock_hhmm(e.whole_minute)) +
                   QStringLiteral(" %1").arg(sheet_height_cm(table, e), 3);
    }
    return out;
}

// The waters' cell: up to three on one line (three closer together); four or more on two lines
// (the first line holds one more when they are odd), so that every one stays readable.
void waters_cell(QPainter& p, const QRectF& cell, const QStringList& list) {
    if (list.size() <= 3) {
        cell_text(p, cell, list.join(list.size() <= 2 ? QStringLiteral("  ") : QStringLiteral(" ")),
                  Qt::AlignLeft);
        return;
    }
    const qsizetype first = (list.size() + 1) / 2;
    const QStringList lines{list.mid(0, first).join(QStringLiteral("  ")),
                            list.mid(first).join(QStringLiteral("  "))};
    QFont font = sheet_font(month_sheet_two_line_px);
    const auto widest = [&] {
        return std::max(QFontMetricsF(font).horizontalAdvance(lines[0]),
                        QFontMetricsF(font).horizontalAdvance(lines[1]));
    };
    while (widest() > cell.width() - 4 && font.pixelSize() > 7) font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    const double half = cell.height() / 2;
    for (int k = 0; k < 2; ++k) {
        p.drawText(QRectF(cell.left() + 2, cell.top() + k * half, cell.width() - 4, half),
                   static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter), lines[k]);
    }
}

void draw_heading(QPainter& p, const month::MonthTable& table, const MonthSheetTitle& title) {
    p.setPen(ink);
    const QString month_text = QStringLiteral("%1年 %2月").arg(table.month.year).arg(table.month.month);
    p.setFont(sheet_font(22, true));
    p.drawText(QRectF(left, heading_top, 170, 30), Qt::AlignLeft | Qt::AlignVCenter, month_text);
    p.setFont(sheet_font(20, true));
    const QString station = title.prefecture.isEmpty()
                                ? title.station
                                : title.station + QStringLiteral("  (") + title.prefecture + ")";
    p.drawText(QRectF(left + 170, heading_top, 420, 30), Qt::AlignLeft | Qt::AlignVCenter, station);
    p.setFont(sheet_font(16, true));
    p.drawText(QRectF(left, heading_top, table_width(), 30), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("月間表"));

    QString gauge;
    if (table.gauge) {
        gauge = QStringLiteral("潮位観測点: %1  地点から %2 km    ")
                    .arg(text(texts::gauge_display_name(*table.gauge->gauge)))
                    .arg(table.gauge->distance_km, 0, 'f', 1) +
                month_sheet_datum_text;
    } else {
        gauge = QStringLiteral("潮位観測点: 30 km 以内になし (満潮・干潮は表示されません)");
    }
    cell_text(p, QRectF(left, heading_top + 32, 640, 18), gauge, Qt::AlignLeft, 12);

    // The legend of the marks.
    double x = left + 650;
    const double y = heading_top + 34;
    auto swatch = [&](const QColor& ground, const QColor& pen, const QString& label) {
        p.fillRect(QRectF(x, y + 1, 12, 12), ground);
        p.setPen(grid);
        p.drawRect(QRectF(x, y + 1, 12, 12));
        p.setPen(pen);
        p.setFont(sheet_font(11));
        p.drawText(QRectF(x + 15, y - 1, 80, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
        x += 20 + QFontMetricsF(sheet_font(11)).horizontalAdvance(label) + 8;
    };
    swatch(saturday_ground, saturday_ink, QStringLiteral("土曜"));
    swatch(holiday_ground, holiday_ink, QStringLiteral("日曜・祝日"));
    swatch(spring_ground, ink, QStringLiteral("大潮"));
}

void draw_column_heads(QPainter& p) {
    const QRectF area(left, columns_top, table_width(), columns_height);
    p.fillRect(area, heading_ground);
    p.setPen(ink);
    for (int c = 0; c < column_count; ++c) {
        const Column& col = columns[static_cast<std::size_t>(c)];
        const double x = column_x(c);
        if (*col.sub == '\0') {
            cell_text(p, QRectF(x, columns_top, col.width, columns_height), QString::fromUtf8(col.head));
        } else {
            cell_text(p, QRectF(x, columns_top + 1, col.width, 16), QString::fromUtf8(col.head));
            cell_text(p, QRectF(x, columns_top + 17, col.width, 16), QString::fromUtf8(col.sub),
                      Qt::AlignCenter, 11);
        }
    }
}

void draw_row(QPainter& p, const month::MonthTable& table, int r) {
    const month::MonthRow& row = table.rows[static_cast<std::size_t>(r)];
    const QRectF line = month_sheet_row_rect(r);
    const bool red_day = row.weekday == 0 || row.holiday.has_value();
    const bool blue_day = !red_day && row.weekday == 6;
    if (red_day || blue_day) p.fillRect(line, red_day ? holiday_ground : saturday_ground);
    const bool spring = row.tide_class == tides::TideClass::oshio;
    auto cell = [&](int c) {
        return QRectF(column_x(c), line.top(), columns[static_cast<std::size_t>(c)].width, line.height());
    };
    if (spring) p.fillRect(cell(c_class), spring_ground);

    const QColor day_ink = red_day ? holiday_ink : blue_day ? saturday_ink : ink;
    p.setPen(day_ink);
    cell_text(p, cell(c_day), QString::number(row.date.day), Qt::AlignRight, 12, true);
    cell_text(p, cell(c_weekday), text(texts::weekday_name(row.weekday)), Qt::AlignCenter, 12, true);
    if (row.holiday)
        cell_text(p, cell(c_holiday), text(texts::holiday_name(row.holiday->name)), Qt::AlignLeft, 11);

    p.setPen(ink);
    cell_text(p, cell(c_age), text(texts::moon_age_text(row.moon_age)), Qt::AlignRight);
    draw_moon_phase(p, cell(c_phase).center(), 6.5, row.moon_elongation);
    p.setPen(spring ? holiday_ink : ink);
    cell_text(p, cell(c_class), text(texts::tide_class_name(row.tide_class)), Qt::AlignCenter, 12, spring);
    p.setPen(ink);
    using engine::Body;
    using engine::RiseSetEvent;
    cell_text(p, cell(c_sunrise),
              clocks(month::rise_set_minutes(row.rise_set, Body::Sun, RiseSetEvent::Rise)));
    cell_text(p, cell(c_sunset), clocks(month::rise_set_minutes(row.rise_set, Body::Sun, RiseSetEvent::Set)));
    cell_text(p, cell(c_moonrise),
              clocks(month::rise_set_minutes(row.rise_set, Body::Moon, RiseSetEvent::Rise)));
    cell_text(p, cell(c_moonset),
              clocks(month::rise_set_minutes(row.rise_set, Body::Moon, RiseSetEvent::Set)));
    cell_text(p, cell(c_max), clocks(month::extreme_minutes(row.extremes, 1)));
    cell_text(p, cell(c_min), clocks(month::extreme_minutes(row.extremes, -1)));
    if (row.extremes.listed().size() >= 2)
        cell_text(p, cell(c_range), QString::number(static_cast<double>(row.largest_range), 'f', 1),
                  Qt::AlignRight);
    if (table.gauge) {
        waters_cell(p, cell(c_high), waters(table, row, tides::WaterKind::high));
        waters_cell(p, cell(c_low), waters(table, row, tides::WaterKind::low));
    }
}

void draw_grid(QPainter& p, int rows) {
    p.setPen(QPen(grid, 0));
    const double bottom = rows_top + rows * row_height;
    for (int r = 0; r <= rows; ++r) {
        const double y = rows_top + r * row_height;
        p.drawLine(QPointF(left, y), QPointF(left + table_width(), y));
    }
    p.drawLine(QPointF(left, columns_top), QPointF(left + table_width(), columns_top));
    for (int c = 0; c <= column_count; ++c) {
        const double x = column_x(c);
        p.drawLine(QPointF(x, columns_top), QPointF(x, bottom));
    }
    p.setPen(QPen(ink, 0));
    p.drawRect(QRectF(left, columns_top, table_width(), bottom - columns_top));
}

void draw_footer(QPainter& p, const month::MonthTable& table, int rows) {
    const double top = rows_top + rows * row_height + 6;
    p.setPen(ink);
    p.setFont(sheet_font(10));
    const QString note = QStringLiteral(
        "時刻は日本標準時、月齢は正午の値。潮は月の日 (朔の日が 1) "
        "による。重力の極大・極小・最大幅は月と太陽の"
        "引力による重力変化 (μGal)。潮位は天文潮の予測で、気象の影響を含まず、航海用ではありません。");
    p.drawText(QRectF(left, top, table_width(), 14), Qt::AlignLeft | Qt::AlignVCenter, note);
    // The credit of the numbers of the gauge shown.
    if (!table.gauge) return;
    p.setFont(sheet_font(9));
    p.drawText(QRectF(left, top + 15, table_width(), 26), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               text(texts::gauge_credit(*table.gauge->gauge)));
}

}  // namespace

int sheet_height_cm(const month::MonthTable& table, const tides::TideEvent& water) {
    return texts::whole_cm(water.height, table.gauge ? table.gauge->gauge : nullptr);
}

QRectF month_sheet_row_rect(int row) {
    return {left, rows_top + row * row_height, table_width(), row_height};
}

int month_sheet_row_at(QPointF point, int rows) {
    if (point.x() < left || point.x() >= left + table_width() || point.y() < rows_top) return -1;
    const int row = static_cast<int>((point.y() - rows_top) / row_height);
    return row < rows ? row : -1;
}

void draw_moon_phase(QPainter& p, QPointF centre, double r, double elongation) {
    constexpr double deg = 3.14159265358979323846 / 180.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(moon_dark);
    p.drawEllipse(centre, r, r);
    // The lit limb is the right half while the moon waxes (elongation below 180), the left half after;
    // the terminator is half an ellipse whose half width is r |cos e|.
    const double e = std::fmod(std::fmod(elongation, 360.0) + 360.0, 360.0);
    const bool waxing = e < 180.0;
    const double side = waxing ? 1.0 : -1.0;
    const double terminator = std::cos(e * deg);  // 1 new, 0 quarter, -1 full
    QPolygonF lit;
    constexpr int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double t = 180.0 * i / steps * deg;
        lit << centre + QPointF(side * r * std::sin(t), -r * std::cos(t));
    }
    for (int i = steps; i >= 0; --i) {
        const double t = 180.0 * i / steps * deg;
        lit << centre + QPointF(side * r * terminator * std::sin(t), -r * std::cos(t));
    }
    p.setBrush(moon_lit);
    p.drawPolygon(lit);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(moon_dark, 0.8));
    p.drawEllipse(centre, r, r);
    p.restore();
}

void draw_month_sheet(QPainter& painter, const month::MonthTable& table, const MonthSheetTitle& title) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(month_sheet_size)), Qt::white);
    draw_heading(painter, table, title);
    draw_column_heads(painter);
    const int rows = static_cast<int>(table.rows.size());
    for (int r = 0; r < rows; ++r) draw_row(painter, table, r);
    draw_grid(painter, rows);
    draw_footer(painter, table, rows);
    painter.restore();
}

QImage month_sheet_image(const month::MonthTable& table, const MonthSheetTitle& title, double scale) {
    QImage image(QSize(static_cast<int>(std::ceil(month_sheet_size.width() * scale)),
                       static_cast<int>(std::ceil(month_sheet_size.height() * scale))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    draw_month_sheet(painter, table, title);
    painter.end();
    return image;
}

}  // namespace tg::present
