#include "present/sea_tide_chart.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/day_run.h"
#include "engine/gravity.h"
#include "texts/clocks.h"
#include "texts/gauge_texts.h"
#include "texts/heights.h"
#include "texts/names.h"
#include "ui/drawing/fonts.h"

namespace tg::present {
namespace {

// What the sea level drawn is, after the credit of the gauge's numbers.
const QString prediction_note =
    QStringLiteral("天文潮の予測値で、気象による変化を含みません。航海には使用しないでください。");

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QColor sea_colour(0, 90, 200);
const QColor gravity_colour(200, 40, 40);
const QColor night_colour(40, 50, 90, 70);
const QColor twilight_colour(40, 50, 90, 30);
const QColor grid_colour(0, 0, 0, 40);
const QColor credit_colour(60, 60, 60);
const QColor no_gauge_colour(90, 90, 90);
const QColor high_mark_colour(220, 0, 0);
const QColor low_mark_colour(0, 0, 200);
const QColor high_label_colour(170, 0, 0);
const QColor low_label_colour(0, 0, 160);
const QColor label_ground(255, 255, 255, 210);
const QColor swatch_border(0, 0, 0, 60);

constexpr double civil_twilight_deg = -6.0;  // the Sun's altitude at the end of civil twilight
constexpr double day_minutes = 1440.0;
constexpr double hour_minutes = 60.0;

// The unit of every size is the text height: a share of the area's smaller side, within limits.
constexpr double units_across = 60.0;
constexpr double units_down = 36.0;
constexpr double least_unit_px = 7.0;
constexpr double largest_unit_px = 40.0;
constexpr double title_scale = 1.35;  // the heading's text against the unit
constexpr double small_scale = 0.8;   // the small texts (hours, axes' numbers, credit, legend)

// Gaps and sizes in units, top to bottom.
constexpr double heading_top = 0.6;     // above the heading
constexpr double heading_gap = 0.2;     // between the heading and the gauge's line
constexpr double gauge_line_gap = 0.4;  // below the gauge's line
constexpr double credit_gap = 0.5;      // below the credit at the foot
constexpr double side_margin = 1.0;     // left and right of the texts

// Sizes in lines of the text font: the legend's band above the plot, the room of the hours and their
// caption below it, and the room of an axis caption beside the axes' numbers.
constexpr double legend_lines = 1.2;
constexpr double hours_lines = 2.4;
constexpr double axis_caption_lines = 1.6;
constexpr double axis_caption_offset_lines = 0.6;  // an axis caption's middle from the area's edge

// The widest numbers of the axes: sea level (cm) on the left, gravity (micro-gal) on the right.
const QString widest_sea_number = QStringLiteral("0000");
const QString widest_gravity_number = QStringLiteral("-000.0");

// A plot smaller than this (pixels either way) is not drawn.
constexpr double least_plot_px = 20.0;

// The hours: a line every hour, a stronger one with its number every third.
constexpr int hours = 24;
constexpr int hour_label_every = 3;
constexpr double hour_line_width = 0.6;
constexpr double labelled_hour_line_width = 1.2;
constexpr double hour_label_half_width_lines = 2;
constexpr double hour_label_top = 0.2;  // units below the plot

// The value axes: about this many steps, the tick and the numbers' gap from the plot (units), and the
// slack that keeps the last tick of a rounded range.
constexpr int axis_parts = 6;
constexpr double tick_length = 0.4;
constexpr double tick_width = 1.0;  // pixels
constexpr double tick_label_gap = 0.5;
constexpr double tick_slack = 0.01;
constexpr double sea_grid_width = 0.6;

// The sea level: sampled every two minutes; the axis reaches from the chart datum (or the lowest
// level below it) to the highest level and an eighth or so above it, for the labels of high waters.
constexpr int sea_sample_minutes = 2;
constexpr double sea_headroom = 0.12;

// The curves: widths in units, never thinner than the least widths in pixels.
constexpr double gravity_width = 0.12;
constexpr double least_gravity_width_px = 1.0;
constexpr double sea_width = 0.22;
constexpr double least_sea_width_px = 1.5;
constexpr double curve_clip_px = 1.0;  // the curves may overdraw the plot's frame by this much

// High and low waters: the mark's radius, the label's padding, gap from the mark and corner radius.
constexpr double water_mark_radius = 0.3;
constexpr double water_label_padding = 0.4;
constexpr double water_label_gap = 0.4;
constexpr double water_label_corner = 0.2;

constexpr double frame_width = 1.0;

// The legend: swatch width and height, gaps after the swatch and after the text (units); the frame
// of a shading's swatch; the text box's slack (pixels).
constexpr double swatch_width = 1.6;
constexpr double swatch_height = 0.7;
constexpr double swatch_text_gap = 0.3;
constexpr double legend_item_gap = 1.4;
constexpr double swatch_border_width = 0.5;
constexpr double legend_text_slack_px = 2;

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts` pieces.
double nice_step(double span, int parts) {
    const double raw = std::max(span, 1e-9) / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * power >= raw) return m * power;
    }
    return 10.0 * power;
}

// A value axis: the range shown and its tick step.
struct Axis {
    double low = 0;
    double high = 1;
    double step = 1;
};

Axis axis_for(double low, double high, int parts) {
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    const double step = nice_step(high - low, parts);
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

QFont font_px(double pixels, bool bold = false) {
    QFont font = ui::screen_font(ui::gothic, 10, bold);
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(pixels))));
    return font;
}

// Where everything of the chart lies, from the area's size and the texts' fonts.
struct ChartLayout {
    double unit = 0;  // the text height; every gap is a share of it
    QFont title_font;
    QFont text_font;
    QFont small_font;
    double line = 0;          // the height of a line of text_font
    QRectF heading;           // station, date and tide class
    QRectF gauge_line;        // the gauge, or why there is none
    QRectF credit;            // the credit of the gauge's numbers, wrapped, at the foot
    double left_margin = 0;   // the sea level's numbers and caption, left of the plot
    double right_margin = 0;  // the gravity's numbers and caption, right of the plot
    double legend_height = 0;
    QRectF plot;  // the curves, with the hours below, the legend above
};

// The layout of `area`. The credit's height is measured on the painter's own device (a printer lays
// text out at its resolution), so the painter is asked; its state is left as it was.
ChartLayout lay_out_chart(QPainter& painter, const QRectF& area, const QString& credit) {
    ChartLayout l;
    l.unit = std::clamp(std::min(area.width() / units_across, area.height() / units_down), least_unit_px,
                        largest_unit_px);
    const double unit = l.unit;
    l.title_font = font_px(unit * title_scale, true);
    l.text_font = font_px(unit);
    l.small_font = font_px(unit * small_scale);
    l.line = QFontMetricsF(l.text_font).height();

    double y = area.top() + unit * heading_top;
    const double title_height = QFontMetricsF(l.title_font).height();
    l.heading =
        QRectF(area.left() + unit * side_margin, y, area.width() - 2 * unit * side_margin, title_height);
    y += title_height + unit * heading_gap;
    l.gauge_line = QRectF(area.left() + unit * side_margin, y, area.width() - 2 * unit * side_margin, l.line);
    y += l.line + unit * gauge_line_gap;

    const QRectF credit_box(area.left() + unit * side_margin, area.top(),
                            area.width() - 2 * unit * side_margin, area.height());
    painter.save();
    painter.setFont(l.small_font);
    const QRectF wrapped = painter.boundingRect(credit_box, Qt::TextWordWrap | Qt::AlignLeft, credit);
    painter.restore();
    const double credit_top = area.bottom() - wrapped.height() - unit * credit_gap;
    l.credit = QRectF(credit_box.left(), credit_top, credit_box.width(), wrapped.height());

    const QFontMetricsF fm(l.text_font);
    l.left_margin = fm.horizontalAdvance(widest_sea_number) + l.line * axis_caption_lines;
    l.right_margin = fm.horizontalAdvance(widest_gravity_number) + l.line * axis_caption_lines;
    l.legend_height = l.line * legend_lines;
    l.plot = QRectF(area.left() + l.left_margin, y + l.legend_height,
                    area.width() - l.left_margin - l.right_margin,
                    credit_top - y - l.legend_height - l.line * hours_lines);
    return l;
}

// The scales of the plot: minutes across, gravity on the right axis, the sea level on the left.
struct ChartScales {
    QRectF plot;
    Axis gravity;
    Axis sea;

    double x(double minute) const { return plot.left() + plot.width() * minute / day_minutes; }
    double y(const Axis& axis, double v) const {
        return plot.bottom() - plot.height() * (v - axis.low) / (axis.high - axis.low);
    }
};

// The sea level above the chart datum every sea_sample_minutes through the day, cm.
std::vector<double> sea_levels_cm(const tides::GaugeDay& gauge) {
    std::vector<double> cm;
    for (int m = 0; m <= static_cast<int>(day_minutes); m += sea_sample_minutes)
        cm.push_back(texts::tide_table_cm(*gauge.match.gauge, tides::height_at(gauge.tide, m)));
    return cm;
}

ChartScales chart_scales(const QRectF& plot, const SeaTideDay& day, const std::vector<double>& sea_cm) {
    ChartScales s;
    s.plot = plot;
    double g_low = 0, g_high = 0;
    if (!day.micro_gal.empty()) {
        const auto [lo, hi] = std::minmax_element(day.micro_gal.begin(), day.micro_gal.end());
        g_low = *lo;
        g_high = *hi;
    }
    s.gravity = axis_for(g_low, g_high, axis_parts);
    if (!sea_cm.empty()) {
        const auto [lo, hi] = std::minmax_element(sea_cm.begin(), sea_cm.end());
        s.sea = axis_for(std::min(0.0, *lo), *hi + (*hi - std::min(0.0, *lo)) * sea_headroom, axis_parts);
    }
    return s;
}

// Heading: station, date, tide class; then the gauge.
void draw_heading(QPainter& painter, const ChartLayout& l, const SeaTideDay& day,
                  const tides::GaugeDay* gauge) {
    painter.setPen(Qt::black);
    painter.setFont(l.title_font);
    QString heading =
        QString::fromStdString(day.station_text) +
        QStringLiteral("   %1年%2月%3日").arg(day.date.year).arg(day.date.month).arg(day.date.day);
    if (day.tides) {
        heading += QStringLiteral("   ") + from_utf8(texts::tide_class_name(day.tides->day.tide_class)) +
                   QStringLiteral(" (旧暦 %1 日)").arg(day.tides->day.lunar_day);
    }
    painter.drawText(l.heading, Qt::AlignLeft | Qt::AlignVCenter, heading);
    painter.setFont(l.text_font);
    const QString gauge_line = gauge != nullptr
                                   ? QStringLiteral("潮位観測所: %1   地点からの距離 %2 km   ")
                                             .arg(from_utf8(texts::gauge_display_name(*gauge->match.gauge)))
                                             .arg(gauge->match.distance_km, 0, 'f', 1) +
                                         sea_level_datum_text
                                   : no_gauge_text;
    painter.drawText(l.gauge_line, Qt::AlignLeft | Qt::AlignVCenter, gauge_line);
}

// The credit of the gauge's numbers at the foot, wrapped to the width.
void draw_credit(QPainter& painter, const ChartLayout& l, const QString& credit) {
    painter.setFont(l.small_font);
    painter.setPen(credit_colour);
    painter.drawText(l.credit, Qt::TextWordWrap | Qt::AlignLeft, credit);
}

// Night and twilight: twilight while the Sun is below the horizon (before sunrise, after sunset) but
// above civil twilight's depth, night below it.
void draw_night(QPainter& painter, const ChartScales& s, const SeaTideDay& day) {
    for (std::size_t i = 0; i + 1 < day.minutes.size(); ++i) {
        const double m0 = std::clamp(day.minutes[i], 0.0, day_minutes);
        const double m1 = std::clamp(day.minutes[i + 1], 0.0, day_minutes);
        if (m1 <= m0) continue;
        const double middle = 0.5 * (m0 + m1);
        const double altitude = day.sun_altitude[i];
        const bool before_rise = day.sunrise >= 0 ? middle < day.sunrise : altitude < 0;
        const bool after_set = day.sunset >= 0 ? middle > day.sunset : altitude < 0;
        const bool below = (day.sunrise >= 0 || day.sunset >= 0)
                               ? (day.sunrise >= 0 && day.sunset >= 0 && day.sunrise > day.sunset
                                      ? (before_rise && after_set)
                                      : (before_rise || after_set))
                               : altitude < 0;
        if (!below) continue;
        const QColor shade = altitude < civil_twilight_deg ? night_colour : twilight_colour;
        painter.fillRect(QRectF(QPointF(s.x(m0), s.plot.top()), QPointF(s.x(m1), s.plot.bottom())), shade);
    }
}

// The hours below the plot and their lines across it.
void draw_hours(QPainter& painter, const ChartLayout& l, const ChartScales& s) {
    const QRectF& plot = s.plot;
    painter.setFont(l.small_font);
    for (int h = 0; h <= hours; ++h) {
        const double x = s.x(h * hour_minutes);
        const bool labelled = h % hour_label_every == 0;
        painter.setPen(QPen(grid_colour, labelled ? labelled_hour_line_width : hour_line_width));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (labelled) {
            painter.setPen(Qt::black);
            painter.drawText(
                QRectF(x - l.line * hour_label_half_width_lines, plot.bottom() + l.unit * hour_label_top,
                       l.line * (2 * hour_label_half_width_lines), l.line),
                Qt::AlignHCenter | Qt::AlignTop, QString::number(h));
        }
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left(), plot.bottom() + l.line, plot.width(), l.line),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("時 (日本標準時)"));
}

// The gravity's ticks and numbers on the right axis.
void draw_gravity_axis(QPainter& painter, const ChartLayout& l, const ChartScales& s) {
    const Axis& a = s.gravity;
    painter.setFont(l.small_font);
    for (double v = a.low; v <= a.high + a.step * tick_slack; v += a.step) {
        const double yy = s.y(a, v);
        painter.setPen(QPen(gravity_colour, tick_width));
        painter.drawLine(QPointF(s.plot.right(), yy), QPointF(s.plot.right() + l.unit * tick_length, yy));
        painter.drawText(
            QRectF(s.plot.right() + l.unit * tick_label_gap, yy - l.line / 2, l.right_margin, l.line),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(v, 'f', a.step < 1 ? 1 : 0));
    }
}

// The sea level's grid and numbers on the left axis.
void draw_sea_axis(QPainter& painter, const ChartLayout& l, const ChartScales& s, const QRectF& area) {
    const Axis& a = s.sea;
    for (double v = a.low; v <= a.high + a.step * tick_slack; v += a.step) {
        const double yy = s.y(a, v);
        painter.setPen(QPen(grid_colour, sea_grid_width));
        painter.drawLine(QPointF(s.plot.left(), yy), QPointF(s.plot.right(), yy));
        painter.setPen(sea_colour);
        painter.drawText(
            QRectF(area.left(), yy - l.line / 2, l.left_margin - l.unit * tick_label_gap, l.line),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'f', 0));
    }
}

// The axes' captions, turned along the axes.
void draw_axis_captions(QPainter& painter, const ChartLayout& l, const ChartScales& s, const QRectF& area,
                        bool sea) {
    painter.setFont(l.small_font);
    auto vertical_text = [&](double x, double angle, const QColor& colour, const QString& text) {
        painter.save();
        painter.translate(x, s.plot.center().y());
        painter.rotate(angle);
        painter.setPen(colour);
        painter.drawText(QRectF(-s.plot.height() / 2, -l.line / 2, s.plot.height(), l.line), Qt::AlignCenter,
                         text);
        painter.restore();
    };
    if (sea)
        vertical_text(area.left() + l.line * axis_caption_offset_lines, -90, sea_colour,
                      sea_level_axis_caption);
    vertical_text(area.right() - l.line * axis_caption_offset_lines, 90, gravity_colour,
                  QStringLiteral("重力変動 (μgal)"));
}

// The curves: gravity thin, the sea level bold on top.
void draw_curves(QPainter& painter, const ChartLayout& l, const ChartScales& s, const SeaTideDay& day,
                 const std::vector<double>& sea_cm, const QRectF& area) {
    painter.setClipRect(s.plot.adjusted(-curve_clip_px, -curve_clip_px, curve_clip_px, curve_clip_px));
    QPolygonF gravity;
    for (std::size_t i = 0; i < day.minutes.size(); ++i)
        gravity << QPointF(s.x(day.minutes[i]), s.y(s.gravity, day.micro_gal[i]));
    painter.setPen(QPen(gravity_colour, std::max(least_gravity_width_px, l.unit * gravity_width)));
    painter.drawPolyline(gravity);
    if (!sea_cm.empty()) {
        std::vector<QPointF> sea;
        for (std::size_t k = 0; k < sea_cm.size(); ++k)
            sea.emplace_back(s.x(sea_sample_minutes * static_cast<double>(k)), s.y(s.sea, sea_cm[k]));
        painter.setPen(QPen(sea_colour, std::max(least_sea_width_px, l.unit * sea_width), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(sea.data(), static_cast<int>(sea.size()));
    }
    painter.setClipRect(area);
}

// Where a water's label goes: its own place (above a high, below a low) kept inside the plot, or, when
// that covers a label already drawn (two waters close in time and height), the nearest place a whole
// label further away from the curve, then the nearest towards it, that covers none.
QRectF free_place(const QRectF& wanted, int away, const QRectF& plot, const std::vector<QRectF>& placed) {
    auto inside = [&](QRectF box) {
        box.moveTop(std::clamp(box.top(), plot.top(), plot.bottom() - box.height()));
        return box;
    };
    auto free = [&](const QRectF& box) {
        return std::none_of(placed.begin(), placed.end(), [&](const QRectF& p) { return p.intersects(box); });
    };
    const QRectF first = inside(wanted);
    if (free(first)) return first;
    const double step = wanted.height();
    const int steps = static_cast<int>(plot.height() / step);
    for (const int direction : {away, -away}) {
        for (int k = 1; k <= steps; ++k) {
            const QRectF box = wanted.translated(0, direction * k * step);
            if (box.top() < plot.top() || box.bottom() > plot.bottom()) break;
            if (free(box)) return box;
        }
    }
    return first;
}

// High and low waters: a mark on the curve and the time and height beside it.
void draw_waters(QPainter& painter, const ChartLayout& l, const ChartScales& s,
                 const tides::GaugeDay& gauge) {
    const double unit = l.unit;
    const QRectF& plot = s.plot;
    painter.setFont(l.small_font);
    const QFontMetricsF sm(l.small_font);
    std::vector<QRectF> placed;
    for (const tides::TideEvent& e : gauge.waters) {
        const double cm = texts::tide_table_cm(*gauge.match.gauge, e.height);
        const QPointF at(s.x(e.minute), s.y(s.sea, cm));
        const bool high = e.kind == tides::WaterKind::high;
        painter.setPen(Qt::NoPen);
        painter.setBrush(high ? high_mark_colour : low_mark_colour);
        painter.drawEllipse(at, unit * water_mark_radius, unit * water_mark_radius);
        const QString label = (high ? QStringLiteral("満潮 ") : QStringLiteral("干潮 ")) +
                              from_utf8(texts::clock_hhmm(e.whole_minute)) +
                              QStringLiteral("  %1 cm").arg(texts::whole_cm(e.height, gauge.match.gauge));
        const double w = sm.horizontalAdvance(label) + unit * water_label_padding;
        const double h = sm.height();
        const double lx = std::clamp(at.x() - w / 2, plot.left(), plot.right() - w);
        const double ly = high ? at.y() - h - unit * water_label_gap : at.y() + unit * water_label_gap;
        const QRectF box = free_place(QRectF(lx, ly, w, h), high ? -1 : 1, plot, placed);
        placed.push_back(box);
        painter.setBrush(label_ground);
        painter.drawRoundedRect(box, unit * water_label_corner, unit * water_label_corner);
        painter.setPen(high ? high_label_colour : low_label_colour);
        painter.drawText(box, Qt::AlignCenter, label);
    }
    painter.setBrush(Qt::NoBrush);
}

// In place of the sea level where no gauge serves the station.
void draw_no_gauge(QPainter& painter, const ChartLayout& l) {
    painter.setFont(l.text_font);
    painter.setPen(no_gauge_colour);
    painter.drawText(l.plot.adjusted(l.unit, l.unit, -l.unit, -l.unit),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, no_gauge_text);
}

// The plot's frame and the legend above it.
void draw_frame_and_legend(QPainter& painter, const ChartLayout& l, bool sea) {
    const double unit = l.unit;
    painter.setPen(QPen(Qt::black, frame_width));
    painter.drawRect(l.plot);
    painter.setFont(l.small_font);
    double lx = l.plot.left();
    const double ly = l.plot.top() - l.legend_height * 0.5;
    auto legend = [&](const QColor& colour, const QString& text, bool swatch_line) {
        const double w = unit * swatch_width;
        if (swatch_line) {
            painter.setPen(QPen(colour, std::max(least_sea_width_px, unit * sea_width)));
            painter.drawLine(QPointF(lx, ly), QPointF(lx + w, ly));
        } else {
            painter.setPen(QPen(swatch_border, swatch_border_width));
            painter.setBrush(QBrush(colour, Qt::SolidPattern));
            painter.drawRect(QRectF(lx, ly - unit * (swatch_height / 2), w, unit * swatch_height));
            painter.setBrush(Qt::NoBrush);
        }
        painter.setPen(Qt::black);
        const double tw = QFontMetricsF(l.small_font).horizontalAdvance(text);
        painter.drawText(
            QRectF(lx + w + unit * swatch_text_gap, ly - l.line / 2, tw + legend_text_slack_px, l.line),
            Qt::AlignLeft | Qt::AlignVCenter, text);
        lx += w + tw + unit * legend_item_gap;
    };
    if (sea) legend(sea_colour, QStringLiteral("潮位"), true);
    legend(gravity_colour, QStringLiteral("重力変動"), true);
    legend(twilight_colour, QStringLiteral("薄明"), false);
    legend(night_colour, QStringLiteral("夜"), false);
}

// The credit of the gauge's numbers and what they are; empty without a gauge.
QString credit_of(const tides::GaugeDay* gauge) {
    if (gauge == nullptr) return {};
    return QString::fromStdString(texts::gauge_credit(*gauge->match.gauge)) + prediction_note;
}

}  // namespace

SeaTideDay sea_tide_day(const day::DayRequest& request) {
    SeaTideDay day;
    day.station_code = request.station_code;
    day.station_text = request.timei_name;
    day.date = request.date;
    day.tides = tides::station_tides(request.stn_lat, request.stn_lon, request.date);
    const auto run = std::make_unique<engine::DayRun>(engine::compute_day(request.date, request.station()));
    for (const engine::PassSample& s : run->pass.samples) {
        day.minutes.push_back(s.t);
        day.micro_gal.push_back(engine::to_micro_gal(static_cast<float>(s.tide_total())));
        day.sun_altitude.push_back(std::asin(std::clamp(s.sun_alt_sine, -1.0, 1.0)) * 180.0 /
                                   std::numbers::pi);
    }
    if (const engine::RiseSet* e = run->pass.rise_set.find(engine::Body::Sun, engine::RiseSetEvent::Rise))
        day.sunrise = e->minute;
    if (const engine::RiseSet* e = run->pass.rise_set.find(engine::Body::Sun, engine::RiseSetEvent::Set))
        day.sunset = e->minute;
    return day;
}

void draw_sea_tide_chart(QPainter& painter, const QRectF& area, const SeaTideDay& day) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);

    const tides::GaugeDay* gauge = day.tides && day.tides->gauge ? &*day.tides->gauge : nullptr;
    const QString credit = credit_of(gauge);
    const ChartLayout layout = lay_out_chart(painter, area, credit);
    draw_heading(painter, layout, day, gauge);
    draw_credit(painter, layout, credit);
    if (layout.plot.width() < least_plot_px || layout.plot.height() < least_plot_px) {
        painter.restore();
        return;
    }
    const std::vector<double> sea_cm = gauge != nullptr ? sea_levels_cm(*gauge) : std::vector<double>();
    const ChartScales scales = chart_scales(layout.plot, day, sea_cm);

    draw_night(painter, scales, day);
    draw_hours(painter, layout, scales);
    draw_gravity_axis(painter, layout, scales);
    if (gauge != nullptr) draw_sea_axis(painter, layout, scales, area);
    draw_axis_captions(painter, layout, scales, area, gauge != nullptr);
    draw_curves(painter, layout, scales, day, sea_cm, area);
    if (gauge != nullptr)
        draw_waters(painter, layout, scales, *gauge);
    else
        draw_no_gauge(painter, layout);
    draw_frame_and_legend(painter, layout, gauge != nullptr);

    painter.restore();
}

QImage sea_tide_image(const SeaTideDay& day, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw_sea_tide_chart(painter, QRectF(QPointF(0, 0), QSizeF(size)), day);
    painter.end();
    return image;
}

}  // namespace tg::present
