#include "screens/month_table_window.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <array>
#include <cerrno>

#include "screens/result_panel.h"
#include "store/safe_files.h"
#include "texts/month_csv.h"
#include "ui/drawing/fonts.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/print_service.h"

namespace tg::screens {

namespace {

using ui::Align;
using ui::ControlKind;
using ui::ControlSpec;

constexpr ControlSpec button(const char* name, const char* caption, int x, int width) {
    return {name,
            ControlKind::button,
            caption,
            ui::pixels(x, 6, width, 24),
            ui::black,
            ui::transparent,
            false,
            Align::centre,
            {"ＭＳ ゴシック", 9.75, true, false}};
}

constexpr std::array<ControlSpec, 8> layout_table{{
    button("prev", "◀ 前月", 20, 84),
    button("next", "翌月 ▶", 108, 84),
    {"hint",
     ControlKind::label,
     "日付をクリックすると、その日の重力変動を計算します",
     ui::pixels(204, 6, 350, 24),
     ui::white,
     ui::transparent,
     false,
     Align::left,
     {"ＭＳ ゴシック", 9, false, false}},
    button("pri", "印  刷", 560, 80),
    button("csv", "CSV保存", 644, 88),
    button("Command3", "再設定", 748, 76),
    button("Command2", "メニュー", 828, 76),
    button("Command1", "終  了", 908, 72),
}};

MonthTableWindow::SaveFileChooser& chooser() {
    static MonthTableWindow::SaveFileChooser installed;
    return installed;
}

QString platform_chooser(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("月間表を CSV で保存"), suggested,
                                        QStringLiteral("CSV (*.csv)"));
}

}  // namespace

// The sheet on the screen: drawn from the table at its own size, a click on a row chooses that day.
class MonthTableWindow::Sheet : public QWidget {
  public:
    explicit Sheet(MonthTableWindow& window) : QWidget(&window), window_(window) {
        setObjectName(QStringLiteral("sheet"));
        setGeometry(QRect(QPoint(0, month_sheet_top), present::month_sheet_size));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        present::draw_month_sheet(painter, window_.table_, window_.title_);
        // The day under the pointer, which a click would open.
        if (hovered_ >= 0 && hovered_ < static_cast<int>(window_.table_.rows.size())) {
            painter.setPen(QPen(QColor(0, 0, 255), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(present::month_sheet_row_rect(hovered_).adjusted(1, 1, -1, -1));
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        hover(present::month_sheet_row_at(event->position(), static_cast<int>(window_.table_.rows.size())));
    }
    void leaveEvent(QEvent*) override { hover(-1); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const int row =
            present::month_sheet_row_at(event->position(), static_cast<int>(window_.table_.rows.size()));
        if (row < 0) return;
        emit window_.day_chosen(window_.station_code_,
                                window_.table_.rows[static_cast<std::size_t>(row)].date);
    }

  private:
    void hover(int row) {
        if (row == hovered_) return;
        hovered_ = row;
        update();
    }

    MonthTableWindow& window_;
    int hovered_ = -1;
};

MonthTableWindow::MonthTableWindow(int station_code, month::YearMonth ym, QWidget* parent)
    : ui::FixedWindow(QStringLiteral("月間表"), month_table_frame.size(), ui::black, parent),
      station_code_(station_code),
      controls_(this, layout_table) {
    setObjectName(QStringLiteral("MonthForm"));
    setFont(ui::screen_font(ui::gothic, 9.75));
    move(month_table_frame.top_left());
    const day::Station& station = *day::station_catalogue.find(station_code);
    title_.station = QString::fromUtf8(station.text.data(), static_cast<qsizetype>(station.text.size()));
    const std::string_view prefecture = day::prefecture_text_of(station_code);
    title_.prefecture = QString::fromUtf8(prefecture.data(), static_cast<qsizetype>(prefecture.size()));
    table_.station = {station.lat, station.lon};
    sheet_ = new Sheet(*this);
    for (QWidget* control : controls_.all()) control->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    connect(controls_.button(QStringLiteral("prev")), &QPushButton::clicked, this,
            &MonthTableWindow::show_previous_month);
    connect(controls_.button(QStringLiteral("next")), &QPushButton::clicked, this,
            &MonthTableWindow::show_next_month);
    connect(controls_.button(QStringLiteral("pri")), &QPushButton::clicked, this, &MonthTableWindow::print);
    connect(controls_.button(QStringLiteral("csv")), &QPushButton::clicked, this,
            &MonthTableWindow::save_csv);
    connect(controls_.button(QStringLiteral("Command3")), &QPushButton::clicked, this,
            &MonthTableWindow::reset_requested);
    connect(controls_.button(QStringLiteral("Command2")), &QPushButton::clicked, this,
            &MonthTableWindow::menu_requested);
    connect(controls_.button(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &MonthTableWindow::end_requested);

    table_.month = {};
    show_month(ym);
}

MonthTableWindow::~MonthTableWindow() = default;

void MonthTableWindow::show_month(month::YearMonth ym) {
    auto table = month::compute_month(ym, table_.station);
    if (!table) return;
    table_ = std::move(*table);
    refresh();
    emit month_shown(station_code_, table_.month);
}

void MonthTableWindow::show_previous_month() {
    if (const auto before = month::previous_month(table_.month)) show_month(*before);
}

void MonthTableWindow::show_next_month() {
    if (const auto after = month::next_month(table_.month)) show_month(*after);
}

void MonthTableWindow::refresh() {
    controls_.button(QStringLiteral("prev"))->setEnabled(month::previous_month(table_.month).has_value());
    controls_.button(QStringLiteral("next"))->setEnabled(month::next_month(table_.month).has_value());
    sheet_->update();
}

void MonthTableWindow::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
        case Qt::Key_PageUp:
            show_previous_month();
            return;
        case Qt::Key_PageDown:
            show_next_month();
            return;
        case Qt::Key_Left:
            if (ctrl) {
                show_previous_month();
                return;
            }
            break;
        case Qt::Key_Right:
            if (ctrl) {
                show_next_month();
                return;
            }
            break;
        default:
            break;
    }
    ui::FixedWindow::keyPressEvent(event);
}

QImage MonthTableWindow::sheet_image(double scale) const {
    return present::month_sheet_image(table_, title_, scale);
}

void MonthTableWindow::print() {
    // Three times the screen's size: sharp on paper at any printer's resolution.
    if (!ui::print_widget_image(sheet_image(3.0), this, ui::PageShape::a4_landscape))
        ui::message_box(this, QString::fromUtf8(printer_unusable_message));
}

bool MonthTableWindow::write_csv(const QString& path) const {
    const std::string text =
        texts::month_csv(table_, station_code_, title_.station.toStdString(), texts::MonthCsvReader::person);
    // Whole or not at all: the file that was there stays until the new one is complete on the disk; a
    // pipe or a device chosen as the file is refused.
    return store::replace_file(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), {},
                               store::SpecialTarget::refuse);
}

void MonthTableWindow::set_save_file_chooser(SaveFileChooser chooser_function) {
    chooser() = std::move(chooser_function);
}

void MonthTableWindow::save_csv() {
    const QString suggested = QStringLiteral("%1_%2-%3.csv")
                                  .arg(station_code_, 3, 10, QLatin1Char('0'))
                                  .arg(table_.month.year)
                                  .arg(table_.month.month, 2, 10, QLatin1Char('0'));
    const QString path = chooser() ? chooser()(this, suggested) : platform_chooser(this, suggested);
    if (path.isEmpty()) return;  // the user cancelled
    if (write_csv(path)) return;
    const int error = errno;
    ui::message_box(this, store::with_reason(QString::fromUtf8(csv_not_saved_message), error));
}

}  // namespace tg::screens
