// Window tests: controls found, read and clicked by object name as a user would, and the fixture that
// every test of windows stands on: a fresh working folder that is the current directory during the
// test (with the result root "elifatad" below it, not made), a PDF printer in place of the print
// dialog, and message boxes answered by the test and recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "day/request.h"
#include "tests/support/pdf_print_service.h"
#include "tests/support/print_to.h"
#include "ui/widgets/message_box.h"

namespace tg::testing {

// ---- controls by name ---------------------------------------------------------------------------

// The control of that name below the window, or nullptr.
QWidget* child(const QWidget* window, const QString& name);

// The caption of a label or button; "<no control NAME>" (and a test failure) when there is none.
QString text_of(const QWidget* window, const QString& name);

// Whether the control is shown: it is not hidden, so it is visible whenever its window is. False
// (and a test failure) when there is no such control.
bool shown(const QWidget* window, const QString& name);

// A left click in the middle of the control; false when there is no such control.
bool click(const QWidget* window, const QString& name);

// Clicks the keypad's keys for a text of digits and "/"; "C" clicks the delete key.
bool click_keys(const QWidget* keypad, std::string_view keys);

// ---- the fixture --------------------------------------------------------------------------------

struct ShownMessage {
    QString text;
    ui::MessageButtons buttons;
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The working folder (absolute) and the result root in it.
    const QString& working_folder() const { return cwd_; }
    QString result_root() const { return cwd_ + QStringLiteral("/elifatad"); }
    std::string result_root_utf8() const { return result_root().toStdString(); }

    // The control of a window by object name (a test failure when there is none).
    template <typename T = QWidget>
    static T* find(const QWidget& window, const char* name) {
        T* widget = window.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QString text_of(const QWidget& window, const char* name) {
        return testing::text_of(&window, QString::fromUtf8(name));
    }
    static bool shown(const QWidget& window, const char* name) {
        return testing::shown(&window, QString::fromUtf8(name));
    }
    // A left click in the middle of the control (a test failure when there is none).
    static void click(const QWidget& window, const char* name) {
        EXPECT_TRUE(testing::click(&window, QString::fromUtf8(name))) << "no control " << name;
    }

    // A saved day's files written directly at the location: the picture bytes and the record bytes
    // (none when null), its folders made.
    static void write_day(const day::DayLocation& location, const QByteArray& picture,
                          const QByteArray& record);

    QTemporaryDir work_;
    QTemporaryDir print_dir_;
    QString previous_;
    QString cwd_;
    PdfPrintService* printer_ = nullptr;  // owned by the print layer while the test runs
    std::vector<ShownMessage> messages_;
    ui::MessageChoice answer_ = ui::MessageChoice::Ok;  // what every message box answers
};

}  // namespace tg::testing
