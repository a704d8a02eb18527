// The result screen `ResultScreen` ("Form3"): the day's graph with the result sheet beside and below it,
// and the button that runs the calculation for the confirmed day.
#pragma once

#include <QImage>
#include <QString>
#include <array>

#include "day/request.h"
#include "present/result_sheet.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"

class QPushButton;

namespace tg::ui {
class PictureBoxWidget;
}

namespace tg::screens {

// Where the screen stands, beside its result panel and in the viewer's place: the top left of its
// frame and the size of its client area (565 x 455 pixels).
inline constexpr ui::TwipsRect result_screen_frame{60, 345, 8475, 6825};
inline constexpr QRgb result_screen_ground = ui::grey;

class ResultScreen : public ui::FixedWindow {
    Q_OBJECT
  public:
    // The screen of a confirmed day: its request is computed, its scratch picture written by the run.
    explicit ResultScreen(const day::ConfirmedDay& day, QWidget* parent = nullptr);

    // The sheet the labels show.
    const present::ResultSheet& sheet() const { return sheet_; }

    // Texts 1 to 9 from the request, as the settings screen fills them before showing the screen.
    void fill_header();

    // The calculation run of the "計算開始" button; a screen runs once (the button never comes back).
    void run_calculation();
    bool calculated() const { return calculated_; }

    // The graph as drawn (background and drawing), for saving and printing.
    QImage picture_image() const;

    // The 45 texts of the sheet in record order, for the day record.
    std::array<QString, present::sheet_size> record_texts() const { return sheet_.record_texts(); }

    // The whole client area as it would appear on screen (for printing).
    QImage client_image();

    const ui::Controls& controls() const { return controls_; }
    ui::PictureBoxWidget* picture1() const { return picture1_; }
    ui::PictureBoxWidget* picture2() const { return picture2_; }

  signals:
    // The run has ended; saving and printing may now be offered.
    void calculation_finished();

  private:
    void show_sheet();

    day::DayRequest request_;
    std::string scratch_path_;
    present::ResultSheet sheet_;
    ui::Controls controls_;
    ui::PictureBoxWidget* picture1_ = nullptr;
    ui::PictureBoxWidget* picture2_ = nullptr;
    QPushButton* command4_ = nullptr;
    bool calculated_ = false;
};

}  // namespace tg::screens
