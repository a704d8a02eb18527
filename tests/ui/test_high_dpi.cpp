// The picture box on a high-DPI screen: the graph image is scaled up pixel for pixel, never smoothed,
// so that its one-pixel lines and bitmap text stay sharp.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>

#include "tests/support/print_to.h"
#include "ui/widgets/picture_box_widget.h"

namespace {

constexpr QRgb black = 0xff000000u;
constexpr QRgb white = 0xffffffffu;

// The widget painted onto a surface of the given device pixel ratio, as the window system would.
QImage shown_at(tg::ui::PictureBoxWidget& widget, qreal ratio) {
    const QSize device = (QSizeF(widget.size()) * ratio).toSize();
    QImage surface(device, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::green);
    widget.render(&surface);
    return surface;
}

// A picture of single black and white pixels: the hardest case for any smoothing.
void draw_checkerboard(tg::ui::PictureBox& box) {
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) box.pset(x, y, (x + y) % 2 ? black : white);
}

TEST(PictureBoxHighDpi, AtTwiceTheSizeEveryPixelBecomesAnExactTwoByTwoBlock) {
    tg::ui::PictureBoxWidget widget(40, 30);
    draw_checkerboard(widget.box());
    widget.refresh();
    const QImage shown = shown_at(widget, 2.0);
    ASSERT_EQ(shown.size(), QSize(80, 60));
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != widget.box().image().pixel(x / 2, y / 2)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "device pixels that differ from the picture pixel they stand for";
}

class FractionalRatio : public ::testing::TestWithParam<double> {};

TEST_P(FractionalRatio, ShowsOnlyThePicturesOwnColours) {
    tg::ui::PictureBoxWidget widget(40, 30);
    draw_checkerboard(widget.box());
    widget.refresh();
    const QImage shown = shown_at(widget, GetParam());
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) colours.insert(shown.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{black, white})) << colours.size() << " colours at ratio " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Ratios, FractionalRatio, ::testing::Values(1.25, 1.5, 1.75, 3.0));

}  // namespace
