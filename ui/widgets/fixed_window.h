// A top-level window of fixed size without close box, minimise or maximise buttons. The user cannot
// close it from its frame (the window system's close request, Alt+F4 included, is refused); the
// program closes it with close_by_program() or close(), and ending the application closes it too.
//
// Where a window stands: its place (left, top) is the top left of its frame, title bar and border
// included, as move() sets it before the window is shown; its size is that of its client area, in
// which its controls are laid out. Without a window manager frame and client area are one.
#pragma once

#include <QRgb>
#include <QSize>
#include <QString>
#include <QWidget>

namespace tg::ui {

class FixedWindow : public QWidget {
    Q_OBJECT
  public:
    // client: size of the client area in pixels; ground: the window's background colour.
    FixedWindow(const QString& caption, QSize client, QRgb ground, QWidget* parent = nullptr);

    // Closes the window as the program's own act. Returns whether it closed.
    bool close_by_program();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool closing_by_program_ = false;
};

}  // namespace tg::ui
