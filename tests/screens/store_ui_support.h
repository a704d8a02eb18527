// Shared ground of the screen tests of saved days: a fresh working directory per test, a PDF printer
// in place of the print dialog, and message boxes answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "screens/calc_settings.h"
#include "store/result_store.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/print_service.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tg::screens::testing {

// 15 July 1996 at "331 名古屋" with the tide data of the stored example day: tide class "大潮", high
// tides 5:12 and 17:40, a low tide at 11:03, the second low tide not set. Paths below `working_dir`.
inline screens::CalcSettings worked_day_settings(const QString& working_dir) {
    screens::CalcSettings s;
    s.calc_year = 1996;
    s.calc_month = 7;
    s.calc_day = 15;
    s.ken_name = "愛知県";
    s.timei_name = "331 名古屋";
    s.stn_lat = 35.166666666666664;
    s.stn_lon = 136.96666666666667;
    s.si_name = "大潮";
    s.man1_hour = 5, s.man1_min = 12;
    s.man2_hour = 17, s.man2_min = 40;
    s.kan1_hour = 11, s.kan1_min = 3;
    s.stn_code = "331";
    s.date_dir = "96_07_15";
    const store::DayPaths paths =
        store::day_paths(working_dir, QStringLiteral("331"), QStringLiteral("96_07_15"));
    s.bmp_path = paths.bmp.toStdString();
    s.dat_path = paths.dat.toStdString();
    return s;
}

inline QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct ShownMessage {
    QString text;
    ui::MessageButtons buttons;
};

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(work_.isValid());
        ASSERT_TRUE(print_dir_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work_.path()));
        cwd_ = QDir::currentPath();
        settings_ = worked_day_settings(cwd_);

        auto pdf = std::make_unique<ui::PdfPrintService>(print_dir_.filePath(QStringLiteral("page.pdf")));
        printer_ = pdf.get();
        ui::set_print_service(std::move(pdf));
        ui::set_message_box_handler([this](const QString& text, ui::MessageButtons buttons) {
            messages_.push_back({text, buttons});
            return answer_;
        });
    }

    void TearDown() override {
        ui::set_message_box_handler({});
        ui::set_print_service(nullptr);
        QDir::setCurrent(previous_);
    }

    template <typename T = QWidget>
    static T* find(const QWidget& window, const char* name) {
        T* widget = window.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QString text_of(const QWidget& window, const char* name) {
        if (auto* label = window.findChild<QLabel*>(QString::fromUtf8(name))) return label->text();
        if (auto* button = window.findChild<QPushButton*>(QString::fromUtf8(name))) return button->text();
        ADD_FAILURE() << "no label or button " << name;
        return {};
    }
    static bool shown(const QWidget& window, const char* name) {
        QWidget* widget = find(window, name);
        return widget != nullptr && !widget->isHidden();
    }
    static void click(const QWidget& window, const char* name) {
        QWidget* widget = find(window, name);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // A saved day's files written directly: the picture bytes and the record bytes (none when null).
    void write_day(const screens::CalcSettings& s, const QByteArray& picture, const QByteArray& record) {
        const QString folder = QFileInfo(QString::fromStdString(s.dat_path)).path();
        ASSERT_TRUE(QDir().mkpath(folder));
        if (!picture.isNull()) {
            ASSERT_TRUE(write_file(QString::fromStdString(s.bmp_path), picture));
        }
        if (!record.isNull()) {
            ASSERT_TRUE(write_file(QString::fromStdString(s.dat_path), record));
        }
    }

    QTemporaryDir work_;
    QTemporaryDir print_dir_;
    QString previous_;
    QString cwd_;
    screens::CalcSettings settings_;
    ui::PdfPrintService* printer_ = nullptr;
    std::vector<ShownMessage> messages_;
    ui::MessageChoice answer_ = ui::MessageChoice::Ok;
};

}  // namespace tg::screens::testing
