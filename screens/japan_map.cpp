#include "screens/japan_map.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <algorithm>
#include <array>

#include "screens/japan_map_data.h"
#include "ui/drawing/fonts.h"
#include "ui/widgets/geometry.h"

namespace tg::screens {
namespace {

// Parts in drawing order: each inset is drawn over whatever lies under its frame.
constexpr std::array<MapPart, 4> drawing_order{MapPart::main_islands, MapPart::hokkaido,
                                               MapPart::south_west_islands, MapPart::ogasawara};

const MapFrame* frame_of(MapPart part) {
    for (const MapFrame& frame : japan_map_frames()) {
        if (frame.part == part) return &frame;
    }
    return nullptr;
}

QPolygon ring_polygon(const MapRing& ring) {
    const auto points = japan_map_points().subspan(ring.first, ring.count);
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const MapPoint& p : points) polygon.append(QPoint(p.x, p.y));
    return polygon;
}

// Fills the land of one part. A pixel is land when its point (x, y) lies inside a ring, so the
// polygon is moved by half a pixel: the raster fills the pixels whose centres lie inside.
void fill_land(QPainter& painter, MapPart part) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(map_land));
    for (const MapRing& ring : japan_map_rings()) {
        if (ring.part != part || ring.count < 3) continue;
        QPolygonF polygon(ring_polygon(ring));
        polygon.translate(0.5, 0.5);
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
}

// Draws the coastlines of one part as one-pixel lines through the ring points' pixels. Islands
// smaller than a pixel or two are a dot or a short line.
void draw_coasts(QPainter& painter, MapPart part) {
    painter.setPen(QPen(QColor(map_coast), 0));
    painter.setBrush(Qt::NoBrush);
    for (const MapRing& ring : japan_map_rings()) {
        if (ring.part != part || ring.count == 0) continue;
        const QPolygon polygon = ring_polygon(ring);
        if (polygon.size() == 1) {
            painter.drawPoint(polygon.first());
        } else if (polygon.size() == 2) {
            painter.drawLine(polygon[0], polygon[1]);
        } else {
            painter.drawPolygon(polygon);
        }
    }
}

QImage render_map() {
    QImage image(map_width, map_height, QImage::Format_RGB32);
    image.fill(map_sea);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (MapPart part : drawing_order) {
        const MapFrame* frame = frame_of(part);
        QRect inside = image.rect();
        if (frame != nullptr) {
            inside =
                QRect(QPoint(frame->left + 1, frame->top + 1), QPoint(frame->right - 1, frame->bottom - 1));
            painter.fillRect(inside, QColor(map_sea));
        }
        painter.setClipRect(inside);
        fill_land(painter, part);
        draw_coasts(painter, part);
        painter.setClipping(false);
        if (frame != nullptr) {
            // A one-pixel pen draws the outline of QRect(x, y, w, h) on columns x..x+w and rows y..y+h.
            painter.setPen(QPen(QColor(map_coast), 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(frame->left, frame->top, frame->right - frame->left, frame->bottom - frame->top);
        }
    }
    painter.fillRect(0, 0, map_width, map_band_rows, QColor(map_band));
    painter.end();
    return image;
}

}  // namespace

QImage japan_map_image() {
    static const QImage image = render_map();
    return image;
}

QFont map_label_font(const QString& caption, int box_width) {
    QFont font = ui::screen_font(ui::gothic, 8.25);
    const int width = QFontMetrics(font).horizontalAdvance(caption);
    if (width <= box_width || box_width <= 0) return font;
    // Narrow the glyphs, not the spacing, so the characters stay apart; never below half width.
    int stretch = std::max(50, box_width * 100 / width);
    font.setStretch(stretch);
    while (stretch > 50 && QFontMetrics(font).horizontalAdvance(caption) > box_width)
        font.setStretch(--stretch);
    return font;
}

QSize map_label_size(const PrefectureLabel& label) {
    const QString caption =
        QString::fromUtf8(label.caption.data(), static_cast<qsizetype>(label.caption.size()));
    const int width = ui::px(label.width);
    const QFontMetrics metrics(map_label_font(caption, width));
    // Kanji ink ends on the baseline row; the descent below it stays empty.
    return QSize(width, std::max(ui::px(label.height), metrics.ascent() + 1));
}

}  // namespace tg::screens
