// Modal message boxes: a text with OK, or with OK and Cancel. They carry no title of their own.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tg::ui {

enum class MessageButtons { Ok, OkCancel };
enum class MessageChoice { Ok, Cancel };

// Shows the text modally over parent and returns the button chosen (Ok for an OK-only box).
MessageChoice message_box(QWidget* parent, const QString& text, MessageButtons buttons = MessageButtons::Ok);

// Tests put a handler here that answers instead of a person; an empty handler restores the real box.
using MessageBoxHandler = std::function<MessageChoice(const QString& text, MessageButtons buttons)>;
void set_message_box_handler(MessageBoxHandler handler);

}  // namespace tg::ui
