// The deletion screen `DeletionScreen` ("Form6"): finds a saved day by prefecture (on the map), station and
// date folder, and deletes it from the result store after a confirmation that names the folder.
#pragma once

#include <QString>
#include <array>
#include <string>

#include "day/catalogue.h"
#include "screens/calc_settings.h"
#include "screens/map_labels.h"
#include "store/result_store.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"
#include "ui/widgets/geometry.h"

class QPushButton;

namespace tg::ui {
class FolderList;
}

namespace tg::screens {

// Place and size of the screen in twips (client area).
inline constexpr ui::TwipsRect deletion_screen_frame{45, 330, 9570, 6795};

// Where a prefecture label of the settings screen's map stands on this screen, in twips: 300 to the
// right and 1650 up, except Hokkaido (330 to the right) and Miyazaki (1620 up).
ui::TwipsRect deletion_label_place(const PrefectureLabel& label);

// The date of a date folder as the screen shows it: a blank, the year in four digits, "年", the month,
// "月", the day, "日" (" 1996年05月23日" for ".../96_05_23"). Years 80 to 99 are 1980 to 1999, 00 to 79
// are 2000 to 2079. Empty when the path's last part is not named like a date folder ("YY_MM_DD").
QString date_text_of(const QString& path);

// What the screen says when a confirmed deletion does not remove the whole day.
inline const QString deletion_refused_message =
    QStringLiteral("リンクか保存データの外にあるフォルダのため、削除しませんでした｡");
inline const QString deletion_failed_message = QStringLiteral("データを削除出来ませんでした｡");
inline const QString deletion_partial_message = QStringLiteral("データの一部を削除出来ませんでした｡");
inline const QString deletion_folder_kept_message =
    QStringLiteral("フォルダに他のファイルがあるため、フォルダは削除しませんでした｡");

// The message for a deletion that stopped for this reason; empty where the screen says nothing: a
// path that names no date folder, a folder without its day picture (nothing is deleted), a folder
// that has gone meanwhile.
QString deletion_message(store::DeleteReason reason);

// The message after a deletion that stopped: deletion_message() of its reason and, on a second line,
// why (the file that stayed and the error), or empty when there is nothing to say.
QString deletion_message(const store::DeleteReport& report);

class DeletionScreen : public ui::FixedWindow {
    Q_OBJECT
  public:
    // The screen writes `ken_name` of the settings on a prefecture click; they must outlive it. It lists
    // and deletes the saved days of `result_root` ("<working folder>/elifatad").
    DeletionScreen(CalcSettings& settings, std::string result_root, QWidget* parent = nullptr);

    const ui::Controls& controls() const { return controls_; }
    ui::FolderList* folder_list() const { return dir1_; }

    // The station folder of the clicked station; empty until a station is clicked.
    const QString& station_folder() const { return station_folder_; }

  public slots:
    // Prefecture label click: clears the three panels, shows the prefecture, lists its stations and
    // covers the folder list.
    void choose_prefecture(const PrefectureLabel& label);
    // Station button click (n = 1 to 16): shows the station and opens its folder in the list.
    void choose_station(int n);
    // The list's Change handler: puts the list on the station folder and uncovers it, or covers it
    // when the station has no folder.
    void folder_change();
    // Selection in the list: shows the selected date folder's date, or clears the date panel.
    void entry_selected();
    // "削 除": deletes the selected date folder after the confirmation.
    void delete_selected();

  signals:
    void menu_requested();  // "メニュー"
    void end_requested();   // "終  了"

  private:
    CalcSettings& settings_;
    QString result_root_;
    ui::Controls controls_;
    ui::FolderList* dir1_ = nullptr;
    int listed_first_code_ = -1;  // the group on the station buttons; none before a prefecture click
    ui::ClickLabel* ken_ = nullptr;
    QPushButton* mes_1_ = nullptr;
    QPushButton* mes_2_ = nullptr;
    QPushButton* mes_3_ = nullptr;
    QPushButton* mask0_ = nullptr;
    std::array<QPushButton*, day::group_size> loc_{};
    QString station_folder_;
};

}  // namespace tg::screens
