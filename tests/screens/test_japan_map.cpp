// The map picture under the prefecture labels: its size and colours, the layout of the main islands
// and the insets, and where the 46 labels fall on it.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

#include "day/catalogue.h"
#include "screens/japan_map.h"
#include "tests/support/print_to.h"
#include "ui/widgets/geometry.h"

namespace tg::screens {
namespace {

// Where the map picture stands on the settings screen, in twips.
constexpr int picture_left_twips = 120;
// Both picture offsets are subtracted from a label's twips position before converting, so a label
// placed at (120, 1980) twips lands on the picture's top-left pixel (0, 0).
constexpr int picture_top_twips = 1980;

// Builds the QString from the caption's bytes with an explicit length, decoding them as UTF-8, so
// the Japanese text comes out whole and the caption needs no terminating null.
QString caption_of(const screens::PrefectureLabel& label) {
    return QString::fromUtf8(label.caption.data(), static_cast<qsizetype>(label.caption.size()));
}

// A label's box in picture pixels, as the layout gives it.
QRect given_box(const screens::PrefectureLabel& label) {
    // Subtracts the picture's origin, then divides by ui::twips_per_pixel with integer division,
    // which drops any remainder; width and height go through ui::px instead. At 15 twips per
    // pixel, a label at x = 3120 twips sits at (3120 - 120) / 15 = 200.
    return QRect((label.x - picture_left_twips) / ui::twips_per_pixel,
                 (label.y - picture_top_twips) / ui::twips_per_pixel, ui::px(label.width),
                 ui::px(label.height));
}

// The same box with the size the label is shown in.
QRect picture_box(const screens::PrefectureLabel& label) {
    // Keeps the layout's top-left corner but takes the size from map_label_size, which can differ
    // from the given one; the Ibaragi tests below depend on that difference.
    return QRect(given_box(label).topLeft(), map_label_size(label));
}

// Inclusive corner pixels of the inset frames.
const QRect hokkaido_frame(QPoint(150, 52), QPoint(240, 132));
const QRect south_west_frame(QPoint(1, 34), QPoint(114, 101));
const QRect ogasawara_frame(QPoint(291, 186), QPoint(315, 238));

// Coast counts as land. The inset frame lines are drawn in map_coast too (checked below), so frame
// pixels also count as land in the label distance test.
bool is_land(QRgb colour) {
    return colour == map_land || colour == map_coast;
}

// Puts the colour of every pixel into a set. Equality with the four-colour set checks that no
// other colour appears and that each of the four is used at least once.
TEST(JapanMap, IsA320By240PictureOfSeaLandCoastAndBand) {
    const QImage image = japan_map_image();
    ASSERT_EQ(image.size(), QSize(320, 240));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    }
    // No anti-aliasing: exactly these four colours, each of them used.
    EXPECT_EQ(colours, (QSet<QRgb>{map_sea, map_land, map_coast, map_band}));
}

// Every band pixel must lie above row 32, and there must be exactly 320 * 32 = 10240 of them,
// which is only possible if rows 0 to 31 are blue across the full width.
TEST(JapanMap, BlueBandCoversExactlyTheTop32Rows) {
    const QImage image = japan_map_image();
    int band_pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == map_band) {
                ++band_pixels;
                EXPECT_LT(y, 32) << "blue at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(band_pixels, 320 * 32);
}

// The name goes into SCOPED_TRACE, so a failing pixel message says which frame it belongs to.
struct Inset {
    const char* name;
    QRect frame;  // inclusive corner pixels of the frame line
};

TEST(JapanMap, InsetFramesAreOnePixelBlackLinesWithSeaOnBothSides) {
    const Inset insets[] = {
        {"Hokkaido", hokkaido_frame},
        {"south-western islands", south_west_frame},
        {"Ogasawara", ogasawara_frame},
    };
    const QImage image = japan_map_image();
    for (const Inset& inset : insets) {
        SCOPED_TRACE(inset.name);
        const QRect f = inset.frame;
        // Walks the top and bottom edges, corners included, then the left and right edges, and
        // expects map_coast at every pixel.
        for (int x = f.left(); x <= f.right(); ++x) {
            EXPECT_EQ(image.pixel(x, f.top()), map_coast) << x;
            EXPECT_EQ(image.pixel(x, f.bottom()), map_coast) << x;
        }
        for (int y = f.top(); y <= f.bottom(); ++y) {
            EXPECT_EQ(image.pixel(f.left(), y), map_coast) << y;
            EXPECT_EQ(image.pixel(f.right(), y), map_coast) << y;
        }
        // Corners just inside and just outside: the line is one pixel wide.
        EXPECT_EQ(image.pixel(f.left() + 1, f.top() + 1), map_sea);
        // Checks the diagonal neighbours of two opposite corners. Sea just inside and just outside
        // shows the line is exactly one pixel thick and that nothing touches it there.
        EXPECT_EQ(image.pixel(f.right() - 1, f.bottom() - 1), map_sea);
        EXPECT_EQ(image.pixel(f.left() - 1, f.top() - 1), map_sea);
        EXPECT_EQ(image.pixel(f.right() + 1, f.bottom() + 1), map_sea);
    }
}

// The picture's layout, in picture pixels, for a point of the given part.
enum class Part { main, hokkaido, south_west, ogasawara };

// Each part has its own equirectangular projection. Longitude differences are shrunk by the cosine
// of a reference latitude, both differences are scaled by a per-part pixel count (17 for Hokkaido,
// 14 for the south-west, 40 for Ogasawara), and the result is offset to a fixed pixel. y grows
// southward, hence the minus on latitude.
QPointF layout(Part part, double lon, double lat) {
    const auto rad = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
    switch (part) {
        case Part::hokkaido:
            return {192.5 + 17.0 * std::cos(rad(43.5)) * (lon - 142.58), 94.5 - 17.0 * (lat - 43.38)};
        case Part::south_west:
            return {67.0 + 14.0 * std::cos(rad(26.3)) * (lon - 127.95), 64.0 - 14.0 * (lat - 26.5)};
        case Part::ogasawara:
            return {302.0 + 40.0 * std::cos(rad(27.15)) * (lon - 142.17), 213.0 - 40.0 * (lat - 27.15)};
        case Part::main:
            break;
    }
    // Equirectangular at 36 N, 23 px per degree, turned 26 degrees clockwise about 137 E 36 N.
    const double du = (lon - 137.0) * std::cos(rad(36.0));
    const double dv = lat - 36.0;
    const double r = rad(26.0);
    return {188.0 + 23.0 * (std::cos(r) * du + std::sin(r) * dv),
            171.0 + 23.0 * (std::sin(r) * du - std::cos(r) * dv)};
}

struct Place {
    const char* name;
    Part part;
    double lon;
    double lat;
    bool land;  // land (or coast, for islands a pixel or two across), else open sea
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

class JapanMapPlaces : public ::testing::TestWithParam<Place> {};

TEST_P(JapanMapPlaces, FallOnLandOrSea) {
    const Place& place = GetParam();
    const QPointF p = layout(place.part, place.lon, place.lat);
    // Rounds half up by flooring x + 0.5, so Takayama's (193.7, 169.9) is checked at pixel (194,
    // 170).
    const QPoint pixel(static_cast<int>(std::floor(p.x() + 0.5)), static_cast<int>(std::floor(p.y() + 0.5)));
    // ASSERT, not EXPECT: a point outside the 320 by 240 picture stops the test before pixel() is
    // asked for it.
    ASSERT_TRUE(QRect(0, 0, 320, 240).contains(pixel)) << pixel.x() << ", " << pixel.y();
    const QRgb colour = japan_map_image().pixel(pixel);
    if (place.land) {
        // Coast is accepted as land, so islands drawn only as an outline still pass.
        EXPECT_TRUE(is_land(colour)) << "pixel " << pixel.x() << ", " << pixel.y() << " is " << std::hex
                                     << colour;
    } else {
        EXPECT_EQ(colour, map_sea) << "pixel " << pixel.x() << ", " << pixel.y();
    }
}

// Each place becomes its own test case, named after it. Land points are inland spots on the main
// islands and in each inset. Sea points are offshore and laid out with the projection of the part
// they are tested in.
INSTANTIATE_TEST_SUITE_P(
    Layout, JapanMapPlaces,
    ::testing::Values(
        Place{"Nagano", Part::main, 138.19, 36.65, true}, Place{"Takayama", Part::main, 137.25, 36.15, true},
        Place{"Nara", Part::main, 135.83, 34.68, true}, Place{"Aso", Part::main, 131.10, 32.90, true},
        Place{"Shikoku_mountains", Part::main, 133.50, 33.75, true},
        Place{"Yamagata", Part::main, 140.36, 38.24, true}, Place{"Morioka", Part::main, 141.15, 39.70, true},
        Place{"Asahikawa", Part::hokkaido, 142.36, 43.77, true},
        Place{"Obihiro", Part::hokkaido, 143.20, 42.92, true},
        Place{"Okinawa_island", Part::south_west, 127.80, 26.35, true},
        Place{"Amami_Oshima", Part::south_west, 129.40, 28.30, true},
        Place{"Chichijima", Part::ogasawara, 142.20, 27.07, true},
        Place{"Sea_of_Japan", Part::main, 135.00, 38.00, false},
        Place{"Pacific_off_Kii", Part::main, 137.00, 33.50, false},
        Place{"Pacific_off_Sanriku", Part::main, 143.00, 39.00, false},
        Place{"East_China_Sea", Part::main, 128.50, 31.50, false},
        Place{"Sea_west_of_Hokkaido", Part::hokkaido, 141.00, 44.50, false},
        Place{"Sea_off_Miyako", Part::south_west, 126.00, 25.00, false},
        Place{"Sea_off_Ogasawara", Part::ogasawara, 141.90, 27.40, false}),
    [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

// Distance in pixels from a point of the picture to the nearest land or coast pixel, each pixel
// (x, y) covering the square x..x+1, y..y+1; 0 on land.
double distance_to_land(const QImage& image, QPointF point) {
    // Starts at infinity, so a picture with no land returns infinity and fails any finite limit.
    double best = std::numeric_limits<double>::infinity();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!is_land(image.pixel(x, y))) continue;
            // Gap along x from the point to the pixel's square x..x+1: zero when the point lies
            // between its sides, else the distance to the nearer side. For point (10.5, 4) and
            // land pixel (12, 4), dx = 1.5 and dy = 0, so the distance is 1.5.
            const double dx = std::max({0.0, x - point.x(), point.x() - (x + 1)});
            const double dy = std::max({0.0, y - point.y(), point.y() - (y + 1)});
            best = std::min(best, std::hypot(dx, dy));
        }
    }
    return best;
}

TEST(JapanMapLabels, EveryLabelCentreLiesOnOrNearLand) {
    const QImage image = japan_map_image();
    int on_land = 0;
    for (const screens::PrefectureLabel& label : screens::prefecture_labels) {
        const QRect box = given_box(label);
        // The centre comes from the given box, not the shown size, and keeps the half pixel of an
        // odd width or height.
        const QPointF centre(box.x() + box.width() / 2.0, box.y() + box.height() / 2.0);
        const double distance = distance_to_land(image, centre);
        EXPECT_LE(distance, 10.0) << label.name << " centre " << centre.x() << ", " << centre.y();
        // The distance is exactly 0 only when the centre falls inside, or on the edge of, a land
        // or coast pixel's square.
        if (distance == 0.0) ++on_land;
    }
    // Most labels sit right on land; the rest are beside a coast.
    EXPECT_GE(on_land, 35);
}

TEST(JapanMapLabels, InsetLabelsLieInTheirFramesAndNoOtherLabelDoes) {
    for (const screens::PrefectureLabel& label : screens::prefecture_labels) {
        const QRect box = picture_box(label);
        const std::string name(label.name);
        // Each check compares two bools. It fails when the named label lies outside its frame, and
        // also when any other label lies wholly inside that frame.
        EXPECT_EQ(hokkaido_frame.contains(box), name == "hokkaidou") << name;
        EXPECT_EQ(south_west_frame.contains(box), name == "Okinawa") << name;
        // Uses intersects, not contains: no label may even touch the Ogasawara frame area.
        EXPECT_FALSE(ogasawara_frame.intersects(box)) << name;
        EXPECT_TRUE(QRect(0, 32, 320, 208).contains(box)) << name;  // below the band, inside the picture
    }
}

// Every caption, drawn from its label's top left in its font, leaves no ink outside the label's box.
TEST(JapanMapLabels, CaptionsFitTheirBoxes) {
    for (const screens::PrefectureLabel& label : screens::prefecture_labels) {
        const QString caption = caption_of(label);
        const QSize size = map_label_size(label);
        const QFont font = map_label_font(caption, size.width());
        // Every label uses 8.25 points; captions are fitted by stretch, not by a smaller size.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25) << label.name;
        // The image is 20 pixels wider and taller than the label, so ink spilling right or down
        // lands in the margin and is counted.
        QImage image(size.width() + 20, size.height() + 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor(map_band));
        // The text is drawn in map_band on white, so ink is told apart from the background by
        // colour alone.
        painter.drawText(QRect(QPoint(0, 0), image.size()), Qt::AlignLeft | Qt::AlignTop, caption);
        painter.end();
        int ink = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Any pixel that is not pure white counts as ink, whatever its shade.
                if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
                ++ink;
                if (x >= size.width() || y >= size.height()) ++outside;
            }
        }
        // More than 40 ink pixels shows that glyphs were actually drawn, so an empty drawing
        // cannot pass as fitting.
        EXPECT_GT(ink, 40) << label.name;
        EXPECT_EQ(outside, 0) << label.name << " in " << size.width() << " x " << size.height();
    }
}

TEST(JapanMapLabels, OnlySaitamaIsCondensedAndOnlyIbarakiGrows) {
    for (const screens::PrefectureLabel& label : screens::prefecture_labels) {
        const std::string name(label.name);
        const QSize size = map_label_size(label);
        const QFont font = map_label_font(caption_of(label), size.width());
        // Qt reports stretch 0 for a font left at any stretch, so 0 is not counted as condensed;
        // only Saitama may be below 100.
        EXPECT_EQ(font.stretch() < 100 && font.stretch() != 0, name == "Saitama")
            << name << " " << font.stretch();
        EXPECT_EQ(size.width(), ui::px(label.width)) << name;
        // Every shown width equals the layout width; only Ibaragi's shown height differs from its
        // layout height.
        EXPECT_EQ(size.height() != ui::px(label.height), name == "Ibaragi") << name;
    }
    // "埼玉県" keeps all three characters, in the 25 pixels of its label.
    const QFont saitama = map_label_font(QStringLiteral("埼玉県"), 25);
    EXPECT_LE(QFontMetrics(saitama).horizontalAdvance(QStringLiteral("埼玉県")), 25);
    EXPECT_GE(QFontMetrics(saitama).horizontalAdvance(QStringLiteral("埼玉県")), 22);
}

TEST(JapanMapLabels, GrowingIbarakiCoversNoFurtherLabel) {
    const screens::PrefectureLabel* ibaraki = nullptr;
    for (const screens::PrefectureLabel& label : screens::prefecture_labels) {
        // There is no break, so the loop keeps the last label with this name.
        if (label.name == "Ibaragi") ibaraki = &label;
    }
    ASSERT_NE(ibaraki, nullptr);
    // Each other label must overlap the grown box exactly when it overlapped the given box, so
    // growing adds no new overlap.
    const QRect grown = picture_box(*ibaraki);
    const QRect given = given_box(*ibaraki);
    // Stops if the label did not grow, since the overlap comparison would then prove nothing.
    ASSERT_GT(grown.height(), given.height());
    for (const screens::PrefectureLabel& other : screens::prefecture_labels) {
        if (&other == ibaraki) continue;
        EXPECT_EQ(grown.intersects(given_box(other)), given.intersects(given_box(other))) << other.name;
    }
}

TEST(JapanMapLabels, SizesAndCaptions) {
    struct Case {
        const char* caption;
        int width;
        int height;
    };
    // Widths and heights are in twips, as the layout stores them.
    constexpr Case cases[] = {
        {"北海道", 495, 195}, {"神奈川", 495, 165}, {"鹿児島", 495, 165}, {"和歌山", 525, 165},
        {"沖縄", 435, 165},   {"茨城", 375, 135},   {"愛媛", 375, 195},   {"三重", 375, 195},
        {"青森", 375, 165},   {"埼玉県", 375, 165},
    };
    for (const Case& c : cases) {
        const PrefectureLabel* found = nullptr;
        for (const PrefectureLabel& label : prefecture_labels) {
            if (label.caption == c.caption) found = &label;
        }
        ASSERT_NE(found, nullptr) << c.caption;
        EXPECT_EQ(found->width, c.width) << c.caption;
        EXPECT_EQ(found->height, c.height) << c.caption;
    }
    int tall = 0;
    int other = 0;
    for (const PrefectureLabel& label : prefecture_labels) {
        if (label.height == 195 && label.width == 375) ++tall;
        if (label.width == 375 && label.height == 165) ++other;
    }
    // 375 by 195 twips is the tall size, used by 8 labels. 375 by 165 is the usual size, used by
    // 46 - 8 - 6 = 32 labels once the six other sizes in the table above are taken off.
    EXPECT_EQ(tall, 8);
    EXPECT_EQ(other, 46 - 8 - 6);
}

TEST(JapanMapLabels, TottoriListsTheGroup911) {
    for (const PrefectureLabel& label : prefecture_labels) {
        if (label.name != "Tottori") continue;
        EXPECT_EQ(label.caption, "鳥取");
        EXPECT_EQ(label.prefecture().prefecture, "鳥取県");
        EXPECT_EQ(label.first_code, 911);
        // Returns after the first Tottori label. Falling out of the loop means none was found,
        // which is reported as a failure.
        return;
    }
    ADD_FAILURE() << "no label Tottori";
}

}  // namespace
}  // namespace tg::screens
