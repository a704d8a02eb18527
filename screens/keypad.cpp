/*
 * Builds the keypad from a compile-time table of seventeen controls (band, display, "OK", twelve
 * keys, plate, "Ext") and connects the key buttons and the keyboard to the same four handlers. The
 * typed text lives in the settings' `key_buffer`, not in the window. Typing and clearing change it
 * through the keypad_logic functions, and each handler then refreshes the display `winx` with
 * show_buffer. On "OK" the buffer is judged for the current `key_mode` and applied to the
 * settings. An accepted entry hides the window and emits entry_accepted with the label chosen by
 * label_of_mode.
 */
#include "screens/keypad.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <array>

#include "ui/drawing/fonts.h"

namespace tg::screens {

namespace {

using ui::Align;
using ui::black;
using ui::ControlKind;
using ui::ControlSpec;
using ui::twips;
using ui::yellow;

constexpr QRgb dark_yellow = ui::rgb(128, 128, 0);

constexpr ui::FontSpec display_font{"ＭＳ ゴシック", 14.25, false, false};
constexpr ui::FontSpec key_font{"ＭＳ ゴシック", 15, true, false};
constexpr ui::FontSpec ok_font{"ＭＳ ゴシック", 12, true, false};
constexpr ui::FontSpec ext_font{"ＭＳ ゴシック", 9.75, true, false};
constexpr ui::FontSpec plate_font{"ＭＳ ゴシック", 11.25, false, true};

// The twelve keys, 540 x 465 twips, in three columns and four rows. "４" is full width on its key and
// types a plain "4".
struct KeyRow {
    KeypadKey key;
    const char* caption;
};
// The rows are in reading order. Row i goes to column i % 3 and line i / 3, so "/" (i = 9) lands
// at x 90, y 2160 and "C" (i = 11) at x 1350, y 2160.
constexpr std::array<KeyRow, 12> key_rows{{
    {{"x7", '7'}, "7"},
    {{"x8", '8'}, "8"},
    {{"x9", '9'}, "9"},
    {{"x4", '4'}, "４"},
    {{"x5", '5'}, "5"},
    {{"x6", '6'}, "6"},
    {{"x1", '1'}, "1"},
    {{"x2", '2'}, "2"},
    {{"x3", '3'}, "3"},
    {{"xx", '/'}, "/"},
    {{"x0", '0'}, "0"},
    {{"Command9", '\0'}, "C"},
}};
constexpr std::array<int, 3> key_columns{90, 720, 1350};
constexpr std::array<int, 4> key_lines{540, 1080, 1620, 2160};
constexpr int key_width = 540;
constexpr int key_height = 465;

// Copies only the name and typed character of each row, so keypad_keys() can return a span in the
// same order without the captions.
constexpr std::array<KeypadKey, 12> make_keys() {
    std::array<KeypadKey, 12> keys{};
    for (std::size_t i = 0; i < key_rows.size(); ++i) keys[i] = key_rows[i].key;
    return keys;
}
constexpr std::array<KeypadKey, 12> keys_table = make_keys();

// Five fixed controls plus one per key. A layout that fills fewer rows leaves the last name null
// and fails the static_assert below, and writing past the end fails constant evaluation.
constexpr int layout_size = 5 + 12;

constexpr std::array<ControlSpec, layout_size> make_layout() {
    std::array<ControlSpec, layout_size> t{};
    int n = 0;
    // The black band lies behind the display and "OK".
    t[n++] = {"Label2", ControlKind::label, "", twips(-60, 0, 2055, 495), black, black};
    t[n++] = {"winx", ControlKind::label, "",          twips(60, 60, 1365, 345), yellow, black,
              true,   Align::centre,      display_font};
    t[n++] = {"Command12", ControlKind::button, "OK",   twips(1500, 60, 435, 375), black, ui::transparent,
              false,       Align::centre,       ok_font};
    // The keys follow the display and "OK", so their positions in the table are 3 to 14.
    for (std::size_t i = 0; i < key_rows.size(); ++i) {
        const int x = key_columns[i % key_columns.size()];
        const int y = key_lines[i / key_columns.size()];
        t[n++] = {key_rows[i].key.name,
                  ControlKind::button,
                  key_rows[i].caption,
                  twips(x, y, key_width, key_height),
                  black,
                  ui::transparent,
                  false,
                  Align::centre,
                  key_font};
    }
    t[n++] = {"Label1", ControlKind::label, " Marovin ", twips(105, 2670, 1155, 285), dark_yellow, black,
              false,    Align::left,        plate_font};
    t[n++] = {"Command1", ControlKind::button, "Ext",   twips(1350, 2670, 525, 315), black, ui::transparent,
              false,      Align::centre,       ext_font};
    return t;
}

constexpr std::array<ControlSpec, layout_size> keypad_table = make_layout();
static_assert(keypad_table.back().name != nullptr, "every row of the layout is filled");

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The label an accepted entry of a mode goes to: the time field of that mode, the date otherwise
// ("OK" reads every other mode as a date).
QString label_of_mode(std::string_view key_mode) {
    // The date field is only remembered while scanning, so a time field whose mode matches wins
    // wherever it stands. The result is empty only when keypad_fields has no date field.
    const KeypadField* date = nullptr;
    for (const KeypadField& field : keypad_fields) {
        if (field.is_date)
            date = &field;
        else if (field.key_mode == key_mode)
            return from_utf8(field.label);
    }
    return date ? from_utf8(date->label) : QString();
}

}  // namespace

std::span<const KeypadKey> keypad_keys() {
    return keys_table;
}

// `controls_` is built from the table before the body runs, so the body can look up `winx` and
// every button by name.
Calculator::Calculator(CalcSettings& settings, QWidget* parent)
    : ui::FixedWindow(QString(), keypad_window.size(), keypad_ground, parent),
      settings_(settings),
      controls_(this, keypad_table) {
    // A tool window: no task-bar entry, kept above the settings screen it belongs to.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setObjectName(QStringLiteral("Calculator"));
    setFont(ui::screen_font(ui::gothic, 9.75));
    setFocusPolicy(Qt::StrongFocus);
    move(keypad_window.top_left());
    winx_ = controls_.label(QStringLiteral("winx"));

    // Only "C" has '\0' among the twelve keys, so it is the one wired to press_clear. Each other
    // key captures its character by value for its lambda.
    for (const KeypadKey& key : keys_table) {
        QPushButton* button = controls_.button(QString::fromLatin1(key.name));
        if (key.types != '\0') {
            const char typed = key.types;
            connect(button, &QPushButton::clicked, this, [this, typed] { type_key(typed); });
        } else {
            connect(button, &QPushButton::clicked, this, &Calculator::press_clear);
        }
    }
    connect(controls_.button(QStringLiteral("Command12")), &QPushButton::clicked, this,
            &Calculator::press_ok);
    connect(controls_.button(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &Calculator::press_ext);

    // The buffer belongs to the settings and may already hold text when the window is made, so the
    // display starts from it.
    show_buffer();
}

// open_for relies on open_keypad_for emptying the buffer and setting `key_mode` first, so the
// show_buffer that follows clears the display.
void Calculator::open_for(const KeypadField& field) {
    const std::string_view title = open_keypad_for(field, settings_);
    setWindowTitle(from_utf8(title));
    show_buffer();
    show();
    activateWindow();
}

void Calculator::type_key(char key) {
    append_key(settings_.key_buffer, key);
    show_buffer();
}

void Calculator::press_clear() {
    delete_last_key(settings_.key_buffer);
    show_buffer();
}

// apply_keypad_outcome always empties the buffer, so the second show_buffer clears the display
// even for a refused entry. The text is dropped and the window stays open.
void Calculator::press_ok() {
    show_buffer();
    const KeypadOutcome outcome = evaluate_keypad(settings_);
    const bool accepted = apply_keypad_outcome(outcome, settings_);
    show_buffer();
    if (!accepted) return;
    hide();
    // The label comes from the outcome's mode, so an accepted date reaches the date label.
    emit entry_accepted(label_of_mode(outcome.key_mode), from_utf8(outcome.caption));
}

void Calculator::press_ext() {
    hide();
}

void Calculator::show_buffer() {
    winx_->setText(from_utf8(settings_.key_buffer));
}

void Calculator::keyPressEvent(QKeyEvent* event) {
    // With Ctrl, Alt or Meta held, a key is passed on unhandled and types nothing.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        ui::FixedWindow::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    // Qt's digit codes are consecutive, so Key_7 becomes '7'. Numeric-pad keys carry the same
    // codes with only the keypad modifier, which is not filtered out, so they type too.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        type_key(static_cast<char>('0' + (key - Qt::Key_0)));
    } else if (key == Qt::Key_Slash) {
        type_key('/');
    } else if (key == Qt::Key_Backspace) {
        press_clear();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        press_ok();
    } else if (key == Qt::Key_Escape) {
        press_ext();
    } else {
        ui::FixedWindow::keyPressEvent(event);
        return;
    }
    // Accepting stops a handled key from travelling on to the parent.
    event->accept();
}

bool Calculator::event(QEvent* event) {
    // Losing the focus to another window shows the buffer as it now stands.
    if (event->type() == QEvent::WindowDeactivate) show_buffer();
    return ui::FixedWindow::event(event);
}

}  // namespace tg::screens
