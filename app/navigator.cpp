#include "app/navigator.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "app/main_window.h"
#include "screens/deletion_screen.h"
#include "screens/result_panel.h"
#include "screens/result_screen.h"
#include "screens/saved_day_viewer.h"
#include "screens/settings_screen.h"
#include "screens/viewer_panel.h"
#include "store/result_store.h"
#include "ui/widgets/message_box.h"

namespace tg::app {

Navigator::Navigator(std::string result_root, QObject* parent)
    : QObject(parent), result_root_(std::move(result_root)) {}

Navigator::~Navigator() {
    // Windows without a parent are ours to destroy.
    close(sea_tide_window_);
    close(month_table_);
    close(viewer_panel_);
    close(viewer_);
    close(result_panel_);
    close(result_screen_);
    close(deletion_screen_);
    close(settings_screen_);
    close(main_window_);
}

template <typename W>
void Navigator::close(QPointer<W>& window) {
    if (!window) return;  // closing a window that is not open does nothing
    W* w = window.data();
    // The sea-tide window closes with the panel that opened it.
    if (sea_tide_window_ && sea_tide_window_->parentWidget() == w) close(sea_tide_window_);
    window.clear();
    w->close_by_program();
    w->deleteLater();  // a window may be closed from the handler of its own button
}

void Navigator::start() {
    open_main_window()->show();
}

MainWindow* Navigator::open_main_window() {
    if (main_window_) return main_window_;
    main_window_ = new MainWindow;
    connect(main_window_, &MainWindow::end_requested, this, &Navigator::end_program);
    connect(main_window_, &MainWindow::settings_requested, this, &Navigator::go_to_settings);
    connect(main_window_, &MainWindow::deletion_requested, this, &Navigator::go_to_deletion);
    connect(main_window_, &MainWindow::month_table_requested, this, &Navigator::go_to_month_table);
    return main_window_;
}

void Navigator::show_main_window() {
    MainWindow* w = open_main_window();
    w->show();
    w->raise();
    w->activateWindow();
}

screens::SettingsScreen* Navigator::open_settings_screen() {
    if (settings_screen_) return settings_screen_;
    settings_screen_ = new screens::SettingsScreen(settings_, result_root_);
    connect(settings_screen_, &screens::SettingsScreen::end_requested, this, &Navigator::end_program);
    connect(settings_screen_, &screens::SettingsScreen::menu_requested, this, &Navigator::settings_menu);
    connect(settings_screen_, &screens::SettingsScreen::confirmed, this, &Navigator::settings_confirmed);
    connect(settings_screen_, &screens::SettingsScreen::month_table_requested, this,
            &Navigator::settings_month_table);
    return settings_screen_;
}

void Navigator::show_settings_screen() {
    screens::SettingsScreen* w = open_settings_screen();
    w->show();
    w->raise();
    w->activateWindow();
}

screens::ResultScreen* Navigator::prepare_result_screen() {
    // Every confirmation prepares a new result screen: a screen runs its calculation only once. A
    // result panel still open (the main window may lead back to the settings screen while a day is
    // shown) served the old screen and goes with it.
    close(result_panel_);
    close(result_screen_);
    result_screen_ = new screens::ResultScreen(day_);
    result_screen_->fill_header();
    return result_screen_;
}

void Navigator::open_result_panel() {
    if (!result_screen_) prepare_result_screen();
    if (!result_panel_) {
        result_panel_ = new screens::ResultPanel(*result_screen_, day_.location);
        connect(result_panel_, &screens::ResultPanel::end_requested, this, &Navigator::result_panel_end);
        connect(result_panel_, &screens::ResultPanel::menu_requested, this, &Navigator::result_panel_menu);
        connect(result_panel_, &screens::ResultPanel::reset_requested, this, &Navigator::result_panel_reset);
        connect(result_panel_, &screens::ResultPanel::sea_tide_requested, this,
                &Navigator::result_panel_sea_tide);
        connect(result_screen_, &screens::ResultScreen::calculation_finished, result_panel_,
                &screens::ResultPanel::offer_save_and_print);
    }
    result_panel_->show();
}

void Navigator::open_viewer() {
    close(viewer_panel_);
    close(viewer_);
    viewer_ = new screens::SavedDayViewer(day_.location);
    viewer_panel_ = new screens::ViewerPanel(*viewer_);
    connect(viewer_panel_, &screens::ViewerPanel::end_requested, this, &Navigator::viewer_panel_end);
    connect(viewer_panel_, &screens::ViewerPanel::menu_requested, this, &Navigator::viewer_panel_menu);
    connect(viewer_panel_, &screens::ViewerPanel::reset_requested, this, &Navigator::viewer_panel_reset);
    connect(viewer_panel_, &screens::ViewerPanel::recalculate_requested, this,
            &Navigator::viewer_panel_recalculate);
    connect(viewer_panel_, &screens::ViewerPanel::sea_tide_requested, this,
            &Navigator::viewer_panel_sea_tide);
    viewer_->show();
    viewer_panel_->show();
    if (!viewer_->damage_message().isEmpty()) ui::message_box(viewer_, viewer_->damage_message());
}

// Rows 1, 4, 18 and the end of rows 10 and 13: at once, without a question and without saving.
void Navigator::end_program() {
    if (ended_) return;
    ended_ = true;
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    emit program_ended();
}

// Row 2: open the settings screen (or show the one left open by its "メニュー"), clear its tide inputs,
// close the main window.
void Navigator::go_to_settings() {
    show_settings_screen();
    settings_screen_->reset_tide_inputs();
    close(main_window_);
}

// Row 3: the deletion screen over the hidden main window.
void Navigator::go_to_deletion() {
    if (!deletion_screen_) {
        deletion_screen_ = new screens::DeletionScreen(settings_, result_root_);
        connect(deletion_screen_, &screens::DeletionScreen::menu_requested, this, &Navigator::deletion_menu);
        connect(deletion_screen_, &screens::DeletionScreen::end_requested, this, &Navigator::end_program);
    }
    deletion_screen_->show();
    if (main_window_) main_window_->hide();
}

// Row 5: the settings screen stays open and visible behind the main window.
void Navigator::settings_menu() {
    if (settings_screen_) settings_screen_->close_keypad();
    close(result_panel_);  // a panel is never left without its result screen
    close(result_screen_);
    show_main_window();
}

// Row 6: the settings screen has confirmed a day: its request and where it is kept.
void Navigator::settings_confirmed(const day::ConfirmedDay& day) {
    confirm_day(day);
}

void Navigator::confirm_day(const day::ConfirmedDay& day) {
    day_ = day;
    last_station_month_ =
        StationMonth{day.request.station_code, {day.request.date.year, day.request.date.month}};
    prepare_result_screen();
    if (store::day_record_exists(QString::fromStdString(day_.location.dat_path))) {
        open_viewer();
    } else {
        result_screen_->show();
        open_result_panel();
    }
    close(settings_screen_);
}

// Row 10.
void Navigator::result_panel_end() {
    close(main_window_);
    close(result_screen_);
    end_program();
}

// Row 11.
void Navigator::result_panel_menu() {
    show_main_window();
    close(settings_screen_);
    close(result_panel_);
    close(result_screen_);
}

// Row 12.
void Navigator::result_panel_reset() {
    show_settings_screen();
    settings_screen_->reset_tide_inputs();
    close(result_screen_);
    close(result_panel_);
}

// Row 13.
void Navigator::viewer_panel_end() {
    close(viewer_);
    close(viewer_panel_);
    close(main_window_);
    end_program();
}

// Row 14: the prepared result screen stays open and hidden.
void Navigator::viewer_panel_menu() {
    show_main_window();
    close(viewer_);
    close(viewer_panel_);
}

// Row 15.
void Navigator::viewer_panel_reset() {
    show_settings_screen();
    settings_screen_->reset_tide_inputs();
    close(viewer_);
    close(viewer_panel_);
}

// Row 16: the result screen prepared by the confirmation, not yet computed.
void Navigator::viewer_panel_recalculate() {
    if (!result_screen_) prepare_result_screen();
    result_screen_->show();
    open_result_panel();
    close(viewer_);
    close(viewer_panel_);
}

// Row 17: the same main window that was hidden.
void Navigator::deletion_menu() {
    show_main_window();
    close(deletion_screen_);
}

// Rows 19 and 20: the sea tides of the confirmed day, in a window that belongs to the panel (one at a
// time: a second click shows the same window again).
void Navigator::show_sea_tide_window(QWidget* panel) {
    if (sea_tide_window_ && sea_tide_window_->parentWidget() != panel) close(sea_tide_window_);
    if (!sea_tide_window_) {
        sea_tide_window_ = new screens::SeaTideWindow(day_.request, panel);
        connect(sea_tide_window_, &screens::SeaTideWindow::close_requested, this, &Navigator::sea_tide_close);
    }
    sea_tide_window_->show();
    sea_tide_window_->raise();
    sea_tide_window_->activateWindow();
}

// Row 19.
void Navigator::result_panel_sea_tide() {
    if (result_panel_) show_sea_tide_window(result_panel_);
}

// Row 20.
void Navigator::viewer_panel_sea_tide() {
    if (viewer_panel_) show_sea_tide_window(viewer_panel_);
}

// Row 21.
void Navigator::sea_tide_close() {
    close(sea_tide_window_);
}

void Navigator::open_month_table(int station_code, month::YearMonth ym) {
    close(month_table_);
    month_table_ = new screens::MonthTableWindow(station_code, ym);
    last_station_month_ = StationMonth{station_code, month_table_->shown_month()};
    connect(month_table_, &screens::MonthTableWindow::month_shown, this,
            [this](int code, const month::YearMonth& shown) {
                last_station_month_ = StationMonth{code, shown};
            });
    connect(month_table_, &screens::MonthTableWindow::day_chosen, this, &Navigator::month_table_day);
    connect(month_table_, &screens::MonthTableWindow::reset_requested, this, &Navigator::month_table_reset);
    connect(month_table_, &screens::MonthTableWindow::menu_requested, this, &Navigator::month_table_menu);
    connect(month_table_, &screens::MonthTableWindow::end_requested, this, &Navigator::month_table_end);
    month_table_->show();
    month_table_->raise();
    month_table_->activateWindow();
}

// Row 22: the month table of the last station and month, or without one the settings screen (row 2).
// A settings screen left open behind the main window waits hidden, without its keypad.
void Navigator::go_to_month_table() {
    if (!last_station_month_) {
        go_to_settings();
        return;
    }
    open_month_table(last_station_month_->station_code, last_station_month_->month);
    if (settings_screen_) {
        settings_screen_->close_keypad();
        settings_screen_->hide();
    }
    close(main_window_);
}

// Row 23: the settings screen's "月間表" (date and station checked there); the screen waits hidden with
// its inputs, without its keypad.
void Navigator::settings_month_table(int station_code, int year, int month) {
    if (!month::is_admitted_month({year, month})) return;
    open_month_table(station_code, {year, month});
    if (settings_screen_) {
        settings_screen_->close_keypad();
        settings_screen_->hide();
    }
}

// Row 24: a day of the month table becomes the day being chosen, with the prefecture that lists its
// station, and is confirmed as "設定終了" confirms one (row 6). The tide inputs are those of the
// settings screen the table was opened from if they belong to that day (filled again for it when they
// were filled automatically for another), or none.
void Navigator::month_table_day(int station_code, const engine::Date& date) {
    if (day::station_catalogue.find(station_code) == nullptr) return;
    if (settings_screen_) {
        settings_screen_->close_keypad();
        settings_screen_->choose_day(station_code, date);
    } else {
        // Tide inputs left from an earlier visit belong to another day.
        day::clear_tide_inputs(settings_.day);
        day::choose_day(settings_.day, station_code, date);
    }
    settings_.key_mode.clear();
    const std::optional<day::ConfirmedDay> day = day::confirm_day(settings_.day, result_root_);
    if (!day) return;
    close(month_table_);
    confirm_day(*day);
}

// Row 25.
void Navigator::month_table_reset() {
    show_settings_screen();
    settings_screen_->reset_tide_inputs();
    close(month_table_);
}

// Row 26.
void Navigator::month_table_menu() {
    show_main_window();
    close(settings_screen_);
    close(month_table_);
}

// Row 27.
void Navigator::month_table_end() {
    close(month_table_);
    end_program();
}

namespace {
template <typename... W>
void collect(QStringList& visible, QStringList& hidden, const W&... windows) {
    auto add = [&](QWidget* w) {
        if (!w) return;
        (w->isVisible() ? visible : hidden).append(w->objectName());
    };
    (add(windows), ...);
    std::sort(visible.begin(), visible.end());
    std::sort(hidden.begin(), hidden.end());
}
}  // namespace

QStringList Navigator::open_visible() const {
    QStringList visible, hidden;
    collect(visible, hidden, main_window_.data(), settings_screen_.data(), result_screen_.data(),
            result_panel_.data(), viewer_.data(), deletion_screen_.data(), viewer_panel_.data(),
            sea_tide_window_.data(), month_table_.data());
    return visible;
}

QStringList Navigator::open_hidden() const {
    QStringList visible, hidden;
    collect(visible, hidden, main_window_.data(), settings_screen_.data(), result_screen_.data(),
            result_panel_.data(), viewer_.data(), deletion_screen_.data(), viewer_panel_.data(),
            sea_tide_window_.data(), month_table_.data());
    return hidden;
}

}  // namespace tg::app
