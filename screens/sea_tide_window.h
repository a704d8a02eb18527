// The sea-tide window `SeaTideWindow` ("TideForm"): the day's sea level at the station's tide gauge
// with its high and low waters, the gravity change of the same day, night and twilight, the gauge and
// the data's attribution, drawn by present::draw_sea_tide_chart at the window's size. The window can be
// resized; it saves the chart as a PNG file and prints it like the other screens.
#pragma once

#include <QString>
#include <QWidget>

#include "day/request.h"
#include "present/sea_tide_chart.h"

class QPushButton;

namespace tg::screens {

// The window's first size in pixels, and the least it can be made.
inline constexpr QSize sea_tide_window_size{900, 600};
inline constexpr QSize sea_tide_window_minimum{600, 400};

// The size of the chart in a PNG file and on a printed page, in pixels.
inline constexpr QSize sea_tide_picture_size{1800, 1200};

inline const QString sea_tide_png_failed_message = QStringLiteral("画像を保存出来ませんでした｡");

class SeaTideWindow : public QWidget {
    Q_OBJECT
  public:
    // The sea tides of the request's station and date, computed once here. A window with a parent
    // stays above it and is destroyed with it.
    explicit SeaTideWindow(const day::DayRequest& request, QWidget* parent = nullptr);

    const present::SeaTideDay& sea_tide_day() const { return day_; }

    // The chart as a picture of sea_tide_picture_size.
    QImage picture() const;

    // The file name the save dialog offers: "<code>_<YYYY-MM-DD>_潮汐.png".
    QString suggested_file_name() const;

    // Closes the window as the program's own act.
    bool close_by_program();

  public slots:
    // "PNG保存": asks for a file name (a file dialog), then save_png().
    void save_png_as();
    // Writes the picture as a PNG file; on a failure says so. Returns whether it was written.
    bool save_png(const QString& path);
    // "印刷": prints the picture through the print service; any failure shows the printer message.
    void print();

  signals:
    void close_requested();  // "閉じる"

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QRect chart_rect() const;

    present::SeaTideDay day_;
    QPushButton* png_ = nullptr;
    QPushButton* pri_ = nullptr;
    QPushButton* close_ = nullptr;
    bool closing_by_program_ = false;
};

}  // namespace tg::screens
