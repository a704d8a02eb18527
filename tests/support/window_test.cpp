#include "tests/support/window_test.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "tests/support/files.h"

namespace tg::testing {

QWidget* child(const QWidget* window, const QString& name) {
    return window != nullptr ? window->findChild<QWidget*>(name) : nullptr;
}

QString text_of(const QWidget* window, const QString& name) {
    if (window != nullptr) {
        if (const auto* label = window->findChild<QLabel*>(name)) return label->text();
        if (const auto* button = window->findChild<QPushButton*>(name)) return button->text();
    }
    ADD_FAILURE() << "no label or button " << name.toStdString();
    return QStringLiteral("<no control %1>").arg(name);
}

bool shown(const QWidget* window, const QString& name) {
    const QWidget* widget = child(window, name);
    if (widget == nullptr) ADD_FAILURE() << "no control " << name.toStdString();
    return widget != nullptr && !widget->isHidden();
}

bool click(const QWidget* window, const QString& name) {
    QWidget* widget = child(window, name);
    if (widget == nullptr) return false;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    return true;
}

bool click_keys(const QWidget* keypad, std::string_view keys) {
    for (const char c : keys) {
        const QString name = c == '/'   ? QStringLiteral("xx")
                             : c == 'C' ? QStringLiteral("Command9")
                                        : QStringLiteral("x") + QLatin1Char(c);
        if (!click(keypad, name)) return false;
    }
    return true;
}

void WindowTest::SetUp() {
    ASSERT_TRUE(work_.isValid());
    ASSERT_TRUE(print_dir_.isValid());
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work_.path()));
    cwd_ = QDir::currentPath();
    auto pdf = std::make_unique<PdfPrintService>(print_dir_.filePath(QStringLiteral("page.pdf")));
    printer_ = pdf.get();
    ui::set_print_service(std::move(pdf));
    ui::set_message_box_handler([this](const QString& text, ui::MessageButtons buttons) {
        messages_.push_back({text, buttons});
        return answer_;
    });
}

void WindowTest::TearDown() {
    ui::set_message_box_handler({});
    ui::set_print_service(nullptr);
    printer_ = nullptr;
    QDir::setCurrent(previous_);
}

void WindowTest::write_day(const day::DayLocation& location, const QByteArray& picture,
                           const QByteArray& record) {
    const QString folder = QFileInfo(QString::fromStdString(location.dat_path)).path();
    ASSERT_TRUE(QDir().mkpath(folder));
    if (!picture.isNull()) {
        ASSERT_TRUE(write_file(QString::fromStdString(location.bmp_path), picture));
    }
    if (!record.isNull()) {
        ASSERT_TRUE(write_file(QString::fromStdString(location.dat_path), record));
    }
}

}  // namespace tg::testing
