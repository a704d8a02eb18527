// Driving the whole application as a user would: the navigator with its real windows, off screen, on
// the ground of every window test (a fresh working folder, message boxes answered, printing going to a
// PDF file).
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string_view>
#include <vector>

#include "app/navigator.h"
#include "screens/keypad.h"
#include "store/result_store.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"
#include "tests/support/worked_day.h"

namespace tg::testing {

// Object names of windows as one sorted list, from a text such as "Form3 Form4".
inline QStringList windows(const char* names) {
    QStringList list = QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

// Where a trigger is used from, reached through the menus and buttons.
enum class Start {
    main,            // after start
    settings,        // the settings screen
    settings_ready,  // the settings screen with "331 名古屋", 96/07/15 and the tide class "大潮" set
    settings_saved,  // the same, with that day saved before
    keypad_open,     // the settings screen with the keypad opened on the date
    keypad_typed,    // the same, 96/07/15 typed
    computing,       // the result screen and its panel
    viewing,         // the viewer and its panel
    deleting,        // the deletion screen
};

class AppWalk : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        nav_ = std::make_unique<app::Navigator>(result_root_utf8());
    }

    void TearDown() override {
        nav_.reset();
        settle();
        WindowTest::TearDown();
    }

    // Windows closed by the navigator go at the next turn of the event loop.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    app::Navigator& nav() { return *nav_; }
    QStringList visible() const { return nav_->open_visible(); }
    QStringList hidden() const { return nav_->open_hidden(); }

    void start() {
        nav_->start();
        settle();
    }

    // A menu entry of the main window by its name.
    void menu(const char* name) {
        ASSERT_NE(nav_->main_window(), nullptr);
        QAction* action = nav_->main_window()->action(QString::fromUtf8(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        settle();
    }

    // A left click in the middle of a control of a window; only a visible control can be clicked.
    static void click(QWidget* window, const char* name) {
        ASSERT_NE(window, nullptr) << name;
        auto* control = window->findChild<QWidget*>(QString::fromUtf8(name));
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->isVisible()) << name;
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        settle();
    }

    // The station button of a screen that shows the station text (after a prefecture click).
    static void click_station(QWidget* window, const QString& station) {
        ASSERT_NE(window, nullptr);
        for (int n = 1; n <= 16; ++n) {
            auto* button = window->findChild<QPushButton*>(QStringLiteral("loc%1").arg(n));
            if (button != nullptr && button->isVisible() && button->text() == station) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                settle();
                return;
            }
        }
        FAIL() << "no station button " << station.toStdString();
    }

    static QString text(QWidget* window, const char* name) {
        if (window == nullptr) return QStringLiteral("<no window>");
        return testing::text_of(window, QString::fromUtf8(name));
    }

    static bool shown(QWidget* window, const char* name) {
        return window != nullptr && testing::shown(window, QString::fromUtf8(name));
    }

    // On the settings screen: the prefecture "愛知" and the station "331 名古屋".
    void choose_nagoya(QWidget* screen) {
        click(screen, "Aiti");
        click_station(screen, QStringLiteral("331 名古屋"));
    }

    // Types on the open keypad: digits and "/".
    void type_keys(std::string_view keys) {
        screens::Calculator* keypad = nav_->settings_screen() ? nav_->settings_screen()->keypad() : nullptr;
        ASSERT_NE(keypad, nullptr);
        for (const char c : keys) {
            const QByteArray name = c == '/' ? QByteArray("xx") : QByteArray("x") + c;
            click(keypad, name.constData());
        }
    }

    // Clicks a field of the settings screen, types the entry and "OK".
    void enter(const char* field, std::string_view keys) {
        click(nav_->settings_screen(), field);
        type_keys(keys);
        click(nav_->settings_screen()->keypad(), "Command12");
    }

    // The example day saved through the store, as a save from the result panel leaves it.
    void save_example_day() {
        QImage picture(330, 240, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const store::RecordTexts texts = store::decode_day_record(read_file(stored_record_path()));
        ASSERT_TRUE(store::save_day_result(picture, texts, worked_day(result_root_utf8()).location).saved);
    }

    // Brings the application into a situation and checks that the windows are as it has them.
    void reach(Start start) {
        this->start();
        first_main_ = nav().main_window();
        const char* shown_windows = "Form2";
        const char* hidden_windows = "";
        switch (start) {
            case Start::main:
                shown_windows = "Form1";
                break;
            case Start::deleting:
                menu("Nenu2");
                shown_windows = "Form6";
                hidden_windows = "Form1";
                break;
            case Start::settings:
                menu("Menu1");
                break;
            case Start::keypad_open:
            case Start::keypad_typed:
                menu("Menu1");
                click(nav().settings_screen(), "Date");
                if (start == Start::keypad_typed) type_keys("96/07/15");
                ASSERT_TRUE(nav().settings_screen()->keypad()->isVisible());
                break;
            case Start::settings_saved:
            case Start::settings_ready:
            case Start::computing:
            case Start::viewing:
                if (start == Start::settings_saved || start == Start::viewing) save_example_day();
                menu("Menu1");
                choose_nagoya(nav().settings_screen());
                enter("Date", "96/07/15");
                click(nav().settings_screen(), "si1");
                if (start == Start::computing) {
                    click(nav().settings_screen(), "Command3");
                    shown_windows = "Form3 Form4";
                } else if (start == Start::viewing) {
                    click(nav().settings_screen(), "Command3");
                    shown_windows = "Form5 Form7";
                    hidden_windows = "Form3";
                }
                break;
        }
        ASSERT_EQ(visible(), windows(shown_windows));
        ASSERT_EQ(hidden(), windows(hidden_windows));
    }

    QString day_folder() const { return cwd_ + QStringLiteral("/elifatad/331/96_07_15"); }

    std::unique_ptr<app::Navigator> nav_;
    QPointer<app::MainWindow> first_main_;  // the main window the last start showed
};

}  // namespace tg::testing
