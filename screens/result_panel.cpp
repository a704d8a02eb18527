#include "screens/result_panel.h"

#include <QPushButton>
#include <array>
#include <utility>

#include "screens/result_screen.h"
#include "store/result_store.h"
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

constexpr ControlSpec button(const char* name, const char* caption, int y, double points,
                             bool visible = true) {
    return {name,
            ControlKind::button,
            caption,
            twips(60, y, 945, 345),
            black,
            transparent,
            false,
            Align::centre,
            {"ＭＳ ゴシック", points, true, false},
            visible};
}

constexpr std::array<ControlSpec, 6> layout_table{{
    button("Command1", "終  了", 120, 9.75),
    button("Command2", "メニュー", 630, 8.25),
    button("Command3", "再設定", 1200, 9),
    button("sav", "保  存", 1800, 9.75, false),
    button("pri", "印  刷", 2400, 9.75, false),
    button("sea", "潮  汐", 3000, 9.75),
}};

}  // namespace

ResultPanel::ResultPanel(ResultScreen& result_screen, day::DayLocation location, QWidget* parent)
    : ui::FixedWindow(QStringLiteral("選択"), result_panel_frame.size(), ui::black, parent),
      result_screen_(&result_screen),
      location_(std::move(location)),
      controls_(this, layout_table) {
    setObjectName(QStringLiteral("Form4"));
    move(result_panel_frame.top_left());
    sav_ = controls_.button(QStringLiteral("sav"));
    pri_ = controls_.button(QStringLiteral("pri"));
    sav_->setEnabled(false);
    pri_->setEnabled(false);

    connect(controls_.button(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &ResultPanel::end_requested);
    connect(controls_.button(QStringLiteral("Command2")), &QPushButton::clicked, this,
            &ResultPanel::menu_requested);
    connect(controls_.button(QStringLiteral("Command3")), &QPushButton::clicked, this,
            &ResultPanel::reset_requested);
    connect(sav_, &QPushButton::clicked, this, &ResultPanel::save);
    connect(pri_, &QPushButton::clicked, this, &ResultPanel::print);
    connect(controls_.button(QStringLiteral("sea")), &QPushButton::clicked, this,
            &ResultPanel::sea_tide_requested);
}

void ResultPanel::offer_save_and_print() {
    pri_->setVisible(true);
    pri_->setEnabled(true);
    sav_->setVisible(true);
    sav_->setEnabled(true);
}

void ResultPanel::save() {
    if (result_screen_.isNull()) return;
    sav_->setCursor(Qt::WaitCursor);
    const store::SaveResult result =
        store::save_day_result(result_screen_->picture_image(), result_screen_->record_texts(), location_);
    if (result.saved) {
        // The pointer is left as it is: the button goes away.
        sav_->setVisible(false);
        sav_->setEnabled(false);
        if (!result.message.isEmpty()) ui::message_box(this, result.message);  // saved, unconfirmed
        return;
    }
    sav_->unsetCursor();
    ui::message_box(this, result.message.isEmpty() ? store::save_failed_message : result.message);
}

void ResultPanel::print() {
    // The printout is the screen as the user sees it, with the day's own graph.
    if (result_screen_.isNull()) return;
    if (!ui::print_widget_image(result_screen_->client_image(), this))
        ui::message_box(this, QString::fromUtf8(printer_unusable_message));
}

}  // namespace tg::screens
