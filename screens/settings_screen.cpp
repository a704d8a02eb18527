#include "screens/settings_screen.h"

#include <QPushButton>
#include <utility>
#include <vector>

#include "screens/japan_map.h"
#include "ui/drawing/fonts.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::screens {

namespace {

using ui::Align;
using ui::black;
using ui::blue;
using ui::ControlKind;
using ui::ControlSpec;
using ui::red;
using ui::transparent;
using ui::twips;
using ui::white;
using ui::yellow;

constexpr ui::FontSpec heading_font{"ＭＳ 明朝", 15, true, true};
constexpr ui::FontSpec prefecture_font{"ＭＳ 明朝", 9.75, false, false};
constexpr ui::FontSpec list_heading_font{"ＭＳ ゴシック", 12, true, false};
constexpr ui::FontSpec bold_font{"ＭＳ ゴシック", 9.75, true, false};
constexpr ui::FontSpec confirm_font{"ＭＳ ゴシック", 11.25, true, false};

// The tide classes: label, caption, the class it chooses and top in twips.
struct TideClassLabel {
    const char* name;
    const char* caption;
    tides::TideClass tide_class;
    int y;
    Align align;
};
constexpr std::array<TideClassLabel, 5> tide_classes{{
    {"si1", "大潮", tides::TideClass::oshio, 930, Align::centre},
    {"si2", "中潮", tides::TideClass::nakashio, 1200, Align::centre},
    {"si3", "小潮", tides::TideClass::koshio, 1470, Align::left},
    {"si4", "長潮", tides::TideClass::nagashio, 1740, Align::centre},
    {"si6", "若潮", tides::TideClass::wakashio, 2010, Align::centre},
}};

// The fields that open the keypad, with their places in twips.
struct FieldPlace {
    const char* name;
    int x, y, width, height;
};
constexpr std::array<FieldPlace, 5> field_places{{
    {"Date", 2940, 870, 1755, 255},
    {"Man1", 1080, 930, 975, 225},
    {"Man2", 1080, 1260, 975, 225},
    {"Kan1", 1080, 1650, 975, 225},
    {"Kan2", 1080, 1980, 975, 225},
}};

constexpr std::array<const char*, day::group_size> station_names{
    "loc1", "loc2",  "loc3",  "loc4",  "loc5",  "loc6",  "loc7",  "loc8",
    "loc9", "loc10", "loc11", "loc12", "loc13", "loc14", "loc15", "loc16",
};

// The map picture: 320 x 240 pixels at 120, 1980.
constexpr int map_left = 120;
constexpr int map_top = 1980;

constexpr int layout_size = 23 + tide_classes.size() + field_places.size() + day::group_size;

constexpr std::array<ControlSpec, layout_size> make_layout() {
    std::array<ControlSpec, layout_size> t{};
    int n = 0;
    // Back to front: the map, the cyan panel over its top, the boxes on the panel.
    t[n++] = {"Image1", ControlKind::picture, "", twips(map_left, map_top, 4800, 3600)};
    t[n++] = {"Label25", ControlKind::label, "", twips(120, 420, 4785, 2055), black, ui::cyan};
    t[n++] = {"Label4", ControlKind::label, "", twips(210, 510, 2535, 1875), black, ui::grey, true};
    t[n++] = {"Label7", ControlKind::label, "", twips(2790, 510, 2025, 675), black, yellow, true};
    t[n++] = {"Label8", ControlKind::label, "", twips(2790, 1260, 2025, 1125), black, yellow, true};
    t[n++] = {"Label32",
              ControlKind::label,
              "---  計算基準数値設定  ---",
              twips(270, 60, 4425, 315),
              white,
              transparent,
              false,
              Align::left,
              heading_font};

    // The tide box.
    t[n++] = {"Command4", ControlKind::button, "×",      twips(300, 570, 255, 225), black, transparent,
              false,      Align::centre,       bold_font};
    t[n++] = {"Label31", ControlKind::label, "干満潮時刻", twips(960, 690, 1155, 195)};
    t[n++] = {"Label27", ControlKind::label, "満潮ー１", twips(300, 930, 795, 195), red};
    t[n++] = {"Label28", ControlKind::label, "満潮ー２", twips(300, 1290, 795, 195), red};
    t[n++] = {"Label29", ControlKind::label, "干潮ー１", twips(300, 1680, 795, 195), blue};
    t[n++] = {"Label30", ControlKind::label, "干潮ー２", twips(300, 2010, 795, 195), blue};
    t[n++] = {"Label14", ControlKind::label, "潮高", twips(2190, 690, 465, 225)};
    for (const TideClassLabel& c : tide_classes)
        t[n++] = {c.name, ControlKind::label, c.caption, twips(2160, c.y, 465, 255), black, yellow, true,
                  c.align};
    for (const FieldPlace& f : field_places)
        t[n++] = {f.name, ControlKind::label, "", twips(f.x, f.y, f.width, f.height), white, red,
                  true,   Align::centre};

    // The date and station boxes.
    t[n++] = {"Label6", ControlKind::label, "基準年月日", twips(3240, 630, 1185, 195), black, yellow};
    t[n++] = {"Label10", ControlKind::label, "基準地点", twips(3330, 1380, 1005, 225), black, yellow};
    t[n++] = {"ken1",        ControlKind::label, "", twips(3180, 1710, 1215, 195), red, yellow, false,
              Align::centre, prefecture_font};
    t[n++] = {"location", ControlKind::label, "県名をクリック", twips(3000, 1950, 1635, 255), white, blue,
              true,       Align::centre};

    // The station list.
    t[n++] = {"ken",         ControlKind::label, "", twips(5220, 480, 1695, 345), white, transparent, true,
              Align::centre, list_heading_font};
    for (int i = 0; i < day::group_size; ++i)
        t[n++] = {station_names[static_cast<std::size_t>(i)],
                  ControlKind::button,
                  "",
                  twips(5220, 840 + 240 * i, 1725, 255),
                  black,
                  transparent,
                  false,
                  Align::centre,
                  {},
                  false};

    t[n++] = {"Command2", ControlKind::button, "メニュー", twips(5190, 90, 1005, 255)};
    t[n++] = {"Command1", ControlKind::button, "終了", twips(6360, 90, 555, 255)};
    t[n++] = {"Command3", ControlKind::button, "設定終了",  twips(5250, 5250, 1725, 315), black, ui::green,
              false,      Align::centre,       confirm_font};
    // Below the station list, above the confirmation.
    t[n++] = {
        "Command5", ControlKind::button, "潮汐を自動入力", twips(5250, 4800, 1725, 315), black, transparent,
        false,      Align::centre,       bold_font};
    // The month table of the chosen station, on the open sea of the map.
    t[n++] = {"Command6", ControlKind::button, "月間表", twips(3810, 2595, 1035, 315), black, transparent,
              false,      Align::centre,       bold_font};
    return t;
}

constexpr std::array<ControlSpec, layout_size> layout_table = make_layout();
static_assert(layout_table.back().name != nullptr, "every row of the layout is filled");

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The prefecture labels over the map: blue, transparent, their captions fitted to their boxes.
std::vector<ControlSpec> prefecture_rows() {
    std::vector<ControlSpec> rows;
    rows.reserve(prefecture_labels.size());
    for (const PrefectureLabel& label : prefecture_labels) {
        // The names and captions are literals of the catalogue's table, so they end with a zero.
        rows.push_back({label.name.data(), ControlKind::label, label.caption.data(),
                        twips(label.x, label.y, label.width, label.height), blue, transparent});
    }
    return rows;
}

}  // namespace

SettingsScreen::SettingsScreen(CalcSettings& settings, std::string result_root, QWidget* parent)
    : ui::FixedWindow(QStringLiteral("重力変動計算 (1)"), settings_screen_window.size(),
                      settings_screen_ground, parent),
      settings_(settings),
      result_root_(std::move(result_root)),
      controls_(this, layout_table) {
    setObjectName(QStringLiteral("Form2"));
    setFont(ui::screen_font(ui::gothic, 9.75));
    move(settings_screen_window.top_left());

    ui::PictureBoxWidget* map = controls_.picture(QStringLiteral("Image1"));
    map->box().set_picture(japan_map_image());
    map->refresh();

    const std::vector<ControlSpec> rows = prefecture_rows();
    controls_.add(this, rows);
    for (const PrefectureLabel& label : prefecture_labels) {
        ui::ClickLabel* widget = controls_.label(from_utf8(label.name));
        const QString caption = from_utf8(label.caption);
        widget->setFont(map_label_font(caption, ui::px(label.width)));
        widget->resize(map_label_size(label));
        connect(widget, &ui::ClickLabel::clicked, this, [this, &label] { list_prefecture(label); });
    }

    for (std::size_t i = 0; i < stations_.size(); ++i) {
        QPushButton* button = controls_.button(QString::fromLatin1(station_names[i]));
        stations_[i] = button;
        connect(button, &QPushButton::clicked, this, [this, i] { choose_station(i); });
    }
    connect(controls_.label(QStringLiteral("location")), &ui::ClickLabel::clicked, this,
            &SettingsScreen::relist_stations);

    for (const TideClassLabel& c : tide_classes) {
        const tides::TideClass tide_class = c.tide_class;
        connect(controls_.label(QString::fromLatin1(c.name)), &ui::ClickLabel::clicked, this,
                [this, tide_class] { choose_tide_class(tide_class); });
    }
    connect(controls_.button(QStringLiteral("Command4")), &QPushButton::clicked, this,
            &SettingsScreen::reset_tide_inputs);

    for (const KeypadField& field : keypad_fields) {
        connect(controls_.label(from_utf8(field.label)), &ui::ClickLabel::clicked, this,
                [this, &field] { open_keypad(field); });
    }
    connect(controls_.label(QStringLiteral("Label7")), &ui::ClickLabel::clicked, this,
            [this] { setWindowTitle(QString::fromStdString(settings_.key_buffer)); });

    connect(controls_.button(QStringLiteral("Command3")), &QPushButton::clicked, this,
            &SettingsScreen::confirm);
    connect(controls_.button(QStringLiteral("Command5")), &QPushButton::clicked, this,
            &SettingsScreen::fill_tides);
    connect(controls_.button(QStringLiteral("Command2")), &QPushButton::clicked, this,
            &SettingsScreen::menu_requested);
    connect(controls_.button(QStringLiteral("Command6")), &QPushButton::clicked, this,
            &SettingsScreen::ask_for_month_table);
    connect(controls_.button(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &SettingsScreen::end_requested);

    // Load: the keypad hidden, the tide inputs cleared, the station to be chosen on the map.
    ensure_keypad();
    reset_tide_inputs();
    day::drop_station(draft());
}

SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::reset_tide_inputs() {
    day::clear_tide_inputs(draft());
    show_tide_inputs();
}

void SettingsScreen::show_tide_inputs() {
    for (const TideClassLabel& c : tide_classes) {
        ui::ClickLabel* label = controls_.label(QString::fromLatin1(c.name));
        if (draft().tide_class == c.tide_class)
            label->set_colours(white, red);
        else
            label->set_colours(black, yellow);
    }
    for (const KeypadField& field : keypad_fields) {
        if (field.is_date) continue;
        const int minutes = draft().tide_time(field.slot);
        ui::ClickLabel* label = controls_.label(from_utf8(field.label));
        if (minutes == day::no_tide_time || !time_shown_[static_cast<std::size_t>(field.slot)])
            label->clear();
        else
            label->setText(from_utf8(time_caption(minutes)));
    }
}

void SettingsScreen::close_keypad() {
    if (!keypad_) return;
    Calculator* keypad = keypad_.data();
    keypad_.clear();
    keypad->hide();
    keypad->deleteLater();
}

Calculator* SettingsScreen::ensure_keypad() {
    if (!keypad_) {
        keypad_ = new Calculator(settings_, this);
        connect(keypad_.data(), &Calculator::entry_accepted, this,
                [this](const QString& label, const QString&) { show_entry(label); });
    }
    return keypad_.data();
}

void SettingsScreen::list_prefecture(const PrefectureLabel& label) {
    ui::ClickLabel* ken = controls_.label(QStringLiteral("ken"));
    ui::ClickLabel* ken1 = controls_.label(QStringLiteral("ken1"));
    ken->show();
    ken1->clear();
    controls_.label(QStringLiteral("location"))->clear();

    const std::string_view prefecture_text = label.prefecture().prefecture;
    day::choose_prefecture(draft(), prefecture_text);
    const QString prefecture = from_utf8(prefecture_text);
    ken->setText(prefecture);
    ken1->setText(prefecture);

    listed_first_code_ = label.first_code;
    const std::array<std::string, day::group_size> texts =
        day::group_stations(day::station_catalogue, listed_first_code_);
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        auto* button = static_cast<QPushButton*>(stations_[i]);
        button->setText(QString::fromStdString(texts[i]));
        button->setVisible(!texts[i].empty());
    }
}

void SettingsScreen::choose_station(std::size_t button) {
    const int code = listed_first_code_ + static_cast<int>(button);
    controls_.label(QStringLiteral("location"))->setText(from_utf8(day::station_catalogue.text(code)));
    for (QWidget* station : stations_) station->hide();
    controls_.label(QStringLiteral("ken"))->hide();
    tide_inputs_followed(day::choose_station(draft(), code));
}

void SettingsScreen::relist_stations() {
    controls_.label(QStringLiteral("ken"))->show();
    controls_.label(QStringLiteral("location"))->clear();
    day::drop_station(draft());
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        const bool listed =
            listed_first_code_ >= 0 && day::station_catalogue.find(listed_first_code_ + static_cast<int>(i));
        stations_[i]->setVisible(listed);
    }
}

void SettingsScreen::choose_tide_class(tides::TideClass tide_class) {
    day::set_tide_class(draft(), tide_class);
    show_tide_inputs();
}

void SettingsScreen::open_keypad(const KeypadField& field) {
    controls_.label(from_utf8(field.label))->clear();
    if (!field.is_date) time_shown_[static_cast<std::size_t>(field.slot)] = false;
    ensure_keypad()->open_for(field);  // a time is 0 h 0 min now, set by hand
}

void SettingsScreen::show_entry(const QString& label) {
    const KeypadField* field = keypad_field_of_label(label.toStdString());
    if (field == nullptr) return;
    if (field->is_date) {
        const engine::Date& date = draft().date;
        controls_.label(from_utf8(field->label))
            ->setText(from_utf8(date_caption(date.year, date.month, date.day)));
        tide_inputs_followed(day::follow_chosen_day(draft()));
    } else {
        time_shown_[static_cast<std::size_t>(field->slot)] = true;
        show_tide_inputs();
    }
}

void SettingsScreen::tide_inputs_followed(day::TideInputsChange change) {
    if (change == day::TideInputsChange::keep) return;
    time_shown_.fill(true);  // inputs cleared or filled again: each field shows what it holds
    if (change == day::TideInputsChange::refill && draft().tide_owner.automatic()) {
        // Filled as by "潮汐を自動入力": the keypad closes.
        if (keypad_) keypad_->hide();
        settings_.key_buffer.clear();
    }
    show_tide_inputs();
}

void SettingsScreen::choose_day(int station_code, const engine::Date& date) {
    tide_inputs_followed(day::choose_day(draft(), station_code, date));
}

QString SettingsScreen::missing_message() const {
    switch (day::missing_for_day(settings_.day)) {
        case day::DayMissing::both:
            return both_missing_message;
        case day::DayMissing::station:
            return station_missing_message;
        case day::DayMissing::date:
            return date_missing_message;
        case day::DayMissing::nothing:
            break;
    }
    return {};
}

bool SettingsScreen::day_chosen_or_say() {
    const QString missing = missing_message();
    if (missing.isEmpty()) return true;
    ui::message_box(this, missing, ui::MessageButtons::Ok);
    return false;
}

void SettingsScreen::ask_for_month_table() {
    if (!day_chosen_or_say()) return;
    emit month_table_requested(draft().station_code, draft().date.year, draft().date.month);
}

void SettingsScreen::confirm() {
    if (!day_chosen_or_say()) return;
    settings_.key_mode.clear();
    // Tide inputs that belong to another day never go with this one.
    tide_inputs_followed(day::follow_chosen_day(draft()));
    const std::optional<day::ConfirmedDay> day = day::confirm_day(draft(), result_root_);
    if (!day) return;

    // The screen is about to go: the keypad goes with it.
    if (keypad_) keypad_->hide();
    emit confirmed(*day);
}

void SettingsScreen::fill_tides() {
    if (!day_chosen_or_say()) return;
    if (!day::fill_tide_inputs(draft())) {
        ui::message_box(this, no_gauge_message, ui::MessageButtons::Ok);
        return;
    }
    tide_inputs_followed(day::TideInputsChange::refill);
}

}  // namespace tg::screens
