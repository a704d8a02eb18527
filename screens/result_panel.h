// The result panel `ResultPanel` ("Form4"): the narrow window beside the result screen with the actions on
// the shown day (save, print, back to the settings screen, back to the main window, quit).
#pragma once

#include <QPointer>

#include "day/request.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"
#include "ui/widgets/geometry.h"

class QPushButton;

namespace tg::screens {
class ResultScreen;
}

namespace tg::screens {

// Place and size of the panel in twips (client area), beside the result screen.
inline constexpr ui::TwipsRect result_panel_frame{8595, 345, 1920, 6825};

// The message of any failed print, here and on the viewer's panel.
inline constexpr const char* printer_unusable_message = "プリンタが使用出来ません｡";

class ResultPanel : public ui::FixedWindow {
    Q_OBJECT
  public:
    // The panel serves one result screen and saves its day to the day's location.
    // Once the screen is gone, saving and printing do nothing.
    ResultPanel(ResultScreen& result_screen, day::DayLocation location, QWidget* parent = nullptr);

    const ui::Controls& controls() const { return controls_; }

  public slots:
    // The run has finished: "印  刷" and then "保  存" become visible and enabled.
    void offer_save_and_print();

    // "保  存": saves the result screen's graph and its 45 texts to the day's paths. On success the
    // button is hidden and disabled; on a failure the store's message is shown and the button stays.
    void save();

    // "印  刷": prints the inside of the result screen as it stands; any failure shows the printer
    // message. The button stays.
    void print();

  signals:
    void end_requested();    // "終  了"
    void menu_requested();   // "メニュー"
    void reset_requested();  // "再設定"
    // "潮  汐": the sea tides of the day (shown from the start; the window computes what it shows).
    void sea_tide_requested();

  private:
    QPointer<ResultScreen> result_screen_;  // the screen may be closed before its panel
    day::DayLocation location_;
    ui::Controls controls_;
    QPushButton* sav_ = nullptr;
    QPushButton* pri_ = nullptr;
};

}  // namespace tg::screens
