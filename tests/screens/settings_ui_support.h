// Driving the keypad and the settings screen as a user would: clicks on controls found by name.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <string_view>

#include "ui/widgets/geometry.h"

namespace tg::screens::testing {

inline QWidget* child(const QWidget* window, const QString& name) {
    return window->findChild<QWidget*>(name, Qt::FindChildrenRecursively);
}

inline QLabel* label(const QWidget* window, const QString& name) {
    return window->findChild<QLabel*>(name);
}

inline QPushButton* button(const QWidget* window, const QString& name) {
    return window->findChild<QPushButton*>(name);
}

inline QString text_of(const QWidget* window, const QString& name) {
    if (const QLabel* l = label(window, name)) return l->text();
    if (const QPushButton* b = button(window, name)) return b->text();
    return QStringLiteral("<no control %1>").arg(name);
}

// A left click in the middle of the named control. Returns false when there is no such control.
inline bool click(const QWidget* window, const QString& name) {
    QWidget* widget = child(window, name);
    if (!widget) return false;
    QTest::mouseClick(widget, Qt::LeftButton);
    return true;
}

// Clicks the keypad's keys for a text of digits and "/"; "C" clicks the delete key.
inline bool click_keys(const QWidget* keypad, std::string_view keys) {
    for (const char c : keys) {
        const QString name = c == '/'   ? QStringLiteral("xx")
                             : c == 'C' ? QStringLiteral("Command9")
                                        : QStringLiteral("x") + QLatin1Char(c);
        if (!click(keypad, name)) return false;
    }
    return true;
}

// A rectangle given in twips, in pixels.
inline QRect in_pixels(int x, int y, int width, int height) {
    return ui::TwipsRect{x, y, width, height}.pixels();
}

}  // namespace tg::screens::testing
