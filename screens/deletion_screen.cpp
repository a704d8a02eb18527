/*
 * The deletion screen builds its controls from twips tables, lays the prefecture names over the
 * Japan map, and lets the user walk prefecture, then station, then date folder, and delete that
 * folder. choose_prefecture fills the station buttons from the catalogue and records the group's
 * first code. choose_station turns a button number into the station folder, and folder_change
 * opens the folder list there, uncovering it only on success. entry_selected shows the selected
 * date, and delete_selected confirms, calls the store and reports through deletion_message. The
 * chosen prefecture is also written into the shared CalcSettings.
 */
#include "screens/deletion_screen.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>

#include "day/request.h"
#include "screens/japan_map.h"
#include "store/result_store.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/message_box.h"

namespace tg::screens {

namespace {

using ui::Align;
using ui::black;
using ui::blue;
using ui::ControlKind;
using ui::ControlSpec;
using ui::rgb;
using ui::transparent;
using ui::twips;

constexpr QRgb light_cyan = rgb(128, 255, 255);
constexpr QRgb orange = rgb(255, 128, 0);

// A backdrop is a label with no text, a black foreground and the given background; its place in
// back_table decides what it covers, because controls are added in table order.
constexpr ControlSpec ground(const char* name, int x, int y, int width, int height, QRgb colour,
                             bool border = false) {
    return {name, ControlKind::label, "", twips(x, y, width, height), black, colour, border};
}

// Coloured grounds framing the areas, then the map with its border and the cyan ground of the title,
// which lies over the map's top band.
constexpr std::array<ControlSpec, 8> back_table{{
    ground("back_all", 60, 60, 9450, 6675, light_cyan),
    ground("back_ken", 5640, 360, 1875, 465, ui::grey, true),
    ground("back_lower", 360, 3990, 7980, 2640, blue),
    ground("back_captions", 420, 4020, 1950, 2550, ui::yellow),
    ground("back_delete", 930, 5250, 975, 735, blue),
    ground("back_right", 8490, 60, 1020, 6675, black),
    {"Image1", ControlKind::label, "", twips(360, 270, 4830, 3630), black, transparent, true},
    ground("back_title", 360, 270, 4830, 495, ui::cyan),
}};

// A caption keeps ControlSpec's defaults for the remaining fields: no border, its default
// alignment and font, and visible.
constexpr ControlSpec caption(const char* name, const char* text, int x, int y, int width, int height) {
    return {name, ControlKind::label, text, twips(x, y, width, height), black, transparent};
}

// Label5's underline is not set here; the constructor adds it to the font this table gives it.
constexpr std::array<ControlSpec, 8> label_table{{
    {"Label32",
     ControlKind::label,
     "既存データの削除 ",
     twips(510, 360, 2835, 285),
     ui::red,
     transparent,
     false,
     Align::left,
     {"ＭＳ 明朝", 15, true, true}},
    caption("Label15", "県名をｸﾘｯｸ", 3870, 450, 1125, 195),
    {"ken",
     ControlKind::label,
     "",
     twips(5760, 450, 1635, 285),
     blue,
     ui::grey,
     false,
     Align::centre,
     {"ＭＳ ゴシック", 12, true, false}},
    caption("Label8", "県  名", 450, 4080, 1935, 255),
    caption("Label11", "計算基準地点", 450, 4350, 1935, 255),
    caption("Label14", "計算基準年月日", 450, 4620, 1935, 285),
    caption("Label10", "年月日をｸﾘｯｸ ー>", 450, 6240, 1935, 255),
    {"Label5",
     ControlKind::label,
     "Marovin Slate",
     twips(5400, 6090, 2895, 495),
     orange,
     transparent,
     false,
     Align::left,
     {"ＭＳ ゴシック", 18, true, true}},
}};

// The folder list, below the buttons that cover it.
constexpr ui::TwipsRect dir1_place{2430, 4050, 2715, 2460};

// A panel is a blank, borderless, transparent button. mes_1 to mes_3 serve as text fields, and
// mask0 hides the folder list until a station folder is open.
constexpr ControlSpec panel(const char* name, int x, int y, int width, int height, bool visible = true) {
    return {name,  ControlKind::button,
            "",    twips(x, y, width, height),
            black, transparent,
            false, Align::centre,
            {},    visible};
}

// n counts from 1, and the rows are 240 twips apart but 255 twips high, so neighbours overlap by
// 15: n = 1 sits at y 780, and n = 16 at 780 + 240 × 15 = 4380. The buttons start hidden and are
// shown only once a prefecture gives them a name.
constexpr ControlSpec station_button(const char* name, int n) {
    return panel(name, 5700, 780 + 240 * (n - 1), 1725, 255, false);
}

// The 16 station buttons come first so that the constructor can fetch them as loc1 onward. These
// buttons are added after the folder list is created, so they lie above it.
constexpr std::array<ControlSpec, 24> button_table{{
    station_button("loc1", 1),
    station_button("loc2", 2),
    station_button("loc3", 3),
    station_button("loc4", 4),
    station_button("loc5", 5),
    station_button("loc6", 6),
    station_button("loc7", 7),
    station_button("loc8", 8),
    station_button("loc9", 9),
    station_button("loc10", 10),
    station_button("loc11", 11),
    station_button("loc12", 12),
    station_button("loc13", 13),
    station_button("loc14", 14),
    station_button("loc15", 15),
    station_button("loc16", 16),
    panel("mes_1", 2400, 4050, 2475, 285),
    panel("mes_2", 2400, 4350, 2475, 285),
    panel("mes_3", 2400, 4620, 2475, 285),
    panel("mask0", 2400, 4890, 2475, 1635),
    panel("Command2", 4860, 4320, 285, 1905),
    {"Command3",
     ControlKind::button,
     "削 除",
     twips(990, 5310, 855, 615),
     black,
     ui::green,
     false,
     Align::centre,
     {"ＭＳ ゴシック", 12, true, false}},
    {"Command4",
     ControlKind::button,
     "終  了",
     twips(8560, 150, 915, 270),
     black,
     transparent,
     false,
     Align::centre,
     {"ＭＳ ゴシック", 9.75, true, false}},
    {"Command1",
     ControlKind::button,
     "メニュー",
     twips(8560, 540, 915, 255),
     black,
     transparent,
     false,
     Align::centre,
     {"ＭＳ ゴシック", 9.75, true, false}},
}};

// The list's rows are as high as the panels over its upper part, so that the station folder and the
// two folders above it lie under mes_1 to mes_3 and its date folders start below them.
constexpr int dir1_row_height = 19;
// The two ancestor rows and the station folder make three rows of 19 pixels, 57 in all, under the
// three message panels.
constexpr int dir1_ancestor_rows = 2;

}  // namespace

// The map coordinates are moved right and up into the screen's frame, for example (1000, 3000)
// becomes (1300, 1350). hokkaidou and Miyazaki use their own offsets, and the label's size is
// kept.
ui::TwipsRect deletion_label_place(const PrefectureLabel& label) {
    const int right = label.name == "hokkaidou" ? 330 : 300;
    const int up = label.name == "Miyazaki" ? 1620 : 1650;
    return {label.x + right, label.y - up, label.width, label.height};
}

// cleanPath drops a trailing slash, so the folder's own name is tested. Only a name the store
// accepts as a date folder gives text; anything else gives empty text, which then keeps the delete
// button inert.
QString date_text_of(const QString& path) {
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    if (!store::is_date_dir_name(name)) return {};
    const int y = name.left(2).toInt();
    // A two-digit year above 79 is read as 19xx and the rest as 20xx: 98 gives 1998, 05 gives
    // 2005, and 79 gives 2079.
    const int year = y > 79 ? y + 1900 : y + 2000;
    return QStringLiteral(" %1年%2月%3日").arg(year).arg(name.mid(3, 2), name.right(2));
}

// Reasons are grouped into four messages. The remaining reasons return empty text, which callers
// take to mean that no box is shown.
QString deletion_message(store::DeleteReason reason) {
    switch (reason) {
        case store::DeleteReason::link_or_outside:
            return deletion_refused_message;
        case store::DeleteReason::not_deleted:
        case store::DeleteReason::no_permission:
        case store::DeleteReason::busy:
            return deletion_failed_message;
        case store::DeleteReason::record_kept:
        case store::DeleteReason::leftover_kept:
            return deletion_partial_message;
        case store::DeleteReason::folder_kept:
        case store::DeleteReason::folder_swapped:
            return deletion_folder_kept_message;
        case store::DeleteReason::none:
        case store::DeleteReason::not_a_date_folder:
        case store::DeleteReason::gone:
        case store::DeleteReason::no_picture:
            break;
    }
    return {};
}

// The detail depends on the reason. A swapped folder gets a fixed sentence, and a kept leftover
// names the file. Any other reason uses the store's text for the error, prefixed by the file in 「」
// when both are present. A reason with no base message returns empty without any detail.
QString deletion_message(const store::DeleteReport& report) {
    const QString message = deletion_message(report.reason);
    if (message.isEmpty()) return message;
    QString why;
    switch (report.reason) {
        case store::DeleteReason::folder_swapped:
            why = QStringLiteral(
                "2つのファイルは削除しましたが、フォルダの名前がほかのフォルダを指しています｡");
            break;
        case store::DeleteReason::leftover_kept:
            why = QStringLiteral("日付のデータは削除しましたが、前回の保存の残り「%1」を削除出来ません｡")
                      .arg(report.file);
            break;
        default:
            why = store::failure_reason(report.error);
            if (!report.file.isEmpty() && !why.isEmpty())
                why = QStringLiteral("「%1」: ").arg(report.file) + why;
            break;
    }
    // The detail goes on its own line under the base message, or is left out when empty.
    return why.isEmpty() ? message : message + QLatin1Char('\n') + why;
}

// The creation order below also sets the stacking: grounds, then map labels, then captions, then
// the folder list, then the buttons, each later one above the earlier.
DeletionScreen::DeletionScreen(CalcSettings& settings, std::string result_root, QWidget* parent)
    : ui::FixedWindow(QStringLiteral("重力変動データ削除"), deletion_screen_frame.size(), ui::red, parent),
      settings_(settings),
      result_root_(QString::fromStdString(result_root)) {
    setObjectName(QStringLiteral("Form6"));
    move(deletion_screen_frame.top_left());
    setFont(ui::screen_font(ui::gothic, 9.75));

    controls_.add(this, back_table);
    ui::ClickLabel* map = controls_.label(QStringLiteral("Image1"));
    map->setPixmap(QPixmap::fromImage(japan_map_image()));
    map->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Each lambda holds a reference to its entry in prefecture_labels, so that table has to
    // outlive the screen's connections.
    for (const PrefectureLabel& entry : prefecture_labels) {
        const QString text =
            QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size()));
        auto* label = new ui::ClickLabel(this);
        label->setObjectName(QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size())));
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMargin(0);
        label->setIndent(0);
        label->set_colours(blue, transparent);
        const ui::TwipsRect place = deletion_label_place(entry);
        // The size comes from map_label_size, and the font is fitted to the caption within the
        // place's width.
        label->setGeometry(QRect(place.top_left(), map_label_size(entry)));
        label->setFont(map_label_font(text, place.size().width()));
        connect(label, &ui::ClickLabel::clicked, this, [this, &entry] { choose_prefecture(entry); });
    }

    controls_.add(this, label_table);
    ken_ = controls_.label(QStringLiteral("ken"));
    // The table's font is copied so that only the underline changes.
    QFont underlined = controls_.label(QStringLiteral("Label5"))->font();
    underlined.setUnderline(true);
    controls_.label(QStringLiteral("Label5"))->setFont(underlined);

    dir1_ = new ui::FolderList(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setGeometry(dir1_place.pixels());
    dir1_->setFrameShape(QFrame::NoFrame);
    dir1_->set_row_height(dir1_row_height);
    dir1_->set_ancestor_rows(dir1_ancestor_rows);
    // QFileInfo::path gives the folder that contains result_root_. mask0 starts visible, so this
    // listing stays covered until a station folder opens.
    dir1_->set_folder(QFileInfo(result_root_).path());  // the working folder
    connect(dir1_, &ui::FolderList::folder_changed, this, &DeletionScreen::folder_change);
    connect(dir1_, &ui::FolderList::entry_selected, this, &DeletionScreen::entry_selected);

    controls_.add(this, button_table);
    mes_1_ = controls_.button(QStringLiteral("mes_1"));
    mes_2_ = controls_.button(QStringLiteral("mes_2"));
    mes_3_ = controls_.button(QStringLiteral("mes_3"));
    mask0_ = controls_.button(QStringLiteral("mask0"));
    for (int n = 1; n <= day::group_size; ++n) {
        QPushButton* button = controls_.button(QStringLiteral("loc%1").arg(n));
        loc_[static_cast<std::size_t>(n - 1)] = button;
        // n is captured by value, so each button reports its own number.
        connect(button, &QPushButton::clicked, this, [this, n] { choose_station(n); });
    }
    connect(controls_.button(QStringLiteral("Command3")), &QPushButton::clicked, this,
            &DeletionScreen::delete_selected);
    connect(controls_.button(QStringLiteral("Command4")), &QPushButton::clicked, this,
            &DeletionScreen::end_requested);
    connect(controls_.button(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &DeletionScreen::menu_requested);
}

// The three fields are cleared before anything else, so a station and date from the previous
// prefecture never stay shown.
void DeletionScreen::choose_prefecture(const PrefectureLabel& label) {
    mes_1_->setText(QString());
    mes_2_->setText(QString());
    mes_3_->setText(QString());
    const std::string_view prefecture_text = label.prefecture().prefecture;
    const QString prefecture =
        QString::fromUtf8(prefecture_text.data(), static_cast<qsizetype>(prefecture_text.size()));
    // Writing into settings_ makes the chosen prefecture visible to the other screens that share
    // the record.
    settings_.day.prefecture = std::string(prefecture_text);
    ken_->setText(prefecture);
    mes_1_->setText(prefecture);
    listed_first_code_ = label.first_code;
    const std::array<std::string, day::group_size> stations =
        day::group_stations(day::station_catalogue, label.first_code);
    for (std::size_t i = 0; i < loc_.size(); ++i) loc_[i]->setText(QString::fromStdString(stations[i]));
    // The list is covered again until a station of the new group is chosen. Buttons whose group
    // slot has no station are hidden.
    mask0_->setVisible(true);
    for (QPushButton* button : loc_) button->setVisible(!button->text().isEmpty());
}

// The code is counted from the group's first code, for example first code 331 and button 3 give
// 333. A negative listed_first_code_ means no prefecture has been chosen yet.
void DeletionScreen::choose_station(int n) {
    if (n < 1 || n > day::group_size) return;
    // The station of the listed group's n-th code; its folder is named by the code.
    const int code = listed_first_code_ + n - 1;
    const day::Station* station = listed_first_code_ >= 0 ? day::station_catalogue.find(code) : nullptr;
    mes_2_->setText(
        station ? QString::fromUtf8(station->text.data(), static_cast<qsizetype>(station->text.size()))
                : QString());
    station_folder_ = result_root_ + QLatin1Char('/') +
                      (station ? QString::fromStdString(day::stn_code_of(code)) : QString());
    folder_change();
}

// This also answers the list's own folder_changed signal, so a move in the list asks for the
// station folder again. While station_folder_ is empty, the mask stays up.
void DeletionScreen::folder_change() {
    // The list is uncovered exactly when it shows the station folder.
    const bool opened = !station_folder_.isEmpty() && dir1_->set_folder(station_folder_);
    mask0_->setVisible(!opened);
}

void DeletionScreen::entry_selected() {
    mes_3_->setText(date_text_of(dir1_->selected_path()));
}

// All three must be present: a date read from the selection, a station, and a selected path.
void DeletionScreen::delete_selected() {
    const QString path = dir1_->selected_path();
    if (mes_3_->text().isEmpty() || mes_2_->text().isEmpty() || path.isEmpty()) return;
    const QString question = QDir::toNativeSeparators(path) + QStringLiteral("を削除します");
    if (ui::message_box(this, question, ui::MessageButtons::OkCancel) != ui::MessageChoice::Ok) return;
    // The store deletes only a date folder of the result tree, and only its two files; when it stops,
    // the list and the date stay as they are and the screen says why.
    store::DeleteReport report;
    store::delete_saved_day(path, result_root_, nullptr, {}, &report);
    // A refusal or a not_deleted result leaves everything untouched, so the list is not refreshed.
    if (report.result == store::DeleteResult::refused || report.reason == store::DeleteReason::not_deleted) {
        const QString message = deletion_message(report);
        if (!message.isEmpty()) ui::message_box(this, message);
        return;
    }
    // Whatever was deleted is gone from the list; what stayed is named with why.
    dir1_->refresh();
    // The date is cleared only when the folder is really gone, so a folder left behind stays
    // selected and named.
    if (!QFileInfo::exists(path)) mes_3_->setText(QString());
    // deletion_message stays silent for outcomes that need no box.
    if (report.result != store::DeleteResult::deleted) {
        const QString message = deletion_message(report);
        if (!message.isEmpty()) ui::message_box(this, message);
    }
}

}  // namespace tg::screens
