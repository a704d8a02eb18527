// The settings screen driven with clicks: prefectures, stations, tide data, the keypad for its fields,
// and "設定終了" with its checks and what it derives.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "day/tide_inputs.h"
#include "screens/japan_map.h"
#include "screens/keypad.h"
#include "screens/settings_screen.h"
#include "tests/support/window_test.h"
#include "texts/names.h"
#include "tides/station_tides.h"
#include "ui/widgets/message_box.h"

namespace tg::screens {
namespace {

using day::main_waters;
using ui::twips;

// Builds the QString from the view's pointer and explicit length, so the text needs no terminating
// null; the prefecture table's names and captions are passed through here.
QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Object name of the keypad button that takes what was typed; enter() and the tests click it after
// the keys.
const QString keypad_ok = QStringLiteral("Command12");

// Each test works on a shown screen (window test ground: a fresh working folder, message boxes
// answered and recorded instead of shown); the day of the last confirmation is kept.
class SettingsScreen : public testing::WindowTest {
  protected:
    // The screen is destroyed before the base tear-down, so it never outlives what the base set up
    // for it.
    void TearDown() override {
        form.reset();
        WindowTest::TearDown();
    }

    // The screen works on this fixture's settings: the tests read settings.day after their clicks
    // to see what the screen wrote. The spy and the slot are connected before show(), so no
    // confirmation goes uncounted. confirmed_day keeps only the day of the last confirmation.
    void load() {
        form = std::make_unique<screens::SettingsScreen>(settings, result_root_utf8());
        confirmed = std::make_unique<QSignalSpy>(form.get(), &screens::SettingsScreen::confirmed);
        QObject::connect(form.get(), &screens::SettingsScreen::confirmed,
                         [this](const day::ConfirmedDay& day) { confirmed_day = day; });
        form->show();
        // Clicks are only sent once the window is exposed; an ASSERT here ends only load(), not
        // the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Fails the test when no child of that name can be clicked.
    void click_on(const char* name) { ASSERT_TRUE(testing::click(form.get(), QString::fromUtf8(name))); }
    QString text(const char* name) const { return testing::text_of(form.get(), QString::fromUtf8(name)); }
    bool shown(const char* name) const { return testing::shown(form.get(), QString::fromUtf8(name)); }
    // Looks the keypad up by object name, so it gives nullptr once the keypad has been deleted, as
    // AClosedKeypadIsMadeAgainByAFieldClick relies on.
    Calculator* keypad() const { return form->findChild<Calculator*>(QStringLiteral("Calculator")); }

    // A date set on an earlier visit.
    void set_date(int year, int month, int day) { settings.day.date = {year, month, day}; }

    // The day's tide class as its label says it, or empty.
    std::string tide_class_text() const {
        // An unset class gives "", so tests compare with "" to check that no class is chosen.
        return settings.day.tide_class ? std::string(texts::tide_class_name(*settings.day.tide_class)) : "";
    }
    // Minutes after 00:00 for the slot, or day::no_tide_time when the slot was never set.
    int tide_time(day::TideSlot slot) const { return settings.day.tide_time(slot); }

    // Clicks a field label and types the text on the keypad, then "OK".
    void enter(const char* field, const char* typed) {
        // The field click opens the keypad for that field, so it must come before the keys. The OK
        // click then writes the buffer into the field and hides the keypad.
        click_on(field);
        ASSERT_NE(keypad(), nullptr);
        // The keys are clicked only after the keypad window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(keypad()));
        ASSERT_TRUE(testing::click_keys(keypad(), typed));
        ASSERT_TRUE(testing::click(keypad(), keypad_ok));
    }

    // A prefecture label, then station button n.
    void choose_station(const char* prefecture, int n) {
        // The prefecture click fills the station buttons; only after it does the button exist with
        // a station.
        click_on(prefecture);
        // Station buttons are named loc1 to loc16, so n = 1 is the prefecture's first station.
        click_on(("loc" + std::to_string(n)).c_str());
    }

    // Handed to the screen in load(); tests may set it before load() to act as an earlier visit.
    CalcSettings settings;
    std::unique_ptr<screens::SettingsScreen> form;
    // Counts emissions of confirmed; it is made again on each load().
    std::unique_ptr<QSignalSpy> confirmed;
    // Default-constructed until the first confirmation, so an empty dat_path means nothing was
    // confirmed.
    day::ConfirmedDay confirmed_day;
};

TEST_F(SettingsScreen, ControlsStandAtTheirTwipsPositions) {
    load();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("重力変動計算 (1)"));
    EXPECT_EQ(form->size(), QSize(482, 383));
    EXPECT_EQ(form->palette().color(QPalette::Window).rgb(), ui::black);
    struct Row {
        const char* name;
        QRect geometry;
    };
    // Most places are given in twips; Image1 and Command3 are given in pixels.
    const Row rows[] = {
        {"Label32", twips(270, 60, 4425, 315)},  {"Label25", twips(120, 420, 4785, 2055)},
        {"Command4", twips(300, 570, 255, 225)}, {"Label29", twips(300, 1680, 795, 195)},
        {"Kan2", twips(1080, 1980, 975, 225)},   {"si3", twips(2160, 1470, 465, 255)},
        {"si6", twips(2160, 2010, 465, 255)},    {"Date", twips(2940, 870, 1755, 255)},
        {"ken1", twips(3180, 1710, 1215, 195)},  {"location", twips(3000, 1950, 1635, 255)},
        {"Image1", QRect(8, 132, 320, 240)},     {"ken", twips(5220, 480, 1695, 345)},
        {"loc1", twips(5220, 840, 1725, 255)},   {"loc16", twips(5220, 4440, 1725, 255)},
        {"Command1", twips(6360, 90, 555, 255)}, {"Command3", QRect(350, 350, 115, 21)},
    };
    // A missing control stops the test at its row; the streamed name tells which row failed.
    for (const Row& row : rows) {
        const QWidget* widget = testing::child(form.get(), QString::fromUtf8(row.name));
        ASSERT_NE(widget, nullptr) << row.name;
        EXPECT_EQ(widget->geometry(), row.geometry) << row.name;
    }

    // Command3 is the "設定終了" button that the confirmation tests click.
    const QPushButton* confirm = form->findChild<QPushButton*>(QStringLiteral("Command3"));
    EXPECT_EQ(confirm->text(), QStringLiteral("設定終了"));
    EXPECT_EQ(confirm->palette().color(QPalette::Button).rgb(), ui::green);
    EXPECT_DOUBLE_EQ(confirm->font().pointSizeF(), 11.25);
    EXPECT_TRUE(confirm->font().bold());
    const QLabel* heading = form->findChild<QLabel*>(QStringLiteral("Label32"));
    EXPECT_EQ(heading->text(), QStringLiteral("---  計算基準数値設定  ---"));
    EXPECT_EQ(heading->font().family(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(heading->font().bold() && heading->font().italic());
    EXPECT_FALSE(heading->autoFillBackground());
    const QLabel* date = form->findChild<QLabel*>(QStringLiteral("Date"));
    EXPECT_EQ(date->palette().color(QPalette::Window).rgb(), ui::red);
    EXPECT_EQ(date->palette().color(QPalette::WindowText).rgb(), ui::white);
    const QLabel* ken1 = form->findChild<QLabel*>(QStringLiteral("ken1"));
    EXPECT_EQ(ken1->palette().color(QPalette::WindowText).rgb(), ui::red);
    EXPECT_EQ(ken1->font().family(), QStringLiteral("ＭＳ 明朝"));
}

TEST_F(SettingsScreen, TheMapLiesUnderTheCyanPanelAndUnderItsPrefectureLabels) {
    load();
    // Renders the shown screen into an image, so pixels are compared as drawn.
    const QImage shot = form->grab().toImage();
    const QImage map = japan_map_image();
    // The panel covers the map's top 33 rows; below them the map shows.
    EXPECT_EQ(shot.pixel(8 + 300, 132 + 32), ui::cyan);
    // The points are in map coordinates; y = 33 is the first row below the panel, and the others
    // reach the map's edges.
    for (const QPoint p : {QPoint(300, 33), QPoint(5, 120), QPoint(200, 239), QPoint(319, 200)})
        EXPECT_EQ(shot.pixel(QPoint(8, 132) + p), map.pixel(p)) << p.x() << "," << p.y();

    // Every prefecture label sits at its place, in blue 8.25 point, and is the control under its middle.
    for (const screens::PrefectureLabel& pref : screens::prefecture_labels) {
        const QLabel* label = form->findChild<QLabel*>(from_utf8(pref.name));
        ASSERT_NE(label, nullptr) << pref.name;
        // ui::px converts the table's twips positions into pixels.
        EXPECT_EQ(label->pos(), QPoint(ui::px(pref.x), ui::px(pref.y))) << pref.name;
        EXPECT_EQ(label->size(), map_label_size(pref)) << pref.name;
        EXPECT_EQ(label->text(), from_utf8(pref.caption)) << pref.name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), ui::blue) << pref.name;
        EXPECT_FALSE(label->autoFillBackground()) << pref.name;
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25) << pref.name;
        // childAt at the label's middle must give the label and not the map image, so a click
        // there reaches the label.
        EXPECT_EQ(form->childAt(label->geometry().center()), label) << pref.name;
    }
}

// The state before load() stands for an earlier visit. Loading keeps its date and prefecture in
// the settings but clears the class and every tide time.
TEST_F(SettingsScreen, LoadingClearsTheTideInputsAndKeepsDateAndPrefecture) {
    set_date(1996, 5, 7);
    settings.day.prefecture = "愛知県";
    settings.day.tide_class = tides::TideClass::oshio;
    // Slots run Man1, Man2, Kan1, Kan2; the 0 in the last slot is a set time of 0 h 0 min, which
    // must still be cleared.
    settings.day.tide_times = {5 * 60 + 30, day::no_tide_time, day::no_tide_time, 0};
    load();
    EXPECT_EQ(settings.day.date.day, 7);
    EXPECT_EQ(settings.day.prefecture, "愛知県");
    EXPECT_EQ(tide_class_text(), "");
    EXPECT_EQ(tide_time(day::TideSlot::high1), day::no_tide_time);
    EXPECT_EQ(tide_time(day::TideSlot::low2), day::no_tide_time);

    // The settings keep the date, yet the label shows none.
    EXPECT_EQ(text("Date"), QString());
    EXPECT_EQ(text("location"), QStringLiteral("県名をクリック"));
    EXPECT_EQ(text("ken"), QString());
    EXPECT_EQ(text("ken1"), QString());
    // No station button is shown until a prefecture is clicked.
    for (int n = 1; n <= 16; ++n) EXPECT_FALSE(shown(("loc" + std::to_string(n)).c_str())) << n;
    for (const char* si : {"si1", "si2", "si3", "si4", "si6"}) {
        const QLabel* label = form->findChild<QLabel*>(QString::fromLatin1(si));
        EXPECT_EQ(label->palette().color(QPalette::Window).rgb(), ui::yellow) << si;
        EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), ui::black) << si;
    }
    // The keypad is loaded, hidden.
    ASSERT_NE(keypad(), nullptr);
    // The keypad exists from load() on but stays hidden until a field is clicked.
    EXPECT_FALSE(keypad()->isVisible());
}

// label is the map label's object name, prefecture the full name shown in ken and ken1, stations
// how many buttons the prefecture fills, first the caption of loc1.
struct PrefectureCase {
    const char* label;
    const char* prefecture;
    int stations;
    const char* first;
};

class PrefectureClick : public SettingsScreen, public ::testing::WithParamInterface<PrefectureCase> {};

// For each case, buttons 1 to stations are shown with text and the rest are hidden and empty: 北海道
// fills all 16, 愛知県 only loc1.
TEST_P(PrefectureClick, ListsItsGroupOnTheStationButtons) {
    const PrefectureCase& c = GetParam();
    load();
    click_on(c.label);
    EXPECT_EQ(text("ken"), QString::fromUtf8(c.prefecture));
    EXPECT_EQ(text("ken1"), QString::fromUtf8(c.prefecture));
    EXPECT_TRUE(shown("ken"));
    EXPECT_EQ(settings.day.prefecture, c.prefecture);
    EXPECT_EQ(text("loc1"), QString::fromUtf8(c.first));
    for (int n = 1; n <= 16; ++n) {
        const std::string name = "loc" + std::to_string(n);
        EXPECT_EQ(shown(name.c_str()), n <= c.stations) << name;
        EXPECT_EQ(text(name.c_str()).isEmpty(), n > c.stations) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, PrefectureClick,
                         ::testing::Values(PrefectureCase{"Aiti", "愛知県", 1, "331 名古屋"},
                                           PrefectureCase{"hokkaidou", "北海道", 16, "011 札幌"},
                                           PrefectureCase{"Akita", "秋田県", 12, "051秋田"},
                                           PrefectureCase{"Tottori", "鳥取県", 1, "911 米子"},
                                           PrefectureCase{"Saitama", "埼玉県", 1, "891 熊谷"},
                                           PrefectureCase{"Ibaragi", "茨城県", 1, "851 水戸"}),
                         [](const ::testing::TestParamInfo<PrefectureCase>& info) {
                             // Case names come from the labels' ASCII object names, since gtest
                             // test names must be identifiers.
                             return std::string(info.param.label);
                         });

// Choosing a station hides the list and the ken label and puts the station's caption on location.
TEST_F(SettingsScreen, AStationIsChosenDroppedAndListedAgain) {
    load();
    choose_station("Aiti", 1);
    EXPECT_EQ(text("location"), QStringLiteral("331 名古屋"));
    EXPECT_FALSE(shown("loc1"));
    EXPECT_FALSE(shown("ken"));

    // A click on the station brings the list back and drops the station.
    click_on("location");
    // The click empties location, shows the prefecture's list again (only loc1 for 愛知県) and shows
    // ken again.
    EXPECT_EQ(text("location"), QString());
    EXPECT_TRUE(shown("loc1"));
    EXPECT_FALSE(shown("loc2"));
    EXPECT_TRUE(shown("ken"));
    EXPECT_EQ(text("ken"), QStringLiteral("愛知県"));

    // Another prefecture drops a chosen station too.
    click_on("loc1");
    click_on("Tokyo");
    EXPECT_EQ(text("location"), QString());
    EXPECT_EQ(text("ken1"), QStringLiteral("東京都"));
    // 東京都 lists five stations: loc5 is shown, loc6 is not.
    EXPECT_TRUE(shown("loc5"));
    EXPECT_FALSE(shown("loc6"));
}

// With no prefecture there is no list to bring back, so the click shows nothing.
TEST_F(SettingsScreen, ALocationClickBeforeAnyPrefectureListsNothing) {
    load();
    click_on("location");
    EXPECT_EQ(text("location"), QString());
    for (int n = 1; n <= 16; ++n) EXPECT_FALSE(shown(("loc" + std::to_string(n)).c_str())) << n;
}

TEST_F(SettingsScreen, ConfirmWritesStationDatePathsAndSaysSo) {
    load();
    choose_station("Aiti", 1);
    enter("Date", "96/07/15");
    // "96/07/15" shows as " 1996 / 7 / 15": the two-digit year becomes 1996 and leading zeros are
    // dropped.
    EXPECT_EQ(text("Date"), QStringLiteral(" 1996 / 7 / 15"));
    EXPECT_FALSE(keypad()->isVisible());
    // OK leaves the keypad's mode on the field; only the confirmation clears it.
    EXPECT_EQ(settings.key_mode, "Date");

    click_on("Command3");
    EXPECT_TRUE(messages_.empty());
    ASSERT_EQ(confirmed->count(), 1);
    EXPECT_EQ(confirmed_day.request.timei_name, "331 名古屋");
    // Exact double equality: the coordinates must come out bit for bit as stated.
    EXPECT_EQ(confirmed_day.request.stn_lat, 35.166666666666664);
    EXPECT_EQ(confirmed_day.request.stn_lon, 136.96666666666667);
    EXPECT_EQ(settings.key_mode, "");
    EXPECT_EQ(settings.key_buffer, "") << "the station never goes through the keypad's buffer";
    const day::DayLocation& location = confirmed_day.location;
    // The date folder is the typed date with underscores: "96/07/15" gives "96_07_15".
    EXPECT_EQ(location.date_dir, "96_07_15");
    EXPECT_EQ(location.stn_code, "331");
    // Paths lie under elifatad/<station code>/<date folder>/ in the current directory, and both
    // files are named after the date folder.
    const QString folder = QDir::current().filePath(QStringLiteral("elifatad/331/96_07_15/"));
    EXPECT_EQ(QString::fromStdString(location.bmp_path), folder + QStringLiteral("96_07_15.bmp"));
    EXPECT_EQ(QString::fromStdString(location.dat_path), folder + QStringLiteral("96_07_15.dat"));
    // Holds only while the current directory lies inside the test's working folder.
    EXPECT_TRUE(QString::fromStdString(location.dat_path).startsWith(work_.path()));
}

// Stations and dates with what the confirmation derives from them.
struct ConfirmCase {
    const char* name;
    const char* prefecture;
    int button;
    const char* typed;  // nullptr: the date of an earlier visit, not typed again
    const char* timei;
    double lat, lon;
    const char* stn_code;
    const char* date_dir;
};

class Confirmation : public SettingsScreen, public ::testing::WithParamInterface<ConfirmCase> {};

// The date is set before load(), so a case with no typed date confirms with it: day 7 of month 5
// gives "96_05_07", with zero padding.
TEST_P(Confirmation, DerivesStationCodeDateFolderAndPaths) {
    const ConfirmCase& c = GetParam();
    set_date(1996, 5, 7);
    load();
    choose_station(c.prefecture, c.button);
    // A typed date replaces the earlier one before confirming.
    if (c.typed) enter("Date", c.typed);
    click_on("Command3");
    EXPECT_TRUE(messages_.empty());
    ASSERT_EQ(confirmed->count(), 1);
    EXPECT_EQ(confirmed_day.request.timei_name, c.timei);
    EXPECT_EQ(confirmed_day.request.stn_lat, c.lat);
    EXPECT_EQ(confirmed_day.request.stn_lon, c.lon);
    const day::DayLocation& location = confirmed_day.location;
    // The code is the caption's first three characters: "051秋田" gives "051" with no space, and
    // "035 牛ノ首岬 " keeps its trailing space in the name.
    EXPECT_EQ(location.stn_code, c.stn_code);
    EXPECT_EQ(location.date_dir, c.date_dir);
    // The expected tail, e.g. "/elifatad/331/96_05_07/96_05_07", to which ".dat" and ".bmp" are
    // added.
    const std::string tail = std::string("/elifatad/") + c.stn_code + "/" + c.date_dir + "/" + c.date_dir;
    EXPECT_EQ(location.dat_path, QDir::currentPath().toStdString() + tail + ".dat");
    EXPECT_EQ(location.bmp_path, QDir::currentPath().toStdString() + tail + ".bmp");
}

INSTANTIATE_TEST_SUITE_P(
    Stations, Confirmation,
    ::testing::Values(ConfirmCase{"NagoyaWithTheDateOfAnEarlierVisit", "Aiti", 1, nullptr, "331 名古屋",
                                  35.166666666666664, 136.96666666666667, "331", "96_05_07"},
                      ConfirmCase{"AkitaWithoutSpace", "Akita", 1, "96/07/15", "051秋田", 39.71666666666667,
                                  140.1, "051", "96_07_15"},
                      ConfirmCase{"TrailingSpaceKept", "Aomori", 5, "03/12/25", "035 牛ノ首岬 ",
                                  41.12117647058824, 140.8046875, "035", "03_12_25"},
                      ConfirmCase{"TottoriListsYonago", "Tottori", 1, "00/02/29", "911 米子",
                                  35.43333333333333, 133.33333333333334, "911", "00_02_29"},
                      ConfirmCase{"LastOfHokkaido", "hokkaidou", 16, "79/01/01", "026 稚内港",
                                  45.416666666666664, 141.68333333333334, "026", "79_01_01"}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// What is missing, and the one message it gives.
struct MissingCase {
    const char* name;
    // A prefecture without a station click leaves the station unset.
    const char* prefecture;  // nullptr: none clicked
    bool station;
    const char* typed;  // nullptr: no date
    const char* message;
};

class MissingSettings : public SettingsScreen, public ::testing::WithParamInterface<MissingCase> {};

// Whatever is missing, confirming gives exactly one message with only an OK button, emits nothing,
// and leaves the station, the date, location and the visible screen as they were.
TEST_P(MissingSettings, GiveOneMessageAndNothingElse) {
    const MissingCase& c = GetParam();
    load();
    if (c.prefecture) click_on(c.prefecture);
    if (c.station) click_on("loc1");
    if (c.typed) enter("Date", c.typed);
    const QString location = text("location");
    // A copy taken before the click, so the station code and date can be checked unchanged
    // afterwards.
    const day::DayDraft before = settings.day;

    click_on("Command3");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(confirmed->count(), 0);
    EXPECT_EQ(settings.day.station_code, before.station_code);
    EXPECT_EQ(settings.day.date, before.date);
    EXPECT_EQ(confirmed_day.location.dat_path, "");
    EXPECT_EQ(text("location"), location);
    EXPECT_TRUE(form->isVisible());
}

// "96/05/00" shows that day 0 counts as no date, the same as never typing one.
INSTANTIATE_TEST_SUITE_P(
    Messages, MissingSettings,
    ::testing::Values(
        MissingCase{"FreshScreen", nullptr, false, nullptr,
                    "｢基準年月日｣ と ｢基準地点｣ が設定されていません。"},
        MissingCase{"PrefectureOnly", "Aiti", false, nullptr,
                    "｢基準年月日｣ と ｢基準地点｣ が設定されていません。"},
        MissingCase{"DateWithoutStation", "Aiti", false, "96/07/15", "｢基準地点｣ が設定されていません。"},
        MissingCase{"StationWithoutDate", "Aiti", true, nullptr, "｢基準年月日｣ が設定されていません。"},
        MissingCase{"DayZeroIsNoDate", "Aiti", true, "96/05/00", "｢基準年月日｣ が設定されていません。"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsScreen, TideClassesAreChosenOneAtATimeAndClearedByTheCross) {
    // A day set before load() survives loading and must survive the cross as well.
    settings.day.date.day = 15;
    load();
    // Returns a class label's (text, background) colours.
    const auto colours = [this](const char* name) {
        const QLabel* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        return std::make_pair(label->palette().color(QPalette::WindowText).rgb(),
                              label->palette().color(QPalette::Window).rgb());
    };
    // A chosen class label is white on red; the others are black on yellow.
    const auto chosen = std::make_pair(ui::white, ui::red);
    const auto plain = std::make_pair(ui::black, ui::yellow);

    click_on("si2");
    EXPECT_EQ(tide_class_text(), "中潮");
    EXPECT_EQ(colours("si2"), chosen);
    click_on("si2");  // again: nothing changes
    EXPECT_EQ(tide_class_text(), "中潮");
    EXPECT_EQ(colours("si2"), chosen);
    // Choosing another class sets it back to plain colours the one chosen before.
    click_on("si6");
    EXPECT_EQ(tide_class_text(), "若潮");
    EXPECT_EQ(colours("si6"), chosen);
    EXPECT_EQ(colours("si2"), plain);

    choose_station("Aiti", 1);
    // "05/30" shows as " 5 / 30"; "12/" has no minutes and shows as " 12 / 0".
    enter("Man1", "05/30");
    enter("Kan2", "12/");
    EXPECT_EQ(text("Man1"), QStringLiteral(" 5 / 30"));
    EXPECT_EQ(text("Kan2"), QStringLiteral(" 12 / 0"));
    // 12 h 0 min is stored as 720 minutes.
    EXPECT_EQ(tide_time(day::TideSlot::low2), 12 * 60);

    // Command4, the cross, clears the class, its colours, the four tide fields and their times,
    // but not the date or the station.
    click_on("Command4");
    EXPECT_EQ(tide_class_text(), "");
    for (const char* si : {"si1", "si2", "si3", "si4", "si6"}) EXPECT_EQ(colours(si), plain) << si;
    for (const char* field : {"Man1", "Man2", "Kan1", "Kan2"}) EXPECT_EQ(text(field), QString()) << field;
    EXPECT_EQ(tide_time(day::TideSlot::high1), day::no_tide_time);
    EXPECT_EQ(tide_time(day::TideSlot::low2), day::no_tide_time);
    // Date and station stay.
    EXPECT_EQ(settings.day.date.day, 15);
    EXPECT_EQ(text("location"), QStringLiteral("331 名古屋"));
}

// Clicking another field while the keypad is open turns the keypad to that field rather than
// opening a second one.
TEST_F(SettingsScreen, AnotherFieldRetargetsTheOpenKeypad) {
    set_date(1996, 5, 7);
    load();
    enter("Man1", "05/30");
    click_on("Date");
    // Clicking a field clears what it held, so the date set before load() is gone (day 0).
    EXPECT_EQ(settings.day.date.day, 0);  // the click clears the date
    ASSERT_TRUE(testing::click_keys(keypad(), "96"));
    // winx shows the keypad's buffer as it is typed.
    EXPECT_EQ(testing::text_of(keypad(), QStringLiteral("winx")), QStringLiteral("96"));

    click_on("Man1");
    EXPECT_TRUE(keypad()->isVisible());
    EXPECT_EQ(keypad()->windowTitle(), QStringLiteral("満潮時刻ー１"));
    EXPECT_EQ(settings.key_mode, "Man1");
    EXPECT_EQ(settings.key_buffer, "");
    EXPECT_EQ(testing::text_of(keypad(), QStringLiteral("winx")), QString());
    EXPECT_EQ(text("Man1"), QString());
    // Retargeting drops the buffer and the field's caption, and sets the new field's time to 0,
    // not no_tide_time.
    EXPECT_EQ(tide_time(day::TideSlot::high1), 0);  // cleared: 0 h 0 min, no longer "never set"

    ASSERT_TRUE(testing::click_keys(keypad(), "23/59"));
    ASSERT_TRUE(testing::click(keypad(), keypad_ok));
    EXPECT_EQ(text("Man1"), QStringLiteral(" 23 / 59"));
    // The "96" typed for the date was never taken with OK, so the date stays empty.
    EXPECT_EQ(text("Date"), QString());  // the date was left cleared
}

// After "12/3" is typed for the date, a click on Label7 puts the buffer into the screen's title.
TEST_F(SettingsScreen, TheDateBoxShowsTheBufferInTheTitle) {
    load();
    click_on("Date");
    ASSERT_TRUE(testing::click_keys(keypad(), "12/3"));
    click_on("Label7");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("12/3"));
}

// Command2 and Command1 only emit menu_requested and end_requested; the screen stays shown with
// its station.
TEST_F(SettingsScreen, MenuAndEndOnlySaySo) {
    load();
    QSignalSpy menu(form.get(), &screens::SettingsScreen::menu_requested);
    QSignalSpy end(form.get(), &screens::SettingsScreen::end_requested);
    choose_station("Aiti", 1);
    click_on("Command2");
    click_on("Command1");
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(end.count(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text("location"), QStringLiteral("331 名古屋"));
}

TEST_F(SettingsScreen, AClosedKeypadIsMadeAgainByAFieldClick) {
    load();
    click_on("Date");
    ASSERT_TRUE(testing::click_keys(keypad(), "96"));
    // The screen forgets its keypad at once, but the widget is only deleted when deferred
    // deletions are processed.
    form->close_keypad();
    EXPECT_EQ(form->keypad(), nullptr);
    // Runs the deferred deletion, after which findChild no longer finds a keypad.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(keypad(), nullptr);
    // Calling it a second time must do nothing.
    form->close_keypad();  // closing a closed keypad does nothing

    // A field click builds a new keypad for that field.
    click_on("Kan1");
    ASSERT_NE(keypad(), nullptr);
    EXPECT_TRUE(keypad()->isVisible());
    EXPECT_EQ(keypad()->windowTitle(), QStringLiteral("干潮時刻ー１"));
    ASSERT_TRUE(testing::click_keys(keypad(), "01/02"));
    ASSERT_TRUE(testing::click(keypad(), keypad_ok));
    // "01/02" shows as " 1 / 2", with leading zeros dropped.
    EXPECT_EQ(text("Kan1"), QStringLiteral(" 1 / 2"));
}

// The date is set before load() and a station chosen, so the confirmation succeeds while the
// keypad is open.
TEST_F(SettingsScreen, ConfirmingClosesAnOpenKeypad) {
    set_date(1996, 7, 15);
    load();
    choose_station("Aiti", 1);
    click_on("Man2");
    ASSERT_TRUE(keypad()->isVisible());
    click_on("Command3");
    ASSERT_EQ(confirmed->count(), 1);
    // Confirming hides the keypad; the widget is still there.
    EXPECT_FALSE(keypad()->isVisible());
    // The opened field counts as 0 h 0 min for the result screen.
    EXPECT_EQ(tide_time(day::TideSlot::high2), 0);
}

// reset_tide_inputs clears only the class and the tide fields; the open keypad keeps its mode and
// its "1", and the date and station stay.
TEST_F(SettingsScreen, ResetTideInputsLeavesStationDateAndKeypadAlone) {
    settings.day.date.day = 15;
    load();
    choose_station("Aiti", 1);
    click_on("si1");
    enter("Man2", "12/30");
    click_on("Kan1");
    ASSERT_TRUE(testing::click_keys(keypad(), "1"));
    form->reset_tide_inputs();
    EXPECT_EQ(tide_class_text(), "");
    EXPECT_EQ(tide_time(day::TideSlot::high2), day::no_tide_time);
    EXPECT_EQ(text("Man2"), QString());
    EXPECT_EQ(settings.day.date.day, 15);
    EXPECT_EQ(text("location"), QStringLiteral("331 名古屋"));
    EXPECT_TRUE(keypad()->isVisible());
    EXPECT_EQ(settings.key_buffer, "1");
    EXPECT_EQ(settings.key_mode, "Kan1");
}

// ---- "潮汐を自動入力": the tide data from the computed sea tides --------------------------------------

// The tide inputs as the settings and the screen hold them.
struct TideInputs {
    // Four entries in slot order, copied from settings.day.tide_times.
    std::vector<int> times;  // minutes after 00:00 of Man1, Man2, Kan1, Kan2 (-1: never set)
    std::string si_name;
    std::vector<QString> captions;  // Man1, Man2, Kan1, Kan2
    // Backgrounds of si1, si2, si3, si4 and si6, in that order; red marks the chosen class.
    std::vector<QRgb> class_grounds;
    // The defaulted comparison checks times, class name, captions and colours together, so one
    // EXPECT_EQ compares the whole tide state.
    friend bool operator==(const TideInputs&, const TideInputs&) = default;
};

class TideFill : public SettingsScreen {
  protected:
    // Takes a snapshot of the tide inputs from the settings and the screen, for before/after
    // comparisons.
    TideInputs inputs() const {
        TideInputs t{
            {settings.day.tide_times.begin(), settings.day.tide_times.end()}, tide_class_text(), {}, {}};
        for (const char* name : {"Man1", "Man2", "Kan1", "Kan2"}) t.captions.push_back(text(name));
        for (const char* name : {"si1", "si2", "si3", "si4", "si6"}) {
            t.class_grounds.push_back(
                form->findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::Window).rgb());
        }
        return t;
    }
};

TEST_F(TideFill, TheButtonStandsBelowTheStationList) {
    load();
    const QPushButton* fill = form->findChild<QPushButton*>(QStringLiteral("Command5"));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->text(), QStringLiteral("潮汐を自動入力"));
    // The fill button sits below loc16, whose top is at 4440 twips.
    EXPECT_EQ(fill->geometry(), twips(5250, 4800, 1725, 315));
    EXPECT_TRUE(fill->isVisible());
    // Clear of the last station button and of "設定終了".
    EXPECT_FALSE(
        fill->geometry().intersects(testing::child(form.get(), QStringLiteral("loc16"))->geometry()));
    EXPECT_FALSE(
        fill->geometry().intersects(testing::child(form.get(), QStringLiteral("Command3"))->geometry()));
}

// Kagoshima on 21 June 2020 (new moon, 大潮), from the agency's port 鹿児島: low 01:04, high 06:41, low
// 13:21, high 19:47, as the published table gives them.
TEST_F(TideFill, FillsTheFieldsAndTheClassAsTypingWould) {
    load();
    // Kagosima is the prefecture label's object name; its first station is 鹿児島.
    choose_station("Kagosima", 1);
    ASSERT_EQ(text("location"), QStringLiteral("691 鹿児島"));
    enter("Date", "20/06/21");
    enter("Man1", "09/09");  // replaced by the fill
    // A class chosen by hand is replaced by the day's class.
    click_on("si3");
    click_on("Command5");
    EXPECT_TRUE(messages_.empty());
    const TideInputs filled = inputs();
    // Minutes in slot order Man1, Man2, Kan1, Kan2: 401, 1187, 64 and 801.
    EXPECT_EQ(filled.times, (std::vector<int>{6 * 60 + 41, 19 * 60 + 47, 1 * 60 + 4, 13 * 60 + 21}));
    EXPECT_EQ(filled.si_name, "大潮");
    EXPECT_EQ(filled.captions, (std::vector<QString>{QStringLiteral(" 6 / 41"), QStringLiteral(" 19 / 47"),
                                                     QStringLiteral(" 1 / 4"), QStringLiteral(" 13 / 21")}));
    // Only si1 is red; the later si1 click giving the same inputs shows that si1 is 大潮.
    EXPECT_EQ(filled.class_grounds,
              (std::vector<QRgb>{ui::red, ui::yellow, ui::yellow, ui::yellow, ui::yellow}));
    // The fill leaves the keypad hidden.
    EXPECT_FALSE(keypad()->isVisible());

    // The same typed by hand gives the same settings and the same screen.
    click_on("Command4");
    enter("Man1", "06/41");
    enter("Man2", "19/47");
    enter("Kan1", "01/04");
    enter("Kan2", "13/21");
    click_on("si1");
    EXPECT_EQ(inputs(), filled);

    // Any field can still be changed, and the day confirmed carries what is shown.
    click_on("Command5");
    enter("Kan2", "14/00");
    click_on("Command3");
    ASSERT_EQ(confirmed->count(), 1);
    const day::TideData& tides = confirmed_day.request.tides;
    EXPECT_EQ(tides.si_name, "大潮");
    EXPECT_EQ(tides.man1.hour * 60 + tides.man1.minute, 6 * 60 + 41);
    EXPECT_EQ(tides.kan2.hour * 60 + tides.kan2.minute, 14 * 60);
}

// Nagoya on 15 July 1996 has three waters: highs 05:16 and 18:23, one low at 11:53. The second low
// is left unset, also where one was typed before.
TEST_F(TideFill, AFieldWithoutAWaterIsLeftUnset) {
    load();
    choose_station("Aiti", 1);
    enter("Date", "96/07/15");
    // A second low typed before the fill must be cleared by it, because the day has no second low.
    enter("Kan2", "23/00");
    click_on("Command5");
    EXPECT_TRUE(messages_.empty());
    const TideInputs filled = inputs();
    // -1 is no_tide_time: the fill sets Kan2 back to never set, and its caption is empty.
    EXPECT_EQ(filled.times, (std::vector<int>{5 * 60 + 16, 18 * 60 + 23, 11 * 60 + 53, -1}));
    EXPECT_EQ(filled.captions[3], QString());
    EXPECT_EQ(filled.si_name, "大潮");
}

// Without what the day needs, or without a gauge, a message and nothing else.
TEST_F(TideFill, WithoutStationDateOrGaugeNothingChanges) {
    struct Case {
        const char* name;
        const char* prefecture;  // nullptr: no station chosen
        const char* date;        // nullptr: no date
        QString message;
    };
    const Case cases[] = {
        {"nothing", nullptr, nullptr, both_missing_message},
        {"no station", nullptr, "96/07/15", station_missing_message},
        {"no date", "Aiti", nullptr, date_missing_message},
        {"inland", "Saitama", "99/12/31", no_gauge_message},
    };
    // Each case starts from empty settings and a new screen, so no state carries over between
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = {};
        load();
        if (c.prefecture) choose_station(c.prefecture, 1);
        if (c.date) enter("Date", c.date);
        // Builds some tide state and leaves the keypad open on Kan2 with "1" typed, so every part
        // can be checked for being untouched.
        enter("Man1", "05/00");
        click_on("si2");
        enter("Kan1", "11/3");
        click_on("Kan2");  // the keypad stays open on the second low water
        ASSERT_TRUE(testing::click_keys(keypad(), "1"));
        const TideInputs before = inputs();
        const CalcSettings settings_before = settings;
        // Drops messages from setting up the case, so only the fill's message is counted.
        messages_.clear();
        click_on("Command5");
        ASSERT_EQ(messages_.size(), 1U);
        EXPECT_EQ(messages_[0].text, c.message);
        // Fields, class, colours, keypad mode, buffer and the open keypad are all left as they
        // were, and nothing is confirmed.
        EXPECT_EQ(inputs(), before);
        EXPECT_EQ(settings.key_mode, settings_before.key_mode);
        EXPECT_EQ(settings.key_buffer, settings_before.key_buffer);
        EXPECT_TRUE(keypad()->isVisible());
        EXPECT_EQ(confirmed->count(), 0);
        // Deletes the screen before the next case's load() makes a new one.
        form.reset();
    }
}

// ---- Tide inputs belong to one station and date ---------------------------------------------------

// After a change of station or date the inputs are those of the new day: filled for it when they had
// been filled automatically (the same as "潮汐を自動入力" on that day gives), cleared when they had been
// typed or edited by hand. A return to the same day keeps them.
TEST_F(TideFill, ANewStationOrDateRefillsAutomaticInputsAndClearsTypedOnes) {
    struct Case {
        const char* name;
        bool automatic;        // filled by the button, else typed
        bool edit_after_fill;  // one time typed over after the fill
        const char* station;   // prefecture label of the new station (its first station), or nullptr
        const char* date;      // the new date, or nullptr
        // When true, the inputs after the change equal what the fill gives on the new day; when
        // false, they equal the empty screen.
        bool expect_filled;    // the inputs are the new day's fill; else empty
    };
    // An inland station has nothing to fill, so even automatic inputs end up cleared; one time
    // typed over a fill makes the inputs count as typed.
    const Case cases[] = {
        {"fill, another date", true, false, nullptr, "96/07/20", true},
        {"fill, another station", true, false, "Kagosima", nullptr, true},
        {"fill, an inland station", true, false, "Saitama", nullptr, false},
        {"fill edited, another date", true, true, nullptr, "96/07/20", false},
        {"typed, another date", false, false, nullptr, "96/07/20", false},
        {"typed, another station", false, false, "Kagosima", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = {};
        load();
        choose_station("Aiti", 1);
        enter("Date", "96/07/15");
        if (c.automatic) {
            click_on("Command5");
            if (c.edit_after_fill) enter("Man2", "19/00");
        } else {
            enter("Man1", "05/11");
            enter("Kan1", "11/54");
            click_on("si1");
        }
        if (c.station) choose_station(c.station, 1);
        if (c.date) enter("Date", c.date);
        // The state right after the change of station or date, before anything else is clicked.
        const TideInputs after = inputs();

        // What the new day's own fill gives, and the screen with nothing entered.
        click_on("Command5");
        const TideInputs fill = inputs();
        click_on("Command4");
        const TideInputs empty = inputs();
        // After the cross, empty is the screen with nothing entered.
        EXPECT_EQ(after, c.expect_filled ? fill : empty);
        // A message is allowed only where nothing is refilled, as with the inland station's fill.
        EXPECT_TRUE(messages_.empty() || !c.expect_filled);
        form.reset();
    }
}

TEST_F(TideFill, TheSameDayAgainOrAFirstDayKeepsTheInputs) {
    load();
    // Typed before a station is chosen: they belong to the day chosen next.
    enter("Date", "96/07/15");
    enter("Man1", "05/11");
    click_on("si1");
    choose_station("Aiti", 1);
    const TideInputs typed = inputs();
    // The si1 click chose 大潮.
    EXPECT_EQ(typed.si_name, "大潮");

    // The date field opened and the same date typed again; the same station chosen again.
    enter("Date", "96/07/15");
    // Choosing the same station and retyping the same date counts as the same day and keeps the
    // typed inputs.
    choose_station("Aiti", 1);
    EXPECT_EQ(inputs(), typed);

    // Filled automatically, then the same day again.
    click_on("Command5");
    const TideInputs filled = inputs();
    // Retyping the date of a fill also keeps the filled inputs.
    enter("Date", "96/07/15");
    EXPECT_EQ(inputs(), filled);
}

// The road on the screen alone: filled for 15 July, then 20 July typed and confirmed. The day
// confirmed carries 20 July's class and main waters, not 15 July's.
TEST_F(TideFill, TheConfirmedDayCarriesItsOwnTides) {
    load();
    choose_station("Aiti", 1);
    enter("Date", "96/07/15");
    click_on("Command5");
    EXPECT_EQ(tide_class_text(), "大潮");
    // The new date refills the automatic inputs for the new day before the confirmation.
    enter("Date", "96/07/20");
    click_on("Command3");
    ASSERT_EQ(confirmed->count(), 1);
    const day::TideData& tides = confirmed_day.request.tides;

    // The expected tides are computed straight from the predictor at the confirmed station's
    // coordinates, not taken from the screen.
    const std::optional<tides::StationTides> sea =
        tides::station_tides(confirmed_day.request.stn_lat, confirmed_day.request.stn_lon, {1996, 7, 20});
    // The computation must succeed and the station must have a gauge.
    ASSERT_TRUE(sea && sea->gauge);
    EXPECT_EQ(tides.si_name, std::string(texts::tide_class_name(sea->day.tide_class)));
    // Also pins the class name, so the confirmed class cannot silently be the earlier day's 大潮.
    EXPECT_EQ(tides.si_name, "中潮");
    // The two main high waters; Man1 and Man2 must be these, in time order.
    const std::vector<tides::TideEvent> highs = main_waters(sea->gauge->waters, tides::WaterKind::high, 2);
    ASSERT_EQ(highs.size(), 2U);
    EXPECT_EQ(tides.man1.hour * 60 + tides.man1.minute, highs[0].whole_minute);
    EXPECT_EQ(tides.man2.hour * 60 + tides.man2.minute, highs[1].whole_minute);
}

// ---- The day's main tides --------------------------------------------------------------------------

tides::TideEvent water(tides::WaterKind kind, int minute, double height) {
    // Builds an event with the same minute given as a double and as whole_minute.
    return {kind, static_cast<double>(minute), minute, height};
}

// Of each kind, main_waters takes the n most extreme waters (highest highs, lowest lows) and gives
// them back in time order.
TEST(MainWaters, TakeTheHighestHighsAndTheLowestLowsInTimeOrder) {
    using tides::WaterKind;
    const WaterKind H = WaterKind::high;
    const WaterKind L = WaterKind::low;
    struct Case {
        const char* name;
        std::vector<tides::TideEvent> waters;
        WaterKind kind;
        std::vector<int> minutes;  // expected, in time order
    };
    // The lows are 0.10 at 85, 0.09 at 283 and -0.60 at 1029. The two lowest are at 1029 and 283,
    // so the result is {283, 1029}. The highs 0.12, 0.50 and 0.40 give {600, 1300}.
    const std::vector<tides::TideEvent> osaka_like{
        water(L, 85, 0.10),  water(H, 200, 0.12),   water(L, 283, 0.09),  // a wobble of two small lows
        water(H, 600, 0.50), water(L, 1029, -0.60), water(H, 1300, 0.40)};
    // Fewer waters than asked gives all of them, none gives an empty list, and at equal heights
    // the earlier waters win.
    const Case cases[] = {
        {"two small lows and the main low", osaka_like, L, {283, 1029}},
        {"three highs, the middle one small", osaka_like, H, {600, 1300}},
        {"two of a kind: both", {water(H, 100, 1.0), water(L, 400, 0.0), water(H, 800, 0.9)}, H, {100, 800}},
        {"one of a kind", {water(H, 100, 1.0), water(L, 400, 0.0), water(H, 800, 0.9)}, L, {400}},
        {"none", {}, H, {}},
        {"equal heights: the earlier",
         {water(L, 10, 0.2), water(L, 500, 0.2), water(L, 900, 0.2)},
         L,
         {10, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> got;
        for (const tides::TideEvent& e : main_waters(c.waters, c.kind, 2)) got.push_back(e.whole_minute);
        EXPECT_EQ(got, c.minutes);
    }
}

// A real day with more than two waters of a kind, a small one among the first two: the first found
// among the coastal stations over 2024 (the predictor's constants decide which). "潮汐を自動入力" fills
// the day's main ones, not its first two.
TEST_F(TideFill, ADayWithMoreThanTwoOfAKindFillsItsMainTides) {
    // Searches every station with a gauge for a 2024 day whose two main waters of a kind differ
    // from its first two, then checks that the fill uses the main ones.
    const day::StationCatalogue& catalogue = day::station_catalogue;
    struct Found {
        // Stays -1 until a day is found.
        int code = -1;
        engine::Date date;
        tides::StationTides sea;
    };
    std::optional<Found> found;
    for (const screens::PrefectureLabel& label : screens::prefecture_labels) {
        // Codes run from the label's first code through its prefecture's station count; the !found
        // test ends every loop once a day is found.
        for (int code = label.first_code; code < label.first_code + label.prefecture().stations && !found;
             ++code) {
            const day::Station* station = catalogue.find(code);
            // Skips a code that has no station in the catalogue.
            if (station == nullptr) continue;
            for (int month = 1; month <= 12 && !found; ++month) {
                // Days stop at 28, so every month has them all.
                for (int d = 1; d <= 28 && !found; ++d) {
                    const engine::Date date{2024, month, d};
                    std::optional<tides::StationTides> sea =
                        tides::station_tides(station->lat, station->lon, date);
                    // Without tides or a gauge, breaks out of the day loop only; the next month is
                    // still tried.
                    if (!sea || !sea->gauge) break;
                    // A day whose main waters of a kind are not simply its first two.
                    for (const tides::WaterKind kind : {tides::WaterKind::high, tides::WaterKind::low}) {
                        const auto minutes = [](const std::vector<tides::TideEvent>& list) {
                            std::vector<int> out;
                            for (const tides::TideEvent& e : list) out.push_back(e.whole_minute);
                            return out;
                        };
                        // Compares by whole minutes; the first kind found sets the day, and the
                        // second kind can only set the same station and date again.
                        if (minutes(main_waters(sea->gauge->waters, kind, 2)) !=
                            minutes(tides::first_waters(sea->gauge->waters, kind, 2)))
                            found = Found{code, date, *sea};
                    }
                }
            }
        }
        // Stops at the first prefecture label where a day was found.
        if (found) break;
    }
    ASSERT_TRUE(found) << "no day in 2024 whose main waters are not its first two, at any station";
    const screens::PrefectureLabel* label = nullptr;
    for (const screens::PrefectureLabel& l : screens::prefecture_labels) {
        // Finds the map label whose prefecture is the same object as the found station's listing,
        // compared by address.
        if (&l.prefecture() == day::prefecture_listing(found->code)) label = &l;
    }
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(std::string(catalogue.text(found->code)) + " " + std::to_string(found->date.month) + "/" +
                 std::to_string(found->date.day));

    load();
    // The button number counts from the label's first code: the first code itself is button 1.
    choose_station(std::string(label->name).c_str(), found->code - label->first_code + 1);
    // Types "24/MM/DD" with zero padding; month 3, day 7 gives "24/03/07".
    const std::string typed = "24/" + std::string(found->date.month < 10 ? "0" : "") +
                              std::to_string(found->date.month) + "/" + (found->date.day < 10 ? "0" : "") +
                              std::to_string(found->date.day);
    enter("Date", typed.c_str());
    click_on("Command5");
    EXPECT_TRUE(messages_.empty());
    // Expected in slot order: two highs, then two lows, with no_tide_time where the day has fewer
    // than two of a kind.
    std::vector<int> expected;
    for (const tides::WaterKind kind : {tides::WaterKind::high, tides::WaterKind::low}) {
        const std::vector<tides::TideEvent> main = main_waters(found->sea.gauge->waters, kind, 2);
        for (std::size_t k = 0; k < 2; ++k) {
            expected.push_back(k < main.size() ? main[k].whole_minute : day::no_tide_time);
        }
    }
    EXPECT_EQ(inputs().times, expected);
}

}  // namespace
}  // namespace tg::screens
