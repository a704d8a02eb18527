// Moving between the windows: every trigger of the navigation from the situation it is used in, the
// windows open (shown and hidden) afterwards, and whether the program ended.
#include <QtTest/qtestspontaneevent.h>

#include <QCloseEvent>
#include <QPointer>
#include <QWindow>

#include "app_walk.h"
#include "screens/result_panel.h"
#include "screens/settings_screen.h"

namespace tg::app {
namespace {

using testing::AppWalk;
using testing::Start;
using testing::windows;

// Where the trigger lies: a menu entry of the main window, a Ctrl key on it, or a control of a screen.
enum class On { menu, key, form2, keypad, form3, form4, form6, form7 };

// One parameterised case: the situation reached first, where the trigger lies and which control
// fires it, then what must hold afterwards. The visible and hidden texts are space-separated
// object names that windows() turns into the sorted lists the navigator reports.
struct Row {
    const char* name;
    Start start;
    On on;
    const char* control;  // object name; for On::key the letter pressed with Ctrl
    bool ended;
    const char* visible;  // open and visible afterwards
    const char* hidden;   // open and hidden afterwards
    // A further effect of the row, on the windows it leaves.
    bool (*also)(Navigator&) = nullptr;
    // Printed beside a failing `also` check. Rows without `also` never use it.
    const char* also_says = "";
};

// gtest calls this to print a Row parameter in failure messages, so a case shows its name rather
// than the struct's raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// False when the settings screen or its keypad is not open at all, as well as when the keypad
// exists but is not visible.
bool keypad_shown(Navigator& nav) {
    return nav.settings_screen() && nav.settings_screen()->keypad() &&
           nav.settings_screen()->keypad()->isVisible();
}
// Not the negation of keypad_shown: this requires the keypad to still exist. A keypad that was
// destroyed (nullptr) fails here, so a row expecting "hidden" cannot pass by closing it.
bool keypad_hidden(Navigator& nav) {
    return nav.settings_screen() && nav.settings_screen()->keypad() &&
           nav.settings_screen()->keypad()->isHidden();
}
// Holds only if the settings now carry 15 July 1996. That shows the keypad's OK key accepted the
// entry before hiding, rather than merely hiding.
bool date_accepted_keypad_hidden(Navigator& nav) {
    return keypad_hidden(nav) && nav.settings().day.date == engine::Date{1996, 7, 15};
}
// Looks up the panel's save and print buttons by object name and dereferences them directly, so
// the panel must have both. Both must be visible and enabled, and the screen must report a
// finished calculation.
bool computed_and_offered(Navigator& nav) {
    const auto* sav = nav.result_panel()->findChild<QPushButton*>(QStringLiteral("sav"));
    const auto* pri = nav.result_panel()->findChild<QPushButton*>(QStringLiteral("pri"));
    return nav.result_screen()->calculated() && sav->isVisible() && sav->isEnabled() && pri->isVisible() &&
           pri->isEnabled();
}
// Prepared means the screen has been filled for the confirmed day (its first sheet cell reads the
// year "1996") but no calculation has run on it yet.
bool prepared_not_computed(Navigator& nav) {
    return !nav.result_screen()->calculated() &&
           nav.result_screen()->sheet()[0].text == QStringLiteral("1996");
}
// A missing tide class together with all four tide times at -1 counts as cleared, -1 being the
// value of an unset time here.
bool tide_inputs_cleared(Navigator& nav) {
    const screens::CalcSettings& s = nav.settings();
    return !s.day.tide_class && s.day.tide_times == std::array<int, 4>{-1, -1, -1, -1};
}

// Every row of the navigation, named by its number and what it does.
const Row rows[] = {
    {"Row01_MainEnd", Start::main, On::menu, "f_3", true, "", "Form1"},
    {"Row02_MainToSettings", Start::main, On::menu, "Menu1", false, "Form2", ""},
    {"Row02_CtrlS", Start::main, On::key, "S", false, "Form2", ""},
    {"Row03_MainToDeletion", Start::main, On::menu, "Nenu2", false, "Form6", "Form1"},
    {"Row03_CtrlC", Start::main, On::key, "C", false, "Form6", "Form1"},
    {"Row04_SettingsEnd", Start::settings, On::form2, "Command1", true, "", "Form2"},
    {"Row05_SettingsMenu", Start::settings, On::form2, "Command2", false, "Form1 Form2", ""},
    {"Row05_SettingsMenuClosesKeypad", Start::keypad_open, On::form2, "Command2", false, "Form1 Form2", "",
     [](Navigator& nav) { return nav.settings_screen()->keypad() == nullptr; }, "keypad closed"},
    {"Row06_ConfirmNewDay", Start::settings_ready, On::form2, "Command3", false, "Form3 Form4", "",
     prepared_not_computed, "result screen prepared"},
    {"Row06_ConfirmSavedDay", Start::settings_saved, On::form2, "Command3", false, "Form5 Form7", "Form3",
     prepared_not_computed, "result screen prepared"},
    {"Row07_DateOpensKeypad", Start::settings, On::form2, "Date", false, "Form2", "", keypad_shown,
     "keypad shown"},
    {"Row07_TideTimeOpensKeypad", Start::settings, On::form2, "Kan2", false, "Form2", "", keypad_shown,
     "keypad shown"},
    {"Row08_KeypadExt", Start::keypad_open, On::keypad, "Command1", false, "Form2", "", keypad_hidden,
     "keypad hidden"},
    {"Row08_KeypadOk", Start::keypad_typed, On::keypad, "Command12", false, "Form2", "",
     date_accepted_keypad_hidden, "date accepted, keypad hidden"},
    {"Row09_Calculate", Start::computing, On::form3, "Command4", false, "Form3 Form4", "",
     computed_and_offered, "computed, save and print offered"},
    {"Row10_ResultPanelEnd", Start::computing, On::form4, "Command1", true, "", "Form4"},
    {"Row11_ResultPanelMenu", Start::computing, On::form4, "Command2", false, "Form1", ""},
    {"Row12_ResultPanelReset", Start::computing, On::form4, "Command3", false, "Form2", "",
     tide_inputs_cleared, "tide inputs cleared"},
    {"Row13_ViewerPanelEnd", Start::viewing, On::form7, "Command1", true, "", "Form3"},
    {"Row14_ViewerPanelMenu", Start::viewing, On::form7, "Command2", false, "Form1", "Form3"},
    {"Row15_ViewerPanelReset", Start::viewing, On::form7, "Command3", false, "Form2", "Form3",
     tide_inputs_cleared, "tide inputs cleared"},
    {"Row16_ViewerPanelRecalculate", Start::viewing, On::form7, "Command4", false, "Form3 Form4", "",
     prepared_not_computed, "result screen prepared"},
    {"Row17_DeletionMenu", Start::deleting, On::form6, "Command1", false, "Form1", ""},
    {"Row18_DeletionEnd", Start::deleting, On::form6, "Command4", true, "", "Form1 Form6"},
    {"Row19_ResultPanelSeaTide", Start::computing, On::form4, "sea", false, "Form3 Form4 TideForm", ""},
    {"Row20_ViewerPanelSeaTide", Start::viewing, On::form7, "sea", false, "Form5 Form7 TideForm", "Form3"},
};

// Adds to AppWalk the way from an On value to the window it names, and a single entry point that
// fires any row's trigger.
class Navigation : public AppWalk {
  protected:
    // Returns nullptr when the named window is not open; the keypad lookup first checks for a
    // settings screen.
    QWidget* window_of(On on) {
        switch (on) {
            case On::menu:
            case On::key:
                return nav().main_window();
            case On::form2:
                return nav().settings_screen();
            case On::keypad:
                return nav().settings_screen() ? nav().settings_screen()->keypad() : nullptr;
            case On::form3:
                return nav().result_screen();
            case On::form4:
                return nav().result_panel();
            case On::form6:
                return nav().deletion_screen();
            case On::form7:
                return nav().viewer_panel();
        }
        // Reached only for an On value outside the enumerators; it also keeps the function from
        // ending without a return.
        return nullptr;
    }

    // Menu entries go through AppWalk::menu. Everything other than a menu or key goes to a click
    // on the named control of window_of(on).
    void fire(On on, const char* control) {
        if (on == On::menu) return menu(control);
        // The Ctrl shortcut is delivered only to the active main window, hence the activation and
        // wait. control[0] doubles as the key code because Qt's letter keys equal their upper-case
        // ASCII codes: "S" is 0x53, which is Qt::Key_S. A lower-case letter would not match.
        if (on == On::key) {
            MainWindow* main = nav().main_window();
            main->activateWindow();
            // A failed ASSERT here returns only from fire; the test wraps the call in
            // ASSERT_NO_FATAL_FAILURE so the failure stops the test.
            ASSERT_TRUE(QTest::qWaitForWindowActive(main));
            QTest::keyClick(main, static_cast<Qt::Key>(control[0]), Qt::ControlModifier);
            return settle();
        }
        click(window_of(on), control);
    }
};

// Pairs the fixture with the Row parameter so that every row of `rows` runs as its own test.
class NavigationRow : public Navigation, public ::testing::WithParamInterface<Row> {};

TEST_P(NavigationRow, LeavesTheWindowsOfItsSituation) {
    const Row& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(reach(row.start));
    // Checked before firing so that the `ended` expectation below reflects this trigger alone, not
    // the way the start was reached.
    ASSERT_FALSE(nav().ended());
    ASSERT_NO_FATAL_FAILURE(fire(row.on, row.control));
    EXPECT_EQ(nav().ended(), row.ended);
    EXPECT_EQ(visible(), windows(row.visible));
    EXPECT_EQ(hidden(), windows(row.hidden));
    if (row.also) {
        EXPECT_TRUE(row.also(nav())) << row.also_says;
    }
    // Nothing but the program's own messages may appear on the way.
    EXPECT_TRUE(messages_.empty()) << messages_.front().text.toStdString();
}

// Test names come from Row::name. gtest needs them unique and made of letters, digits and
// underscores, which is why the row names use underscores only.
INSTANTIATE_TEST_SUITE_P(EveryRow, NavigationRow, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// The settings screen is held in a QPointer, so the later isNull check proves the menu round trip
// kept the very same object rather than deleting and rebuilding it.
TEST_F(Navigation, SettingsAgainAfterItsMenuIsTheSameScreenWithTideInputsCleared) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::settings_ready));
    const QPointer<screens::SettingsScreen> screen = nav().settings_screen();
    // Clicking "si1" picks the oshio tide class and entering "05/12" fills Man1, giving tide
    // inputs for the clear to remove.
    click(screen, "si1");
    enter("Man1", "05/12");
    ASSERT_EQ(text(screen, "Man1"), QStringLiteral(" 5 / 12"));
    ASSERT_EQ(nav().settings().day.tide_class, tides::TideClass::oshio);

    // After "メニュー" both the main window and the settings screen are visible; "Menu1" must then
    // reuse that screen.
    click(screen, "Command2");
    ASSERT_EQ(visible(), windows("Form1 Form2"));
    menu("Menu1");

    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(nav().settings_screen(), screen.data());
    EXPECT_EQ(visible(), windows("Form2"));
    EXPECT_EQ(text(screen, "location"), QStringLiteral("331 名古屋"));
    // Station and date survive the clear, so only the tide inputs are reset.
    EXPECT_EQ(text(screen, "Date"), QStringLiteral(" 1996 / 7 / 15"));
    EXPECT_EQ(nav().settings().day.date.day, 15);
    EXPECT_EQ(text(screen, "Man1"), QString());
    EXPECT_TRUE(tide_inputs_cleared(nav()));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("si1"))->palette().color(QPalette::Window),
              QColor(255, 255, 0));

    // The station and date still hold: confirming goes on to the result screen.
    click(screen, "Command3");
    EXPECT_EQ(visible(), windows("Form3 Form4"));
}

// "Nenu2" hides the main window instead of closing it, so the deletion screen's "メニュー" brings back
// the same object.
TEST_F(Navigation, DeletionMenuBringsBackTheSameMainWindow) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::main));
    const QPointer<MainWindow> first = nav().main_window();
    menu("Nenu2");
    ASSERT_TRUE(first->isHidden());
    click(nav().deletion_screen(), "Command1");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(nav().main_window(), first.data());
    EXPECT_TRUE(first->isVisible());
}

// Each start gets a fresh navigator. Replacing nav_ destroys the previous one, and settle() lets
// its deferred deletions run before the new walk.
TEST_F(Navigation, PanelsMenuOpensTheMainWindowAnew) {
    for (const Start start : {Start::computing, Start::viewing}) {
        SCOPED_TRACE(start == Start::computing ? "result panel" : "viewer panel");
        nav_ = std::make_unique<Navigator>(result_root_utf8());
        settle();
        ASSERT_NO_FATAL_FAILURE(reach(start));
        ASSERT_TRUE(first_main_.isNull());  // the settings screen closed it
        click(start == Start::computing ? static_cast<QWidget*>(nav().result_panel()) : nav().viewer_panel(),
              "Command2");
        ASSERT_NE(nav().main_window(), nullptr);
        EXPECT_TRUE(nav().main_window()->isVisible());
        // The new main window works as the first one did.
        menu("Nenu2");
        EXPECT_EQ(visible(), windows("Form6"));
    }
}

// The sea-tide window belongs to the panel that opened it: one at a time, its own "閉じる" closes it,
// and it goes with its panel whichever way the panel goes.
TEST_F(Navigation, TheSeaTideWindowLivesWithItsPanel) {
    // One way of leaving a panel, with the windows it must leave open.
    struct Case {
        const char* name;
        Start start;
        bool viewer;
        const char* leave;  // the panel's control that closes the panel
        const char* visible;
        const char* hidden;
    };
    const Case cases[] = {
        {"result panel, reset", Start::computing, false, "Command3", "Form2", ""},
        {"result panel, menu", Start::computing, false, "Command2", "Form1", ""},
        {"viewer panel, recalculate", Start::viewing, true, "Command4", "Form3 Form4", ""},
        {"viewer panel, menu", Start::viewing, true, "Command2", "Form1", "Form3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nav_ = std::make_unique<Navigator>(result_root_utf8());
        settle();
        ASSERT_NO_FATAL_FAILURE(reach(c.start));
        QWidget* panel = c.viewer ? static_cast<QWidget*>(nav().viewer_panel()) : nav().result_panel();
        click(panel, "sea");
        const QPointer<screens::SeaTideWindow> window = nav().sea_tide_window();
        ASSERT_FALSE(window.isNull());
        // Being a child of the panel is what makes the window go whenever its panel goes, checked
        // further down.
        EXPECT_EQ(window->parentWidget(), panel);
        EXPECT_EQ(window->sea_tide_day().station_text, "331 名古屋");
        EXPECT_EQ(window->sea_tide_day().date.day, 15);

        // A second click shows the same window; its "閉じる" closes it; the button opens it again.
        click(panel, "sea");
        EXPECT_EQ(nav().sea_tide_window(), window.data());
        click(window, "Command1");
        // A null QPointer here means the window was deleted, not just hidden.
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(nav().sea_tide_window(), nullptr);
        click(panel, "sea");
        const QPointer<screens::SeaTideWindow> again = nav().sea_tide_window();
        ASSERT_FALSE(again.isNull());
        EXPECT_TRUE(again->isVisible());

        click(panel, c.leave);
        // The panel's own exit must take the sea-tide window with it, whichever of the four ways
        // it leaves.
        EXPECT_TRUE(again.isNull());
        EXPECT_EQ(visible(), windows(c.visible));
        EXPECT_EQ(hidden(), windows(c.hidden));
        EXPECT_TRUE(messages_.empty());
    }
}

// The close request of the window system (the frame's close, Alt+F4) as it reaches the window's
// platform window: a spontaneous close event. (QWindow::close() would be the program's own close.)
void close_from_frame(QWidget* window) {
    // Only a widget with a native window can receive the event the platform would send; the object
    // name identifies which window lacked one.
    ASSERT_NE(window->windowHandle(), nullptr) << window->objectName().toStdString();
    QCloseEvent request;
    // Marking the event spontaneous makes it look to the widget as if it came from the window
    // system, not from the program's own close().
    QSpontaneKeyEvent::setSpontaneous(&request);
    // Delivered to the QWindow, as a platform close request would be, so the widget sees it
    // through the usual forwarding path.
    QCoreApplication::instance()->notify(window->windowHandle(), &request);
    // Runs pending deleteLater calls, so a window that deletes itself on close is gone before the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Navigation, NoWindowClosesFromItsFrame) {
    // The frame's close request closes an ordinary window here: the test would see it.
    {
        // Control case: a plain widget does close this way, proving the helper really issues a
        // close.
        QWidget ordinary;
        ordinary.show();
        close_from_frame(&ordinary);
        ASSERT_FALSE(ordinary.isVisible());
    }
    // One fresh navigator per situation, so windows from an earlier start cannot mask the outcome
    // of this one.
    for (const Start start :
         {Start::main, Start::keypad_open, Start::computing, Start::viewing, Start::deleting}) {
        nav_ = std::make_unique<Navigator>(result_root_utf8());
        settle();
        ASSERT_NO_FATAL_FAILURE(reach(start));
        const QStringList before_hidden = hidden();
        std::vector<QPointer<QWidget>> open;
        // Only the navigator's windows that are visible now are tried. QPointer lets the check
        // below notice one that was deleted.
        for (QWidget* w :
             {static_cast<QWidget*>(nav().main_window()), static_cast<QWidget*>(nav().settings_screen()),
              static_cast<QWidget*>(nav().result_screen()), static_cast<QWidget*>(nav().result_panel()),
              static_cast<QWidget*>(nav().viewer()), static_cast<QWidget*>(nav().viewer_panel()),
              static_cast<QWidget*>(nav().deletion_screen())})
            if (w != nullptr && w->isVisible()) open.emplace_back(w);
        // The keypad is not among the navigator's windows listed above, so it is added for the
        // keypad situation.
        if (start == Start::keypad_open) open.emplace_back(nav().settings_screen()->keypad());
        if (start == Start::computing) {
            // The sea-tide window exists only after the panel's "sea" click. It is opened after
            // before_hidden is taken but before before_visible.
            click(nav().result_panel(), "sea");
            open.emplace_back(nav().sea_tide_window());
        }
        const QStringList before_visible = visible();
        for (const QPointer<QWidget>& w : open) {
            SCOPED_TRACE(w->objectName().toStdString());
            close_from_frame(w);
            // Each window must survive its frame's close request and stay visible.
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(w->isVisible());
        }
        // Nothing else moved either: the open windows are exactly those before the close requests,
        // and the program did not end.
        EXPECT_EQ(visible(), before_visible);
        EXPECT_EQ(hidden(), before_hidden);
        EXPECT_FALSE(nav().ended());
    }
}

}  // namespace
}  // namespace tg::app
