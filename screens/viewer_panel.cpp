#include "screens/viewer_panel.h"

#include <QPushButton>
#include <array>

#include "screens/result_panel.h"
#include "screens/saved_day_viewer.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/print_service.h"

namespace tg::screens {

namespace {

using ui::Align;
using ui::black;
using ui::ControlKind;
using ui::ControlSpec;
using ui::transparent;
using ui::twips;

constexpr ControlSpec panel_button(const char* name, const char* caption, int x, int y, double points) {
    return {name,
            ControlKind::button,
            caption,
            twips(x, y, 900, 360),
            black,
            transparent,
            false,
            Align::centre,
            {"ＭＳ ゴシック", points, true, false}};
}

constexpr std::array<ControlSpec, 6> panel_table{{
    panel_button("Command1", "終了", 90, 60, 9.75),
    panel_button("Command2", "メニュー", 90, 600, 8.25),
    panel_button("Command3", "再設定", 90, 1200, 9.75),
    panel_button("Command4", "再計算", 60, 1800, 9.75),
    panel_button("pri", "印刷", 60, 2400, 9.75),
    panel_button("sea", "潮汐", 60, 3000, 9.75),
}};

}  // namespace

ViewerPanel::ViewerPanel(SavedDayViewer& viewer, QWidget* parent)
    : ui::FixedWindow(QStringLiteral("選択"), viewer_panel_frame.size(), ui::black, parent),
      viewer_(&viewer),
      controls_(this, panel_table) {
    setObjectName(QStringLiteral("Form7"));
    move(viewer_panel_frame.top_left());
    connect(controls_.button(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &ViewerPanel::end_requested);
    connect(controls_.button(QStringLiteral("Command2")), &QPushButton::clicked, this,
            &ViewerPanel::menu_requested);
    connect(controls_.button(QStringLiteral("Command3")), &QPushButton::clicked, this,
            &ViewerPanel::reset_requested);
    connect(controls_.button(QStringLiteral("Command4")), &QPushButton::clicked, this,
            &ViewerPanel::recalculate_requested);
    connect(controls_.button(QStringLiteral("pri")), &QPushButton::clicked, this, &ViewerPanel::print);
    connect(controls_.button(QStringLiteral("sea")), &QPushButton::clicked, this,
            &ViewerPanel::sea_tide_requested);
}

void ViewerPanel::print() {
    if (viewer_.isNull()) return;
    if (!ui::print_widget_image(viewer_->client_image(), this))
        ui::message_box(this, QString::fromUtf8(printer_unusable_message));
}

}  // namespace tg::screens
