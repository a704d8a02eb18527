// The saved-result viewer `SavedDayViewer` ("Form5"): a saved day's picture and its 45 texts laid out
// like the result screen. Its side panel is the `ViewerPanel` (viewer_panel.h).
#pragma once

#include <QImage>

#include "day/request.h"
#include "store/result_store.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"
#include "ui/widgets/geometry.h"

namespace tg::ui {
class PictureBoxWidget;
}

namespace tg::screens {

// Said instead of showing a saved day whose files are damaged.
inline const QString saved_day_damaged_message = QStringLiteral("保存されたデータが壊れています｡");

// Place and size in twips (client area): where the result screen stands.
inline constexpr ui::TwipsRect viewer_frame{60, 345, 8460, 6825};

class SavedDayViewer : public ui::FixedWindow {
    Q_OBJECT
  public:
    // Opens the saved day at the location's `bmp_path` and `dat_path` (open_saved_day()).
    explicit SavedDayViewer(day::DayLocation location, QWidget* parent = nullptr);

    // Reads the day picture and the day record anew and shows them. Never fails. A record that is
    // short, too long or not code page 932, or a picture file that cannot be read beside a good record,
    // is damage (a missing picture leaves the empty grid under the texts): the viewer then stays empty (the
    // empty graph grid, no texts), returns `damaged` and damage_message() says which file. A missing record
    // leaves it empty as well. Returns how the day was read.
    store::RecordStatus open_saved_day();

    // After open_saved_day() found damage: saved_day_damaged_message and the file's path on a second
    // line; empty otherwise.
    const QString& damage_message() const { return damage_message_; }

    // Shows a day that has been read: the picture (the empty graph grid when it is null), texts 1 to 4
    // always, texts 5 to 45 each only when not empty, and the high- and low-tide headings when one of
    // their times is shown.
    void show_day(const store::LoadedDay& day);

    // The window's inside as it stands, for printing.
    QImage client_image();

    const ui::Controls& controls() const { return controls_; }
    ui::PictureBoxWidget* picture1() const { return picture1_; }

  private:
    day::DayLocation location_;
    QString damage_message_;
    ui::Controls controls_;
    ui::PictureBoxWidget* picture1_ = nullptr;
};

}  // namespace tg::screens
