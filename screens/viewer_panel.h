// The viewer's side panel `ViewerPanel` ("Form7"): printing the shown day, a new calculation of the
// day, the ways back and quitting.
#pragma once

#include <QPointer>

#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"
#include "ui/widgets/geometry.h"

namespace tg::screens {

class SavedDayViewer;

// Place and size in twips (client area), beside the viewer.
inline constexpr ui::TwipsRect viewer_panel_frame{8580, 345, 1920, 6825};

// The viewer's panel "選択". Its buttons stay visible and enabled throughout.
class ViewerPanel : public ui::FixedWindow {
    Q_OBJECT
  public:
    // The panel prints the viewer it serves; once the viewer is gone, printing does nothing.
    explicit ViewerPanel(SavedDayViewer& viewer, QWidget* parent = nullptr);

    const ui::Controls& controls() const { return controls_; }

  public slots:
    // "印刷": prints the viewer's inside as it stands; any failure shows the printer message.
    void print();

  signals:
    void end_requested();          // "終了"
    void menu_requested();         // "メニュー"
    void reset_requested();        // "再設定"
    void recalculate_requested();  // "再計算"
    void sea_tide_requested();     // "潮汐": the sea tides of the shown day

  private:
    QPointer<SavedDayViewer> viewer_;  // the viewer may be closed before its panel
    ui::Controls controls_;
};

}  // namespace tg::screens
