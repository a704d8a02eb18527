// The picture box: exact pixels of lines and filled shapes, text, bitmap files and the widget.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/print_to.h"
#include "ui/drawing/picture_box.h"
#include "ui/widgets/picture_box_widget.h"

namespace {

using tg::ui::palette_rgb;
using tg::ui::PictureBox;
using Pixel = std::pair<int, int>;

const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);
const QRgb yellow = qRgb(255, 255, 0);
const QRgb blue = qRgb(0, 0, 255);

std::set<Pixel> pixels_of(const QImage& image, QRgb colour) {
    std::set<Pixel> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) out.insert({x, y});
        }
    }
    return out;
}

std::string describe(const std::set<Pixel>& pixels) {
    std::string s;
    for (const auto& [x, y] : pixels) s += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return s;
}

// ---- lines ------------------------------------------------------------------------------------------

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<Pixel> expected;  // every pixel set, the end point never among them
};

class LineRule : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRule, SetsStartAndPathButNotEnd) {
    const LineCase& c = GetParam();
    PictureBox box(16, 16);
    box.line(c.x1, c.y1, c.x2, c.y2, red);
    const std::set<Pixel> expected(c.expected.begin(), c.expected.end());
    const std::set<Pixel> actual = pixels_of(box.image(), red);
    EXPECT_EQ(actual, expected) << "expected " << describe(expected) << "\n  actual " << describe(actual);
    EXPECT_EQ(actual.count({c.x2, c.y2}), 0u) << "end point set";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRule,
    ::testing::Values(LineCase{"horizontal", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
                      LineCase{"horizontal_reversed", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
                      LineCase{"vertical", 4, 1, 4, 5, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
                      LineCase{"vertical_upward", 4, 5, 4, 1, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
                      LineCase{"diagonal", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
                      LineCase{"diagonal_reversed", 4, 4, 1, 1, {{4, 4}, {3, 3}, {2, 2}}},
                      // One step across four columns: the tie at the middle goes to the pixel further along.
                      LineCase{"shallow", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
                      LineCase{"steep", 2, 1, 3, 6, {{2, 1}, {2, 2}, {2, 3}, {3, 4}, {3, 5}}},
                      LineCase{"steep_reversed", 3, 6, 2, 1, {{3, 6}, {3, 5}, {3, 4}, {2, 3}, {2, 2}}},
                      LineCase{"one_pixel_step", 7, 7, 8, 7, {{7, 7}}},
                      LineCase{"zero_length", 5, 5, 5, 5, {}},
                      LineCase{"clipped_at_both_sides",
                               -3,
                               2,
                               20,
                               2,
                               {{0, 2},
                                {1, 2},
                                {2, 2},
                                {3, 2},
                                {4, 2},
                                {5, 2},
                                {6, 2},
                                {7, 2},
                                {8, 2},
                                {9, 2},
                                {10, 2},
                                {11, 2},
                                {12, 2},
                                {13, 2},
                                {14, 2},
                                {15, 2}}},
                      LineCase{"wholly_outside", -5, -5, -1, 20, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureBoxLine, JoinedSegmentsDrawEachJointOnceAndLeaveTheLastPointOpen) {
    // A polyline as the graph draws it: each segment's end is the next one's start.
    PictureBox box(16, 16);
    const std::vector<Pixel> points{{1, 8}, {4, 8}, {6, 5}, {6, 5}, {9, 9}};
    for (std::size_t i = 1; i < points.size(); ++i) {
        box.line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, blue);
    }
    const std::set<Pixel> drawn = pixels_of(box.image(), blue);
    EXPECT_TRUE(drawn.count({1, 8}));
    EXPECT_TRUE(drawn.count({4, 8}));
    EXPECT_TRUE(drawn.count({6, 5}));
    EXPECT_FALSE(drawn.count({9, 9}));
}

TEST(PictureBoxLine, HugeCoordinatesAreClippedWithoutWalkingTheWholeLine) {
    PictureBox box(16, 16);
    box.line(INT_MIN, 7, INT_MAX, 7, red);
    box.line(3, INT_MAX, 3, INT_MIN, red);
    const std::set<Pixel> drawn = pixels_of(box.image(), red);
    EXPECT_EQ(drawn.size(), 16u + 15u);
    for (int x = 0; x < 16; ++x) EXPECT_TRUE(drawn.count({x, 7})) << x;
    for (int y = 0; y < 16; ++y) EXPECT_TRUE(drawn.count({3, y})) << y;
}

TEST(PictureBoxLine, WidthAboveOneSetsASquareAroundEachPixel) {
    PictureBox box(16, 16);
    box.set_draw_width(3);
    box.line(5, 5, 7, 5, red);
    const std::set<Pixel> expected{{4, 4}, {5, 4}, {6, 4}, {7, 4}, {4, 5}, {5, 5},
                                   {6, 5}, {7, 5}, {4, 6}, {5, 6}, {6, 6}, {7, 6}};
    EXPECT_EQ(pixels_of(box.image(), red), expected);
}

// ---- circles, pies and half ellipses ----------------------------------------------------------------

struct ShapePixel {
    int x, y;
    QRgb colour;
};

void expect_pixels(const QImage& image, const std::vector<ShapePixel>& table) {
    for (const ShapePixel& p : table) {
        EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << "at (" << p.x << "," << p.y << ") got " << std::hex
                                                   << image.pixel(p.x, p.y) << " expected " << p.colour;
    }
}

TEST(PictureBoxCircle, OutlineOnTheRimFillInsideRadiusReachesCentrePlusRadius) {
    PictureBox box(80, 50);
    box.set_fill_colour(yellow);
    box.circle(37, 20, 16, black);
    expect_pixels(box.image(), {
                                   {37, 20, yellow},  // centre
                                   {53, 20, black},   // right end of the horizontal radius
                                   {54, 20, white},
                                   {21, 20, black},  // left end
                                   {20, 20, white},
                                   {37, 4, black},  // top
                                   {37, 3, white},
                                   {37, 36, black},   // bottom
                                   {52, 20, yellow},  // just inside the rim
                                   {53, 16, black},   // 16^2 + 4^2 = 272 < 16.5^2: a flat run, no spike
                                   {53, 15, white},   // 16^2 + 5^2 = 281
                                   {49, 31, black},   // 12^2 + 11^2 = 265, its neighbour 290 outside
                                   {48, 31, yellow},  // 11^2 + 11^2 = 242, all neighbours inside
                                   {49, 32, white},   // 12^2 + 12^2 = 288
                               });
    // The disc is symmetric about both axes through the centre.
    for (int dy = -17; dy <= 17; ++dy) {
        for (int dx = -17; dx <= 17; ++dx) {
            const QRgb c = box.image().pixel(37 + dx, 20 + dy);
            ASSERT_EQ(c, box.image().pixel(37 - dx, 20 + dy)) << dx << "," << dy;
            ASSERT_EQ(c, box.image().pixel(37 + dx, 20 - dy)) << dx << "," << dy;
        }
    }
    EXPECT_EQ(pixels_of(box.image(), yellow).size() + pixels_of(box.image(), black).size(),
              box.image().width() * box.image().height() - pixels_of(box.image(), white).size());
}

TEST(PictureBoxPie, LeftAndRightHalvesShareTheVerticalDiameter) {
    PictureBox left(80, 50);
    left.set_fill_colour(red);
    left.pie(37, 20, 15, blue, 90, 270);
    expect_pixels(left.image(), {
                                    {30, 20, red},   // inside the left half
                                    {22, 20, blue},  // left end of the rim
                                    {21, 20, white},
                                    {37, 20, blue},  // centre: on the closing diameter
                                    {37, 5, blue},   // top of the diameter
                                    {37, 35, blue},  // bottom of the diameter
                                    {36, 10, red},
                                    {38, 20, white},  // right half untouched
                                    {52, 20, white},
                                });
    PictureBox right(80, 50);
    right.set_fill_colour(red);
    right.pie(37, 20, 15, blue, 270, 90);
    expect_pixels(right.image(), {
                                     {44, 20, red},
                                     {52, 20, blue},
                                     {37, 20, blue},
                                     {37, 5, blue},
                                     {37, 35, blue},
                                     {36, 20, white},
                                     {22, 20, white},
                                 });
    // Together the halves cover the whole disc, the diameter column in both.
    PictureBox whole(80, 50);
    whole.set_fill_colour(red);
    whole.circle(37, 20, 15, red);
    std::set<Pixel> both = pixels_of(left.image(), red);
    for (const Pixel& p : pixels_of(left.image(), blue)) both.insert(p);
    for (const Pixel& p : pixels_of(right.image(), red)) both.insert(p);
    for (const Pixel& p : pixels_of(right.image(), blue)) both.insert(p);
    EXPECT_EQ(both, pixels_of(whole.image(), red));
}

TEST(PictureBoxPie, SweepRunsCounterClockwiseAndMayWrapThroughThreeOClock) {
    PictureBox quarter(80, 50);
    quarter.set_fill_colour(red);
    quarter.pie(37, 20, 15, red, 0, 90);  // upper right
    expect_pixels(quarter.image(), {{45, 12, red}, {29, 12, white}, {45, 28, white}, {29, 28, white}});

    PictureBox wedge(80, 50);
    wedge.set_fill_colour(red);
    wedge.pie(37, 20, 15, red, 315, 45);              // through 3 o'clock
    expect_pixels(wedge.image(), {{50, 20, red},      // 0 degrees
                                  {47, 11, red},      // about 42 degrees
                                  {47, 29, red},      // about -42 degrees
                                  {37, 10, white},    // 90 degrees
                                  {27, 20, white}});  // 180 degrees
}

TEST(PictureBoxPie, HalfEllipseNarrowsHorizontallyOnly) {
    PictureBox box(80, 50);
    box.set_fill_colour(black);
    box.ellipse_pie(37, 20, 5, 15, black, 270, 90);
    expect_pixels(box.image(), {{42, 20, black},
                                {43, 20, white},  // horizontal semi-axis 5
                                {37, 5, black},
                                {37, 4, white},  // vertical semi-axis 15
                                {38, 6, black},  // 1/5.5^2 + 14^2/15.5^2 < 1
                                {41, 8, white},  // 4^2/5.5^2 + 12^2/15.5^2 > 1
                                {36, 20, white}});
    // The classic radius-and-aspect form: radius on the longer (vertical) axis.
    PictureBox classic(80, 50);
    classic.set_fill_colour(black);
    classic.pie(37, 20, 15, black, 270, 90, 3.0);
    EXPECT_EQ(classic.image(), box.image());
}

TEST(PictureBoxPie, DegenerateAndBadShapesNeverFailAndDrawOnlyWhatIsThere) {
    PictureBox line_only(80, 50);
    line_only.set_fill_colour(red);
    line_only.ellipse_pie(37, 20, 0.0, 15, blue, 90, 270);  // zero width: just the diameter
    const std::set<Pixel> drawn = pixels_of(line_only.image(), blue);
    EXPECT_EQ(drawn.size(), 31u);
    EXPECT_TRUE(drawn.count({37, 5}) && drawn.count({37, 35}));
    EXPECT_TRUE(pixels_of(line_only.image(), red).empty());

    PictureBox bad(20, 20);
    bad.set_fill_colour(red);
    bad.circle(10, 10, -3, red);
    bad.circle(10, 10, std::nan(""), red);
    bad.pie(10, 10, 5, red, std::nan(""), 90);
    bad.pie(10, 10, 5, red, 0, 90, 0.0);
    EXPECT_EQ(pixels_of(bad.image(), white).size(), 400u);

    PictureBox huge(20, 20);
    huge.set_fill_colour(red);
    huge.circle(INT_MAX, INT_MIN, 1e300, blue);
    huge.circle(10, 10, 1e12, blue);
    EXPECT_EQ(pixels_of(huge.image(), red).size(), 400u);
}

// ---- text -------------------------------------------------------------------------------------------

TEST(PictureBoxPrint, TextInTheForeColourOnlyBelowTheCurrentPositionThenALineEnd) {
    PictureBox box(330, 240);
    box.set_current_position(60, 10);
    box.set_fore_colour(red);
    const int height = box.line_height();
    EXPECT_GE(height, 12);
    EXPECT_LE(height, 16);
    box.print(QStringLiteral("月齢"));
    EXPECT_EQ(box.current_position(), QPoint(0, 10 + height));
    const std::set<Pixel> ink = pixels_of(box.image(), red);
    ASSERT_GT(ink.size(), 30u);
    EXPECT_EQ(ink.size() + pixels_of(box.image(), white).size(), 330u * 240u) << "not aliased";
    for (const auto& [x, y] : ink) {
        EXPECT_GE(x, 60);
        EXPECT_LT(x, 60 + 2 * height);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 10 + height);
    }
    box.print(QStringLiteral("月"));  // the next line starts at the left edge
    EXPECT_EQ(box.current_position(), QPoint(0, 10 + 2 * height));
    bool left_ink = false;
    for (const auto& [x, y] : pixels_of(box.image(), red))
        left_ink = left_ink || (x < 30 && y >= 10 + height);
    EXPECT_TRUE(left_ink);
}

// ---- bitmap files -----------------------------------------------------------------------------------

TEST(PictureBoxBitmap, SavedAs24BitBitmapAndReadBackPixelForPixel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PictureBox box(330, 240);
    for (int n = 0; n < 16; ++n) {
        box.set_fill_colour(palette_rgb(n));
        box.circle(10 + 20 * n, 30, 8, palette_rgb(15 - n));
        box.line(0, 60 + n, 329, 239 - n, palette_rgb(n));
    }
    box.set_fore_colour(palette_rgb(12));
    box.set_current_position(60, 10);
    box.print(QStringLiteral("月齢"));
    const QString path = dir.filePath(QStringLiteral("day.bmp"));
    ASSERT_TRUE(box.save_bitmap(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(54);
    ASSERT_EQ(header.size(), 54);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24u) << "bits per pixel";
    EXPECT_EQ(static_cast<unsigned char>(header[30]), 0u) << "uncompressed";

    PictureBox loaded(10, 10);
    ASSERT_TRUE(loaded.load_picture(path));
    ASSERT_EQ(loaded.image().size(), box.image().size());
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 330; ++x)
            ASSERT_EQ(loaded.image().pixel(x, y), box.image().pixel(x, y)) << x << "," << y;
    }
}

TEST(PictureBoxBitmap, AFailedLoadKeepsThePicture) {
    QTemporaryDir dir;
    PictureBox box(30, 20);
    box.line(0, 0, 10, 0, red);
    const QImage before = box.image();
    EXPECT_FALSE(box.load_picture(dir.filePath(QStringLiteral("missing.bmp"))));
    QFile junk(dir.filePath(QStringLiteral("junk.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("BM not really a bitmap");
    junk.close();
    EXPECT_FALSE(box.load_picture(junk.fileName()));
    EXPECT_EQ(box.image(), before);
    EXPECT_FALSE(box.save_bitmap(dir.filePath(QStringLiteral("no/such/folder/x.bmp"))));
}

// ---- palette and widget -----------------------------------------------------------------------------

TEST(Palette, ColourNumbersWrapModulo16) {
    EXPECT_EQ(palette_rgb(12), red);
    EXPECT_EQ(palette_rgb(5), qRgb(128, 0, 128));
    EXPECT_EQ(palette_rgb(16), palette_rgb(0));
    EXPECT_EQ(palette_rgb(-1), palette_rgb(15));
}

TEST(PictureBoxWidget, ShowsTheBoxImageAndFollowsItsSize) {
    tg::ui::PictureBoxWidget widget;
    EXPECT_EQ(widget.size(), QSize(330, 240));
    widget.box().line(10, 10, 100, 10, red);
    widget.refresh();
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(shown.pixel(50, 10), red);
    EXPECT_EQ(shown.pixel(50, 11), white);
    QImage smaller(100, 60, QImage::Format_RGB32);
    smaller.fill(blue);
    ASSERT_TRUE(widget.box().set_picture(smaller));
    widget.refresh();
    EXPECT_EQ(widget.size(), QSize(100, 60));
    EXPECT_EQ(widget.grab().toImage().pixel(99, 59), blue);
}

}  // namespace
