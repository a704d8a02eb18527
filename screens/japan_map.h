// The map of Japan under the prefecture labels of the settings and deletion screens, drawn by the
// application from its compiled-in coastlines (screens/japan_map_data.h).
#pragma once

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

#include "screens/map_labels.h"

namespace tg::screens {

// Size of the map picture in pixels.
inline constexpr int map_width = 320;
inline constexpr int map_height = 240;
// The blue band across the top of the picture, rows 0 to map_band_rows - 1.
inline constexpr int map_band_rows = 32;

// The picture's only colours.
inline constexpr QRgb map_sea = qRgb(0, 231, 255);
inline constexpr QRgb map_land = qRgb(135, 223, 0);
inline constexpr QRgb map_coast = qRgb(0, 0, 0);  // coastlines and inset frames
inline constexpr QRgb map_band = qRgb(0, 0, 255);

// The map picture: 320 x 240, RGB32, sea, land with one-pixel black coastlines (no anti-aliasing),
// the main islands turned clockwise across the lower part, insets for Hokkaido (upper middle), the
// south-western islands (upper left) and Ogasawara (lower right) in black frames, and the blue band
// over the top rows. Drawn once and shared; the returned image is an implicitly shared copy.
QImage japan_map_image();

// The font of a prefecture label's caption: "ＭＳ ゴシック" 8.25 point, condensed just enough for the
// caption to fit `box_width` pixels when it is wider. Only "埼玉県" (33 px) in its 25-pixel label needs
// it: running on, its last character would cover "茨城" and that label's click area.
QFont map_label_font(const QString& caption, int box_width);

// Size in pixels of a prefecture label over the map: the label's size in twips, made tall enough for
// its caption drawn from the top (ink down to the baseline row) when it is lower. Only "茨城" (9 px)
// grows, by two rows downward, which covers no other label. The position stays the screen's own.
QSize map_label_size(const PrefectureLabel& label);

}  // namespace tg::screens
