// The settings screen `SettingsScreen` ("Form2"): the reference station (prefecture first, on a map of
// Japan), the reference date and the optional tide data of the day. Its controls edit the day being
// chosen (day::DayDraft, in the settings) and show it; on "設定終了" it checks that date and station
// are set and says that the day is confirmed (day::confirm_day()), with the day's request and its
// location in the result tree.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "day/catalogue.h"
#include "day/day_draft.h"
#include "screens/calc_settings.h"
#include "screens/keypad.h"
#include "screens/keypad_logic.h"
#include "screens/map_labels.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"

namespace tg::screens {

// Client area in twips, and where the window stands on the screen.
inline constexpr ui::TwipsRect settings_screen_window{75, 345, 7230, 5745};
inline constexpr QRgb settings_screen_ground = ui::black;

// The caption of `location` while no station is chosen.
inline const QString location_prompt = QStringLiteral("県名をクリック");

// Messages of "設定終了" when something is missing.
inline const QString both_missing_message =
    QStringLiteral("｢基準年月日｣ と ｢基準地点｣ が設定されていません。");
inline const QString station_missing_message = QStringLiteral("｢基準地点｣ が設定されていません。");
inline const QString date_missing_message = QStringLiteral("｢基準年月日｣ が設定されていません。");

// The message of "潮汐を自動入力" for a station that no tide gauge serves.
inline const QString no_gauge_message =
    QStringLiteral("｢基準地点｣ から 30 km 以内に潮位観測所がないため、干満潮時刻を計算出来ません。");

class SettingsScreen : public ui::FixedWindow {
    Q_OBJECT
  public:
    // Loads the screen: the keypad hidden, the tide inputs cleared, no station chosen (it is chosen
    // again on the map). The date and the prefecture text of the settings are left as they are. The
    // settings must outlive the screen; confirmed days lie below `result_root`
    // ("<working folder>/elifatad").
    SettingsScreen(CalcSettings& settings, std::string result_root, QWidget* parent = nullptr);
    ~SettingsScreen() override;

    const ui::Controls& controls() const { return controls_; }

    // The keypad window; nullptr after close_keypad() until a field label opens it again.
    Calculator* keypad() const { return keypad_.data(); }

  public slots:
    // Clears the tide inputs: in the day being chosen the four times (never set) and the tide class;
    // on the screen the captions of the four time fields and the colours of the tide classes.
    // Station, date and the keypad are left alone.
    void reset_tide_inputs();

    // Destroys the keypad window (a field label makes a new one when it is clicked again).
    void close_keypad();

    // "潮汐を自動入力": fills the tide data from the sea tides computed for the chosen station and date
    // (day::fill_tide_inputs()): the day's two main high waters (the two highest, in time order) in
    // "満潮ー１" and "満潮ー２", its two main low waters (the two lowest) in "干潮ー１" and "干潮ー２",
    // and the day's tide class; the keypad closes. Without a station or a date it says which is
    // missing, as "設定終了" does; for a station without a tide gauge it says so. In those cases
    // nothing changes.
    void fill_tides();

    // A day chosen outside the screen (a day of the month table) becomes the day being chosen
    // (day::choose_day()): the tide inputs stay if they belong to it, are filled again for it if
    // "潮汐を自動入力" filled them for another day and they were not edited since, and are cleared
    // otherwise.
    void choose_day(int station_code, const tg::engine::Date& date);

  signals:
    void end_requested();   // "終了"
    void menu_requested();  // "メニュー"
    // "設定終了" with date and station set: key_mode of the settings is emptied, and the day being
    // chosen is confirmed (day::confirm_day()).
    void confirmed(const tg::day::ConfirmedDay& day);
    // "月間表" with date and station set (the same messages as "設定終了" otherwise): the station's
    // code and the month of the date.
    void month_table_requested(int station_code, int year, int month);

  private:
    day::DayDraft& draft() { return settings_.day; }
    void list_prefecture(const PrefectureLabel& label);
    void choose_station(std::size_t button);
    void relist_stations();
    void choose_tide_class(tides::TideClass tide_class);
    void open_keypad(const KeypadField& field);
    void show_entry(const QString& label);
    void confirm();
    // The message that says what is missing for a day (station, date or both), or an empty text.
    QString missing_message() const;
    // For the buttons that use the chosen day without confirming it: true when a station and a date
    // are chosen; otherwise says which is missing.
    bool day_chosen_or_say();
    void ask_for_month_table();
    Calculator* ensure_keypad();
    // The tide inputs have followed a change of the chosen day: the screen shows what they became.
    void tide_inputs_followed(day::TideInputsChange change);
    // The tide classes' colours and the captions of the time fields, from the day being chosen.
    void show_tide_inputs();

    CalcSettings& settings_;
    std::string result_root_;
    ui::Controls controls_;
    std::array<QWidget*, day::group_size> stations_{};
    int listed_first_code_ = -1;  // the group on the station buttons; none before a prefecture click
    // Whether a time field shows its time: not from the click that opened the keypad on it until an
    // entry is accepted (the time is 0 h 0 min then, yet the field stays empty).
    std::array<bool, day::tide_slot_count> time_shown_{true, true, true, true};
    QPointer<Calculator> keypad_;
};

}  // namespace tg::screens
