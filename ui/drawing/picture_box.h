// The picture box: a persistent image drawn in pixel coordinates (ui/widgets/picture_box_widget.h shows
// it on screen), and the classic 16-colour palette of the drawing.
//
// What is drawn stays in the image: the same pixels are shown, saved as a Windows bitmap and printed.
// Nothing is anti-aliased; every shape is rasterised here so that its pixels are exact and the same on
// every machine.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

namespace tg::ui {

struct PaletteColour {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

// The classic 16-colour palette, by colour number.
inline constexpr std::array<PaletteColour, 16> classic_palette{{
    {0, 0, 0},        // 0 black
    {0, 0, 128},      // 1 blue
    {0, 128, 0},      // 2 green
    {0, 128, 128},    // 3 cyan
    {128, 0, 0},      // 4 red
    {128, 0, 128},    // 5 magenta
    {128, 128, 0},    // 6 brown (dark yellow)
    {192, 192, 192},  // 7 light grey
    {128, 128, 128},  // 8 dark grey
    {0, 0, 255},      // 9 light blue
    {0, 255, 0},      // 10 light green
    {0, 255, 255},    // 11 light cyan
    {255, 0, 0},      // 12 light red
    {255, 0, 255},    // 13 light magenta
    {255, 255, 0},    // 14 yellow
    {255, 255, 255},  // 15 white
}};

// Opaque RGB of palette colour n; numbers outside 0..15 are taken modulo 16.
QRgb palette_rgb(int n);

// A persistent RGB32 image with the drawing state of a picture box: current position, fore colour,
// fill colour, line width and text font. Coordinates are pixels from the top left, y downward.
// Pixels outside the image are silently clipped.
class PictureBox {
  public:
    // A white picture of the given size (sizes below 1 are taken as 1).
    explicit PictureBox(int width = 330, int height = 240);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // The picture as it stands (background and drawing); what is saved and printed.
    const QImage& image() const { return image_; }

    // Replaces the picture by a copy of the image (converted to RGB32); the box takes its size.
    // A null image leaves the picture as it is and returns false.
    bool set_picture(const QImage& picture);

    // Loads a bitmap file as the picture; the box takes its size. On failure the picture is kept.
    bool load_picture(const QString& path);

    // Writes the picture as an uncompressed 24-bit Windows bitmap.
    bool save_bitmap(const QString& path) const;

    // Fills the whole picture with one colour and puts the current position at (0, 0).
    void clear(QRgb colour);

    // Drawing state.
    QPoint current_position() const { return current_; }
    void set_current_position(int x, int y) { current_ = QPoint(x, y); }
    QRgb fore_colour() const { return fore_; }
    void set_fore_colour(QRgb colour) { fore_ = colour | 0xff000000u; }
    QRgb fill_colour() const { return fill_; }
    void set_fill_colour(QRgb colour) { fill_ = colour | 0xff000000u; }
    int draw_width() const { return draw_width_; }
    void set_draw_width(int width);  // pixels, at least 1
    const QFont& font() const { return font_; }
    void set_font(const QFont& font);

    // Height in pixels of one printed line in the current font.
    int line_height() const;

    // Prints the text in the fore colour with the top left of its line at the current position, then
    // ends the line: x goes back to 0 and y moves down one line height.
    void print(const QString& text);

    // Sets one pixel (a square of the line width around it when that is above 1).
    void pset(int x, int y, QRgb colour);

    // Line from (x1, y1) towards (x2, y2): the start pixel and every pixel on the way are set, the end
    // pixel is not, so a line of zero length sets nothing. The pixels are the nearest to the ideal line
    // along its longer axis; a tie goes to the pixel further along the line.
    void line(int x1, int y1, int x2, int y2, QRgb colour);

    // Full circle of the given radius around (cx, cy): border pixels in the outline colour, the inside
    // in the fill colour.
    void circle(int cx, int cy, double radius, QRgb outline);

    // Ellipse with horizontal semi-axis rx and vertical semi-axis ry around (cx, cy), reduced to the
    // part between two angles when start_deg != end_deg: angles in degrees counted counter-clockwise
    // from the 3 o'clock direction, the part runs counter-clockwise from start to end and is closed by
    // its two radii (a pie). Border pixels in the outline colour, the inside in the fill colour.
    //
    // Pixel rule: pixel (x, y) belongs to the ellipse when its centre lies strictly inside the ellipse
    // grown by half a pixel, (dx/(rx+1/2))^2 + (dy/(ry+1/2))^2 < 1 with dx = x - cx, dy = y - cy; a
    // circle of whole radius r thus reaches r pixels from its centre along both axes, with flat runs
    // there, and an axis of length 0 keeps just the centre row or column. It belongs to the pie when,
    // in addition, the direction from the centre to it lies in the closed sweep from start to end, so
    // pixels exactly on either bounding radius are inside; the centre pixel always belongs. A member
    // pixel is a border pixel when one of its four neighbours is not a member.
    void ellipse_pie(int cx, int cy, double rx, double ry, QRgb outline, double start_deg, double end_deg);

    // The same with the classic radius-and-aspect form: aspect is the ratio of the vertical to the
    // horizontal semi-axis; the radius is the longer semi-axis (horizontal for aspect <= 1).
    void pie(int cx, int cy, double radius, QRgb outline, double start_deg, double end_deg,
             double aspect = 1.0);

  private:
    void put(int x, int y, QRgb colour);

    QImage image_;
    QPoint current_{0, 0};
    QRgb fore_ = 0xff000000u;
    QRgb fill_ = 0xff000000u;
    int draw_width_ = 1;
    QFont font_;
};

}  // namespace tg::ui
