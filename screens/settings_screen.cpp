#include "screens/settings_screen.h"

#include <QPushButton>
#include <utility>
#include <vector>

#include "screens/japan_map.h"
#include "texts/names.h"
#include "tides/station_tides.h"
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

// The tide classes: label, caption (the text `si_name` takes) and top in twips.
struct TideClass {
    const char* name;
    const char* caption;
    int y;
    Align align;
};
constexpr std::array<TideClass, 5> tide_classes{{
    {"si1", "大潮", 930, Align::centre},
    {"si2", "中潮", 1200, Align::centre},
    {"si3", "小潮", 1470, Align::left},
    {"si4", "長潮", 1740, Align::centre},
    {"si6", "若潮", 2010, Align::centre},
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
    for (const TideClass& c : tide_classes)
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
    rows.reserve(day::prefecture_labels.size());
    for (const day::PrefectureLabel& label : day::prefecture_labels) {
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
      controls_(this, layout_table),
      catalogue_(std::make_unique<day::StationCatalogue>()) {
    setObjectName(QStringLiteral("Form2"));
    setFont(ui::screen_font(ui::gothic, 9.75));
    move(settings_screen_window.top_left());

    ui::PictureBoxWidget* map = controls_.picture(QStringLiteral("Image1"));
    map->box().set_picture(japan_map_image());
    map->refresh();

    const std::vector<ControlSpec> rows = prefecture_rows();
    controls_.add(this, rows);
    for (const day::PrefectureLabel& label : day::prefecture_labels) {
        ui::ClickLabel* widget = controls_.label(from_utf8(label.name));
        const QString caption = from_utf8(label.caption);
        widget->setFont(map_label_font(caption, ui::px(label.width)));
        widget->resize(map_label_size(label));
        connect(widget, &ui::ClickLabel::clicked, this, [this, &label] { list_prefecture(label); });
    }

    for (std::size_t i = 0; i < stations_.size(); ++i) {
        QPushButton* button = controls_.button(QString::fromLatin1(station_names[i]));
        stations_[i] = button;
        connect(button, &QPushButton::clicked, this, [this, button] { choose_station(button); });
    }
    connect(controls_.label(QStringLiteral("location")), &ui::ClickLabel::clicked, this,
            &SettingsScreen::relist_stations);

    for (const TideClass& c : tide_classes) {
        ui::ClickLabel* label = controls_.label(QString::fromLatin1(c.name));
        connect(label, &ui::ClickLabel::clicked, this, [this, label] {
            choose_tide_class(label);
            tide_owner_.edited(chosen_day());
        });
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

    // Load: the keypad hidden, the tide inputs cleared, the catalogue filled.
    ensure_keypad();
    reset_tide_inputs();
    day::fill_catalogue(*catalogue_);
}

SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::reset_tide_inputs() {
    clear_tide_inputs(settings_);
    tide_owner_.cleared();
    for (const TideClass& c : tide_classes)
        controls_.label(QString::fromLatin1(c.name))->set_colours(black, yellow);
    for (const KeypadField& field : keypad_fields) {
        if (!field.is_date) controls_.label(from_utf8(field.label))->clear();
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
        connect(keypad_.data(), &Calculator::entry_accepted, this, &SettingsScreen::show_entry);
    }
    return keypad_.data();
}

void SettingsScreen::list_prefecture(const day::PrefectureLabel& label) {
    ui::ClickLabel* ken = controls_.label(QStringLiteral("ken"));
    ui::ClickLabel* ken1 = controls_.label(QStringLiteral("ken1"));
    ken->show();
    ken1->clear();
    controls_.label(QStringLiteral("location"))->clear();

    settings_.ken_name = std::string(label.prefecture);
    const QString prefecture = from_utf8(label.prefecture);
    ken->setText(prefecture);
    ken1->setText(prefecture);

    const std::array<std::string, day::group_size> texts = day::group_stations(*catalogue_, label.first_code);
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        auto* button = static_cast<QPushButton*>(stations_[i]);
        button->setText(QString::fromStdString(texts[i]));
        button->setVisible(!texts[i].empty());
    }
}

void SettingsScreen::choose_station(QWidget* button) {
    controls_.label(QStringLiteral("location"))->setText(static_cast<QPushButton*>(button)->text());
    for (QWidget* station : stations_) station->hide();
    controls_.label(QStringLiteral("ken"))->hide();
    follow_chosen_day(chosen_day());
}

void SettingsScreen::relist_stations() {
    controls_.label(QStringLiteral("ken"))->show();
    controls_.label(QStringLiteral("location"))->clear();
    for (QWidget* station : stations_)
        station->setVisible(!static_cast<QPushButton*>(station)->text().isEmpty());
}

void SettingsScreen::choose_tide_class(ui::ClickLabel* chosen) {
    settings_.si_name = chosen->text().toStdString();
    for (const TideClass& c : tide_classes) {
        ui::ClickLabel* label = controls_.label(QString::fromLatin1(c.name));
        if (label == chosen)
            label->set_colours(white, red);
        else
            label->set_colours(black, yellow);
    }
}

void SettingsScreen::open_keypad(const KeypadField& field) {
    controls_.label(from_utf8(field.label))->clear();
    ensure_keypad()->open_for(field);
    if (!field.is_date) tide_owner_.edited(chosen_day());  // the time is 0 h 0 min now
}

void SettingsScreen::show_entry(const QString& label, const QString& caption) {
    if (ui::ClickLabel* field = controls_.label(label)) field->setText(caption);
    const KeypadField* row = keypad_field_of_label(label.toStdString());
    if (row == nullptr) return;
    if (row->is_date)
        follow_chosen_day(chosen_day());
    else
        tide_owner_.edited(chosen_day());
}

std::optional<ChosenDay> SettingsScreen::chosen_day() const {
    const std::int16_t code =
        day::station_code_of(controls_.label(QStringLiteral("location"))->text().toStdString());
    if (code < 0 || catalogue_->station_text[static_cast<std::size_t>(code)].empty() ||
        settings_.calc_day == 0)
        return std::nullopt;
    return ChosenDay{code, {settings_.calc_year, settings_.calc_month, settings_.calc_day}};
}

void SettingsScreen::follow_chosen_day(const std::optional<ChosenDay>& day) {
    switch (tide_owner_.day_chosen(day)) {
        case TideInputsChange::keep:
            return;
        case TideInputsChange::clear:
            reset_tide_inputs();
            return;
        case TideInputsChange::refill:
            if (!fill_tides_for(*day)) reset_tide_inputs();
            return;
    }
}

void SettingsScreen::tide_inputs_for_day(int station_code, const engine::Date& date) {
    follow_chosen_day(ChosenDay{station_code, date});
}

QString SettingsScreen::missing_for_day(std::int16_t& code) {
    // The station is taken from what `location` shows, through the keypad's buffer.
    settings_.key_buffer = controls_.label(QStringLiteral("location"))->text().toStdString();
    code = day::station_code_of(settings_.key_buffer);
    const bool station_missing = settings_.key_buffer.empty() || code < 0 ||
                                 catalogue_->station_text[static_cast<std::size_t>(code)].empty();
    const bool date_missing = settings_.calc_day == 0;
    if (station_missing && date_missing) return both_missing_message;
    if (station_missing) return station_missing_message;
    if (date_missing) return date_missing_message;
    return {};
}

std::int16_t SettingsScreen::station_of_chosen_day() {
    const std::string typed = settings_.key_buffer;
    std::int16_t code = -1;
    const QString missing = missing_for_day(code);
    settings_.key_buffer = typed;  // what the keypad holds stays as it was
    if (missing.isEmpty()) return code;
    ui::message_box(this, missing, ui::MessageButtons::Ok);
    return -1;
}

void SettingsScreen::ask_for_month_table() {
    const std::int16_t code = station_of_chosen_day();
    if (code < 0) return;
    emit month_table_requested(code, settings_.calc_year, settings_.calc_month);
}

void SettingsScreen::confirm() {
    std::int16_t code = -1;
    if (const QString missing = missing_for_day(code); !missing.isEmpty()) {
        ui::message_box(this, missing, ui::MessageButtons::Ok);
        return;
    }

    const auto cell = static_cast<std::size_t>(code);
    settings_.timei_name = catalogue_->station_text[cell];
    settings_.stn_lon = catalogue_->station_lon[cell];
    settings_.stn_lat = catalogue_->station_lat[cell];
    settings_.key_mode.clear();
    // Tide inputs that belong to another day never go with this one.
    follow_chosen_day(ChosenDay{code, {settings_.calc_year, settings_.calc_month, settings_.calc_day}});
    const day::ConfirmedDay day =
        day::confirm_day(*catalogue_, code, {settings_.calc_year, settings_.calc_month, settings_.calc_day},
                         settings_.ken_name, tide_data_of(settings_), result_root_);

    // The screen is about to go: the keypad goes with it.
    if (keypad_) keypad_->hide();
    emit confirmed(day);
}

void SettingsScreen::fill_tides() {
    const std::int16_t code = station_of_chosen_day();
    if (code < 0) return;
    if (!fill_tides_for({code, {settings_.calc_year, settings_.calc_month, settings_.calc_day}}))
        ui::message_box(this, no_gauge_message, ui::MessageButtons::Ok);
}

bool SettingsScreen::fill_tides_for(const ChosenDay& day) {
    const auto cell = static_cast<std::size_t>(day.station_code);
    const std::optional<tides::StationTides> sea =
        tides::station_tides(catalogue_->station_lat[cell], catalogue_->station_lon[cell], day.date);
    if (!sea || !sea->gauge) return false;

    // As typed: each time through the keypad's rules, the class through its label.
    if (keypad_) keypad_->hide();
    reset_tide_inputs();
    auto type_time = [&](std::string_view label, const tides::TideEvent& water) {
        const KeypadField* field = keypad_field_of_label(label);
        open_keypad_for(*field, settings_);
        controls_.label(from_utf8(field->label))->clear();
        const int hour = water.whole_minute / 60;
        const int minute = water.whole_minute % 60;
        settings_.key_buffer = (hour < 10 ? "0" : "") + std::to_string(hour) + "/" +
                               (minute < 10 ? "0" : "") + std::to_string(minute);
        const KeypadOutcome outcome = evaluate_keypad(settings_);
        if (apply_keypad_outcome(outcome, settings_))
            show_entry(from_utf8(field->label), from_utf8(outcome.caption));
    };
    const std::vector<tides::TideEvent>& waters = sea->gauge->waters;
    constexpr std::array<std::string_view, 2> high_fields{"Man1", "Man2"};
    constexpr std::array<std::string_view, 2> low_fields{"Kan1", "Kan2"};
    const std::vector<tides::TideEvent> highs = main_waters(waters, tides::WaterKind::high, 2);
    const std::vector<tides::TideEvent> lows = main_waters(waters, tides::WaterKind::low, 2);
    for (std::size_t k = 0; k < highs.size(); ++k) type_time(high_fields[k], highs[k]);
    for (std::size_t k = 0; k < lows.size(); ++k) type_time(low_fields[k], lows[k]);

    const QString tide_class = from_utf8(texts::tide_class_name(sea->day.tide_class));
    for (const TideClass& c : tide_classes) {
        ui::ClickLabel* label = controls_.label(QString::fromLatin1(c.name));
        if (label->text() == tide_class) choose_tide_class(label);
    }
    tide_owner_.filled(day);
    return true;
}

}  // namespace tg::screens
