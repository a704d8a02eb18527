// The settings screen `SettingsScreen` ("Form2"): the reference station (prefecture first, on a map of
// Japan), the reference date and the optional tide data of the day. It writes them into the settings
// and, on "設定終了", checks that date and station are set and says that the day is confirmed, with the
// day's request and its location in the result tree.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "day/catalogue.h"
#include "screens/calc_settings.h"
#include "screens/keypad.h"
#include "screens/keypad_logic.h"
#include "screens/tide_inputs.h"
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
    // Loads the screen: the keypad hidden, the tide inputs cleared, the catalogue filled. The date, the
    // prefecture text and the station of the settings are left as they are. The settings must outlive
    // the screen; confirmed days lie below `result_root` ("<working folder>/elifatad").
    SettingsScreen(CalcSettings& settings, std::string result_root, QWidget* parent = nullptr);
    ~SettingsScreen() override;

    const ui::Controls& controls() const { return controls_; }

    // The keypad window; nullptr after close_keypad() until a field label opens it again.
    Calculator* keypad() const { return keypad_.data(); }

  public slots:
    // Clears the tide inputs: in the settings the four times (hour 0, minute -1: never set) and the
    // tide class; on the screen the captions of the four time fields and the colours of the tide
    // classes. Station, date, paths and the keypad are left alone.
    void reset_tide_inputs();

    // Destroys the keypad window (a field label makes a new one when it is clicked again).
    void close_keypad();

    // "潮汐を自動入力": fills the tide data from the sea tides computed for the chosen station and date,
    // as if the user had typed them: the tide inputs are cleared, the day's two main high waters (the
    // two highest, in time order) go into "満潮ー１" and "満潮ー２" and its two main low waters (the
    // two lowest) into "干潮ー１" and "干潮ー２" (each through the keypad's own "OK"), and the day's
    // tide class is chosen. Without a station or a date it says which is missing, as "設定終了" does;
    // for a station without a tide gauge it says so. In those cases nothing changes.
    void fill_tides();

    // A day chosen outside the screen (a day of the month table) takes the tide inputs: they stay if
    // they belong to it, are filled again for it if "潮汐を自動入力" filled them for another day and
    // they were not edited since, and are cleared otherwise. The settings' date is that day's.
    void tide_inputs_for_day(int station_code, const tg::engine::Date& date);

  signals:
    void end_requested();   // "終了"
    void menu_requested();  // "メニュー"
    // "設定終了" with date and station set: timei_name, stn_lat, stn_lon and key_mode ("") of the
    // settings are written, and the day is made of the station, the date, the prefecture text and the
    // tide data of the settings (day::confirm_day()).
    void confirmed(const tg::day::ConfirmedDay& day);
    // "月間表" with date and station set (the same messages as "設定終了" otherwise): the station's
    // code and the month of the date.
    void month_table_requested(int station_code, int year, int month);

  private:
    void list_prefecture(const day::PrefectureLabel& label);
    void choose_station(QWidget* button);
    void relist_stations();
    void choose_tide_class(ui::ClickLabel* chosen);
    void open_keypad(const KeypadField& field);
    void show_entry(const QString& label, const QString& caption);
    void confirm();
    // The message that says what is missing for a day (station, date or both), or an empty text;
    // the station's catalogue code goes to `code`.
    QString missing_for_day(std::int16_t& code);
    // For the buttons that use the chosen day without confirming it: the station's code when a
    // station and a date are chosen, the keypad's buffer left as it was; otherwise says which is
    // missing and gives -1.
    std::int16_t station_of_chosen_day();
    void ask_for_month_table();
    Calculator* ensure_keypad();
    // The station and date chosen on the screen, or none while either is missing.
    std::optional<ChosenDay> chosen_day() const;
    // The chosen day has changed (a station chosen, a date entered): the tide inputs follow it.
    void follow_chosen_day(const std::optional<ChosenDay>& day);
    // Fills the tide inputs for the day as "潮汐を自動入力" does; false, with nothing changed, when no
    // tide gauge serves the station.
    bool fill_tides_for(const ChosenDay& day);

    CalcSettings& settings_;
    std::string result_root_;
    ui::Controls controls_;
    std::unique_ptr<day::StationCatalogue> catalogue_;
    std::array<QWidget*, day::group_size> stations_{};
    QPointer<Calculator> keypad_;
    TideInputsOwner tide_owner_;
};

}  // namespace tg::screens
