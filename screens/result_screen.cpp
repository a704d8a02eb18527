#include "screens/result_screen.h"

#include <QPushButton>

#include "engine/day_run.h"
#include "present/graph.h"
#include "ui/drawing/fonts.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::screens {

namespace {

using ui::Align;
using ui::black;
using ui::ControlKind;
using ui::ControlSpec;
using ui::pixels;
using ui::red;
using ui::transparent;
using ui::white;
using ui::yellow;

constexpr ui::FontSpec title_font{"ＭＳ 明朝", 15, true, true};

constexpr const char* name_of(int field_index) {
    return present::sheet_field_names[field_index].data();
}
constexpr const char* name_of(present::Frame f) {
    return present::frame_names[static_cast<int>(f)].data();
}

// A label of the sheet: one text of the record, 13 pixels high.
constexpr ControlSpec text_label(int index, int x, int y, int width, QRgb text, QRgb ground, bool visible,
                                 bool border = false, Align align = Align::centre) {
    return {name_of(index), ControlKind::label, "", pixels(x, y, width, 13), text, ground, border, align, {},
            visible};
}

constexpr ControlSpec frame_label(present::Frame f, const char* caption, int x, int y, int width, int height,
                                  Align align = Align::centre) {
    return {name_of(f), ControlKind::label,
            caption,    pixels(x, y, width, height),
            black,      transparent,
            false,      align,
            {},         false};
}

constexpr ControlSpec fixed_label(const char* name, const char* caption, int x, int y, int width) {
    return {
        name, ControlKind::label, caption, pixels(x, y, width, 13), black, white, false, Align::centre, {},
        true};
}

constexpr int layout_size = 59;

constexpr std::array<ControlSpec, layout_size> make_layout() {
    std::array<ControlSpec, layout_size> t{};
    int n = 0;
    // The graph, and the example graph lying hidden over it.
    t[n++] = {"Picture1", ControlKind::picture, "",
              pixels(18, 34, present::graph_width, present::graph_height)};
    t[n++] = {"Picture2", ControlKind::picture,
              "",         pixels(18, 34, present::graph_width, present::graph_height),
              black,      transparent,
              false,      Align::left,
              {},         false};
    // The table's yellow ground lies below all labels of the table.
    t[n++] = {name_of(present::Frame::waku),
              ControlKind::label,
              "",
              pixels(220, 294, 333, 153),
              black,
              yellow,
              true,
              Align::left,
              {},
              false};
    t[n++] = {"Label3",
              ControlKind::label,
              "重力変動グラフ",
              pixels(100, 8, 169, 19),
              black,
              transparent,
              false,
              Align::centre,
              title_font,
              true};
    t[n++] = {"Command4", ControlKind::button, "計算開始", pixels(468, 4, 81, 25)};

    // Date and station.
    t[n++] = fixed_label("Label5", "年", 372, 38, 33);
    t[n++] = text_label(present::field::yy, 404, 38, 61, black, white, true);
    t[n++] = fixed_label("Label7", "月日", 372, 52, 33);
    t[n++] = text_label(present::field::mmdd, 406, 52, 59, black, white, true);
    t[n++] = fixed_label("Label6", "場所", 372, 72, 49);
    t[n++] = text_label(present::field::ken, 422, 72, 69, black, white, true);
    t[n++] = text_label(present::field::timei, 372, 86, 119, black, white, true);

    // Sun and Moon rising and setting.
    t[n++] = text_label(present::field::sr, 372, 118, 161, red, white, false);
    t[n++] = text_label(present::field::ss, 372, 132, 161, black, white, false);
    t[n++] = text_label(present::field::mr1, 372, 158, 161, red, white, false);
    t[n++] = text_label(present::field::mr2, 372, 172, 161, red, white, false);
    t[n++] = text_label(present::field::ms1, 372, 186, 161, black, white, false);
    t[n++] = text_label(present::field::ms2, 372, 200, 161, black, white, false);

    // Tide data of the request.
    t[n++] = frame_label(present::Frame::si_min, "干潮時刻", 28, 290, 65, 13);
    t[n++] = text_label(present::field::K1, 12, 306, 93, black, white, false);
    t[n++] = text_label(present::field::K2, 12, 320, 93, black, white, false);
    t[n++] = text_label(present::field::SI, 32, 344, 49, red, yellow, false, true);
    t[n++] = frame_label(present::Frame::si_max, "満潮時刻", 24, 366, 61, 13);
    t[n++] = text_label(present::field::M1, 12, 382, 93, red, white, false);
    t[n++] = text_label(present::field::M2, 12, 398, 93, red, white, false);

    // Times of the gravity maxima and minima.
    t[n++] = frame_label(present::Frame::max_ti, "重力最大時刻", 108, 290, 89, 13);
    for (int k = 1; k <= 4; ++k)
        t[n++] = text_label(present::field::j_max(k), 108, 292 + 14 * k, 93, black, white, false);
    t[n++] = frame_label(present::Frame::min_ti, "重力最小時刻", 112, 366, 89, 13);
    for (int k = 1; k <= 4; ++k)
        t[n++] = text_label(present::field::j_min(k), 108, 368 + 14 * k, 93, red, white, false);

    // The table of extremes on its ground: heads, then lines, ranges and rates.
    t[n++] = frame_label(present::Frame::waku1, "       時刻    重力値      変動幅      変動率", 224, 298,
                         329, 15, Align::left);
    t[n++] = frame_label(present::Frame::waku2, "Max/Mini          μgal      μgal    μgal/h", 228, 310, 349,
                         15, Align::left);
    for (int k = 1; k <= 8; ++k)
        t[n++] = text_label(present::field::v_tm(k), 228, 326 + 14 * (k - 1), 165, black, transparent, false,
                            true, Align::left);
    for (int k = 1; k <= 7; ++k)
        t[n++] = text_label(present::field::v_wid(k), 396, 334 + 14 * (k - 1), 73, black, transparent, false,
                            true, Align::right);
    for (int k = 1; k <= 7; ++k)
        t[n++] = text_label(present::field::v_cha(k), 472, 334 + 14 * (k - 1), 73, black, transparent, false,
                            true, Align::right);
    return t;
}

constexpr std::array<ControlSpec, layout_size> layout_table = make_layout();
static_assert(layout_table.back().name != nullptr, "every row of the layout is filled");

}  // namespace

ResultScreen::ResultScreen(const day::ConfirmedDay& day, QWidget* parent)
    : ui::FixedWindow(QStringLiteral("重力変動計算 (2)"), result_screen_frame.size(), result_screen_ground,
                      parent),
      request_(day.request),
      scratch_path_(day.location.scratch_path),
      controls_(this, layout_table) {
    setObjectName(QStringLiteral("Form3"));
    move(result_screen_frame.top_left());
    setFont(ui::screen_font(ui::gothic, 9.75));
    picture1_ = controls_.picture(QStringLiteral("Picture1"));
    picture2_ = controls_.picture(QStringLiteral("Picture2"));
    command4_ = controls_.button(QStringLiteral("Command4"));

    picture1_->box().set_picture(present::graph_background());
    picture1_->box().set_font(ui::screen_font(ui::p_gothic, 9.75));
    picture1_->refresh();
    picture2_->box().set_picture(present::example_graph_image());
    picture2_->setEnabled(false);
    picture2_->refresh();

    connect(command4_, &QPushButton::clicked, this, &ResultScreen::run_calculation);
    show_sheet();
}

void ResultScreen::fill_header() {
    present::fill_header(sheet_, request_);
    show_sheet();
}

void ResultScreen::show_sheet() {
    for (int i = 0; i < present::sheet_size; ++i) {
        QWidget* w = controls_.widget(QString::fromUtf8(present::sheet_field_names[i].data()));
        if (auto* label = qobject_cast<ui::ClickLabel*>(w)) {
            label->setText(sheet_[i].text);
            label->setVisible(sheet_[i].visible);
        }
    }
    for (int f = 0; f < present::frame_count; ++f) {
        if (QWidget* w = controls_.widget(QString::fromUtf8(present::frame_names[f].data())))
            w->setVisible(sheet_.frames[f]);
    }
}

void ResultScreen::run_calculation() {
    if (calculated_) return;
    calculated_ = true;

    // The moon-age caption shows at once, before the day is computed.
    ui::PictureBox& box = picture1_->box();
    box.set_current_position(60, 10);
    box.set_fore_colour(ui::palette_rgb(present::colour_black));
    box.set_draw_width(1);
    box.print(QStringLiteral("月齢"));
    picture1_->refresh();

    command4_->setCursor(Qt::WaitCursor);
    command4_->setText(QStringLiteral("計算中"));
    command4_->hide();

    const engine::DayRun run = engine::compute_day(request_.date, request_.station());

    // The drawing writes the caption again over the same pixels, then the glyph, bands and curves.
    present::draw_day(box, run);
    picture1_->refresh();

    // The refreshes of the pass only add to each other, so the last one with the final lists is the
    // sheet the pass leaves.
    present::refresh_sheet(sheet_, run.pass.rise_set, run.pass.extremes);
    show_sheet();

    present::save_scratch_picture(box, QString::fromStdString(scratch_path_));
    emit calculation_finished();
}

QImage ResultScreen::picture_image() const {
    return picture1_->box().image();
}

QImage ResultScreen::client_image() {
    return grab().toImage();
}

}  // namespace tg::screens
