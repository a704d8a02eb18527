// Screens built from tables: one row per control, read like a screen's layout table, and one factory
// that makes each control, names it and places it.
#pragma once

#include <QHash>
#include <QLabel>
#include <QRect>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/drawing/fonts.h"
#include "ui/widgets/geometry.h"

class QPushButton;

namespace tg::ui {

class PictureBoxWidget;

enum class ControlKind : std::uint8_t { label, button, picture };
enum class Align : std::uint8_t { left, centre, right };

// Opaque colour from its components.
constexpr QRgb rgb(int r, int g, int b) {
    return 0xff000000u | (static_cast<QRgb>(r & 0xff) << 16) | (static_cast<QRgb>(g & 0xff) << 8) |
           static_cast<QRgb>(b & 0xff);
}

// A ground that lets the window (or the control below) show through; a button keeps the system's colour.
inline constexpr QRgb transparent = 0x00000000u;
inline constexpr QRgb black = rgb(0, 0, 0);
inline constexpr QRgb white = rgb(255, 255, 255);
inline constexpr QRgb red = rgb(255, 0, 0);
inline constexpr QRgb yellow = rgb(255, 255, 0);
inline constexpr QRgb blue = rgb(0, 0, 255);
inline constexpr QRgb cyan = rgb(0, 255, 255);
inline constexpr QRgb green = rgb(0, 255, 0);
inline constexpr QRgb grey = rgb(192, 192, 192);

// A font as the layout tables name it; the family is one of the names in fonts.h, UTF-8.
struct FontSpec {
    const char* family = "ＭＳ ゴシック";
    double points = 9.75;
    bool bold = false;
    bool italic = false;
};

// Geometry of a row: pixels as given, or twips turned into pixels.
constexpr QRect pixels(int x, int y, int width, int height) {
    return QRect(x, y, width, height);
}
constexpr QRect twips(int x, int y, int width, int height) {
    return TwipsRect{x, y, width, height}.pixels();
}

// One control of a screen. Captions are UTF-8 and used exactly, blanks included.
struct ControlSpec {
    const char* name;  // object name; tests and screens find the control by it
    ControlKind kind = ControlKind::label;
    const char* caption = "";
    QRect geometry;  // pixels in the window's client area
    QRgb text = black;
    QRgb ground = transparent;
    bool border = false;  // a thin sunken border
    Align align = Align::left;
    FontSpec font = {};
    bool visible = true;  // visible when the window is shown
};

// A label with a click event: clicked() when the left button is pressed and released on it.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // Text and ground colours; a ground with alpha 0 is transparent.
    void set_colours(QRgb text, QRgb ground);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// Makes one control as a child of parent: a ClickLabel, a QPushButton or a PictureBoxWidget of the
// row's size, with object name, caption, geometry, colours, border, alignment, font and visibility.
QWidget* make_control(QWidget* parent, const ControlSpec& row);

// The controls of one screen by name. Rows later in a table lie above earlier ones.
class Controls {
  public:
    Controls() = default;
    Controls(QWidget* parent, std::span<const ControlSpec> table) { add(parent, table); }

    void add(QWidget* parent, std::span<const ControlSpec> table);

    // The control of that name (nullptr if none, or if it is not of the kind asked for).
    QWidget* widget(const QString& name) const { return by_name_.value(name, nullptr); }
    ClickLabel* label(const QString& name) const;
    QPushButton* button(const QString& name) const;
    PictureBoxWidget* picture(const QString& name) const;

    // All controls in the order of their rows.
    const std::vector<QWidget*>& all() const { return in_order_; }

  private:
    QHash<QString, QWidget*> by_name_;
    std::vector<QWidget*> in_order_;
};

}  // namespace tg::ui
