#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/print_to.h"
#include "ui/widgets/folder_list.h"

namespace tg::ui {
namespace {

// A folder tree in a temporary directory: top/station with two date folders, a file and a hidden folder.
class FolderListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = QDir(dir_.path()).canonicalPath();
        station_ = root_ + QStringLiteral("/top/station");
        for (const char* sub :
             {"top/station/96_05_23", "top/station/00_01_02", "top/station/.hidden", "top/other"})
            ASSERT_TRUE(QDir(root_).mkpath(QString::fromUtf8(sub)));
        QFile file(station_ + QStringLiteral("/note.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        list_.resize(200, 200);
        list_.show();
    }

    QStringList rows() const {
        QStringList paths;
        for (int r = 0; r < list_.count(); ++r) paths << list_.path_at(r);
        return paths;
    }

    // As the platform delivers one: press, release, double-click, release.
    void double_click_row(int row) {
        const QPoint at = list_.visualItemRect(list_.item(row)).center();
        QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list_.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list_.viewport(), Qt::LeftButton, {}, at);
    }

    void click_row(int row) {
        const QRect rect = list_.visualItemRect(list_.item(row));
        QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, rect.center());
    }

    QTemporaryDir dir_;
    QString root_;
    QString station_;
    FolderList list_;
};

TEST_F(FolderListTest, ListsTheFoldersAboveAndTheSubfoldersByName) {
    ASSERT_TRUE(list_.set_folder(station_));
    EXPECT_EQ(list_.folder(), station_);
    // Two folders above, the folder itself, then its subfolders; no files, no hidden folders.
    const QStringList expected{root_, root_ + "/top", station_, station_ + "/00_01_02",
                               station_ + "/96_05_23"};
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(list_.item(4)->text(), QStringLiteral("96_05_23"));
    EXPECT_EQ(list_.path_at(99), QString());

    list_.set_ancestor_rows(0);
    EXPECT_EQ(rows().first(), station_);
    EXPECT_EQ(list_.count(), 3);
}

TEST_F(FolderListTest, AMissingFolderFailsAndKeepsWhatIsShown) {
    ASSERT_TRUE(list_.set_folder(station_));
    const QStringList before = rows();
    for (const QString& bad : {QString(), root_ + "/top/missing", station_ + "/note.txt"}) {
        EXPECT_FALSE(list_.set_folder(bad)) << bad.toStdString();
        EXPECT_EQ(list_.folder(), station_);
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(FolderListTest, SelectionIsTheUsersOnly) {
    QSignalSpy selected(&list_, &FolderList::entry_selected);
    QStringList seen;  // the selected path as a handler of the signal reads it
    QObject::connect(&list_, &FolderList::entry_selected, [&] { seen << list_.selected_path(); });
    ASSERT_TRUE(list_.set_folder(station_));
    EXPECT_EQ(list_.selected_path(), station_);  // nothing selected: the shown folder
    click_row(4);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(seen, QStringList{station_ + "/96_05_23"});
    EXPECT_EQ(list_.selected_path(), station_ + "/96_05_23");

    // Setting the folder or refreshing clears the selection without announcing one.
    list_.refresh();
    EXPECT_EQ(list_.selected_path(), station_);
    click_row(3);
    ASSERT_TRUE(list_.set_folder(station_));
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(list_.selected_path(), station_);
}

TEST_F(FolderListTest, DoubleClickOpensTheEntryAndSaysSo) {
    ASSERT_TRUE(list_.set_folder(station_));
    QSignalSpy changed(&list_, &FolderList::folder_changed);
    double_click_row(2);
    EXPECT_EQ(changed.count(), 0);  // the shown folder's own entry changes nothing

    double_click_row(4);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list_.folder(), station_ + "/96_05_23");
    EXPECT_EQ(list_.count(), 3);  // two above and itself; nothing inside
}

TEST_F(FolderListTest, RefreshReadsTheDiskAnew) {
    ASSERT_TRUE(list_.set_folder(station_));
    ASSERT_TRUE(QDir(station_).rmdir(QStringLiteral("96_05_23")));
    ASSERT_TRUE(QDir(station_).mkdir(QStringLiteral("99_12_31")));
    list_.refresh();
    EXPECT_EQ(rows().mid(3), (QStringList{station_ + "/00_01_02", station_ + "/99_12_31"}));

    // The shown folder itself has gone: its rows above stay, nothing is listed inside.
    ASSERT_TRUE(QDir(station_).removeRecursively());
    list_.refresh();
    EXPECT_EQ(rows(), (QStringList{root_, root_ + "/top", station_}));
}

}  // namespace
}  // namespace tg::ui
