// The day's graph: the fixed background, the Moon-phase drawing, the Sun and Moon bands, the dotted
// slope curve and the gravity curve, drawn into a picture box in the order of the sampling pass.
//
// Positions of the drawing are computed in half-pixel units: a point (X, Y) lands on the pixel
// (floor(X / 2), floor(Y / 2)). The centre line of the graph is pixel row 80 (Y = 160); twelve pixel
// columns make an hour, column 18 being local midnight (JST).
#pragma once

#include <QImage>
#include <QString>

#include "engine/day_fits.h"
#include "engine/day_run.h"
#include "engine/rise_set.h"
#include "ui/drawing/picture_box.h"

namespace tg::present {

inline constexpr int graph_width = 330;
inline constexpr int graph_height = 240;

// Palette numbers of the drawing.
inline constexpr int colour_black = 0;
inline constexpr int colour_blue = 1;
inline constexpr int colour_cyan = 3;
inline constexpr int colour_magenta = 5;
inline constexpr int colour_light_red = 12;
inline constexpr int colour_yellow = 14;

// The empty graph (330 x 240): grid, hour scales, captions and axes on white. Built once.
QImage graph_background();

// The graph of a finished example day (station 331, 15 July 1996) drawn by the program over the
// background; shown in place of the day's graph where a sample picture is wanted. Built once.
QImage example_graph_image();

// Pen state of one drawing run, all 0 at its start. Positions in half-pixel units, the angle in
// whole degrees.
struct GraphPen {
    double curve_prev_x = 0;
    double curve_prev_y = 0;
    double slope_prev_x = 0;
    double slope_prev_y = 0;
    int slope_angle = 0;
};

// ---- Moon phase -------------------------------------------------------------------------------------

// The Moon's elongation in right ascension at noon and the drawing it selects.
struct PhaseGlyph {
    double delta = 0;  // Moon's minus Sun's right ascension, each brought into [0, 360), degrees
    int q = 0;         // delta rounded half to even and brought into 0..359
    double w = 0;      // |cos delta|, the half ellipse's width as a share of its height
};

// From the right ascensions (degrees, any range) of the Moon and the Sun.
PhaseGlyph phase_glyph(double moon_ra, double sun_ra);

// From the day's fits at minute 720.
PhaseGlyph phase_glyph(const engine::DayFits& fits);

// Draws the phase disc centred at pixel (37, 20): a circle of radius 16 with a black rim filled
// in the disc colour, then a half disc and a half ellipse of radius 15 as the quarter of q selects.
void draw_phase_glyph(ui::PictureBox& box, const PhaseGlyph& glyph);

// ---- per-sample drawing -----------------------------------------------------------------------------

// One column of a body's band at the column of the gravity curve's previous point, for samples with
// 1 <= t <= 1440 (others draw nothing). Sun: rows 200..196 black below the horizon, yellow above,
// with rows 199..197 magenta in twilight (cos 108 deg < alt_sine < threshold), so that rows 200 and
// 196 keep the outer colour, and a sunset (black) or sunrise (cyan) mark over rows 200..196 one column
// to the left. Moon: rows 214..210, black or yellow.
void band_step(ui::PictureBox& box, const GraphPen& pen, engine::Body body, double t, double alt_sine,
               double threshold, engine::RiseSetEvent event);

// The graph's vertical scale of a tide value (km) in half units below the centre line.
double graph_scale(double v);

// Whole degrees whose tangent band holds the slope s; no result for values between a four-digit
// tangent of the table and the true tangent of its angle (then the previous angle is kept).
struct SlopeSearch {
    bool found = false;
    int angle = 0;
};
SlopeSearch slope_angle_search(double s);

// The slope curve for sample minute t with the tide history before (tide_prev2) and at (tide_now)
// the sample: the angle is searched at every fourth whole minute, and only points at X divisible by
// 4 are joined, which draws the curve dotted.
void slope_step(ui::PictureBox& box, GraphPen& pen, double t, double tide_prev2, double tide_now);

// The gravity curve: joins the previous point to the point of tide_now at sample minute t, while the
// previous point lies left of X = 610.
void curve_step(ui::PictureBox& box, GraphPen& pen, double t, double tide_now);

// ---- a whole run ------------------------------------------------------------------------------------

// Draws a computed day over whatever the box holds, in the order of the run: "月齢" in black at
// (60, 10), the phase glyph, then for every sample the Sun's and the Moon's band columns and, once
// the tide history is full, the slope and curve steps.
void draw_day(ui::PictureBox& box, const engine::DayRun& run);

// Writes the picture to the scratch path of a day's location ("temp.bmp" in the result root) after
// deleting the old file. Errors are ignored by the run; the result says whether the file was written.
bool save_scratch_picture(const ui::PictureBox& box, const QString& scratch_path);

}  // namespace tg::present
