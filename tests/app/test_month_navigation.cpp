// The month table among the windows: opened from the settings screen and from the main window's
// menu, a day chosen in it confirmed as "設定終了" confirms one, and its own ways back.
#include <QSignalSpy>
#include <algorithm>

#include "app_walk.h"
#include "day/tide_inputs.h"
#include "present/month_sheet.h"
#include "screens/month_table_window.h"
#include "texts/names.h"
#include "tides/station_tides.h"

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

// The day clicked is confirmed as "設定終了" would confirm it; the tide class chosen by hand for 15 July
// is not 20 July's and stays behind. A saved day opens the viewer.
TEST_F(MonthNavigation, Row24_ADayOpensItsResultScreenOrTheViewerAsConfirmingWould) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::settings_saved));
    click(nav().settings_screen(), "Command6");
    click_day(20);
    expect_windows("Form3 Form4", "");
    EXPECT_EQ(nav().confirmed_day().request.date, (engine::Date{1996, 7, 20}));
    EXPECT_EQ(nav().confirmed_day().request.timei_name, "331 名古屋");
    EXPECT_EQ(nav().confirmed_day().request.ken_name, "愛知県");
    EXPECT_EQ(nav().confirmed_day().request.tides.si_name, "") << "15 July's class on 20 July";
    EXPECT_FALSE(shown(nav().result_screen(), "SI"));
    EXPECT_EQ(nav().confirmed_day().location.date_dir, "96_07_20");
    EXPECT_EQ(nav().settings().day.date.day, 20);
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

// Tide inputs filled by "潮汐を自動入力" for 15 July are filled again for the day clicked, and what is
// computed and saved for 20 July is 20 July's; the day they were filled for keeps them.
TEST_F(MonthNavigation, Row24_TideInputsFilledForAnotherDayAreFilledForTheDayClicked) {
    struct Case {
        const char* name;
        int day;
    };
    for (const Case c : {Case{"another day", 20}, Case{"the same day", 15}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(reach(Start::settings));
        choose_nagoya(nav().settings_screen());
        enter("Date", "96/07/15");
        click(nav().settings_screen(), "Command5");  // 潮汐を自動入力
        ASSERT_EQ(nav().settings().day.tide_class, tides::TideClass::oshio);
        click(nav().settings_screen(), "Command6");
        click_day(c.day);
        ASSERT_EQ(visible(), windows("Form3 Form4"));

        const engine::Date date{1996, 7, c.day};
        const day::DayRequest& request = nav().confirmed_day().request;
        const std::optional<tides::StationTides> sea =
            tides::station_tides(request.stn_lat, request.stn_lon, date);
        ASSERT_TRUE(sea && sea->gauge);
        const QString tide_class = QString::fromUtf8(texts::tide_class_name(sea->day.tide_class));
        EXPECT_EQ(QString::fromStdString(request.tides.si_name), tide_class);
        const std::vector<tides::TideEvent> highs =
            day::main_waters(sea->gauge->waters, tides::WaterKind::high, 2);
        const std::vector<tides::TideEvent> lows =
            day::main_waters(sea->gauge->waters, tides::WaterKind::low, 2);
        ASSERT_FALSE(highs.empty());
        ASSERT_FALSE(lows.empty());
        EXPECT_EQ(request.tides.man1.hour * 60 + request.tides.man1.minute, highs[0].whole_minute);
        EXPECT_EQ(request.tides.kan1.hour * 60 + request.tides.kan1.minute, lows[0].whole_minute);

        // Computed and saved: the record holds the day's own class and first high water.
        QWidget* form3 = nav().result_screen();
        click(form3, "Command4");  // 計算開始
        click(nav().result_panel(), "sav");
        const QString dat =
            cwd_ + QStringLiteral("/elifatad/331/96_07_%1/96_07_%1.dat").arg(c.day, 2, 10, QLatin1Char('0'));
        store::RecordStatus status = store::RecordStatus::missing;
        const store::RecordTexts record = store::decode_day_record(testing::read_file(dat), &status);
        ASSERT_EQ(status, store::RecordStatus::read);
        EXPECT_NE(std::find(record.begin(), record.end(), tide_class), record.end());
        EXPECT_EQ(text(form3, "SI"), tide_class);
        const QString m1 = QStringLiteral("%1 時 %2 分")
                               .arg(highs[0].whole_minute / 60, 3)
                               .arg(highs[0].whole_minute % 60, 3);
        EXPECT_EQ(text(form3, "M1"), m1);
        EXPECT_TRUE(std::any_of(record.begin(), record.end(),
                                [&](const QString& line) { return line.trimmed() == m1.trimmed(); }));
        nav_ = std::make_unique<app::Navigator>(result_root_utf8());
        settle();
    }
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

// A day clicked in the table carries the prefecture of its station, even when the settings screen
// left behind the main window shows another prefecture clicked since.
TEST_F(MonthNavigation, Row24_TheDayCarriesItsStationsPrefecture) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::settings_ready));
    click(nav().settings_screen(), "Command6");
    click(table(), "Command3");                   // 再設定
    click(nav().settings_screen(), "hokkaidou");  // another prefecture, no station
    click(nav().settings_screen(), "Command2");   // メニュー: the screen stays behind
    menu("Menu3");
    expect_windows("MonthForm", "Form2");
    click_day(20);
    expect_windows("Form3 Form4", "");
    EXPECT_EQ(nav().confirmed_day().request.timei_name, "331 名古屋");
    EXPECT_EQ(nav().confirmed_day().request.ken_name, "愛知県");
    EXPECT_EQ(text(nav().result_screen(), "ken"), QStringLiteral("愛知県"));
}

TEST_F(MonthNavigation, Rows25To27_TheTablesOwnButtons) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::settings_ready));
    click(nav().settings_screen(), "Command6");
    click(table(), "Command3");  // 再設定: the same settings screen, its tide inputs cleared
    expect_windows("Form2", "");
    EXPECT_FALSE(nav().settings().day.tide_class);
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
