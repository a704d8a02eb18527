// The keypad window `Calculator`: the only way to type the reference date and the tide times.
// It collects digits and slashes in `key_buffer`, shows them, and on "OK" checks the text for the field it
// was opened for; an accepted entry goes into the settings and to the field's label, and the keypad
// hides itself. A refused entry is dropped without a word and the keypad stays open.
#pragma once

#include <QString>
#include <span>

#include "screens/calc_settings.h"
#include "screens/keypad_logic.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"

class QKeyEvent;

namespace tg::screens {

// Client area in twips, and where the window stands on the screen.
inline constexpr ui::TwipsRect keypad_window{2895, 1545, 1980, 3015};
inline constexpr QRgb keypad_ground = ui::red;

// A key of the keypad: the button's name and the character it types ('\0' for the keys that do not
// type: "C", "OK" and "Ext").
struct KeypadKey {
    const char* name;
    char types;
};

// The twelve keys of the three columns, row by row from the top.
std::span<const KeypadKey> keypad_keys();

// A modeless tool window without close box, above its parent (the settings screen) while shown and
// destroyed with it. The keyboard works as the keys do: digits and "/" (main block or numeric pad)
// type, Backspace is "C", Enter and Return are "OK", Escape is "Ext".
class Calculator : public ui::FixedWindow {
    Q_OBJECT
  public:
    // Made hidden; the display shows `key_buffer`. The settings must outlive the window.
    explicit Calculator(CalcSettings& settings, QWidget* parent = nullptr);

    // Opens the keypad for a field, or turns an open keypad to another field: clears the field's values,
    // empties the buffer and the display, sets `key_mode` and the title, and shows the window in front.
    // The caller empties the field's label.
    void open_for(const KeypadField& field);

    // The keys.
    void type_key(char key);  // a digit or "/"
    void press_clear();       // "C"
    void press_ok();          // "OK"
    void press_ext();         // "Ext"

    const ui::Controls& controls() const { return controls_; }

  signals:
    // An accepted entry: the field label's name ("Date", "Man1", ...) and its new caption.
    void entry_accepted(const QString& label, const QString& caption);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void show_buffer();

    CalcSettings& settings_;
    ui::Controls controls_;
    ui::ClickLabel* winx_ = nullptr;
};

}  // namespace tg::screens
