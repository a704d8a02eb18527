// The help viewer: shows one of the application's help files at its contents topic, in a window of
// its own beside the application.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QTextBrowser;
class QWidget;

namespace tg::ui {

// Folders searched, in order, for a help file given by its bare name: beside the program, then the
// installed share folder. Tests may put their own folder first.
QStringList help_search_path();
void set_help_search_path(const QStringList& folders);

// Full path of a help file, or an empty string when no folder of the search path holds it.
QString find_help_file(const QString& file_name);

// Opens (or raises) the help viewer on the file's contents topic. A file that cannot be found or read
// is reported inside the viewer itself. The viewer opens beside `beside` (the main window) the first
// time, and where the user left it after that. Returns the viewer's text browser (tests read it).
QTextBrowser* show_help(const QString& file_name, const QWidget* beside = nullptr);

// Client-area sizes of the help viewer: the size it asks for, and the smallest it is made to fit.
inline constexpr QSize help_size{560, 560};
inline constexpr QSize help_smallest_size{360, 280};

// Where the help viewer opens beside a window whose frame (title bar included) is `beside`, on the
// screen area `screen`; `frame` is what the window system adds around a client area. It goes to the
// right of the window if there is room, else to its left, else below it, else above it, at
// `help_size` or made smaller down to `help_smallest_size`, and never over the window. On a screen
// too small for that it goes to the screen's right edge with its top below `keep_clear_to` (the
// bottom of the window's menu bar), so that the menus stay in reach. Returns the frame's top left and
// the client area's size.
QRect help_place(const QRect& beside, const QMargins& frame, const QRect& screen, int keep_clear_to);

}  // namespace tg::ui
