#include "screens/sea_tide_window.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QFileDialog>
#include <QImageWriter>
#include <QPainter>
#include <QPushButton>
#include <cerrno>

#include "screens/result_panel.h"
#include "store/safe_files.h"
#include "ui/drawing/fonts.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/print_service.h"

namespace tg::screens {
namespace {

constexpr int bar_height = 36;  // the row of buttons under the chart, pixels
constexpr int button_width = 110;
constexpr int button_gap = 8;

}  // namespace

SeaTideWindow::SeaTideWindow(const day::DayRequest& request, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint),
      day_(present::sea_tide_day(request)) {
    setObjectName(QStringLiteral("TideForm"));
    setWindowTitle(QStringLiteral("潮汐と重力変動 ") + QString::fromStdString(request.timei_name));
    setMinimumSize(sea_tide_window_minimum);
    resize(sea_tide_window_size);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    const QFont font = ui::screen_font(ui::gothic, 9.75, true);
    auto make = [&](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(font);
        return button;
    };
    png_ = make("png", QStringLiteral("PNG保存"));
    pri_ = make("pri", QStringLiteral("印刷"));
    close_ = make("Command1", QStringLiteral("閉じる"));
    connect(png_, &QPushButton::clicked, this, &SeaTideWindow::save_png_as);
    connect(pri_, &QPushButton::clicked, this, &SeaTideWindow::print);
    connect(close_, &QPushButton::clicked, this, &SeaTideWindow::close_requested);
}

QRect SeaTideWindow::chart_rect() const {
    return {0, 0, width(), std::max(0, height() - bar_height)};
}

void SeaTideWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = height() - bar_height + (bar_height - 26) / 2;
    int x = width() - button_gap;
    for (QPushButton* b : {close_, pri_, png_}) {
        x -= button_width;
        b->setGeometry(x, top, button_width, 26);
        x -= button_gap;
    }
}

void SeaTideWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    present::draw_sea_tide_chart(painter, QRectF(chart_rect()), day_);
}

QImage SeaTideWindow::picture() const {
    return present::sea_tide_image(day_, sea_tide_picture_size);
}

QString SeaTideWindow::suggested_file_name() const {
    const engine::Date& d = day_.date;
    return QString::fromStdString(day::stn_code_of(day_.station_code)) +
           QStringLiteral("_%1-%2-%3_潮汐.png")
               .arg(d.year, 4, 10, QLatin1Char('0'))
               .arg(d.month, 2, 10, QLatin1Char('0'))
               .arg(d.day, 2, 10, QLatin1Char('0'));
}

void SeaTideWindow::save_png_as() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("PNG 画像で保存"), suggested_file_name(), QStringLiteral("PNG 画像 (*.png)"));
    if (!path.isEmpty()) save_png(path);
}

bool SeaTideWindow::save_png(const QString& path) {
    // The file is replaced only once the whole picture is written and on the disk; a pipe or a device
    // chosen as the file is refused.
    QByteArray png;
    QBuffer buffer(&png);
    int error = EIO;
    bool saved = buffer.open(QIODevice::WriteOnly) && QImageWriter(&buffer, "png").write(picture());
    if (saved) {
        saved = store::replace_file(path, png, {}, store::SpecialTarget::refuse);
        error = errno;
    }
    if (!saved) ui::message_box(this, store::with_reason(sea_tide_png_failed_message, error));
    return saved;
}

void SeaTideWindow::print() {
    if (!ui::print_widget_image(picture(), this))
        ui::message_box(this, QString::fromUtf8(printer_unusable_message));
}

bool SeaTideWindow::close_by_program() {
    closing_by_program_ = true;
    const bool closed = close();
    closing_by_program_ = false;
    return closed;
}

void SeaTideWindow::closeEvent(QCloseEvent* event) {
    // As every window of the program: the window system's close request is refused; "閉じる" closes.
    if (event->spontaneous() && !closing_by_program_)
        event->ignore();
    else
        event->accept();
}

}  // namespace tg::screens
