#include "present/sea_tide_chart.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/day_run.h"
#include "engine/gravity.h"
#include "month/month_texts.h"
#include "tides/gauge_info.h"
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

constexpr double civil_twilight_deg = -6.0;  // the Sun's altitude at the end of civil twilight

QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString clock_text(int minute) {
    return two(minute / 60) + QLatin1Char(':') + two(minute % 60);
}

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

}  // namespace

SeaTideDay sea_tide_day(const day::DayRequest& request) {
    SeaTideDay day;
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

    // Sizes follow the area: the text height is a share of the smaller side.
    const double unit = std::clamp(std::min(area.width() / 60.0, area.height() / 36.0), 7.0, 40.0);
    const QFont title_font = font_px(unit * 1.35, true);
    const QFont text_font = font_px(unit);
    const QFont small_font = font_px(unit * 0.8);
    const double line = QFontMetricsF(text_font).height();

    const tides::GaugeDay* gauge = day.tides && day.tides->gauge ? &*day.tides->gauge : nullptr;

    // Heading: station, date, tide class; then the gauge.
    double y = area.top() + unit * 0.6;
    painter.setPen(Qt::black);
    painter.setFont(title_font);
    QString heading =
        QString::fromStdString(day.station_text) +
        QStringLiteral("   %1年%2月%3日").arg(day.date.year).arg(day.date.month).arg(day.date.day);
    if (day.tides) {
        heading += QStringLiteral("   ") +
                   QString::fromUtf8(tides::tide_class_name(day.tides->day.tide_class)) +
                   QStringLiteral(" (旧暦 %1 日)").arg(day.tides->day.lunar_day);
    }
    const double title_height = QFontMetricsF(title_font).height();
    painter.drawText(QRectF(area.left() + unit, y, area.width() - 2 * unit, title_height),
                     Qt::AlignLeft | Qt::AlignVCenter, heading);
    y += title_height + unit * 0.2;
    painter.setFont(text_font);
    const QString gauge_line = gauge != nullptr
                                   ? QStringLiteral("潮位観測所: %1   地点からの距離 %2 km   ")
                                             .arg(from_utf8(tides::gauge_display_name(*gauge->match.gauge)))
                                             .arg(gauge->match.distance_km, 0, 'f', 1) +
                                         sea_level_datum_text
                                   : no_gauge_text;
    painter.drawText(QRectF(area.left() + unit, y, area.width() - 2 * unit, line),
                     Qt::AlignLeft | Qt::AlignVCenter, gauge_line);
    y += line + unit * 0.4;

    // The credit of the gauge's numbers at the foot, wrapped to the width.
    QString attribution;
    if (gauge != nullptr) {
        attribution = from_utf8(tides::gauge_attribution_ja(*gauge->match.gauge));
        if (!attribution.endsWith(QStringLiteral("。"))) attribution += QStringLiteral("。");
        attribution += prediction_note;
    }
    painter.setFont(small_font);
    const QRectF foot_box(area.left() + unit, area.top(), area.width() - 2 * unit, area.height());
    const QRectF foot = painter.boundingRect(foot_box, Qt::TextWordWrap | Qt::AlignLeft, attribution);
    const double foot_top = area.bottom() - foot.height() - unit * 0.5;
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(QRectF(foot_box.left(), foot_top, foot_box.width(), foot.height()),
                     Qt::TextWordWrap | Qt::AlignLeft, attribution);

    // The plot: axes' captions left and right, hours below, the legend above.
    painter.setFont(text_font);
    const QFontMetricsF fm(text_font);
    const double left_margin = fm.horizontalAdvance(QStringLiteral("0000")) + line * 1.6;
    const double right_margin = fm.horizontalAdvance(QStringLiteral("-000.0")) + line * 1.6;
    const double legend_height = line * 1.2;
    const QRectF plot(area.left() + left_margin, y + legend_height, area.width() - left_margin - right_margin,
                      foot_top - y - legend_height - line * 2.4);
    if (plot.width() < 20 || plot.height() < 20) {
        painter.restore();
        return;
    }
    auto x_of = [&](double minute) { return plot.left() + plot.width() * minute / 1440.0; };

    // Night and twilight: twilight while the Sun is below the horizon (before sunrise, after sunset)
    // but above civil twilight's depth, night below it.
    for (std::size_t i = 0; i + 1 < day.minutes.size(); ++i) {
        const double m0 = std::clamp(day.minutes[i], 0.0, 1440.0);
        const double m1 = std::clamp(day.minutes[i + 1], 0.0, 1440.0);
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
        painter.fillRect(QRectF(QPointF(x_of(m0), plot.top()), QPointF(x_of(m1), plot.bottom())), shade);
    }

    // Hours.
    painter.setFont(small_font);
    for (int h = 0; h <= 24; ++h) {
        const double x = x_of(h * 60.0);
        painter.setPen(QPen(grid_colour, h % 3 == 0 ? 1.2 : 0.6));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (h % 3 == 0) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x - line * 2, plot.bottom() + unit * 0.2, line * 4, line),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(h));
        }
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left(), plot.bottom() + line, plot.width(), line),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("時 (日本標準時)"));

    // Gravity on the right axis.
    double g_low = 0, g_high = 0;
    if (!day.micro_gal.empty()) {
        const auto [lo, hi] = std::minmax_element(day.micro_gal.begin(), day.micro_gal.end());
        g_low = *lo;
        g_high = *hi;
    }
    const Axis g_axis = axis_for(g_low, g_high, 6);
    auto gy = [&](double v) {
        return plot.bottom() - plot.height() * (v - g_axis.low) / (g_axis.high - g_axis.low);
    };
    painter.setFont(small_font);
    for (double v = g_axis.low; v <= g_axis.high + g_axis.step * 0.01; v += g_axis.step) {
        const double yy = gy(v);
        painter.setPen(QPen(gravity_colour, 1.0));
        painter.drawLine(QPointF(plot.right(), yy), QPointF(plot.right() + unit * 0.4, yy));
        painter.drawText(QRectF(plot.right() + unit * 0.5, yy - line / 2, right_margin, line),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(v, 'f', g_axis.step < 1 ? 1 : 0));
    }

    // The sea level on the left axis, above the lowest astronomical tide.
    std::vector<QPointF> sea;
    Axis s_axis;
    if (gauge != nullptr) {
        const tides::Gauge& g = *gauge->match.gauge;
        std::vector<double> cm;
        for (int m = 0; m <= 1440; m += 2)
            cm.push_back(month::tide_table_cm(g, tides::height_at(gauge->tide, m)));
        const auto [lo, hi] = std::minmax_element(cm.begin(), cm.end());
        s_axis = axis_for(std::min(0.0, *lo), *hi + (*hi - std::min(0.0, *lo)) * 0.12, 6);
        for (std::size_t k = 0; k < cm.size(); ++k) {
            sea.emplace_back(
                x_of(2.0 * static_cast<double>(k)),
                plot.bottom() - plot.height() * (cm[k] - s_axis.low) / (s_axis.high - s_axis.low));
        }
        for (double v = s_axis.low; v <= s_axis.high + s_axis.step * 0.01; v += s_axis.step) {
            const double yy = plot.bottom() - plot.height() * (v - s_axis.low) / (s_axis.high - s_axis.low);
            painter.setPen(QPen(grid_colour, 0.6));
            painter.drawLine(QPointF(plot.left(), yy), QPointF(plot.right(), yy));
            painter.setPen(sea_colour);
            painter.drawText(QRectF(area.left(), yy - line / 2, left_margin - unit * 0.5, line),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'f', 0));
        }
    }

    // Axis captions, turned along the axes.
    painter.setFont(small_font);
    auto vertical_text = [&](double x, double angle, const QColor& colour, const QString& text) {
        painter.save();
        painter.translate(x, plot.center().y());
        painter.rotate(angle);
        painter.setPen(colour);
        painter.drawText(QRectF(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter, text);
        painter.restore();
    };
    if (gauge != nullptr) vertical_text(area.left() + line * 0.6, -90, sea_colour, sea_level_axis_caption);
    vertical_text(area.right() - line * 0.6, 90, gravity_colour, QStringLiteral("重力変動 (μgal)"));

    // The curves: gravity thin, the sea level bold on top.
    painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    QPolygonF gravity;
    for (std::size_t i = 0; i < day.minutes.size(); ++i)
        gravity << QPointF(x_of(day.minutes[i]), gy(day.micro_gal[i]));
    painter.setPen(QPen(gravity_colour, std::max(1.0, unit * 0.12)));
    painter.drawPolyline(gravity);
    if (!sea.empty()) {
        painter.setPen(
            QPen(sea_colour, std::max(1.5, unit * 0.22), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(sea.data(), static_cast<int>(sea.size()));
    }
    painter.setClipRect(area);

    // High and low waters: a mark on the curve and the time and height beside it.
    if (gauge != nullptr) {
        painter.setFont(small_font);
        const QFontMetricsF sm(small_font);
        for (const tides::TideEvent& e : gauge->waters) {
            const double cm = month::tide_table_cm(*gauge->match.gauge, e.height);
            const QPointF at(x_of(e.minute),
                             plot.bottom() - plot.height() * (cm - s_axis.low) / (s_axis.high - s_axis.low));
            const bool high = e.kind == tides::WaterKind::high;
            painter.setPen(Qt::NoPen);
            painter.setBrush(high ? QColor(220, 0, 0) : QColor(0, 0, 200));
            painter.drawEllipse(at, unit * 0.3, unit * 0.3);
            const QString label = (high ? QStringLiteral("満潮 ") : QStringLiteral("干潮 ")) +
                                  clock_text(e.whole_minute) + QStringLiteral("  %1 cm").arg(std::lround(cm));
            const double w = sm.horizontalAdvance(label) + unit * 0.4;
            const double h = sm.height();
            double lx = std::clamp(at.x() - w / 2, plot.left(), plot.right() - w);
            double ly = high ? at.y() - h - unit * 0.4 : at.y() + unit * 0.4;
            ly = std::clamp(ly, plot.top(), plot.bottom() - h);
            painter.setBrush(QColor(255, 255, 255, 210));
            painter.drawRoundedRect(QRectF(lx, ly, w, h), unit * 0.2, unit * 0.2);
            painter.setPen(high ? QColor(170, 0, 0) : QColor(0, 0, 160));
            painter.drawText(QRectF(lx, ly, w, h), Qt::AlignCenter, label);
        }
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setFont(text_font);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(plot.adjusted(unit, unit, -unit, -unit),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, no_gauge_text);
    }

    // Frame and legend.
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawRect(plot);
    painter.setFont(small_font);
    double lx = plot.left();
    const double ly = plot.top() - legend_height * 0.5;
    auto legend = [&](const QColor& colour, Qt::BrushStyle style, const QString& text, bool swatch_line) {
        const double w = unit * 1.6;
        if (swatch_line) {
            painter.setPen(QPen(colour, std::max(1.5, unit * 0.22)));
            painter.drawLine(QPointF(lx, ly), QPointF(lx + w, ly));
        } else {
            painter.setPen(QPen(QColor(0, 0, 0, 60), 0.5));
            painter.setBrush(QBrush(colour, style));
            painter.drawRect(QRectF(lx, ly - unit * 0.35, w, unit * 0.7));
            painter.setBrush(Qt::NoBrush);
        }
        painter.setPen(Qt::black);
        const double tw = QFontMetricsF(small_font).horizontalAdvance(text);
        painter.drawText(QRectF(lx + w + unit * 0.3, ly - line / 2, tw + 2, line),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        lx += w + tw + unit * 1.4;
    };
    if (gauge != nullptr) legend(sea_colour, Qt::SolidPattern, QStringLiteral("潮位"), true);
    legend(gravity_colour, Qt::SolidPattern, QStringLiteral("重力変動"), true);
    legend(twilight_colour, Qt::SolidPattern, QStringLiteral("薄明"), false);
    legend(night_colour, Qt::SolidPattern, QStringLiteral("夜"), false);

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
