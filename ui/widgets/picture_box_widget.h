// The widget that shows a picture box on screen.
#pragma once

#include <QWidget>

#include "ui/drawing/picture_box.h"

namespace tg::ui {

// Shows a picture box on screen: paints its image at the widget's top left and nothing else. The
// widget owns its box; draw into box(), then call refresh() to show the drawing.
class PictureBoxWidget : public QWidget {
    Q_OBJECT
  public:
    explicit PictureBoxWidget(int width = 330, int height = 240, QWidget* parent = nullptr);

    PictureBox& box() { return box_; }
    const PictureBox& box() const { return box_; }

    // Shows the picture as it stands at once; follows a change of the picture's size.
    void refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PictureBox box_;
};

}  // namespace tg::ui
