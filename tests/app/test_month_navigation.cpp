// The month table among the windows: opened from the settings screen and from the main window's
// menu, a day chosen in it confirmed as "設定終了" confirms one, and its own ways back.
#include <QSignalSpy>

#include "app_walk.h"
#include "present/month_sheet.h"
#include "screens/month_table_window.h"

namespace tg::app {
namespace {

using testing::AppWalk;
using testing::Start;
using testing::windows;

class MonthNavigation : public AppWalk {
  protected:
    screens::MonthTableWindow* table() { return nav().month_table(); }

    // A left click on the row of a day of the shown month.
    void click_day(int day) {
        ASSERT_NE(table(), nullptr);
        QWidget* sheet = table()->findChild<QWidget*>(QStringLiteral("sheet"));
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(sheet, Qt::LeftButton, {},
                          present::month_sheet_row_rect(day - 1).center().toPoint());
        settle();
    }

    void expect_windows(const char* shown_windows, const char* hidden_windows) {
        EXPECT_EQ(visible(), windows(shown_windows));
        EXPECT_EQ(hidden(), windows(hidden_windows));
    }
};

TEST_F(MonthNavigation, Row23_SettingsScreenOpensTheTableOfItsStationAndMonth) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::settings_ready));
    click(nav().settings_screen(), "Date");  // the keypad is open when the table opens
    click(nav().settings_screen()->keypad(), "Command1");
    enter("Date", "96/07/15");
    click(nav().settings_screen(), "Man1");
    click(nav().settings_screen(), "Command6");
    expect_windows("MonthForm", "Form2");
    EXPECT_EQ(nav().settings_screen()->keypad(), nullptr);
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->station_code(), 331);
    EXPECT_EQ(table()->shown_month(), (month::YearMonth{1996, 7}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MonthNavigation, Row23_AMissingStationOrDateIsAskedForWithTheScreensMessages) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::settings));
    click(nav().settings_screen(), "Command6");
    ASSERT_EQ(messages_.size(), 1U);
    EXPECT_EQ(messages_[0].text, screens::both_missing_message);
    choose_nagoya(nav().settings_screen());
    click(nav().settings_screen(), "Command6");
    ASSERT_EQ(messages_.size(), 2U);
    EXPECT_EQ(messages_[1].text, screens::date_missing_message);
    click(nav().settings_screen(), "location");  // the station dropped again
    enter("Date", "00/02/29");
    click(nav().settings_screen(), "Command6");
    ASSERT_EQ(messages_.size(), 3U);
    EXPECT_EQ(messages_[2].text, screens::station_missing_message);
    expect_windows("Form2", "");
    EXPECT_EQ(table(), nullptr);
}

// The day clicked is confirmed with the settings screen's tide inputs; a saved day opens the viewer.
TEST_F(MonthNavigation, Row24_ADayOpensItsResultScreenOrTheViewerAsConfirmingWould) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::settings_saved));
    click(nav().settings_screen(), "Command6");
    click_day(20);
    expect_windows("Form3 Form4", "");
    EXPECT_EQ(nav().confirmed_day().request.date, (engine::Date{1996, 7, 20}));
    EXPECT_EQ(nav().confirmed_day().request.timei_name, "331 名古屋");
    EXPECT_EQ(nav().confirmed_day().request.ken_name, "愛知県");
    EXPECT_EQ(nav().confirmed_day().request.tides.si_name, "大潮");
    EXPECT_EQ(nav().confirmed_day().location.date_dir, "96_07_20");
    EXPECT_EQ(nav().settings().calc_day, 20);
    EXPECT_EQ(text(nav().result_screen(), "mmdd"), QStringLiteral(" 7/20"));

    // Back to the table from the main window: the month shown last; the saved 15 July opens the viewer.
    click(nav().result_panel(), "Command2");
    menu("Menu3");
    expect_windows("MonthForm", "");
    click_day(15);
    expect_windows("Form5 Form7", "Form3");
    EXPECT_EQ(nav().confirmed_day().location.date_dir, "96_07_15");
    EXPECT_TRUE(nav().confirmed_day().request.tides.si_name.empty()) << "no settings screen: no tide inputs";
}

TEST_F(MonthNavigation, Row22_MainWindowOpensTheLastStationAndMonthOrTheSettingsScreen) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::main));
    menu("Menu3");  // nothing shown or confirmed yet: the settings screen, as "重力計算"
    expect_windows("Form2", "");

    choose_nagoya(nav().settings_screen());
    enter("Date", "96/07/15");
    click(nav().settings_screen(), "Command6");
    click(table(), "next");
    click(table(), "next");
    click(table(), "Command2");  // メニュー
    expect_windows("Form1", "");
    nav().main_window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nav().main_window()));
    QTest::keyClick(nav().main_window(), Qt::Key_M, Qt::ControlModifier);
    settle();
    expect_windows("MonthForm", "");
    EXPECT_EQ(table()->shown_month(), (month::YearMonth{1996, 9}));

    // A settings screen left behind the main window waits hidden while the table is shown.
    click(table(), "Command3");  // 再設定
    click(nav().settings_screen(), "Command2");
    expect_windows("Form1 Form2", "");
    menu("Menu3");
    expect_windows("MonthForm", "Form2");
}

TEST_F(MonthNavigation, Rows25To27_TheTablesOwnButtons) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::settings_ready));
    click(nav().settings_screen(), "Command6");
    click(table(), "Command3");  // 再設定: the same settings screen, its tide inputs cleared
    expect_windows("Form2", "");
    EXPECT_EQ(nav().settings().si_name, "");
    EXPECT_EQ(text(nav().settings_screen(), "location"), QStringLiteral("331 名古屋"));

    click(nav().settings_screen(), "Command6");
    click(table(), "Command2");  // メニュー: the settings screen goes
    expect_windows("Form1", "");
    EXPECT_EQ(nav().settings_screen(), nullptr);

    menu("Menu3");
    click(table(), "Command1");  // 終  了
    EXPECT_TRUE(nav().ended());
    EXPECT_EQ(table(), nullptr);
}

}  // namespace
}  // namespace tg::app
