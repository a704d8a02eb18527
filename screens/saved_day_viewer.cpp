#include "screens/saved_day_viewer.h"

#include <QDir>
#include <array>
#include <utility>

#include "present/graph.h"
#include "present/result_sheet.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::screens {

namespace {

using present::Frame;
using ui::Align;
using ui::black;
using ui::ControlKind;
using ui::ControlSpec;
using ui::red;
using ui::transparent;
using ui::twips;
using ui::white;
using ui::yellow;

namespace field = present::field;

constexpr const char* name_of(int field_index) {
    return present::sheet_field_names[field_index].data();
}
constexpr const char* name_of(Frame f) {
    return present::frame_names[static_cast<int>(f)].data();
}

// A field of the record, 195 twips high, hidden until the opening shows it.
constexpr ControlSpec text_field(int index, int x, int y, int width, QRgb text, QRgb ground,
                                 bool border = false, Align align = Align::centre, bool visible = false) {
    return {name_of(index), ControlKind::label, "", twips(x, y, width, 195), text, ground, border, align, {},
            visible};
}

// A label with a fixed caption.
constexpr ControlSpec fixed(const char* name, const char* caption, int x, int y, int width, int height,
                            QRgb ground, Align align = Align::centre, bool visible = true) {
    return {name,   ControlKind::label, caption, twips(x, y, width, height), black, ground, false, align, {},
            visible};
}

constexpr int layout_size = 57;

constexpr std::array<ControlSpec, layout_size> make_layout() {
    std::array<ControlSpec, layout_size> t{};
    int n = 0;
    // The table's yellow ground lies beneath everything of the table.
    t[n++] = {
        name_of(Frame::waku), ControlKind::label, "", twips(3300, 4380, 4995, 2295), black, yellow, true};
    t[n++] = {"Label3",
              ControlKind::label,
              "重力変動グラフ ",
              twips(1680, 120, 2415, 285),
              black,
              transparent,
              false,
              Align::left,
              {"ＭＳ 明朝", 15, true, true}};
    t[n++] = {"Picture1", ControlKind::picture, "", twips(330, 510, 5010, 3660)};

    // Date and station: always shown.
    t[n++] = fixed("Label5", "年", 5580, 570, 495, 195, white);
    t[n++] = text_field(field::yy, 6060, 570, 855, black, white, false, Align::centre, true);
    t[n++] = fixed("Label7", "月日", 5580, 780, 465, 195, white);
    t[n++] = text_field(field::mmdd, 6060, 780, 855, black, white, false, Align::centre, true);
    t[n++] = fixed("Label6", "場所", 5580, 1080, 735, 195, white);
    t[n++] = text_field(field::ken, 6300, 1080, 1035, black, white, false, Align::centre, true);
    t[n++] = text_field(field::timei, 5580, 1290, 1755, black, white, false, Align::centre, true);

    // Rising and setting of the Sun and the Moon.
    t[n++] = text_field(field::sr, 5580, 1860, 2415, red, white);
    t[n++] = text_field(field::ss, 5580, 2070, 2415, black, white);
    t[n++] = text_field(field::mr1, 5580, 2460, 2415, red, white);
    t[n++] = text_field(field::mr2, 5580, 2670, 2415, red, white);
    t[n++] = text_field(field::ms1, 5580, 2880, 2415, black, white);
    t[n++] = text_field(field::ms2, 5580, 3090, 2415, black, white);

    // Times of the gravity maxima, the low tides and the tide class.
    t[n++] = fixed(name_of(Frame::max_ti), "重力最大時刻", 1620, 4350, 1335, 195, transparent);
    t[n++] =
        fixed(name_of(Frame::si_min), "干潮時刻", 360, 4380, 975, 195, transparent, Align::centre, false);
    t[n++] = text_field(field::K1, 180, 4590, 1395, black, white);
    t[n++] = text_field(field::K2, 180, 4800, 1395, black, white);
    for (int k = 1; k <= 4; ++k)
        t[n++] = text_field(field::j_max(k), 1620, 4590 + 210 * (k - 1), 1395, black, white);
    t[n++] = text_field(field::SI, 480, 5160, 735, red, yellow, true);

    // Times of the gravity minima and the high tides.
    t[n++] = fixed(name_of(Frame::min_ti), "重力最小時刻", 1680, 5490, 1335, 195, transparent);
    t[n++] =
        fixed(name_of(Frame::si_max), "満潮時刻", 360, 5520, 915, 195, transparent, Align::centre, false);
    t[n++] = text_field(field::M1, 180, 5730, 1395, red, white);
    t[n++] = text_field(field::M2, 180, 5940, 1395, red, white);
    for (int k = 1; k <= 4; ++k)
        t[n++] = text_field(field::j_min(k), 1620, 5730 + 210 * (k - 1), 1395, red, white);

    // The table of extremes: heads, then lines, ranges and rates.
    t[n++] = fixed(name_of(Frame::waku1), "       時刻    重力値      変動幅      変動率", 3360, 4470, 4935,
                   225, transparent, Align::left);
    t[n++] = fixed(name_of(Frame::waku2), "Max/Mini          μgal      μgal    μgal/h", 3420, 4650, 4815, 225,
                   transparent, Align::left);
    for (int k = 1; k <= 8; ++k)
        t[n++] = text_field(field::v_tm(k), 3420, 4890 + 210 * (k - 1), 2475, black, transparent, true,
                            Align::left);
    for (int k = 1; k <= 7; ++k)
        t[n++] = text_field(field::v_wid(k), 5940, 5010 + 210 * (k - 1), 1095, black, transparent, true,
                            Align::right);
    for (int k = 1; k <= 7; ++k)
        t[n++] = text_field(field::v_cha(k), 7080, 5010 + 210 * (k - 1), 1095, black, transparent, true,
                            Align::right);
    return t;
}

constexpr std::array<ControlSpec, layout_size> viewer_table = make_layout();
static_assert(viewer_table.back().name != nullptr, "every row of the layout is filled");

// Texts 1 to 4: year, month and day, prefecture, station.
constexpr int always_shown = 4;

}  // namespace

SavedDayViewer::SavedDayViewer(day::DayLocation location, QWidget* parent)
    : ui::FixedWindow(QStringLiteral("重力変動値既存データ参照"), viewer_frame.size(), ui::cyan, parent),
      location_(std::move(location)),
      controls_(this, viewer_table) {
    setObjectName(QStringLiteral("Form5"));
    move(viewer_frame.top_left());
    setFont(ui::screen_font(ui::gothic, 9.75));
    picture1_ = controls_.picture(QStringLiteral("Picture1"));
    picture1_->box().set_picture(present::graph_background());
    picture1_->refresh();
    open_saved_day();
}

store::RecordStatus SavedDayViewer::open_saved_day() {
    const QString bmp = QString::fromStdString(location_.bmp_path);
    const QString dat = QString::fromStdString(location_.dat_path);
    const store::LoadedDay day = store::load_day_result(bmp, dat);
    damage_message_.clear();
    // A damaged day is not shown as if it were data: the viewer stays empty and says which file is
    // damaged. A picture file that cannot be read (cut short, no bitmap) is damage; a missing one leaves
    // the empty grid under the record's texts.
    QString damaged_file;
    if (day.status == store::RecordStatus::damaged)
        damaged_file = dat;
    else if (day.status == store::RecordStatus::read && day.picture.isNull() && store::open_regular_file(bmp))
        damaged_file = bmp;
    if (damaged_file.isEmpty()) {
        show_day(day);
        return day.status;
    }
    damage_message_ = saved_day_damaged_message + QLatin1Char('\n') + QDir::toNativeSeparators(damaged_file);
    show_day(store::LoadedDay{});
    return store::RecordStatus::damaged;
}

void SavedDayViewer::show_day(const store::LoadedDay& day) {
    // A picture that cannot be shown leaves the empty grid, so the viewer still looks like a graph.
    picture1_->box().set_picture(day.picture.isNull() ? present::graph_background() : day.picture);
    picture1_->refresh();

    for (int i = 0; i < store::record_line_count; ++i) {
        QLabel* label = controls_.label(QString::fromUtf8(name_of(i)));
        const QString& text = day.texts[static_cast<std::size_t>(i)];
        if (i < always_shown) {
            label->setText(text);
            label->setVisible(true);
            continue;
        }
        label->setVisible(false);
        if (!text.isEmpty()) {
            label->setText(text);
            label->setVisible(true);
        }
    }
    const auto shown = [this](int index) {
        return !controls_.label(QString::fromUtf8(name_of(index)))->isHidden();
    };
    controls_.label(QString::fromUtf8(name_of(Frame::si_max)))
        ->setVisible(shown(field::M1) || shown(field::M2));
    controls_.label(QString::fromUtf8(name_of(Frame::si_min)))
        ->setVisible(shown(field::K1) || shown(field::K2));
}

QImage SavedDayViewer::client_image() {
    return grab().toImage();
}

}  // namespace tg::screens
