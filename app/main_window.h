// The main window `MainWindow` ("Form1"): the title, the illustration, and the menus that lead to the
// working screens.
#pragma once

#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"

class QMenuBar;
class QAction;

namespace tg::app {

class MainWindow : public ui::FixedWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Menu entries by their names (menu_1, f_3, menu_2, Menu, Menu1, Nenu2, Menu3, sp1, mnuHelp,
    // mnuHelp_1..3).
    QAction* action(const QString& name) const;
    QMenuBar* menu_bar() const { return menu_bar_; }

  signals:
    void end_requested();
    void settings_requested();
    void deletion_requested();
    void month_table_requested();  // "月間表"

  private:
    void build_menus();

    QMenuBar* menu_bar_ = nullptr;
    ui::Controls controls_;
};

// The help files the help menu opens, by menu entry.
inline constexpr const char* about_help_file = "joho.hlp";
inline constexpr const char* software_help_file = "soft.hlp";
inline constexpr const char* how_to_help_file = "001.hlp";

}  // namespace tg::app
