#include "ui/drawing/picture_box.h"

#include <QFile>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ui/drawing/fonts.h"

namespace tg::ui {

namespace {

// Keeps a double inside the int range before it is turned into a pixel index.
int clamp_to_int(double v) {
    if (!(v > -1e9)) return -1000000000;
    if (v > 1e9) return 1000000000;
    return static_cast<int>(v);
}

double normalised_degrees(double deg) {
    double d = std::fmod(deg, 360.0);
    if (d < 0) d += 360.0;
    return d;
}

// Pixels whose direction lies within this many degrees of a bounding radius count as on it: the
// direction of a pixel on the vertical diameter comes out of atan2 a few ulps away from 90 or 270.
constexpr double radius_tolerance_deg = 1e-9;

constexpr double rad_to_deg = 180.0 / 3.14159265358979323846;

}  // namespace

QRgb palette_rgb(int n) {
    const PaletteColour& c = classic_palette[static_cast<std::size_t>(((n % 16) + 16) % 16)];
    return qRgb(c.r, c.g, c.b);
}

PictureBox::PictureBox(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32),
      font_(screen_font(p_gothic, 9.75)) {
    image_.fill(qRgb(255, 255, 255));
}

bool PictureBox::set_picture(const QImage& picture) {
    if (picture.isNull()) return false;
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    image_.detach();
    return true;
}

bool PictureBox::load_picture(const QString& path) {
    QImageReader reader(path);
    const QImage picture = reader.read();
    return set_picture(picture);
}

bool PictureBox::save_bitmap(const QString& path) const {
    return image_.save(path, "BMP");
}

void PictureBox::clear(QRgb colour) {
    image_.fill(colour | 0xff000000u);
    current_ = QPoint(0, 0);
}

void PictureBox::set_draw_width(int width) {
    draw_width_ = std::clamp(width, 1, 64);
}

void PictureBox::set_font(const QFont& font) {
    font_ = font;
    font_.setStyleStrategy(QFont::NoAntialias);
}

int PictureBox::line_height() const {
    return QFontMetrics(font_, &image_).height();
}

void PictureBox::print(const QString& text) {
    const QFontMetrics metrics(font_, &image_);
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setFont(font_);
        painter.setPen(QColor::fromRgb(fore_));
        painter.drawText(QPoint(current_.x(), current_.y() + metrics.ascent()), text);
    }
    current_ = QPoint(0, current_.y() + metrics.height());
}

void PictureBox::put(int x, int y, QRgb colour) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = colour | 0xff000000u;
}

void PictureBox::pset(int x, int y, QRgb colour) {
    if (draw_width_ == 1) {
        put(x, y, colour);
        return;
    }
    const int from = -(draw_width_ - 1) / 2;
    for (int j = from; j < from + draw_width_; ++j) {
        for (int i = from; i < from + draw_width_; ++i) put(x + i, y + j, colour);
    }
}

void PictureBox::line(int x1, int y1, int x2, int y2, QRgb colour) {
    // Step i along the longer axis goes from the start (i = 0) up to, but not including, the end
    // (i = n). The shorter axis advances by round(i * minor / n), halves upward; the quotient and
    // remainder keep this exact for any int coordinates.
    const std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t n = x_major ? std::llabs(dx) : std::llabs(dy);
    if (n == 0) return;
    const std::uint64_t minor = static_cast<std::uint64_t>(x_major ? std::llabs(dy) : std::llabs(dx));
    const int major_sign = (x_major ? dx : dy) > 0 ? 1 : -1;
    const int minor_sign = (x_major ? dy : dx) >= 0 ? 1 : -1;
    const std::int64_t major_start = x_major ? x1 : y1;
    const std::int64_t minor_start = x_major ? y1 : x1;

    // Only the steps whose major coordinate (widened by the line width) lies on the picture.
    const std::int64_t limit = (x_major ? image_.width() : image_.height()) + draw_width_;
    std::int64_t lo = 0;
    std::int64_t hi = n - 1;
    if (major_sign > 0) {
        lo = std::max<std::int64_t>(lo, -draw_width_ - major_start);
        hi = std::min<std::int64_t>(hi, limit - major_start);
    } else {
        lo = std::max<std::int64_t>(lo, major_start - limit);
        hi = std::min<std::int64_t>(hi, major_start + draw_width_);
    }
    const auto un = static_cast<std::uint64_t>(n);
    for (std::int64_t i = lo; i <= hi; ++i) {
        const std::uint64_t p = static_cast<std::uint64_t>(i) * minor;
        const std::uint64_t q = p / un + (2 * (p % un) >= un ? 1 : 0);
        const std::int64_t major = major_start + major_sign * i;
        const std::int64_t minor_at = minor_start + minor_sign * static_cast<std::int64_t>(q);
        const std::int64_t x = x_major ? major : minor_at;
        const std::int64_t y = x_major ? minor_at : major;
        if (x < -draw_width_ || y < -draw_width_ || x > image_.width() + draw_width_ ||
            y > image_.height() + draw_width_) {
            continue;
        }
        pset(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

void PictureBox::circle(int cx, int cy, double radius, QRgb outline) {
    ellipse_pie(cx, cy, radius, radius, outline, 0.0, 0.0);
}

void PictureBox::pie(int cx, int cy, double radius, QRgb outline, double start_deg, double end_deg,
                     double aspect) {
    if (!(aspect > 0)) return;
    const double rx = aspect <= 1.0 ? radius : radius / aspect;
    const double ry = aspect <= 1.0 ? radius * aspect : radius;
    ellipse_pie(cx, cy, rx, ry, outline, start_deg, end_deg);
}

void PictureBox::ellipse_pie(int cx, int cy, double rx, double ry, QRgb outline, double start_deg,
                             double end_deg) {
    if (!(rx >= 0 && ry >= 0) || !std::isfinite(start_deg) || !std::isfinite(end_deg)) return;
    const double start = normalised_degrees(start_deg);
    const double sweep = normalised_degrees(end_deg - start_deg);
    const bool whole = sweep == 0.0;
    // Pixel centres strictly inside the ellipse grown by half a pixel: a circle of whole radius r
    // then has flat runs at its four extremes instead of single pixels sticking out.
    const double grown_x = rx + 0.5;
    const double grown_y = ry + 0.5;
    const int reach_x = clamp_to_int(std::ceil(grown_x) - 1.0);
    const int reach_y = clamp_to_int(std::ceil(grown_y) - 1.0);
    const double gx2 = grown_x * grown_x;
    const double gy2 = grown_y * grown_y;

    // Membership of the pixel at offset (dx, dy) from the centre; see the header for the rule.
    auto member = [&](std::int64_t dx, std::int64_t dy) {
        if (std::llabs(dx) > reach_x || std::llabs(dy) > reach_y) return false;
        if (dx == 0 && dy == 0) return true;
        const double fx = static_cast<double>(dx);
        const double fy = static_cast<double>(dy);
        if (!(fx * fx * gy2 + fy * fy * gx2 < gx2 * gy2)) return false;
        if (whole) return true;
        const double direction = normalised_degrees(std::atan2(-fy, fx) * rad_to_deg);
        const double along = normalised_degrees(direction - start);
        return along <= sweep + radius_tolerance_deg || along >= 360.0 - radius_tolerance_deg;
    };

    const int x_from = std::max(0, clamp_to_int(static_cast<double>(cx) - reach_x));
    const int x_to = std::min(image_.width() - 1, clamp_to_int(static_cast<double>(cx) + reach_x));
    const int y_from = std::max(0, clamp_to_int(static_cast<double>(cy) - reach_y));
    const int y_to = std::min(image_.height() - 1, clamp_to_int(static_cast<double>(cy) + reach_y));
    for (int y = y_from; y <= y_to; ++y) {
        const std::int64_t dy = static_cast<std::int64_t>(y) - cy;
        for (int x = x_from; x <= x_to; ++x) {
            const std::int64_t dx = static_cast<std::int64_t>(x) - cx;
            if (!member(dx, dy)) continue;
            const bool border =
                !member(dx - 1, dy) || !member(dx + 1, dy) || !member(dx, dy - 1) || !member(dx, dy + 1);
            put(x, y, border ? outline : fill_);
        }
    }
}

}  // namespace tg::ui
