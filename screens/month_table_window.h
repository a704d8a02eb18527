// The month table `MonthTableWindow` ("MonthForm", caption "月間表"): a station's month on one sheet
// (present/month_sheet.h), with buttons for the month before and after (also PageUp and PageDown, or
// Ctrl with the left and right arrows), printing on one A4 page turned sideways, saving the table as
// csv, and the ways back: "再設定", "メニュー" and "終  了". A click on a day asks for that day to be
// confirmed as the settings screen confirms one.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "day/catalogue.h"
#include "engine/calendar.h"
#include "month/month_table.h"
#include "present/month_sheet.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"
#include "ui/widgets/geometry.h"

namespace tg::screens {

// Place and size in twips (client area).
inline constexpr ui::TwipsRect month_table_frame{60, 345, 15000, 11040};

// Where the sheet lies in the window's client area (pixels): below the strip of buttons.
inline constexpr int month_sheet_top = 36;

// Messages of the window.
inline constexpr const char* csv_not_saved_message = "ファイルを保存出来ませんでした｡";

class MonthTableWindow : public ui::FixedWindow {
    Q_OBJECT
  public:
    // The month of the station `station_code` (a catalogue code that holds a station) and an admitted
    // month; the table is computed at once.
    MonthTableWindow(int station_code, month::YearMonth ym, QWidget* parent = nullptr);
    ~MonthTableWindow() override;

    int station_code() const { return station_code_; }
    month::YearMonth shown_month() const { return table_.month; }
    const month::MonthTable& table() const { return table_; }
    const ui::Controls& controls() const { return controls_; }

    // The sheet as an image `scale` times its own size (the printout is three times).
    QImage sheet_image(double scale = 1.0) const;

    // Writes the table as csv to `path` whole or not at all; false with errno set on any failure (the
    // file that was there stays as it was). A named pipe or a device as `path` is refused.
    bool write_csv(const QString& path) const;

    // The question "where to save the csv": the file name chosen, or empty for none. The platform's
    // file dialog until another is installed (tests); nullptr puts it back.
    using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested_name)>;
    static void set_save_file_chooser(SaveFileChooser chooser);

  public slots:
    void show_month(tg::month::YearMonth ym);  // any admitted month; others are ignored
    void show_previous_month();
    void show_next_month();
    void print();     // "印  刷": one A4 page, landscape; a failure shows the printer message
    void save_csv();  // "CSV保存": asks for a file and writes the table there

  signals:
    // A day of the shown month was clicked.
    void day_chosen(int station_code, const tg::engine::Date& date);
    // The table now shows this month (at the start and after every move).
    void month_shown(int station_code, const tg::month::YearMonth& ym);
    void reset_requested();  // "再設定"
    void menu_requested();   // "メニュー"
    void end_requested();    // "終  了"

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    class Sheet;
    void refresh();

    int station_code_;
    present::MonthSheetTitle title_;
    month::MonthTable table_;
    ui::Controls controls_;
    Sheet* sheet_ = nullptr;
};

}  // namespace tg::screens
