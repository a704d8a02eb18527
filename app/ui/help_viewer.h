// The help viewer: shows one of the application's help files at its contents topic, in a window of
// its own beside the application.
#pragma once

#include <QString>
#include <QStringList>

class QTextBrowser;

namespace tg::ui {

// Folders searched, in order, for a help file given by its bare name: beside the program, then the
// installed share folder. Tests may put their own folder first.
QStringList help_search_path();
void set_help_search_path(const QStringList& folders);

// Full path of a help file, or an empty string when no folder of the search path holds it.
QString find_help_file(const QString& file_name);

// Opens (or raises) the help viewer on the file's contents topic. A file that cannot be found or read
// is reported inside the viewer itself. Returns the viewer's text browser (tests read it).
QTextBrowser* show_help(const QString& file_name);

}  // namespace tg::ui
