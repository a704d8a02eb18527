// Window geometry: positions and sizes are given in twips (1/1440 inch), 15 twips to a pixel.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tg::ui {

inline constexpr int twips_per_pixel = 15;

// Twips to whole pixels, to the nearest pixel (halves away from zero).
constexpr int px(int twips) {
    return twips >= 0 ? (twips + twips_per_pixel / 2) / twips_per_pixel
                      : -((-twips + twips_per_pixel / 2) / twips_per_pixel);
}

// A rectangle given in twips, as the layout tables give it, in pixels.
struct TwipsRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr QRect pixels() const { return QRect(px(x), px(y), px(width), px(height)); }
    constexpr QPoint top_left() const { return QPoint(px(x), px(y)); }
    constexpr QSize size() const { return QSize(px(width), px(height)); }
};

}  // namespace tg::ui
