// The deletion screen over a result tree in a fresh working directory.
#include <QSignalSpy>
#include <functional>

#include "day/catalogue.h"
#include "screens/deletion_screen.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"
#include "ui/widgets/folder_list.h"

namespace tg::screens {
namespace {

using testing::WindowTest;

// Looks a map label up by its name in prefecture_labels and throws std::invalid_argument when no
// label has that name, so a mistyped row fails the test instead of reading some other entry.
const screens::PrefectureLabel& prefecture(std::string_view name) {
    for (const screens::PrefectureLabel& label : screens::prefecture_labels)
        if (label.name == name) return label;
    throw std::invalid_argument("no such prefecture label");
}

// Fixture with one deletion screen per test; cwd_, messages_ and answer_ are used here without
// being declared, so they are inherited from WindowTest.
class DeletionScreen : public WindowTest {
  protected:
    // The base SetUp must run first so that the inherited working directory and message box
    // answers exist when the screen is built; the prefecture set here is not shown on opening, as
    // OpensEmptyOverTheWorkingDirectory checks.
    void SetUp() override {
        WindowTest::SetUp();
        settings_.day.prefecture = "北海道";
        // The prefecture test reads settings_ back after clicks, so the screen writes into this
        // very object; settings_ is declared before screen_ and is therefore destroyed after it.
        screen_ = std::make_unique<screens::DeletionScreen>(settings_, result_root_utf8());
        screen_->show();
        // A non-owning pointer into the screen's folder list, valid only while screen_ lives.
        dir1_ = screen_->folder_list();
    }

    // A saved day's folder with its picture and record (either may be left out).
    QString make_day(const char* code, const char* date, bool picture = true, bool record = true) {
        // Days lie at cwd_/elifatad/<code>/<date> with files named after the date, e.g.
        // make_day("331", "96_05_23") writes .../331/96_05_23/96_05_23.bmp and .../96_05_23.dat.
        const QString folder = cwd_ + "/elifatad/" + code + "/" + date;
        EXPECT_TRUE(QDir().mkpath(folder));
        if (picture) {
            EXPECT_TRUE(testing::write_file(folder + "/" + date + ".bmp", "BM"));
        }
        if (record) {
            EXPECT_TRUE(testing::write_file(folder + "/" + date + ".dat", "1996\r\n"));
        }
        return folder;
    }

    void click_prefecture(const char* name) { click(*screen_, name); }
    QString panel(const char* name) const { return text_of(*screen_, name); }
    // mask0 lies on top of the folder list (see the stacking checks in the layout test), so a
    // mask0 that is not hidden means the list is covered.
    bool covered() const { return shown(*screen_, "mask0"); }

    // Selects the list's row of a path as the user does, with the mouse.
    void select(const QString& path) {
        // Clicks the centre of the row's rectangle on the viewport, so the screen reacts through
        // the same mouse path as a user; the first matching row wins, and an unlisted path records
        // a failure without ending the test.
        for (int row = 0; row < dir1_->count(); ++row) {
            if (dir1_->path_at(row) != path) continue;
            const QPoint at = dir1_->visualItemRect(dir1_->item(row)).center();
            QTest::mouseClick(dir1_->viewport(), Qt::LeftButton, {}, at);
            return;
        }
        ADD_FAILURE() << "not listed: " << path.toStdString();
    }

    // Keeps only rows strictly below the list's current folder, dropping the folder's own row and
    // the rows above it; with the folder at .../elifatad/331, the rows .../elifatad and .../331
    // are dropped and .../331/96_05_23 is kept.
    QStringList listed_days() const {
        QStringList days;
        for (int row = 0; row < dir1_->count(); ++row)
            if (dir1_->path_at(row).startsWith(dir1_->folder() + "/")) days << dir1_->path_at(row);
        return days;
    }

    QString confirmation_of(const QString& path) const {
        // The path is shown with native separators, so on Windows the expected text has
        // backslashes.
        return QDir::toNativeSeparators(path) + QStringLiteral("を削除します");
    }

    CalcSettings settings_;
    std::unique_ptr<screens::DeletionScreen> screen_;
    ui::FolderList* dir1_ = nullptr;
};

struct PlaceRow {
    const char* name;
    QRect geometry;  // pixels
};

// Compared exactly with QWidget::geometry, so any move or resize of one of these controls must be
// mirrored here.
const PlaceRow deletion_places[] = {
    {"Image1", QRect(24, 18, 322, 242)},    {"Label32", QRect(34, 24, 189, 19)},
    {"ken", QRect(384, 30, 109, 19)},       {"loc1", QRect(380, 52, 115, 17)},
    {"loc16", QRect(380, 292, 115, 17)},    {"mes_1", QRect(160, 270, 165, 19)},
    {"mes_3", QRect(160, 308, 165, 19)},    {"mask0", QRect(160, 326, 165, 109)},
    {"Command2", QRect(324, 288, 19, 127)}, {"Dir1", QRect(162, 270, 181, 164)},
    {"Command3", QRect(66, 354, 57, 41)},   {"Command4", QRect(571, 10, 61, 18)},
    {"Command1", QRect(571, 36, 61, 17)},   {"Label5", QRect(360, 406, 193, 33)},
    {"Label10", QRect(30, 416, 129, 17)},   {"hokkaidou", QRect(206, 110, 33, 13)},
    {"Miyazaki", QRect(76, 212, 25, 11)},   {"Aiti", QRect(196, 214, 25, 11)},
};

TEST_F(DeletionScreen, WindowAndControlsFollowTheLayoutTable) {
    EXPECT_EQ(screen_->windowTitle(), QStringLiteral("重力変動データ削除"));
    EXPECT_EQ(screen_->size(), QSize(638, 453));
    EXPECT_EQ(screen_->pos(), QPoint(3, 22));
    EXPECT_EQ(screen_->palette().color(QPalette::Window), QColor(Qt::red));
    for (const PlaceRow& row : deletion_places) {
        QWidget* w = find(*screen_, row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), row.geometry) << row.name;
    }
    // A fixed count of clickable labels: adding or removing any ClickLabel anywhere in the screen
    // changes it.
    EXPECT_EQ(screen_->findChildren<ui::ClickLabel*>().size(), 46u + 8u + 8u);

    const QFont slate = find(*screen_, "Label5")->font();
    EXPECT_TRUE(slate.bold() && slate.italic() && slate.underline());
    EXPECT_DOUBLE_EQ(slate.pointSizeF(), 18);
    EXPECT_EQ(panel("Command3"), QStringLiteral("削 除"));
    EXPECT_DOUBLE_EQ(find(*screen_, "Command3")->font().pointSizeF(), 12);
    EXPECT_EQ(panel("Command4"), QStringLiteral("終  了"));
    EXPECT_EQ(panel("Label10"), QStringLiteral("年月日をｸﾘｯｸ ー>"));

    // Buttons lie above the folder list, the folder list above the labels.
    const auto top_at = [this](const char* name) {
        QWidget* w = find(*screen_, name);
        return screen_->childAt(w->geometry().center());
    };
    EXPECT_EQ(top_at("mes_1"), find(*screen_, "mes_1"));
    EXPECT_EQ(top_at("mask0"), find(*screen_, "mask0"));
    find(*screen_, "mask0")->hide();
    // isAncestorOf, because with mask0 hidden childAt finds a widget inside the list, such as its
    // viewport, not the list itself.
    EXPECT_TRUE(dir1_->isAncestorOf(top_at("mask0")));
    EXPECT_EQ(top_at("hokkaidou"), find(*screen_, "hokkaidou"));  // over the map
}

TEST_F(DeletionScreen, OpensEmptyOverTheWorkingDirectory) {
    for (const char* name : {"ken", "mes_1", "mes_2", "mes_3"}) EXPECT_EQ(panel(name), QString()) << name;
    for (int n = 1; n <= 16; ++n)
        EXPECT_FALSE(shown(*screen_, QStringLiteral("loc%1").arg(n).toUtf8().constData()));
    EXPECT_TRUE(covered());
    EXPECT_EQ(dir1_->folder(), cwd_);
    EXPECT_EQ(screen_->station_folder(), QString());
}

// stations is how many loc labels must be shown and filled; a null first_station leaves loc1's
// text unchecked.
struct PrefectureCase {
    const char* label;
    const char* prefecture;
    const char* first_station;
    int stations;
};

const PrefectureCase prefecture_cases[] = {
    {"Aiti", "愛知県", "331 名古屋", 1},
    {"Akita", "秋田県", "051秋田", 12},
    {"hokkaidou", "北海道", nullptr, 16},
    {"Saitama", "埼玉県", nullptr, 1},
};

TEST_F(DeletionScreen, PrefectureClickListsItsStationsAndClearsThePanels) {
    // All cases run on one screen in turn, so each also checks that labels left over from the
    // previous prefecture go away, e.g. 16 shown for 北海道 and then only loc1 for 埼玉県.
    for (const PrefectureCase& c : prefecture_cases) {
        // Filling mes_2 and mes_3 before each click lets the checks below see the prefecture click
        // empty them.
        find<QPushButton>(*screen_, "mes_2")->setText(QStringLiteral("x"));
        find<QPushButton>(*screen_, "mes_3")->setText(QStringLiteral("x"));
        click_prefecture(c.label);
        EXPECT_EQ(settings_.day.prefecture, c.prefecture) << c.label;
        EXPECT_EQ(panel("ken"), QString::fromUtf8(c.prefecture)) << c.label;
        EXPECT_EQ(panel("mes_1"), QString::fromUtf8(c.prefecture)) << c.label;
        EXPECT_EQ(panel("mes_2"), QString()) << c.label;
        EXPECT_EQ(panel("mes_3"), QString()) << c.label;
        EXPECT_TRUE(covered()) << c.label;
        if (c.first_station) {
            EXPECT_EQ(panel("loc1"), QString::fromUtf8(c.first_station)) << c.label;
        }
        // Exactly the first `stations` labels are shown with text; for 埼玉県, loc1 is shown and
        // filled while loc2 to loc16 are hidden and empty.
        for (int n = 1; n <= 16; ++n) {
            const QByteArray name = QStringLiteral("loc%1").arg(n).toUtf8();
            EXPECT_EQ(shown(*screen_, name.constData()), n <= c.stations)
                << c.label << " " << name.constData();
            EXPECT_EQ(panel(name.constData()).isEmpty(), n > c.stations)
                << c.label << " " << name.constData();
        }
    }
}

// A station whose folder does not exist still appears in mes_2 and sets station_folder, but the
// list stays covered over the working directory.
TEST_F(DeletionScreen, StationWithoutFolderKeepsTheListCovered) {
    click_prefecture("Aiti");
    click(*screen_, "loc1");
    EXPECT_EQ(panel("mes_2"), QStringLiteral("331 名古屋"));
    EXPECT_EQ(screen_->station_folder(), cwd_ + "/elifatad/331");
    EXPECT_TRUE(covered());
    EXPECT_EQ(dir1_->folder(), cwd_);
}

TEST_F(DeletionScreen, StationFolderListsItsDaysAndSelectionShowsTheDate) {
    const QString may = make_day("331", "96_05_23");
    const QString dec = make_day("331", "99_12_31");
    // A folder whose name is not a date is still listed as a row below the station folder; only
    // its date text stays empty.
    QDir().mkpath(cwd_ + "/elifatad/331/notes");
    click_prefecture("Aiti");
    click(*screen_, "loc1");
    EXPECT_FALSE(covered());
    EXPECT_EQ(dir1_->folder(), cwd_ + "/elifatad/331");
    // The expected order is the two days by name and then notes.
    EXPECT_EQ(listed_days(), (QStringList{may, dec, cwd_ + "/elifatad/331/notes"}));
    // The station folder and the two above it lie under the three panels; the days start below them.
    const QRect first_day =
        dir1_->visualItemRect(dir1_->item(3)).translated(dir1_->viewport()->pos() + dir1_->pos());
    EXPECT_GE(first_day.top(), find(*screen_, "mes_3")->geometry().bottom());

    select(may);
    EXPECT_EQ(panel("mes_3"), QStringLiteral(" 1996年05月23日"));
    select(dec);
    EXPECT_EQ(panel("mes_3"), QStringLiteral(" 1999年12月31日"));
    select(cwd_ + "/elifatad/331/notes");
    EXPECT_EQ(panel("mes_3"), QString());
    // Selecting a day first makes the next two checks prove that the panel is cleared, not merely
    // left empty.
    select(dec);
    select(cwd_ + "/elifatad/331");  // the station folder's own entry
    EXPECT_EQ(panel("mes_3"), QString());
    select(cwd_ + "/elifatad");  // a folder above it
    EXPECT_EQ(panel("mes_3"), QString());
}

// The rows pin the accepted form: a last path part of two digits, underscore, two digits,
// underscore, two digits, with a trailing slash ignored; 80 to 99 become 19xx and 00 to 79 become
// 20xx, so 79_06_30 gives 2079 and 80_01_31 gives 1980; any other form, and the empty path, give
// an empty text.
TEST_F(DeletionScreen, DateTextsOfFolderNames) {
    const struct {
        const char* path;
        const char* text;
    } rows[] = {
        {"/w/elifatad/911/96_05_23", " 1996年05月23日"},
        {"/w/elifatad/911/80_01_31", " 1980年01月31日"},
        {"/w/elifatad/911/99_12_31", " 1999年12月31日"},
        {"/w/elifatad/911/00_01_01", " 2000年01月01日"},
        {"/w/elifatad/911/79_06_30", " 2079年06月30日"},
        {"/w/elifatad/911/96_05_23/", " 1996年05月23日"},
        {"/w/elifatad/911", ""},
        {"/w/elifatad/911/ab_cd_ef", ""},
        {"/w/elifatad/911/x96_05_23", ""},
        {"/w/elifatad/911/96-05-23", ""},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(date_text_of(QString::fromUtf8(row.path)), QString::fromUtf8(row.text)) << row.path;
}

TEST_F(DeletionScreen, DeleteAfterConfirmation) {
    const QString may = make_day("331", "96_05_23");
    click_prefecture("Aiti");
    click(*screen_, "loc1");
    select(may);

    // Cancel: nothing happens.
    answer_ = ui::MessageChoice::Cancel;
    click(*screen_, "Command3");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, confirmation_of(may));
    EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::OkCancel);
    EXPECT_TRUE(QFileInfo::exists(may + "/96_05_23.dat"));
    EXPECT_EQ(panel("mes_3"), QStringLiteral(" 1996年05月23日"));

    // OK: the day goes; its station folder stays, now empty, and the list shows it anew.
    answer_ = ui::MessageChoice::Ok;
    click(*screen_, "Command3");
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(may));
    // Only the date folder is removed; the station folder stays, so the list still has a folder to
    // show.
    EXPECT_TRUE(QFileInfo(cwd_ + "/elifatad/331").isDir());
    EXPECT_EQ(listed_days(), QStringList());
    EXPECT_EQ(panel("mes_3"), QString());
    EXPECT_FALSE(covered());

    // With the date panel empty the button does nothing.
    click(*screen_, "Command3");
    EXPECT_EQ(messages_.size(), 2u);
}

// Deletion needs a date in mes_3; in none of the three states before a day is selected does
// Command3 ask or remove anything.
TEST_F(DeletionScreen, DeleteDoesNothingBeforeStationAndDate) {
    make_day("331", "96_05_23");
    click(*screen_, "Command3");  // nothing chosen
    click_prefecture("Aiti");
    click(*screen_, "Command3");  // a prefecture only
    click(*screen_, "loc1");
    click(*screen_, "Command3");  // a station, no date
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(QFileInfo::exists(cwd_ + "/elifatad/331/96_05_23/96_05_23.bmp"));
}

TEST_F(DeletionScreen, DoubleClickOnADayReturnsToTheStationFolder) {
    const QString may = make_day("331", "96_05_23");
    click_prefecture("Aiti");
    click(*screen_, "loc1");
    // Row 3 is the first day, below the folders above it and the station folder itself.
    const QPoint at = dir1_->visualItemRect(dir1_->item(3)).center();
    QTest::mouseClick(dir1_->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dir1_->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(dir1_->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(dir1_->folder(), cwd_ + "/elifatad/331");
    // Despite the double click, the list still shows the station folder and its one day.
    EXPECT_EQ(listed_days(), QStringList{may});
    EXPECT_FALSE(covered());
}

TEST_F(DeletionScreen, AnotherStationAfterADateWasSelected) {
    click_prefecture("Akita");
    // The first three characters of a station label are used as its folder code, e.g. "051秋田"
    // gives "051"; days are made for the first two stations only, so the third has no folder.
    const QString first = panel("loc1").left(3);
    const QString second = panel("loc2").left(3);
    const QString third = panel("loc3").left(3);
    const QString day = make_day(first.toUtf8().constData(), "96_05_23");
    const QString other = make_day(second.toUtf8().constData(), "97_01_02");
    click(*screen_, "loc1");
    select(day);
    ASSERT_EQ(panel("mes_3"), QStringLiteral(" 1996年05月23日"));

    // A station with a folder: the list moves there with nothing selected and the date panel stays;
    // "削 除" asks about the station folder itself and deletes nothing.
    click(*screen_, "loc2");
    EXPECT_EQ(dir1_->folder(), cwd_ + "/elifatad/" + second);
    EXPECT_EQ(panel("mes_3"), QStringLiteral(" 1996年05月23日"));
    click(*screen_, "Command3");
    ASSERT_EQ(messages_.size(), 1u);
    // With no row selected after the move, the confirmation names the list's current folder, the
    // second station's folder itself.
    EXPECT_EQ(messages_[0].text, confirmation_of(cwd_ + "/elifatad/" + second));
    EXPECT_TRUE(QFileInfo::exists(other + "/97_01_02.bmp"));
    EXPECT_TRUE(QFileInfo::exists(day + "/96_05_23.bmp"));

    // A station without a folder: the list stays, covered, where it was, with its selection.
    click(*screen_, "loc1");
    select(day);
    click(*screen_, "loc3");
    // mes_2 follows the clicked station even though its folder is missing and the list stays at
    // the first station.
    EXPECT_EQ(panel("mes_2"), panel("loc3"));
    EXPECT_TRUE(covered());
    EXPECT_EQ(dir1_->folder(), cwd_ + "/elifatad/" + first);
    click(*screen_, "Command3");
    ASSERT_EQ(messages_.size(), 2u);
    // The target is still the day selected at the first station, not anything of the third
    // station, which names only mes_2.
    EXPECT_EQ(messages_[1].text, confirmation_of(day));
    EXPECT_FALSE(QFileInfo::exists(day));
    EXPECT_TRUE(QFileInfo::exists(other));
    // Deleting did not create a folder for the station without one.
    EXPECT_FALSE(QFileInfo::exists(cwd_ + "/elifatad/" + third));

    // A prefecture click clears all three panels and covers the list, which keeps its folder.
    click(*screen_, "loc2");
    select(other);
    ASSERT_FALSE(covered());
    click_prefecture("Akita");
    for (const char* name : {"mes_2", "mes_3"}) EXPECT_EQ(panel(name), QString()) << name;
    EXPECT_EQ(panel("mes_1"), QStringLiteral("秋田県"));
    EXPECT_TRUE(covered());
    EXPECT_EQ(dir1_->folder(), cwd_ + "/elifatad/" + second);
}

// A day that a deletion cut off between its two removals left with its record only, and an empty date
// folder, are deleted as they are.
TEST_F(DeletionScreen, AHalfDeletedDayOrAnEmptyDateFolderIsDeleted) {
    const QString no_picture = make_day("331", "96_05_23", false, true);
    const QString empty = cwd_ + "/elifatad/331/96_05_24";
    ASSERT_TRUE(QDir().mkpath(empty));
    click_prefecture("Aiti");
    click(*screen_, "loc1");
    for (const QString& folder : {no_picture, empty}) {
        select(folder);
        // Cleared on each pass, so a count of one proves no error message followed the
        // confirmation.
        messages_.clear();
        click(*screen_, "Command3");
        EXPECT_EQ(messages_.size(), 1u);  // the confirmation only
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_EQ(panel("mes_3"), QString());
    }
    EXPECT_EQ(listed_days(), QStringList());
}

// A confirmed deletion that cannot remove the whole day says why in a message box; the list and the
// date panel stay as they were.
TEST_F(DeletionScreen, ADeletionThatStopsSaysWhy) {
    // Files outside the result tree that a link from a day folder points at; the checks at the end
    // show they survive.
    const QString outside = cwd_ + "/outside/96_05_24";
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(testing::write_file(outside + "/96_05_24.bmp", "keep"));
    ASSERT_TRUE(testing::write_file(outside + "/96_05_24.dat", "keep"));
    const struct {
        const char* name;
        const char* date;
        std::function<void(const QString& folder)> arrange;
        QString message;
    } rows[] = {
        {"a link to a day outside the tree", "96_05_24",
         [&](const QString& folder) {
             // The day folder is replaced by a symbolic link to the outside folder, so the day
             // path itself is a link.
             QDir(folder).removeRecursively();
             QFile::link(outside, folder);
         },
         deletion_refused_message + "\nリンクになっています｡"},
        {"other files in the folder", "96_05_25",
         [](const QString& folder) { testing::write_file(folder + "/note.txt", "mine"); },
         deletion_folder_kept_message + "\n「96_05_25」: ほかのファイルが入っています｡"},
        {"a record that cannot go", "96_05_26",
         [](const QString& folder) {
             QFile::remove(folder + "/96_05_26.dat");
             // A folder with content under the record's name, so it cannot be removed as a file;
             // the picture row does the same to the picture, and the two rows expect different
             // leading messages.
             QDir().mkpath(folder + "/96_05_26.dat/x");
         },
         deletion_partial_message + "\n「96_05_26.dat」: 同じ名前のフォルダがあります｡"},
        {"a picture that cannot go", "96_05_27",
         [](const QString& folder) {
             QFile::remove(folder + "/96_05_27.bmp");
             QDir().mkpath(folder + "/96_05_27.bmp/x");
         },
         deletion_failed_message + "\n「96_05_27.bmp」: 同じ名前のフォルダがあります｡"},
    };
    // All four days are arranged before the station is opened, so the list shows them all from the
    // start.
    for (const auto& row : rows) row.arrange(make_day("331", row.date));
    click_prefecture("Aiti");
    click(*screen_, "loc1");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = cwd_ + "/elifatad/331/" + row.date;
        // Taken before the deletion so the check below can prove that a failed deletion leaves the
        // list unchanged.
        const QStringList listed = listed_days();
        select(folder);
        const QString date = panel("mes_3");
        ASSERT_FALSE(date.isEmpty());
        messages_.clear();
        click(*screen_, "Command3");
        // First the confirmation, then the reason, shown with an OK button only.
        ASSERT_EQ(messages_.size(), 2u);
        EXPECT_EQ(messages_[0].text, confirmation_of(folder));
        EXPECT_EQ(messages_[1].text, row.message);
        EXPECT_EQ(messages_[1].buttons, ui::MessageButtons::Ok);
        EXPECT_EQ(panel("mes_3"), date);
        EXPECT_EQ(listed_days(), listed);
    }
    EXPECT_EQ(testing::read_file(outside + "/96_05_24.bmp"), "keep");
    // The link is still in place after its deletion was refused.
    EXPECT_TRUE(QFileInfo(cwd_ + "/elifatad/331/96_05_24").isSymLink());
}

// What an interrupted save leaves beside a date folder is not listed as a day.
TEST_F(DeletionScreen, LeftoversOfASaveAreNotListed) {
    const QString may = make_day("331", "96_05_23");
    // Folders named after the day with a leading dot and a .tmp or .old ending must not be listed
    // as days.
    ASSERT_TRUE(QDir().mkpath(cwd_ + "/elifatad/331/.96_05_23.tmp"));
    ASSERT_TRUE(QDir().mkpath(cwd_ + "/elifatad/331/.96_05_23.old"));
    click_prefecture("Aiti");
    click(*screen_, "loc1");
    EXPECT_EQ(listed_days(), QStringList{may});
}

// Command1 and Command4 each emit only their own signal, once; Command2 and mask0 emit neither,
// and no click hides the screen.
TEST_F(DeletionScreen, WayButtonsOnlySayWhatWasAsked) {
    QSignalSpy menu(screen_.get(), &screens::DeletionScreen::menu_requested);
    QSignalSpy end(screen_.get(), &screens::DeletionScreen::end_requested);
    click(*screen_, "Command1");
    EXPECT_EQ(menu.count(), 1);
    EXPECT_EQ(end.count(), 0);
    click(*screen_, "Command4");
    EXPECT_EQ(end.count(), 1);
    click(*screen_, "Command2");  // a cover without an action
    click(*screen_, "mask0");
    EXPECT_EQ(menu.count() + end.count(), 2);
    EXPECT_TRUE(screen_->isVisible());
}

// Each row gives the expected position in twips of the label's place on this screen; the width
// stays that of the label itself, so only x and y differ.
TEST(DeletionLabelPlaces, ShiftedFromTheSettingsMap) {
    const struct {
        const char* name;
        int x, y;
    } rows[] = {
        {"hokkaidou", 3090, 1650}, {"Miyazaki", 1140, 3180}, {"Aiti", 2940, 3210}, {"Okinawa", 900, 1110}};
    for (const auto& row : rows) {
        const ui::TwipsRect place = deletion_label_place(prefecture(row.name));
        EXPECT_EQ(place.x, row.x) << row.name;
        EXPECT_EQ(place.y, row.y) << row.name;
        EXPECT_EQ(place.width, prefecture(row.name).width) << row.name;
    }
}

}  // namespace
}  // namespace tg::screens
