#include "ui/widgets/fixed_window.h"

#include <QCloseEvent>
#include <QPalette>

namespace tg::ui {

FixedWindow::FixedWindow(const QString& caption, QSize client, QRgb ground, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setWindowTitle(caption);
    setFixedSize(client);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(ground));
    setPalette(palette);
    setAutoFillBackground(true);
}

bool FixedWindow::close_by_program() {
    closing_by_program_ = true;
    const bool closed = close();
    closing_by_program_ = false;
    return closed;
}

void FixedWindow::closeEvent(QCloseEvent* event) {
    // Close requests of the window system arrive as spontaneous events; the program's own closes
    // (and those of the application's quit) do not.
    if (event->spontaneous() && !closing_by_program_)
        event->ignore();
    else
        event->accept();
}

}  // namespace tg::ui
