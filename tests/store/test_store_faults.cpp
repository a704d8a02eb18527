// The result store on a medium that fails: a read-only working directory, a full disk, a day folder
// that goes between the existence test and the viewer, a record replaced by garbage or by a huge
// file, a picture missing or cut short. Each fault must give a message or nothing (as the store has
// it), lose nothing and change nothing else on disk.
//
// Real faults where the machine allows them: a read-only bind mount or a small tmpfs when the tests
// run as root with the right to mount, permission bits when they do not run as root. A file size
// limit (RLIMIT_FSIZE) makes writes fail everywhere and stands in for a full disk. Mounts are undone by
// a guard, also when a test fails.
#include <sys/statvfs.h>
#include <unistd.h>

#include <QBuffer>
#include <QDirIterator>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <random>

#include "day/day_draft.h"
#include "present/graph.h"
#include "present/result_sheet.h"
#include "screens/result_panel.h"
#include "screens/result_screen.h"
#include "screens/saved_day_viewer.h"
#include "screens/viewer_panel.h"
#include "tests/support/fault_means.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"
#include "tests/support/worked_day.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::screens {
namespace {

using testing::WindowTest;

// ---- the means of a fault ----------------------------------------------------------------------

using tg::testing::FileSizeLimit;
using tg::testing::MountGuard;

// A tree made read-only by its permission bits (of no use to root, who is not held by them).
class ReadOnlyBits {
  public:
    explicit ReadOnlyBits(const QString& root) {
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        paths_.push_back(root);
        while (it.hasNext()) paths_.push_back(it.next());
        for (const QString& path : paths_) {
            const QFile::Permissions p = QFile::permissions(path);
            QFile::setPermissions(
                path, p & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
        }
    }
    ~ReadOnlyBits() {
        for (const QString& path : paths_)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    }
    ReadOnlyBits(const ReadOnlyBits&) = delete;
    ReadOnlyBits& operator=(const ReadOnlyBits&) = delete;

  private:
    std::vector<QString> paths_;
};

bool running_as_root() {
    return ::geteuid() == 0;
}

// ---- what is on disk ---------------------------------------------------------------------------

// Every file and folder below a root, by relative path: a file's bytes, "<folder>" for a folder.
using Tree = std::map<QString, QByteArray>;

Tree snapshot(const QString& root) {
    Tree tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        tree[base.relativeFilePath(path)] =
            it.fileInfo().isDir() ? QByteArray("<folder>") : testing::read_file(path);
    }
    return tree;
}

std::string differences(const Tree& before, const Tree& after) {
    std::string text;
    for (const auto& [path, bytes] : before) {
        const auto it = after.find(path);
        if (it == after.end())
            text += " gone:" + path.toStdString();
        else if (it->second != bytes)
            text += " changed:" + path.toStdString();
    }
    for (const auto& [path, bytes] : after) {
        if (!before.contains(path)) text += " new:" + path.toStdString();
    }
    return text.empty() ? "none" : text;
}

// A picture that shows every colour channel, so that a lost or mixed-up picture shows.
QImage day_picture(int seed) {
    QImage image(330, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 255, (y * 3) & 255, (x ^ y) & 255));
    return image;
}

store::RecordTexts example_texts() {
    return store::decode_day_record(testing::read_file(testing::stored_record_path()));
}

QByteArray bitmap_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Where the worked day of another station lies below the same result root.
day::DayLocation location_of_station(const day::DayLocation& worked, int code) {
    day::DayDraft draft;
    draft.station_code = code;
    draft.date = testing::worked_date;
    return day::confirm_day(draft, worked.result_root)->location;
}

class StoreFaults : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        day_ = testing::stored_day(result_root_utf8());
    }

    QString bmp() const { return QString::fromStdString(day_.location.bmp_path); }
    QString dat() const { return QString::fromStdString(day_.location.dat_path); }
    QString date_folder() const { return QFileInfo(dat()).path(); }

    // The worked day saved before, with a picture of its own.
    void save_old_day() {
        ASSERT_TRUE(store::save_day_result(day_picture(1), example_texts(), day_.location).saved);
        old_picture_ = testing::read_file(bmp());
        old_record_ = testing::read_file(dat());
        ASSERT_FALSE(old_picture_.isEmpty());
        ASSERT_FALSE(old_record_.isEmpty());
    }

    void expect_old_day_whole() const {
        EXPECT_EQ(testing::read_file(bmp()), old_picture_);
        EXPECT_EQ(testing::read_file(dat()), old_record_);
    }

    // The result screen computed for the day, with its panel beside it, ready to save.
    void compute() {
        screen_ = std::make_unique<screens::ResultScreen>(day_);
        screen_->fill_header();
        panel_ = std::make_unique<ResultPanel>(*screen_, day_.location);
        QObject::connect(screen_.get(), &screens::ResultScreen::calculation_finished, panel_.get(),
                         &ResultPanel::offer_save_and_print);
        screen_->show();
        panel_->show();
        click(*screen_, "Command4");
        ASSERT_TRUE(screen_->calculated());
        ASSERT_TRUE(save_offered());
    }

    // The computed screen's panel put in place of the first, saving to another location.
    void panel_saving_to(const day::DayLocation& location) {
        panel_ = std::make_unique<ResultPanel>(*screen_, location);
        panel_->offer_save_and_print();
        panel_->show();
    }

    bool save_offered() const {
        const auto* sav = panel_->findChild<QPushButton*>(QStringLiteral("sav"));
        return sav != nullptr && !sav->isHidden() && sav->isEnabled();
    }

    // "保  存" on a medium that fails: the message, the button still offered, nothing on disk changed.
    void expect_save_refused(const char* what) {
        const Tree before = snapshot(cwd_);
        messages_.clear();
        click(*panel_, "sav");
        ASSERT_EQ(messages_.size(), 1u) << what;
        // The message, and on a second line why (a full disk, a read-only medium, ...).
        EXPECT_TRUE(messages_[0].text.startsWith(store::save_failed_message + QLatin1Char('\n')))
            << what << ": " << messages_[0].text.toStdString();
        EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::Ok) << what;
        EXPECT_TRUE(save_offered()) << what;
        const Tree after = snapshot(cwd_);
        EXPECT_TRUE(after == before) << what << ": " << differences(before, after);
    }

    // "保  存" once the medium is sound again: the shown day replaces the old one.
    void expect_save_recovers() {
        messages_.clear();
        click(*panel_, "sav");
        EXPECT_TRUE(messages_.empty());
        EXPECT_FALSE(save_offered());
        QByteArray record;
        ASSERT_TRUE(store::encode_day_record(screen_->record_texts(), record));
        EXPECT_EQ(testing::read_file(dat()), record);
        EXPECT_EQ(QImage(bmp()).convertToFormat(QImage::Format_RGB32),
                  screen_->picture_image().convertToFormat(QImage::Format_RGB32));
    }

    QByteArray old_picture_;
    QByteArray old_record_;
    day::ConfirmedDay day_;
    std::unique_ptr<screens::ResultScreen> screen_;
    std::unique_ptr<ResultPanel> panel_;
};

// ---- a read-only working directory --------------------------------------------------------------

enum class ReadOnlyMeans { permission_bits, read_only_mount };
void PrintTo(ReadOnlyMeans means, std::ostream* out) {
    *out << (means == ReadOnlyMeans::permission_bits ? "permission bits" : "read-only mount");
}

class ReadOnlyMedium : public StoreFaults, public ::testing::WithParamInterface<ReadOnlyMeans> {
  protected:
    // Makes the working directory read-only; false (with the test skipped) where no means exists.
    bool make_read_only() {
        if (GetParam() == ReadOnlyMeans::permission_bits) {
            if (running_as_root()) return false;
            bits_.emplace(cwd_);
            return true;
        }
        std::string why;
        mount_ = MountGuard::read_only(cwd_, why);
        if (!mount_) return false;
        QDir::setCurrent(cwd_);  // the working directory is now the read-only view
        return true;
    }

    void make_writable() {
        QDir::setCurrent(QDir::rootPath());
        mount_.reset();
        bits_.reset();
        QDir::setCurrent(cwd_);
    }

    std::optional<ReadOnlyBits> bits_;
    std::unique_ptr<MountGuard> mount_;
};

TEST_P(ReadOnlyMedium, SavesAreRefusedWithAMessageAndTheSavedDayStaysAsItWas) {
    save_old_day();
    const Tree written = snapshot(cwd_);
    if (!make_read_only()) {
        GTEST_SKIP()
            << (GetParam() == ReadOnlyMeans::permission_bits
                    ? "running as root: permission bits do not hold root (the read-only mount covers this)"
                    : "no right to mount here (permission bits cover this when not root)");
    }

    // A run on the read-only medium (its scratch picture cannot be written) still offers saving.
    compute();
    expect_save_refused("replacing the saved day");
    expect_old_day_whole();

    // The first save of another station: no folder can be made.
    panel_saving_to(location_of_station(day_.location, 211));
    expect_save_refused("a new station");
    EXPECT_FALSE(QFileInfo::exists(cwd_ + QStringLiteral("/elifatad/211")));
    panel_saving_to(day_.location);

    // Reading works: the viewer shows the saved day, the existence test finds it.
    EXPECT_TRUE(store::day_record_exists(dat()));
    {
        SavedDayViewer viewer(day_.location);
        EXPECT_EQ(viewer.open_saved_day(), store::RecordStatus::read);
        EXPECT_EQ(text_of(viewer, "timei"), QStringLiteral("331 名古屋"));
        EXPECT_EQ(viewer.picture1()->box().image().convertToFormat(QImage::Format_RGB32), day_picture(1));
    }

    // Deleting fails at its first step and says nothing; the day stays whole.
    EXPECT_EQ(store::delete_saved_day(date_folder(), result_root()), store::DeleteResult::incomplete);
    expect_old_day_whole();
    const Tree after = snapshot(cwd_);
    EXPECT_TRUE(after == written) << differences(written, after);

    // Writable again, the panel of the computed day saves it over the old one.
    make_writable();
    expect_save_recovers();
}

INSTANTIATE_TEST_SUITE_P(Means, ReadOnlyMedium,
                         ::testing::Values(ReadOnlyMeans::permission_bits, ReadOnlyMeans::read_only_mount),
                         [](const ::testing::TestParamInfo<ReadOnlyMeans>& info) {
                             return info.param == ReadOnlyMeans::permission_bits ? "permission_bits"
                                                                                 : "read_only_mount";
                         });

// ---- a full disk --------------------------------------------------------------------------------

enum class FullMeans { small_tmpfs, file_size_limit };
void PrintTo(FullMeans means, std::ostream* out) {
    *out << (means == FullMeans::small_tmpfs ? "small tmpfs" : "file size limit");
}

class FullMedium : public StoreFaults, public ::testing::WithParamInterface<FullMeans> {
  protected:
    void SetUp() override {
        StoreFaults::SetUp();
        if (GetParam() == FullMeans::small_tmpfs) {
            std::string why;
            // Room for the scratch picture and two day pictures (238 KB each) while one replaces
            // the other.
            mount_ = MountGuard::tmpfs(cwd_, 1024, why);
            if (!mount_) GTEST_SKIP() << why << " (the file size limit covers a full disk here)";
            QDir::setCurrent(cwd_);
        }
    }

    void TearDown() override {
        limit_.reset();
        StoreFaults::TearDown();
    }

    // Fills the medium: with a file until the tmpfs is full, or a limit smaller than a day picture.
    void fill() {
        if (GetParam() == FullMeans::file_size_limit) {
            limit_.emplace(16 * 1024);
            return;
        }
        QFile filler(cwd_ + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        QFile probe(cwd_ + QStringLiteral("/probe"));
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
        EXPECT_FALSE(probe.write(block) == block.size() && probe.flush()) << "the medium is not full";
        probe.close();
        probe.remove();
    }

    void free_space() {
        limit_.reset();
        QFile::remove(cwd_ + QStringLiteral("/filler"));
    }

    std::unique_ptr<MountGuard> mount_;
    std::optional<FileSizeLimit> limit_;
};

TEST_P(FullMedium, SavesAreRefusedWithAMessageAndNothingIsHalfWritten) {
    compute();

    // The very first save on a full medium: nothing is left of it, not even its folders.
    fill();
    expect_save_refused("the first save");
    EXPECT_FALSE(QFileInfo::exists(cwd_ + QStringLiteral("/elifatad/331")));
    free_space();

    // A day saved, then the medium full again: the new save leaves the old day whole.
    save_old_day();
    fill();
    expect_save_refused("replacing the saved day");
    expect_old_day_whole();
    EXPECT_EQ(store::load_day_result(bmp(), dat()).status, store::RecordStatus::read);

    free_space();
    expect_save_recovers();
}

INSTANTIATE_TEST_SUITE_P(Means, FullMedium,
                         ::testing::Values(FullMeans::small_tmpfs, FullMeans::file_size_limit),
                         [](const ::testing::TestParamInfo<FullMeans>& info) {
                             return info.param == FullMeans::small_tmpfs ? "small_tmpfs" : "file_size_limit";
                         });

// ---- a disk that fills up during the save --------------------------------------------------------

// Leaves exactly `pages` pages of the file system free by filling it with one file and giving some of
// it back.
void leave_free_pages(const QString& filler, qint64 pages, qint64 page_size) {
    QFile file(filler);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered));
    const QByteArray block(static_cast<qsizetype>(page_size), 'x');
    while (file.write(block) == block.size()) {
    }
    ASSERT_TRUE(file.resize(file.size() - pages * page_size));
}

qint64 free_pages(const QString& folder, qint64 page_size) {
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(folder).constData(), &status) != 0) return -1;
    return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize) / page_size;
}

// A save on a tmpfs with exactly n pages free, for every n from none to more than the day needs,
// with the old picture linked a second time elsewhere, so that replacing it frees nothing: the save
// replaces the day whole, or says it failed and leaves the old day byte for byte. With room for the
// picture alone, the record's write must fail before anything is replaced.
TEST_F(StoreFaults, SaveAtEveryFillLevelLeavesOneDayWhole) {
    std::string why;
    const auto mount = MountGuard::tmpfs(cwd_, 2048, why);
    if (!mount) GTEST_SKIP() << why << " (the store's injected write failures cover a failing write here)";
    QDir::setCurrent(cwd_);
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    const QString linked = cwd_ + QStringLiteral("/linked.bmp");
    const QString filler = cwd_ + QStringLiteral("/filler");

    store::RecordTexts texts = example_texts();
    texts[44] = QStringLiteral("new");
    QByteArray new_picture, new_record;
    ASSERT_TRUE(store::encode_day_picture(day_picture(2), new_picture));
    ASSERT_TRUE(store::encode_day_record(texts, new_record));
    const auto pages_of = [page](const QByteArray& bytes) { return (bytes.size() + page - 1) / page; };
    const qint64 picture_pages = pages_of(new_picture);
    const qint64 needed = picture_pages + pages_of(new_record);

    bool old_day_saved = false;
    for (qint64 free = 0; free <= needed + 1; ++free) {
        SCOPED_TRACE("pages free: " + std::to_string(free));
        if (!old_day_saved) {
            save_old_day();
            QFile::remove(linked);
            ASSERT_EQ(::link(QFile::encodeName(bmp()).constData(), QFile::encodeName(linked).constData()), 0);
            old_day_saved = true;
        }
        leave_free_pages(filler, free, page);
        ASSERT_EQ(free_pages(cwd_, page), free);

        const store::SaveResult result = store::save_day_result(day_picture(2), texts, day_.location);
        if (result.saved) {
            EXPECT_EQ(testing::read_file(bmp()), new_picture);
            EXPECT_EQ(testing::read_file(dat()), new_record);
            old_day_saved = false;
        } else {
            EXPECT_EQ(result.message, store::save_failed_message + "\nディスクの空きが足りません｡");
            expect_old_day_whole();
        }
        EXPECT_EQ(result.saved, free >= needed);
        if (free == picture_pages) {
            EXPECT_FALSE(result.saved) << "room for the picture alone";
        }
        EXPECT_EQ(QDir(cwd_ + QStringLiteral("/elifatad/331"))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("96_07_15")});
        ASSERT_TRUE(QFile::remove(filler));
    }
}

// ---- files that go or go bad under a saved day ------------------------------------------------

// The fields of a viewer that show a text only when the record has one.
constexpr const char* optional_fields[] = {"SI",  "M1",     "K1",    "sr",     "ss",
                                           "mr1", "j_max1", "v_tm1", "v_wid1", "v_cha1"};

// The day folder (or the whole result root) goes after the settings screen found the record and
// before the viewer reads it: the viewer shows an empty day on the empty grid, writes nothing, and its
// panel still prints.
TEST_F(StoreFaults, DayFolderRemovedBeforeTheViewerOpens) {
    const struct {
        const char* name;
        QString removed;
    } cases[] = {
        {"date folder", QStringLiteral("elifatad/331/96_07_15")},
        {"result root", QStringLiteral("elifatad")},
    };
    for (const auto& c : cases) {
        save_old_day();
        ASSERT_TRUE(store::day_record_exists(dat())) << c.name;
        ASSERT_TRUE(QDir(cwd_ + QLatin1Char('/') + c.removed).removeRecursively()) << c.name;
        const Tree before = snapshot(cwd_);

        SavedDayViewer viewer(day_.location);
        ViewerPanel panel(viewer);
        viewer.show();
        panel.show();
        EXPECT_EQ(viewer.picture1()->box().image(), present::graph_background()) << c.name;
        for (const char* always : {"yy", "mmdd", "ken", "timei"}) {
            EXPECT_TRUE(shown(viewer, always)) << c.name << " " << always;
            EXPECT_EQ(text_of(viewer, always), QString()) << c.name << " " << always;
        }
        for (const char* field : optional_fields)
            EXPECT_FALSE(shown(viewer, field)) << c.name << " " << field;

        const int printed = printer_->printed();
        click(panel, "pri");
        EXPECT_EQ(printer_->printed(), printed + 1) << c.name;
        EXPECT_TRUE(messages_.empty()) << c.name;
        const Tree after = snapshot(cwd_);
        EXPECT_TRUE(after == before) << c.name << ": " << differences(before, after);
    }
}

// A record replaced by something else: the viewer opens on what can be read, writes nothing, and the
// day can still be deleted or saved over.
TEST_F(StoreFaults, RecordReplacedByGarbageOrAHugeFile) {
    std::mt19937 random(20240715);  // fixed: the same garbage every run
    QByteArray garbage(4000, '\0');
    for (char& byte : garbage) byte = static_cast<char>(random() & 0xff);
    constexpr qint64 huge = 50LL * 1024 * 1024;

    const struct {
        const char* name;
        std::function<void(const QString& path)> write;
    } cases[] = {
        {"garbage", [&](const QString& path) { ASSERT_TRUE(testing::write_file(path, garbage)); }},
        {"empty", [&](const QString& path) { ASSERT_TRUE(testing::write_file(path, QByteArray(""))); }},
        {"huge and empty (sparse)",
         [&](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(huge));
         }},
        {"the record, then 50 MB of nothing",
         [&](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_EQ(file.write(old_record_), old_record_.size());
             ASSERT_TRUE(file.resize(huge));
         }},
    };
    for (const auto& c : cases) {
        save_old_day();
        c.write(dat());
        ASSERT_TRUE(store::day_record_exists(dat())) << c.name;
        const Tree before = snapshot(cwd_);
        {
            SavedDayViewer viewer(day_.location);
            // Damage is not shown as data: the viewer stays empty and names the damaged record.
            EXPECT_EQ(viewer.open_saved_day(), store::RecordStatus::damaged) << c.name;
            EXPECT_EQ(viewer.picture1()->box().image(), present::graph_background()) << c.name;
            EXPECT_EQ(text_of(viewer, "timei"), QString()) << c.name;
            EXPECT_EQ(text_of(viewer, "yy"), QString()) << c.name;
            EXPECT_EQ(viewer.damage_message(), saved_day_damaged_message + "\n" + dat()) << c.name;
        }
        const Tree after = snapshot(cwd_);
        EXPECT_TRUE(after == before) << c.name << ": " << differences(before, after);

        // Saving over it gives a sound day; deleting it removes both files and the folder.
        ASSERT_TRUE(store::save_day_result(day_picture(2), example_texts(), day_.location).saved) << c.name;
        EXPECT_EQ(testing::read_file(dat()), old_record_) << c.name;
        c.write(dat());
        EXPECT_EQ(store::delete_saved_day(date_folder(), result_root()), store::DeleteResult::deleted)
            << c.name;
        EXPECT_FALSE(QFileInfo::exists(date_folder())) << c.name;
    }
}

// A picture that is missing or cut short. A missing one: the viewer shows every text of the record on
// the empty grid. A damaged one: the viewer stays empty and names the picture. Neither writes anything,
// and deleting removes what there is of the day.
TEST_F(StoreFaults, PictureMissingOrCutShort) {
    const QByteArray whole = bitmap_bytes(day_picture(1));
    QByteArray huge_header = whole.left(54);
    const qint32 side = 30000;  // 30000 x 30000 pixels claimed by a header of 54 bytes
    std::memcpy(huge_header.data() + 18, &side, 4);
    std::memcpy(huge_header.data() + 22, &side, 4);

    const struct {
        const char* name;
        std::optional<QByteArray> picture;  // none: no file
        store::DeleteResult deletion;
    } cases[] = {
        {"missing", std::nullopt, store::DeleteResult::deleted},
        {"empty", QByteArray(), store::DeleteResult::deleted},
        {"header only", whole.left(54), store::DeleteResult::deleted},
        {"cut in the middle", whole.left(whole.size() / 2), store::DeleteResult::deleted},
        {"one byte short", whole.chopped(1), store::DeleteResult::deleted},
        {"huge size in its header", huge_header, store::DeleteResult::deleted},
    };
    for (const auto& c : cases) {
        save_old_day();
        QFile::remove(bmp());
        if (c.picture) {
            ASSERT_TRUE(testing::write_file(bmp(), *c.picture)) << c.name;
        }
        const Tree before = snapshot(cwd_);
        {
            SavedDayViewer viewer(day_.location);
            // The store gives no picture for a file it cannot read whole (rather than rows of
            // whatever memory held before): the viewer shows the empty grid.
            EXPECT_EQ(viewer.picture1()->box().image(), present::graph_background()) << c.name;
            if (c.picture) {
                EXPECT_EQ(viewer.open_saved_day(), store::RecordStatus::damaged) << c.name;
                EXPECT_EQ(viewer.damage_message(), saved_day_damaged_message + "\n" + bmp()) << c.name;
                EXPECT_EQ(text_of(viewer, "timei"), QString()) << c.name;
            } else {
                EXPECT_EQ(viewer.open_saved_day(), store::RecordStatus::read) << c.name;
                EXPECT_EQ(viewer.damage_message(), QString()) << c.name;
                EXPECT_EQ(text_of(viewer, "timei"), QStringLiteral("331 名古屋")) << c.name;
                EXPECT_TRUE(shown(viewer, "sr")) << c.name;
                EXPECT_TRUE(shown(viewer, "M1")) << c.name;
            }
        }
        const Tree after = snapshot(cwd_);
        EXPECT_TRUE(after == before) << c.name << ": " << differences(before, after);

        EXPECT_EQ(store::delete_saved_day(date_folder(), result_root()), c.deletion) << c.name;
        if (c.deletion == store::DeleteResult::incomplete) {
            EXPECT_EQ(testing::read_file(dat()), old_record_) << c.name;
            QFile::remove(dat());
            QDir().rmdir(date_folder());
        }
        EXPECT_FALSE(QFileInfo::exists(date_folder())) << c.name;
    }
}

}  // namespace
}  // namespace tg::screens
