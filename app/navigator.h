// Navigation between the windows: the one place that opens, shows, hides and closes them and ends
// the program. Screens only say what was asked of them (their signals); every row of the table of
// moves in docs/windows.md lives in a slot here, and the slots carry the rows' numbers.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "screens/calc_settings.h"
#include "screens/deletion_screen.h"
#include "screens/month_table_window.h"
#include "screens/result_panel.h"
#include "screens/result_screen.h"
#include "screens/saved_day_viewer.h"
#include "screens/sea_tide_window.h"
#include "screens/settings_screen.h"
#include "screens/viewer_panel.h"

namespace tg::app {

class Navigator : public QObject {
    Q_OBJECT
  public:
    // Saved days lie below `result_root` ("<working folder>/elifatad"), as main() finds it at start.
    explicit Navigator(std::string result_root, QObject* parent = nullptr);
    ~Navigator() override;

    // Start: the main window, opened and shown; nothing else is opened or read.
    void start();

    screens::CalcSettings& settings() { return settings_; }

    // The day of the last "設定終了": what the result screen computes, where its panel saves it and
    // where the viewer reads it.
    const day::ConfirmedDay& confirmed_day() const { return day_; }

    // The windows as they stand (nullptr when not open).
    MainWindow* main_window() const { return main_window_; }
    screens::SettingsScreen* settings_screen() const { return settings_screen_; }
    screens::ResultScreen* result_screen() const { return result_screen_; }
    screens::ResultPanel* result_panel() const { return result_panel_; }
    screens::SavedDayViewer* viewer() const { return viewer_; }
    screens::ViewerPanel* viewer_panel() const { return viewer_panel_; }
    screens::DeletionScreen* deletion_screen() const { return deletion_screen_; }
    screens::SeaTideWindow* sea_tide_window() const { return sea_tide_window_; }
    screens::MonthTableWindow* month_table() const { return month_table_; }

    // The station and month the main window's "月間表" opens: those shown last in the month table or of
    // the day confirmed last, whichever came later; none before either (kept for the session only).
    struct StationMonth {
        int station_code = 0;
        month::YearMonth month;
    };
    const std::optional<StationMonth>& last_station_month() const { return last_station_month_; }

    // Object names of the open windows, visible ones and hidden ones (the keypad aside), sorted.
    QStringList open_visible() const;
    QStringList open_hidden() const;

    // Whether the program was ended through one of the rows that end it.
    bool ended() const { return ended_; }

  signals:
    // The program is to end now; the application quits its event loop on it.
    void program_ended();

  public slots:
    void end_program();                                                    // rows 1, 4, 18
    void go_to_settings();                                                 // row 2
    void go_to_deletion();                                                 // row 3
    void settings_menu();                                                  // row 5
    void settings_confirmed(const tg::day::ConfirmedDay& day);             // row 6
    void result_panel_end();                                               // row 10
    void result_panel_menu();                                              // row 11
    void result_panel_reset();                                             // row 12
    void viewer_panel_end();                                               // row 13
    void viewer_panel_menu();                                              // row 14
    void viewer_panel_reset();                                             // row 15
    void viewer_panel_recalculate();                                       // row 16
    void deletion_menu();                                                  // row 17
    void result_panel_sea_tide();                                          // row 19
    void viewer_panel_sea_tide();                                          // row 20
    void sea_tide_close();                                                 // row 21
    void go_to_month_table();                                              // row 22
    void settings_month_table(int station_code, int year, int month);      // row 23
    void month_table_day(int station_code, const tg::engine::Date& date);  // row 24
    void month_table_reset();                                              // row 25
    void month_table_menu();                                               // row 26
    void month_table_end();                                                // row 27

  private:
    MainWindow* open_main_window();
    screens::SettingsScreen* open_settings_screen();
    screens::ResultScreen* prepare_result_screen();
    void open_result_panel();
    void open_viewer();
    void show_main_window();
    void show_settings_screen();
    void show_sea_tide_window(QWidget* panel);
    void open_month_table(int station_code, month::YearMonth ym);
    void confirm_day(const day::ConfirmedDay& day);

    template <typename W>
    void close(QPointer<W>& window);

    std::string result_root_;
    screens::CalcSettings settings_;
    day::ConfirmedDay day_;
    QPointer<MainWindow> main_window_;
    QPointer<screens::SettingsScreen> settings_screen_;
    QPointer<screens::ResultScreen> result_screen_;
    QPointer<screens::ResultPanel> result_panel_;
    QPointer<screens::SavedDayViewer> viewer_;
    QPointer<screens::ViewerPanel> viewer_panel_;
    QPointer<screens::DeletionScreen> deletion_screen_;
    QPointer<screens::SeaTideWindow> sea_tide_window_;  // belongs to the panel that opened it
    QPointer<screens::MonthTableWindow> month_table_;
    std::optional<StationMonth> last_station_month_;
    bool ended_ = false;
};

}  // namespace tg::app
