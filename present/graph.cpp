#include "present/graph.h"

#include <QFile>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/calendar.h"
#include "engine/gravity.h"
#include "ui/drawing/fonts.h"

namespace tg::present {

namespace {

using ui::palette_rgb;
using ui::PictureBox;

// ---- the background ---------------------------------------------------------------------------------

// Background colours (full-intensity palette entries).
const QRgb bg_white = palette_rgb(15);
const QRgb bg_black = palette_rgb(0);
const QRgb bg_blue = palette_rgb(9);
const QRgb bg_yellow = palette_rgb(14);
const QRgb bg_red = palette_rgb(12);
const QRgb bg_magenta = palette_rgb(13);

// Pixel glyphs of the scales and axes, 3 pixels wide and 7 high; bit 2 is the left column.
struct TinyGlyph {
    char ch;
    std::array<std::uint8_t, 7> rows;
};
constexpr std::array<TinyGlyph, 14> tiny_glyphs{{
    {'0', {2, 5, 5, 5, 5, 5, 2}},
    {'1', {2, 6, 2, 2, 2, 2, 7}},
    {'2', {2, 5, 1, 2, 4, 4, 7}},
    {'3', {6, 1, 1, 2, 1, 1, 6}},
    {'4', {5, 5, 5, 7, 1, 1, 1}},
    {'5', {7, 4, 4, 6, 1, 1, 6}},
    {'6', {3, 4, 4, 6, 5, 5, 2}},
    {'7', {7, 1, 1, 2, 2, 2, 2}},
    {'8', {2, 5, 5, 2, 5, 5, 2}},
    {'9', {2, 5, 5, 3, 1, 1, 6}},
    {'o', {2, 5, 2, 0, 0, 0, 0}},  // degree sign
    {'t', {2, 2, 7, 2, 2, 2, 1}},
    {'a', {0, 0, 6, 1, 3, 5, 3}},
    {'n', {0, 0, 6, 5, 5, 5, 5}},
}};
constexpr int tiny_advance = 4;  // 3 pixels and a blank column

constexpr int tiny_width(int chars) {
    return chars * tiny_advance - 1;
}

void hline(PictureBox& box, int x1, int x2, int y, QRgb colour) {
    box.line(x1, y, x2 + 1, y, colour);
}

void vline(PictureBox& box, int x, int y1, int y2, QRgb colour) {
    box.line(x, y1, x, y2 + 1, colour);
}

// Text of the pixel glyphs with its top left at (x, y); 'o' is the degree sign.
void tiny_text(PictureBox& box, int x, int y, const char* text, QRgb colour) {
    for (; *text != '\0'; ++text, x += tiny_advance) {
        const auto glyph = std::find_if(tiny_glyphs.begin(), tiny_glyphs.end(),
                                        [&](const TinyGlyph& g) { return g.ch == *text; });
        if (glyph == tiny_glyphs.end()) continue;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (glyph->rows[static_cast<std::size_t>(row)] & (4 >> col))
                    box.pset(x + col, y + row, colour);
            }
        }
    }
}

// A plus of 5 x 5 pixels centred at (x, y).
void plus_mark(PictureBox& box, int x, int y, QRgb colour) {
    hline(box, x - 2, x + 2, y, colour);
    vline(box, x, y - 2, y + 2, colour);
}

// Arrow head of six rows with its tip at (x, tip_y), widening by a pixel on each side per row, pointing
// up (down = false) or down.
void arrow_head(PictureBox& box, int x, int tip_y, bool down, QRgb colour) {
    for (int k = 0; k < 6; ++k) hline(box, x - k, x + k, down ? tip_y - k : tip_y + k, colour);
}

// Vertical dashes of two pixels on, two off, from y1 to y2.
void dashes(PictureBox& box, int x, int y1, int y2, QRgb colour) {
    for (int y = y1; y <= y2; ++y) {
        if ((y - y1) % 4 < 2) box.pset(x, y, colour);
    }
}

// A caption in the small gothic font, placed so that its ink starts at column x and fills the eight
// rows from `top` down. A glyph that reaches above the others (the arrows) is lowered into them.
void caption(PictureBox& box, int x, int top, const QString& text, QRgb colour) {
    constexpr int rows = 8;
    constexpr int pen_x = 4;
    constexpr int baseline = 16;
    QFont font(ui::gothic);
    font.setPixelSize(9);
    font.setStyleStrategy(QFont::NoAntialias);
    // Where each character stands on the line, as the whole text is laid out.
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    auto draw = [&](QImage& image, qreal at_x, int at_y, const QString& what) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(bg_black));
        painter.drawText(QPointF(at_x, at_y), what);
    };
    auto blank_scratch = [] {
        QImage scratch(240, 24, QImage::Format_RGB32);
        scratch.fill(bg_white);
        return scratch;
    };

    // Each glyph alone at its place on the line, with the rows its ink takes.
    struct Glyph {
        QString text;
        qreal x = 0;
        int ink_top = 0;
    };
    std::vector<Glyph> glyphs;
    int bottom = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph glyph{QString(text[i]), pen_x + line.cursorToX(static_cast<int>(i))};
        QImage scratch = blank_scratch();
        draw(scratch, glyph.x, baseline, glyph.text);
        int ink_top = scratch.height();
        for (int sy = 0; sy < scratch.height(); ++sy) {
            for (int sx = 0; sx < scratch.width(); ++sx) {
                if (scratch.pixel(sx, sy) == bg_white) continue;
                ink_top = std::min(ink_top, sy);
                bottom = std::max(bottom, sy);
            }
        }
        if (ink_top < scratch.height()) glyphs.push_back({glyph.text, glyph.x, ink_top});
    }
    const int first_row = bottom - rows + 1;

    QImage scratch = blank_scratch();
    for (const Glyph& glyph : glyphs)
        draw(scratch, glyph.x, baseline + std::max(0, first_row - glyph.ink_top), glyph.text);
    int left = scratch.width();
    for (int sy = first_row; sy <= bottom; ++sy) {
        for (int sx = 0; sx < scratch.width(); ++sx) {
            if (scratch.pixel(sx, sy) != bg_white) left = std::min(left, sx);
        }
    }
    for (int sy = first_row; sy <= bottom; ++sy) {
        for (int sx = left; sx < scratch.width(); ++sx) {
            if (scratch.pixel(sx, sy) != bg_white) box.pset(x + sx - left, top + sy - first_row, colour);
        }
    }
}

// Hour scale 0..24 with its top at row y: even hours numbered under their grid line, odd hours a plus,
// a dash at every half hour.
void hour_scale(PictureBox& box, int y) {
    const int middle = y + 3;
    for (int h = 0; h <= 24; ++h) {
        const int x = 19 + 12 * h;
        if (h % 2 == 1) {
            plus_mark(box, x, middle, bg_blue);
            continue;
        }
        const QByteArray digits = QByteArray::number(h);
        const int width = tiny_width(static_cast<int>(digits.size()));
        const int left = std::clamp(x - width / 2, 17, 308 - width + 1);
        tiny_text(box, left, y, digits.constData(), bg_blue);
    }
    for (int h = 0; h < 24; ++h) hline(box, 25 + 12 * h - 1, 25 + 12 * h + 1, middle, bg_blue);
}

// The value axis at one side of the graph, centred on column x.
void value_axis(PictureBox& box, int x, QRgb marks, QRgb texts, bool slope_side) {
    hline(box, x - 2, x + 2, 40, marks);  // the minus at the top
    arrow_head(box, x, 54, false, marks);
    dashes(box, x, 60, 75, marks);
    dashes(box, x, 85, 100, marks);
    arrow_head(box, x, 107, true, marks);
    plus_mark(box, x, 128, marks);
    if (slope_side) {
        tiny_text(box, x - 5, 44, "45o", texts);
        tiny_text(box, x - 1, 77, "0", texts);
        tiny_text(box, x - 5, 113, "45o", texts);
        tiny_text(box, x - 5, 135, "tan", texts);
    } else {
        tiny_text(box, x - 5, 77, "100", texts);
    }
}

QImage build_background() {
    PictureBox box(graph_width, graph_height);
    box.clear(bg_white);

    // Grid: hour lines blue, half-hour lines yellow, then the horizontal lines over them.
    for (int h = 0; h <= 24; ++h) vline(box, 19 + 12 * h, 10, 149, bg_blue);
    for (int h = 0; h < 24; ++h) vline(box, 25 + 12 * h, 10, 149, bg_yellow);
    for (int j = 0; j <= 18; ++j) {
        const int y = 17 + 7 * j;
        if (j == 9) {
            hline(box, 14, 307, y, bg_black);  // the zero line of both curves
        } else {
            hline(box, 19, 307, y, j % 2 == 0 ? bg_yellow : bg_blue);
        }
    }

    hour_scale(box, 152);
    caption(box, 92, 165, QStringLiteral("Y↑ 重力変動 (μgal)"), bg_red);
    caption(box, 17, 175, QStringLiteral("X→ 時刻 (JST)"), bg_blue);
    caption(box, 92, 175, QStringLiteral("Y↑ グラフの傾き tan( X° )"), bg_blue);
    caption(box, 6, 186, QStringLiteral("太陽"), bg_blue);
    hour_scale(box, 201);
    caption(box, 6, 216, QStringLiteral("月"), bg_blue);

    value_axis(box, 8, bg_red, bg_red, false);
    value_axis(box, 315, bg_blue, bg_magenta, true);
    return box.image();
}

// ---- the dynamic drawing ----------------------------------------------------------------------------

// Single-precision constants of the drawing, widened.
constexpr double k_gravity_scale = static_cast<double>(0.8219178f);
constexpr double k_graph_factor = static_cast<double>(2.72f);
constexpr double k_gravity = static_cast<double>(9.80665f);
constexpr double k_slope_factor = static_cast<double>(-0.93f);
constexpr double k_minute_width = static_cast<double>(0.4f);
constexpr double k_pi_single = static_cast<double>(3.14159f);

// Pixel of a position in half units: floor(v / 2), kept inside the int range.
int pixel(double half_units) {
    const double p = std::floor(half_units / 2.0);
    if (!(p > -1e9)) return -1000000000;
    if (p > 1e9) return 1000000000;
    return static_cast<int>(p);
}

// Tangent table of the slope search, in single precision, by whole 15 degrees.
struct TangentMark {
    float tangent;
    int angle;
};
constexpr std::array<TangentMark, 11> tangent_marks{{
    {-3.7321f, -75},
    {-1.7321f, -60},
    {-1.0f, -45},
    {-0.5774f, -30},
    {-0.2679f, -15},
    {0.0f, 0},
    {0.2679f, 15},
    {0.5774f, 30},
    {1.0f, 45},
    {1.7321f, 60},
    {3.7321f, 75},
}};

double scan_tangent(int degrees) {
    return std::tan(static_cast<double>(degrees) / 180.0 * k_pi_single);
}

// Which half disc and half ellipse each quarter of the phase angle draws.
struct PhaseQuarter {
    int disc;         // palette number of the disc inside the black rim
    bool half_left;   // the half disc on the left (the half ellipse then on the right)
    int half_colour;  // palette number of the half disc and the half ellipse
};
constexpr std::array<PhaseQuarter, 4> phase_quarters{{
    {colour_yellow, true, colour_black},   // 0..89
    {colour_black, false, colour_yellow},  // 90..179
    {colour_black, true, colour_yellow},   // 180..269
    {colour_yellow, false, colour_black},  // 270..359
}};

constexpr int glyph_x = 37;
constexpr int glyph_y = 20;

double reduced_ra(double x) {
    x = x - 360.0 * std::trunc(x / 360.0);
    if (x < 0) x += 360.0;
    return x;
}

double round_half_even(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    if (fraction > 0.5) return lower + 1.0;
    if (fraction < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

}  // namespace

QImage graph_background() {
    static const QImage image = build_background();
    return image;
}

QImage example_graph_image() {
    static const QImage image = [] {
        PictureBox box(graph_width, graph_height);
        box.set_picture(graph_background());
        // Station 331 at 35 deg 10' N, 136 deg 58' E; local day 15 July 1996.
        const engine::Station station{35.166666666666664, 136.96666666666667};
        draw_day(box, engine::compute_day(engine::Date{1996, 7, 15}, station));
        return box.image();
    }();
    return image;
}

PhaseGlyph phase_glyph(double moon_ra, double sun_ra) {
    PhaseGlyph glyph;
    glyph.delta = reduced_ra(moon_ra) - reduced_ra(sun_ra);
    double q = std::fmod(round_half_even(glyph.delta), 360.0);
    if (q < 0) q += 360.0;
    glyph.q = std::isfinite(q) ? static_cast<int>(q) : 0;
    glyph.w = std::fabs(std::cos(glyph.delta * engine::deg_to_rad));
    return glyph;
}

PhaseGlyph phase_glyph(const engine::DayFits& fits) {
    return phase_glyph(engine::day_value(fits.moon_ra_fit, 720.0), engine::day_value(fits.sun_ra_fit, 720.0));
}

void draw_phase_glyph(ui::PictureBox& box, const PhaseGlyph& glyph) {
    const PhaseQuarter& quarter = phase_quarters[static_cast<std::size_t>(std::clamp(glyph.q, 0, 359) / 90)];
    const QRgb half = palette_rgb(quarter.half_colour);
    box.set_fill_colour(palette_rgb(quarter.disc));
    box.circle(glyph_x, glyph_y, 16, palette_rgb(colour_black));
    box.set_fill_colour(half);
    const double left_from = 90.0;
    const double left_to = 270.0;
    if (quarter.half_left) {
        box.ellipse_pie(glyph_x, glyph_y, 15, 15, half, left_from, left_to);
        box.ellipse_pie(glyph_x, glyph_y, 15 * glyph.w, 15, half, left_to, left_from);
    } else {
        box.ellipse_pie(glyph_x, glyph_y, 15, 15, half, left_to, left_from);
        box.ellipse_pie(glyph_x, glyph_y, 15 * glyph.w, 15, half, left_from, left_to);
    }
}

void band_step(ui::PictureBox& box, const GraphPen& pen, engine::Body body, double t, double alt_sine,
               double threshold, engine::RiseSetEvent event) {
    if (!(t >= 1 && t <= 1440)) return;
    const double x = pen.curve_prev_x;
    const double base = body == engine::Body::Sun ? 400.0 : 428.0;
    const int column = pixel(x);
    const int outer = alt_sine < 0 ? colour_black : colour_yellow;
    box.line(column, pixel(base), column, pixel(base - 10), palette_rgb(outer));
    if (body != engine::Body::Sun) return;

    // Twilight: between the Sun's altitude of -18 degrees and its rise and set threshold.
    const double twilight_floor = std::cos(108.0 * engine::deg_to_rad);
    const int inner = alt_sine > twilight_floor && alt_sine < threshold ? colour_magenta : outer;
    box.line(column, pixel(base - 2), column, pixel(base - 8), palette_rgb(inner));

    if (event == engine::RiseSetEvent::None) return;
    const int mark = event == engine::RiseSetEvent::Set ? colour_black : colour_cyan;
    box.line(pixel(x - 2), pixel(base), pixel(x - 2), pixel(base - 10), palette_rgb(mark));
}

double graph_scale(double v) {
    return k_gravity_scale * k_graph_factor * 10000.0 * k_gravity * v;
}

SlopeSearch slope_angle_search(double s) {
    for (const TangentMark& mark : tangent_marks) {
        if (s == static_cast<double>(mark.tangent)) return {true, mark.angle};
    }
    int lower = 0;
    int upper = 0;
    if (s < static_cast<double>(tangent_marks.front().tangent)) {
        lower = -90;
        upper = -75;
    } else if (s > static_cast<double>(tangent_marks.back().tangent)) {
        lower = 75;
        upper = 90;
    } else {
        bool banded = false;
        for (std::size_t k = 0; k + 1 < tangent_marks.size(); ++k) {
            if (static_cast<double>(tangent_marks[k].tangent) < s &&
                s < static_cast<double>(tangent_marks[k + 1].tangent)) {
                lower = tangent_marks[k].angle;
                upper = tangent_marks[k + 1].angle;
                banded = true;
                break;
            }
        }
        if (!banded) return {};  // not a number
    }
    for (int i = lower; i <= upper; ++i) {
        const double here = scan_tangent(i);
        if ((here < s && s < scan_tangent(i + 1)) || s == here) return {true, i};
    }
    return {};
}

void slope_step(ui::PictureBox& box, GraphPen& pen, double t, double tide_prev2, double tide_now) {
    // Rise of the drawn curve over the last two samples (0.8 half units), upward positive.
    const double s = (graph_scale(tide_prev2) - graph_scale(tide_now)) / 0.8;
    const double minute = t - 0.5;
    if (std::fmod(minute, 4.0) == 0.0) {
        const SlopeSearch found = slope_angle_search(s);
        if (found.found) pen.slope_angle = found.angle;
    }
    const double y = 160.0 + std::trunc(k_slope_factor * k_graph_factor * pen.slope_angle / 2.0);
    const double x = 36.0 + std::trunc(k_minute_width * minute);
    if (pen.slope_prev_x == 0 && pen.slope_prev_y == 0) {
        pen.slope_prev_x = x;
        pen.slope_prev_y = y;
    }
    if (pen.slope_prev_x < 610 && std::fmod(x, 4.0) == 0.0) {
        box.line(pixel(pen.slope_prev_x), pixel(pen.slope_prev_y), pixel(x), pixel(y),
                 palette_rgb(colour_blue));
    }
    pen.slope_prev_x = x;
    pen.slope_prev_y = y;
}

void curve_step(ui::PictureBox& box, GraphPen& pen, double t, double tide_now) {
    const double y = 160.0 + std::trunc(graph_scale(tide_now));
    const double x = 36.0 + std::trunc(k_minute_width * t);
    if (pen.curve_prev_x == 0 && pen.curve_prev_y == 0) {
        pen.curve_prev_x = x;
        pen.curve_prev_y = y;
    }
    if (pen.curve_prev_x < 610) {
        box.line(pixel(pen.curve_prev_x), pixel(pen.curve_prev_y), pixel(x), pixel(y),
                 palette_rgb(colour_light_red));
    }
    pen.curve_prev_x = x;
    pen.curve_prev_y = y;
}

void draw_day(ui::PictureBox& box, const engine::DayRun& run) {
    box.set_current_position(60, 10);
    box.set_fore_colour(palette_rgb(colour_black));
    box.set_draw_width(1);
    box.set_font(ui::screen_font(ui::p_gothic, 9.75));
    box.print(QStringLiteral("月齢"));

    draw_phase_glyph(box, phase_glyph(run.fits));

    GraphPen pen;
    const double sun_threshold = engine::sun_threshold();
    const std::span<const engine::PassSample> samples = run.pass.samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const engine::PassSample& sample = samples[i];
        band_step(box, pen, engine::Body::Sun, sample.t, sample.sun_alt_sine, sun_threshold,
                  sample.sun_event);
        band_step(box, pen, engine::Body::Moon, sample.t, sample.moon_alt_sine, 0.0, sample.moon_event);
        const engine::TideHistory history = engine::tide_history(samples, i);
        if (!history.full()) continue;
        slope_step(box, pen, sample.t, history.tide_prev2, history.tide_now);
        curve_step(box, pen, sample.t, history.tide_now);
    }
}

bool save_scratch_picture(const ui::PictureBox& box, const QString& scratch_path) {
    QFile::remove(scratch_path);
    return box.save_bitmap(scratch_path);
}

}  // namespace tg::present
