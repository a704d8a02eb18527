// The graph: pixels of the background, the phase drawing, the bands, the slope and gravity curves and
// the drawing of the worked day (station 331, 15 July 1996).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/day_run.h"
#include "present/graph.h"
#include "tests/support/print_to.h"

namespace {

using namespace tg;
using present::GraphPen;
using ui::palette_rgb;
using ui::PictureBox;

// Colours are taken from the same palette the drawing code uses, so the tests compare exact QRgb
// values rather than approximations.
const QRgb white = palette_rgb(15);
const QRgb black = palette_rgb(0);
const QRgb grid_blue = palette_rgb(9);
const QRgb yellow = palette_rgb(14);
const QRgb red = palette_rgb(12);        // light red: gravity caption, left axis, gravity curve
const QRgb pink = palette_rgb(13);       // light magenta of the right axis
const QRgb slope_blue = palette_rgb(1);  // the slope curve
const QRgb magenta = palette_rgb(5);     // twilight
const QRgb cyan = palette_rgb(3);        // sunrise mark

// Masks off the alpha byte and prints six hex digits, so failure messages show plain RGB values
// and equal colours compare equal whatever their alpha.
std::string hex(QRgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", c & 0xffffffu);
    return buf;
}

// An expected colour at one pixel, with a label used in the failure message.
struct Landmark {
    const char* what;
    int x, y;
    QRgb colour;
};

// Checks every landmark and reports all mismatches rather than stopping at the first one.
void expect_landmarks(const QImage& image, const std::vector<Landmark>& table) {
    for (const Landmark& m : table) {
        EXPECT_EQ(hex(image.pixel(m.x, m.y)), hex(m.colour)) << m.what << " at (" << m.x << "," << m.y << ")";
    }
}

// Bounds of the pixels of one colour inside a rectangle.
struct Ink {
    // Starts inverted (left and top at INT_MAX, right and bottom at -1), so the first matching
    // pixel sets all four bounds. right stays -1 only when no pixel matched, which is what any()
    // tests.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

// Scans the rectangle for pixels exactly equal to colour and widens the bounds to take them in.
// Clipping the rectangle to the image first means pixel() is never asked for a point outside it,
// even when a search area crosses the edge.
Ink ink_of(const QImage& image, QRgb colour, QRect area) {
    Ink ink;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// ---- background -------------------------------------------------------------------------------------

TEST(GraphBackground, GridLinesAndCentreLineAtTheirPlaces) {
    // Hour lines sit at x = 19 + 12h for h = 0..24 (columns 19..307) and run from row 10 to row
    // 149. Rows 9 and 150 stay white. Each half-hour line is 6 columns to the right of its hour
    // line.
    const QImage bg = present::graph_background();
    ASSERT_EQ(bg.size(), QSize(330, 240));
    for (int h = 0; h <= 24; ++h) {
        const int x = 19 + 12 * h;
        EXPECT_EQ(bg.pixel(x, 10), grid_blue) << "hour " << h;
        EXPECT_EQ(bg.pixel(x, 149), grid_blue) << "hour " << h;
        EXPECT_EQ(bg.pixel(x, 9), white) << "hour " << h;
        EXPECT_EQ(bg.pixel(x, 150), white) << "hour " << h;
        if (h < 24) {
            EXPECT_EQ(bg.pixel(x + 6, 12), yellow) << "half hour " << h;
        }
    }
    // Horizontal lines lie at y = 17 + 7j for j = 0..18, i.e. rows 17..143. The middle one (j = 9,
    // row 80) is black; the rest alternate yellow (even j) and blue (odd j). They are drawn over
    // the vertical lines, which is why columns 19 and 25 show the row colour.
    for (int j = 0; j <= 18; ++j) {
        const int y = 17 + 7 * j;
        const QRgb colour = j == 9 ? black : (j % 2 == 0 ? yellow : grid_blue);
        EXPECT_EQ(bg.pixel(22, y), colour) << "row " << y;
        EXPECT_EQ(bg.pixel(19, y), colour) << "row " << y << " over the hour line";
        EXPECT_EQ(bg.pixel(25, y), colour) << "row " << y << " over the half-hour line";
        EXPECT_EQ(bg.pixel(307, y), colour) << "row " << y;
        EXPECT_EQ(bg.pixel(308, y), white) << "row " << y;
        EXPECT_EQ(bg.pixel(22, y + 1), white) << "row " << y + 1;
    }
    // The black centre line runs from column 14 to 307, further left than the grid rows.
    for (int x = 14; x <= 307; ++x) ASSERT_EQ(bg.pixel(x, 80), black) << "centre line at " << x;
    EXPECT_NE(bg.pixel(13, 80), black);
    EXPECT_EQ(bg.pixel(18, 50), white);
}

// Spot pixels of the hour scales and the two axes' signs and arrows, then the exact left, top and
// bottom of each caption's ink.
TEST(GraphBackground, ScalesCaptionsAndAxesInTheirRowsAndColours) {
    const QImage bg = present::graph_background();
    expect_landmarks(bg, {
                             {"hour scale: 0 under hour 0", 19, 152, grid_blue},
                             {"hour scale: + at hour 1", 31, 155, grid_blue},
                             {"hour scale: + arm", 29, 155, grid_blue},
                             {"hour scale: dash at half past 0", 25, 155, grid_blue},
                             {"second hour scale: 0", 19, 201, grid_blue},
                             {"second hour scale: + at hour 1", 31, 204, grid_blue},
                             {"left axis: minus", 8, 40, red},
                             {"left axis: arrow tip", 8, 54, red},
                             {"left axis: arrow base", 3, 59, red},
                             {"left axis: arrow base", 13, 59, red},
                             {"left axis: lower arrow base", 3, 102, red},
                             {"left axis: lower arrow tip", 8, 107, red},
                             {"left axis: plus", 8, 128, red},
                             {"right axis: minus", 315, 40, grid_blue},
                             {"right axis: arrow tip", 315, 54, grid_blue},
                             {"right axis: plus", 315, 128, grid_blue},
                         });
    // Each zone's search area reaches a few rows past the rows its ink must fill exactly.
    struct Zone {
        const char* what;
        QRgb colour;
        QRect area;
        int left, top, bottom;
    };
    const std::vector<Zone> zones{
        {"hour scale", grid_blue, QRect(0, 151, 330, 9), 18, 152, 158},  // "0" centred on column 19
        {"gravity caption", red, QRect(60, 160, 270, 14), 92, 165, 172},
        {"time caption", grid_blue, QRect(0, 173, 90, 11), 17, 175, 182},
        {"slope caption", grid_blue, QRect(90, 173, 240, 11), 92, 175, 182},
        {"Sun label", grid_blue, QRect(0, 184, 40, 11), 6, 186, 193},
        {"second hour scale", grid_blue, QRect(0, 200, 330, 9), 18, 201, 207},
        {"Moon label", grid_blue, QRect(0, 214, 40, 11), 6, 216, 223},
        {"left axis 100", red, QRect(0, 76, 14, 9), 3, 77, 83},
        {"right axis 45 deg", pink, QRect(308, 42, 22, 10), 310, 44, 50},
        {"right axis 0", pink, QRect(308, 76, 22, 9), 314, 77, 83},
        {"right axis lower 45 deg", pink, QRect(308, 111, 22, 10), 310, 113, 119},
        {"right axis tan", pink, QRect(308, 133, 22, 10), 310, 135, 141},
    };
    for (const Zone& z : zones) {
        const Ink ink = ink_of(bg, z.colour, z.area);
        ASSERT_TRUE(ink.any()) << z.what;
        EXPECT_EQ(ink.left, z.left) << z.what;
        EXPECT_EQ(ink.top, z.top) << z.what;
        EXPECT_EQ(ink.bottom, z.bottom) << z.what;
        EXPECT_LE(ink.right, 321) << z.what;
    }
    // The first hour scale's blue ink stays within column 308, one past the last hour line.
    EXPECT_LE(ink_of(bg, grid_blue, QRect(0, 151, 330, 9)).right, 308);
}

// Every pixel of the background is one of six exact palette colours. Any blended or anti-aliased
// pixel would fail here.
TEST(GraphBackground, HoldsOnlyTheSixColoursOfItsTable) {
    const QImage bg = present::graph_background();
    for (int y = 0; y < bg.height(); ++y) {
        for (int x = 0; x < bg.width(); ++x) {
            const QRgb c = bg.pixel(x, y);
            ASSERT_TRUE(c == white || c == black || c == grid_blue || c == yellow || c == red || c == pink)
                << hex(c) << " at (" << x << "," << y << ")";
        }
    }
}

// ---- Moon phase -------------------------------------------------------------------------------------

struct PhaseCase {
    // moon_ra and sun_ra are in degrees. delta is the expected difference after only the Moon's
    // value is brought into 0..360: -30 gives 330 - 10 = 320 and 725 gives 5, while 10 - 350 stays
    // -340. q is delta rounded half to even and reduced into 0..359. w equals |cos delta| in every
    // case listed.
    const char* name;
    double moon_ra, sun_ra;
    double delta;
    int q;
    double w;
};

class PhaseAngle : public ::testing::TestWithParam<PhaseCase> {};

// Compares the three computed fields of phase_glyph with the case; delta and w to within 1e-9, q
// exactly.
TEST_P(PhaseAngle, ReducedDifferenceRoundedHalfToEven) {
    const PhaseCase& c = GetParam();
    const present::PhaseGlyph g = present::phase_glyph(c.moon_ra, c.sun_ra);
    EXPECT_NEAR(g.delta, c.delta, 1e-9);
    EXPECT_EQ(g.q, c.q);
    EXPECT_NEAR(g.w, c.w, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhaseAngle,
    ::testing::Values(
        PhaseCase{"new", 120, 120, 0, 0, 1}, PhaseCase{"first_quarter", 210, 120, 90, 90, 0},
        PhaseCase{"full", 300, 120, 180, 180, 1},
        PhaseCase{"negative_difference", 10, 350, -340, 20, std::cos(20 * 0.017453292519943278)},
        PhaseCase{"moon_ra_below_zero", -30, 10, 320, 320, std::cos(40 * 0.017453292519943278)},
        PhaseCase{"ra_above_a_turn", 725, 0, 5, 5, std::cos(5 * 0.017453292519943278)},
        PhaseCase{"half_to_even_down", 10.5, 0, 10.5, 10, std::cos(10.5 * 0.017453292519943278)},
        PhaseCase{"half_to_even_up", 11.5, 0, 11.5, 12, std::cos(11.5 * 0.017453292519943278)},
        PhaseCase{"minus_half", 0, 0.5, -0.5, 0, std::cos(0.5 * 0.017453292519943278)},
        PhaseCase{"rounds_up_to_a_turn", 359.6, 0, 359.6, 0, std::cos(0.4 * 0.017453292519943278)}),
    [](const auto& info) { return std::string(info.param.name); });

// With the Sun's right ascension at 0, the Moon's value is the phase angle itself, so delta picks
// the phase directly. The 80 by 42 box holds only the disc.
QImage glyph_for(double delta) {
    PictureBox box(80, 42);
    present::draw_phase_glyph(box, present::phase_glyph(delta, 0));
    return box.image();
}

TEST(PhaseGlyph, DiscColoursForNewFirstQuarterFullAndTheOtherQuarters) {
    // Centre (37, 20); the rim of radius 16 reaches columns 21 and 53, the halves of radius 15
    // columns 22 and 52.
    expect_landmarks(glyph_for(0), {{"new: centre", 37, 20, black},
                                    {"new: left inside", 22, 20, black},
                                    {"new: right inside", 52, 20, black},
                                    {"new: rim", 53, 20, black},
                                    {"new: rim", 21, 20, black},
                                    {"new: outside", 54, 20, white},
                                    {"new: top inside", 37, 5, black}});
    // At 90 degrees the lit half is on the right and includes the diameter column 37; the left
    // half stays dark.
    expect_landmarks(glyph_for(90), {{"first quarter: right lit", 44, 20, yellow},
                                     {"first quarter: right edge", 52, 20, yellow},
                                     {"first quarter: diameter", 37, 20, yellow},
                                     {"first quarter: left dark", 30, 20, black},
                                     {"first quarter: left edge", 22, 20, black},
                                     {"first quarter: rim", 53, 20, black}});
    expect_landmarks(glyph_for(180), {{"full: centre", 37, 20, yellow},
                                      {"full: left", 22, 20, yellow},
                                      {"full: right", 52, 20, yellow},
                                      {"full: top", 37, 5, yellow},
                                      {"full: rim", 21, 20, black},
                                      {"full: rim", 53, 20, black},
                                      {"full: rim top", 37, 4, black}});
    // Crescent before first quarter: lit on the right beyond the half ellipse of width 15 cos 45.
    expect_landmarks(glyph_for(45), {{"crescent: centre dark", 37, 20, black},
                                     {"crescent: ellipse edge", 48, 20, black},
                                     {"crescent: lit", 49, 20, yellow},
                                     {"crescent: lit edge", 52, 20, yellow},
                                     {"crescent: left dark", 25, 20, black}});
    // Gibbous after full: lit on the left and over the half ellipse on the right.
    expect_landmarks(glyph_for(225), {{"gibbous: centre", 37, 20, yellow},
                                      {"gibbous: left lit", 25, 20, yellow},
                                      {"gibbous: ellipse lit", 48, 20, yellow},
                                      {"gibbous: right dark", 50, 20, black}});
    // Waning crescent: lit on the left outside the half ellipse of width 15 cos 60.
    expect_landmarks(glyph_for(300), {{"waning: centre", 37, 20, black},
                                      {"waning: ellipse edge", 30, 20, black},
                                      {"waning: lit", 29, 20, yellow},
                                      {"waning: right dark", 52, 20, black}});
}

// ---- bands ------------------------------------------------------------------------------------------

struct BandCase {
    // One call of band_step for a single minute t and altitude sine, with the colours expected in
    // the band column and in the rise or set mark column.
    const char* name;
    engine::Body body;
    double t;
    double alt_sine;
    engine::RiseSetEvent event;
    std::vector<QRgb> column;  // rows 195..201 (Sun) or 209..215 (Moon) of column 18
    QRgb mark;                 // rows 196..200 of column 17
};

class BandColumn : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandColumn, RowsOfTheColumnAndTheMark) {
    const BandCase& c = GetParam();
    // The cosine of this zenith angle is about -0.0151. Altitude sines above it count as risen;
    // the cases -0.0149 (sunrise) and -0.0152 (sunset) sit on either side of it.
    const double threshold = std::cos(90.86422222216923 * 0.017453292519943278);
    PictureBox box(330, 240);
    GraphPen pen;
    pen.curve_prev_x = 36;  // the gravity curve's previous point lies on column 18
    present::band_step(box, pen, c.body, c.t, c.alt_sine, threshold, c.event);
    // The Sun band occupies rows 195..201 and the Moon band rows 209..215; in each, the first and
    // last rows stay white.
    const int first_row = c.body == engine::Body::Sun ? 195 : 209;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(hex(box.image().pixel(18, first_row + i)), hex(c.column[static_cast<std::size_t>(i)]))
            << "row " << first_row + i;
    }
    // The rise or set mark sits one column left of the band column, on rows 196..200, whichever
    // body the case uses.
    for (int y = 196; y <= 200; ++y)
        EXPECT_EQ(hex(box.image().pixel(17, y)), hex(c.mark)) << "mark row " << y;
    // Column 19 stays white: one step draws only the column of its own minute.
    EXPECT_EQ(box.image().pixel(19, 198), white);
}

// One-letter colour aliases keep each expected column on one line.
const QRgb W = white;
const QRgb K = black;
const QRgb Y = yellow;
const QRgb M = magenta;
using engine::Body;
using engine::RiseSetEvent;

// From the cases: up is yellow; an altitude sine of -0.1 gives magenta twilight between black edge
// rows; -0.01 and sin(-18 degrees) about -0.309 give black night. The Moon never shows twilight.
// Minutes 0.5 and 1440.5 draw nothing, while 1.5 and 1440 do.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandColumn,
    ::testing::Values(
        BandCase{"sun_up", Body::Sun, 1.5, 0.4, RiseSetEvent::None, {W, Y, Y, Y, Y, Y, W}, W},
        BandCase{"sun_twilight", Body::Sun, 700.5, -0.1, RiseSetEvent::None, {W, K, M, M, M, K, W}, W},
        BandCase{"sun_night", Body::Sun, 1440, -0.5, RiseSetEvent::None, {W, K, K, K, K, K, W}, W},
        // Between the threshold and the horizon: below the horizon, not yet twilight.
        BandCase{
            "sun_just_below_horizon", Body::Sun, 30.5, -0.01, RiseSetEvent::None, {W, K, K, K, K, K, W}, W},
        BandCase{"sun_at_minus_18_degrees",
                 Body::Sun,
                 30.5,
                 std::cos(108 * 0.017453292519943278),
                 RiseSetEvent::None,
                 {W, K, K, K, K, K, W},
                 W},
        BandCase{"sunrise_mark", Body::Sun, 289.5, -0.0149, RiseSetEvent::Rise, {W, K, K, K, K, K, W}, cyan},
        BandCase{"sunset_mark", Body::Sun, 1146.5, -0.0152, RiseSetEvent::Set, {W, K, M, M, M, K, W}, black},
        BandCase{"moon_up", Body::Moon, 500.5, 0.2, RiseSetEvent::None, {W, Y, Y, Y, Y, Y, W}, W},
        BandCase{
            "moon_down_no_twilight", Body::Moon, 500.5, -0.1, RiseSetEvent::Rise, {W, K, K, K, K, K, W}, W},
        BandCase{"before_the_day", Body::Sun, 0.5, 0.4, RiseSetEvent::None, {W, W, W, W, W, W, W}, W},
        BandCase{"after_the_day", Body::Sun, 1440.5, 0.4, RiseSetEvent::Rise, {W, W, W, W, W, W, W}, W}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- slope ------------------------------------------------------------------------------------------

double single_pi_tangent(int degrees) {
    return std::tan(degrees / 180.0 * static_cast<double>(3.14159f));
}

// s is the slope, the tangent of the angle; found is whether the search gives an angle, and angle,
// in whole degrees, is checked only when found is true.
struct SlopeCase {
    const char* name;
    double s;
    bool found;
    int angle;
};

class SlopeSearch : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(SlopeSearch, AngleOrNone) {
    const SlopeCase& c = GetParam();
    // The angle is compared only when the search reports a result.
    const present::SlopeSearch r = present::slope_angle_search(c.s);
    EXPECT_EQ(r.found, c.found) << "s = " << c.s;
    if (c.found) {
        EXPECT_EQ(r.angle, c.angle) << "s = " << c.s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlopeSearch,
    ::testing::Values(
        // Table values are taken as they are (a scan alone would give 14, -16 and -31).
        SlopeCase{"table_30", static_cast<double>(0.5774f), true, 30},
        SlopeCase{"table_15", static_cast<double>(0.2679f), true, 15},
        SlopeCase{"table_minus_15", static_cast<double>(-0.2679f), true, -15},
        SlopeCase{"table_minus_30", static_cast<double>(-0.5774f), true, -30},
        SlopeCase{"table_0", 0.0, true, 0}, SlopeCase{"table_45", 1.0, true, 45},
        SlopeCase{"table_75", static_cast<double>(3.7321f), true, 75},
        SlopeCase{"inside_a_band", 0.3, true, 16},
        SlopeCase{"on_a_scanned_tangent", single_pi_tangent(16), true, 16},
        SlopeCase{"upper_end_of_a_band", 0.57737, true, 30}, SlopeCase{"negative_band", -0.7, true, -35},
        // Between a four-digit table value and the true tangent of its angle.
        SlopeCase{"gap_above_0_2679", 0.26792, false, 0},
        SlopeCase{"gap_below_minus_3_7321", -3.73205, false, 0},
        SlopeCase{"below_the_table", -5.0, true, -79}, SlopeCase{"far_below_the_table", -3.8, true, -76},
        SlopeCase{"above_the_table", 5.0, true, 78}, SlopeCase{"near_vertical", 1e5, true, 89},
        SlopeCase{"beyond_the_last_tangent", 1e6, false, 0},
        SlopeCase{"not_a_number", std::numeric_limits<double>::quiet_NaN(), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Tide value (km) whose drawn rise over two samples is s.
double tide_for_slope(double s) {
    return s * 0.8 / present::graph_scale(1.0);
}

// An angle search happens only at minutes whose whole part is divisible by 4. 4.5 searches, but
// 0.26792 falls in a gap, so the pen keeps 20. 5.5 does not search at all. 8.5 searches and finds
// 16 for s = 0.3.
TEST(SlopeStep, AngleSearchedEveryFourthMinuteAndKeptWhenThereIsNoResult) {
    PictureBox box(330, 240);
    GraphPen pen;
    pen.slope_angle = 20;
    present::slope_step(box, pen, 4.5, tide_for_slope(0.26792), 0.0);  // a gap: no result
    EXPECT_EQ(pen.slope_angle, 20);
    present::slope_step(box, pen, 5.5, tide_for_slope(1.0), 0.0);  // not a fourth minute
    EXPECT_EQ(pen.slope_angle, 20);
    present::slope_step(box, pen, 8.5, tide_for_slope(0.3), 0.0);
    EXPECT_EQ(pen.slope_angle, 16);
}

// A constant slope drawn over 41 minutes must land on a single row: 45 degrees on row 52, -45
// degrees on row 108, and 0 on the centre row 80. That is 28 rows for each 45 degrees.
TEST(SlopeStep, PlusAndMinus45DegreesOnRows52And108DrawnDotted) {
    struct Level {
        double s;
        int row;
    };
    // 1.01 lies in the band 45..60 and -0.99 in -45..-30; both scan to their 45 degrees.
    for (const Level level : {Level{1.01, 52}, Level{-0.99, 108}, Level{0.0, 80}}) {
        PictureBox box(330, 240);
        GraphPen pen;
        // Each call takes the minute m + 0.5 and the same tide value, so every drawn segment has
        // the same slope.
        for (int m = 0; m <= 40; ++m) present::slope_step(box, pen, m + 0.5, tide_for_slope(level.s), 0.0);
        const Ink ink = ink_of(box.image(), slope_blue, box.image().rect());
        ASSERT_TRUE(ink.any());
        EXPECT_EQ(ink.top, level.row);
        EXPECT_EQ(ink.bottom, level.row);
        // X = 40, 44, 48, 52 are joined from the point just before them: columns 19, 21, 23, 25.
        for (int x = 18; x <= 26; ++x) {
            // Dotted: within columns 18..26 only odd columns carry the slope colour.
            EXPECT_EQ(box.image().pixel(x, level.row) == slope_blue, x % 2 == 1) << "column " << x;
        }
    }
}

// ---- gravity curve ----------------------------------------------------------------------------------

TEST(CurveStep, FirstPointSetsThePenAndLaterPointsAreJoined) {
    // The curve's pen works in half pixels: X = 36 + Fix(0.4 t) and Y = 160 at the centre line,
    // and a pixel sits at (X / 2, Y / 2). Here t = 0.5 gives X = 36 and Y = 160 + 40 = 200.
    PictureBox box(330, 240);
    GraphPen pen;
    const double v = 40.5 / present::graph_scale(1.0);  // 40 half units below the centre line
    present::curve_step(box, pen, 0.5, v);
    EXPECT_EQ(pen.curve_prev_x, 36);
    EXPECT_EQ(pen.curve_prev_y, 200);
    // The first point only sets curve_prev_x and curve_prev_y; no segment exists yet to draw.
    EXPECT_FALSE(ink_of(box.image(), red, box.image().rect()).any()) << "a point alone draws nothing";
    for (int m = 1; m <= 5; ++m) present::curve_step(box, pen, m + 0.5, v);
    // t = 5.5 gives X = 36 + Fix(2.2) = 38, column 19.
    EXPECT_EQ(pen.curve_prev_x, 38);
    EXPECT_EQ(box.image().pixel(18, 100), red);
    // Segments leave out their end point, so column 19 stays white until a later segment starts
    // from it.
    EXPECT_EQ(box.image().pixel(19, 100), white) << "the end point of the last segment";
}

// t = 1435.5 gives X = 36 + Fix(574.2) = 610; t = 1438.5 gives 611. The segment into X = 610 is
// drawn, but none starts from 610 or beyond, although the pen still moves on.
TEST(CurveStep, NothingIsJoinedFromX610On) {
    PictureBox box(330, 240);
    GraphPen pen;
    pen.curve_prev_x = 609;
    pen.curve_prev_y = 160;
    present::curve_step(box, pen, 1435.5, 0.0);  // X = 610
    EXPECT_EQ(pen.curve_prev_x, 610);
    EXPECT_EQ(box.image().pixel(304, 80), red);
    present::curve_step(box, pen, 1438.5, 0.0);  // from X = 610: not drawn
    EXPECT_EQ(pen.curve_prev_x, 611);
    EXPECT_EQ(box.image().pixel(305, 80), white);
}

// ---- the worked day ---------------------------------------------------------------------------------

const engine::DayRun& worked_day() {
    static const engine::DayRun run = engine::compute_day(
        engine::Date{1996, 7, 15}, engine::Station{35.166666666666664, 136.96666666666667});
    return run;
}

// The background with the worked day drawn over it, built once by the immediately called lambda
// and cached.
const QImage& worked_picture() {
    static const QImage image = [] {
        PictureBox box;
        box.set_picture(present::graph_background());
        present::draw_day(box, worked_day());
        return box.image();
    }();
    return image;
}

// The noon right ascensions differ by -7.07 degrees. That rounds to -7, which reduces to q = 353,
// and w = cos 7.07 degrees, about 0.9924.
TEST(WorkedDay, PhaseOfTheNoonRightAscensions) {
    const present::PhaseGlyph g = present::phase_glyph(worked_day().fits);
    EXPECT_NEAR(g.delta, -7.07, 0.005);
    EXPECT_EQ(g.q, 353);
    EXPECT_NEAR(g.w, 0.9924, 0.00005);
    // Right half black, left half ellipse black 14.9 pixels wide: nothing lit within radius 15.
    const QImage& image = worked_picture();
    expect_landmarks(image, {{"centre", 37, 20, black},
                             {"right half", 52, 20, black},
                             {"left ellipse", 23, 20, black},
                             {"left ellipse edge", 22, 20, black},
                             {"rim", 21, 20, black}});
    for (int y = 3; y <= 37; ++y) {
        for (int x = 20; x <= 54; ++x) {
            // d2 <= 225 keeps the check inside radius 15, the part of the disc within the rim.
            const int d2 = (x - 37) * (x - 37) + (y - 20) * (y - 20);
            if (d2 <= 225) {
                EXPECT_EQ(image.pixel(x, y), black) << "(" << x << "," << y << ")";
            }
        }
    }
}

// The moon-age text is drawn in black to the right of the phase disc, starting no earlier than
// column 60, with its ink between rows 10 and 23.
TEST(WorkedDay, MoonAgeTextInBlackFromSixtyTen) {
    const Ink ink = ink_of(worked_picture(), black, QRect(55, 5, 40, 20));
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.left, 60);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 23);
}

// The red curve starts at column 18 (X = 36) and stops at column 304, because nothing is joined
// from X = 610 on.
TEST(WorkedDay, CurveFromColumn18ToBeforeColumn305WithItsExtremesAtTheScale) {
    const QImage& image = worked_picture();
    const Ink curve = ink_of(image, red, QRect(14, 10, 296, 141));
    ASSERT_TRUE(curve.any());
    EXPECT_EQ(curve.left, 18);
    EXPECT_EQ(curve.right, 304);
    // -44.99 and 79.05 micro-gal at about 0.56 pixels per micro-gal, lower for larger values.
    EXPECT_EQ(curve.top, 55);
    EXPECT_EQ(curve.bottom, 124);
    // The minimum found at t = 274.5 is the value of t = 273.5, at X = 36 + Fix(0.4 * 273.5) = 145.
    const Ink at_minimum = ink_of(image, red, QRect(72, 10, 1, 141));
    EXPECT_EQ(at_minimum.top, 55);
}

// The blue slope curve stays within the same columns as the gravity curve. Its extreme rows 47 and
// 113 lie beyond the +45 and -45 degree rows.
TEST(WorkedDay, SlopeCurveCrossesZeroAtTheExtremesAndPassesFortyFiveDegrees) {
    const QImage& image = worked_picture();
    const Ink slope = ink_of(image, slope_blue, QRect(14, 10, 296, 141));
    ASSERT_TRUE(slope.any());
    EXPECT_GE(slope.left, 18);
    EXPECT_LE(slope.right, 304);
    // The semi-diurnal swing of about 124 micro-gal rises at most about 1.3 half units per half unit,
    // some 52 degrees: beyond the rows of +45 (52) and -45 degrees (108).
    EXPECT_EQ(slope.top, 47);
    EXPECT_EQ(slope.bottom, 113);
    // Zero slope where the gravity curve turns: the minimum of column 72 and the maximum of 11:39
    // (t = 699.5, X = 36 + Fix(0.4 * 698.5) = 315, column 157).
    EXPECT_TRUE(ink_of(image, slope_blue, QRect(70, 78, 7, 5)).any());
    EXPECT_TRUE(ink_of(image, slope_blue, QRect(155, 78, 7, 5)).any());
}

// X(288.5) = 36 + Fix(115.4) = 151 gives column 75, so the cyan sunrise mark falls on column 74.
// Likewise X(1145.5) = 494 gives column 247 and the black sunset mark 246.
TEST(WorkedDay, BandsWithTwilightAndTheSunriseAndSunsetMarks) {
    const QImage& image = worked_picture();
    // Sunrise found at t = 289.5: its column is that of X(288.5) = 151, the mark one to the left.
    const Ink sunrise = ink_of(image, cyan, image.rect());
    ASSERT_TRUE(sunrise.any());
    EXPECT_EQ(sunrise.left, 74);
    EXPECT_EQ(sunrise.right, 74);
    EXPECT_EQ(sunrise.top, 196);
    EXPECT_EQ(sunrise.bottom, 200);
    // Sunset found at t = 1146.5: column of X(1145.5) = 494, the black mark on column 246.
    expect_landmarks(image, {{"night before dawn", 20, 198, black},
                             {"dawn twilight", 70, 198, magenta},
                             {"dawn twilight outer row", 70, 196, black},
                             {"day", 150, 196, yellow},
                             {"day", 150, 200, yellow},
                             {"last daylight column", 245, 198, yellow},
                             {"sunset mark", 246, 196, black},
                             {"sunset mark", 246, 198, black},
                             {"dusk twilight", 247, 198, magenta},
                             {"night after dusk", 300, 198, black},
                             {"above the band", 150, 195, white},
                             {"Moon up at noon", 150, 212, yellow},
                             {"Moon down before rise", 40, 212, black}});
}

// The example image must be exactly the worked day over the background, and must differ from the
// bare background.
TEST(WorkedDay, ExampleGraphIsTheWorkedDayOnTheBackground) {
    EXPECT_EQ(present::example_graph_image(), worked_picture());
    EXPECT_NE(present::example_graph_image(), present::graph_background());
}

// The data mix NaN fit coefficients, altitude sines of ±1e300 or NaN, and terms whose sums come
// out huge, infinite, NaN or 0. The test requires only that draw_day returns and that the image
// keeps its 330 by 240 size.
TEST(DrawDay, ARecordOfNonsenseDrawsWithoutFailing) {
    auto run = std::make_unique<engine::DayRun>();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    run->fits.moon_ra_fit.c0 = nan;
    run->pass.samples.resize(engine::sample_count);
    for (int i = 0; i < engine::sample_count; ++i) {
        engine::PassSample& s = run->pass.samples[static_cast<std::size_t>(i)];
        s.t = engine::sample_minute(i);
        s.sun_alt_sine = i % 2 ? nan : 1e300;
        s.moon_alt_sine = -1e300;
        s.sun_term = i % 3 ? 1e300 : nan;  // totals huge, infinite, not a number and 0
        s.moon_term = i % 5 ? -3e300 : 0;
        s.sun_event = RiseSetEvent::Rise;
    }
    PictureBox box;
    box.set_picture(present::graph_background());
    present::draw_day(box, *run);
    EXPECT_EQ(box.image().size(), QSize(330, 240));
}

// ---- scratch picture --------------------------------------------------------------------------------

TEST(ScratchPicture, ReplacesTheFileAndIgnoresAMissingFolder) {
    // The first save targets a folder that does not exist: it must return false and leave no file
    // behind.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PictureBox box;
    box.set_picture(present::graph_background());
    const QString scratch = dir.filePath(QStringLiteral("elifatad/temp.bmp"));
    EXPECT_FALSE(present::save_scratch_picture(box, scratch));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("elifatad/temp.bmp"))));

    // Once the folder exists, the save replaces a file holding other bytes, and loading the file
    // back gives the same image as the box.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elifatad")));
    QFile old(dir.filePath(QStringLiteral("elifatad/temp.bmp")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old scratch picture");
    old.close();
    ASSERT_TRUE(present::save_scratch_picture(box, scratch));
    PictureBox back(10, 10);
    ASSERT_TRUE(back.load_picture(dir.filePath(QStringLiteral("elifatad/temp.bmp"))));
    EXPECT_EQ(back.image(), box.image());
}

}  // namespace
