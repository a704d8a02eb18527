// A folder list: the folder it shows, a few of the folders above it, and the folders inside it.
//
// Rows from the top: up to `ancestor_rows` folders above the shown folder (outermost first), the shown
// folder itself, then its subfolders by name, each level indented a step further. Files are not
// listed. The list is read from the disk synchronously, when the folder is set and on refresh().
#pragma once

#include <QListWidget>
#include <QString>

namespace tg::ui {

class FolderList : public QListWidget {
    Q_OBJECT
  public:
    explicit FolderList(QWidget* parent = nullptr);

    // Shows the folder (absolute, or relative to the working directory) with nothing selected. Fails,
    // keeping what is shown, when the path is empty or names no folder. Emits no signal.
    bool set_folder(const QString& path);

    // The shown folder as an absolute path with "/" separators; empty before the first set_folder().
    const QString& folder() const { return folder_; }

    // Full path of the selected entry; the shown folder when no entry is selected.
    QString selected_path() const;

    // Reads the shown folder anew; the selection is cleared. A folder that has gone keeps its rows
    // above it and lists nothing inside.
    void refresh();

    // Height of one row in pixels and how many folders above the shown one are listed.
    void set_row_height(int pixels);
    int row_height() const { return row_height_; }
    void set_ancestor_rows(int rows);

    // Full path of the entry in a row (empty for a row that does not exist).
    QString path_at(int row) const;

  signals:
    // The user opened another folder by double-clicking its entry; the list shows it now.
    void folder_changed();
    // The user selected an entry (mouse or keys). Setting the folder or refreshing never emits it.
    void entry_selected();

  private:
    void fill();

    QString folder_;
    int row_height_ = 16;
    int ancestor_rows_ = 2;
    bool filling_ = false;
};

}  // namespace tg::ui
