#include "ui/widgets/picture_box_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace tg::ui {

PictureBoxWidget::PictureBoxWidget(int width, int height, QWidget* parent)
    : QWidget(parent), box_(width, height) {
    setFixedSize(box_.width(), box_.height());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBoxWidget::refresh() {
    if (size() != box_.image().size()) setFixedSize(box_.image().size());
    if (isVisible()) {
        repaint();
    } else {
        update();
    }
}

void PictureBoxWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, box_.image());
}

}  // namespace tg::ui
