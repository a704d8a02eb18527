#include "ui/widgets/message_box.h"

#include <QMessageBox>

namespace tg::ui {

namespace {
MessageBoxHandler& handler() {
    static MessageBoxHandler h;
    return h;
}
}  // namespace

void set_message_box_handler(MessageBoxHandler h) {
    handler() = std::move(h);
}

MessageChoice message_box(QWidget* parent, const QString& text, MessageButtons buttons) {
    if (handler()) return handler()(text, buttons);
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral(" "));  // no title of its own
    box.setText(text);
    box.setIcon(buttons == MessageButtons::Ok ? QMessageBox::Information : QMessageBox::Question);
    if (buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
    }
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Ok ? MessageChoice::Ok : MessageChoice::Cancel;
}

}  // namespace tg::ui
