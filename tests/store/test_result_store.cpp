// The result store on a real file system, in a fresh temporary working tree per test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>  // RENAME_EXCHANGE
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "store/result_store.h"
#include "tests/support/fault_means.h"
#include "tests/support/print_to.h"

namespace tg::store {

void PrintTo(RecordStatus s, std::ostream* os) {
    const char* names[] = {"missing", "read", "damaged"};
    *os << names[static_cast<int>(s)];
}

void PrintTo(DeleteResult r, std::ostream* os) {
    const char* names[] = {"deleted", "refused", "incomplete"};
    *os << names[static_cast<int>(r)];
}

void PrintTo(DeleteReason r, std::ostream* os) {
    const char* names[] = {"none",       "not_a_date_folder", "link_or_outside", "gone",
                           "no_picture", "not_deleted",       "record_kept",     "folder_kept"};
    *os << names[static_cast<int>(r)];
}

namespace {

// The texts of 15 July 1996 at "331 名古屋" as the result screen holds them after the run, with a tide
// class and three tide times entered (the second low tide left unset).
// clang-format off
const char* const worked_day_texts[record_line_count] = {
    "1996", " 7/15", "愛知県", "331 名古屋", "大潮",
    "  5 時  12 分", " 17 時  40 分", " 11 時   3 分", "",
    "日の出    4 時 49 分", "日の入り 19 時  6 分", "月の出    4 時 25 分", "月の入り 18 時 30 分", "", "",
    " 11 時  39 分", " 23 時  55 分", "", "",
    "  4 時  34 分", " 18 時  42 分", "", "",
    "MIN  4: 34  -44.99387", "MAX 11: 39   79.0485", "MIN 18: 42  -44.98368", "MAX 23: 55   3.396058",
    "", "", "", "",
    " 124.0424", "-124.0322", " 48.37974", "", "", "", "",
    " 17.51186", "-17.59322", " 9.274071", "", "", "", "",
};
// clang-format on

RecordTexts worked_day() {
    RecordTexts texts;
    for (int i = 0; i < record_line_count; ++i)
        texts[static_cast<std::size_t>(i)] = QString::fromUtf8(worked_day_texts[i]);
    return texts;
}

// The texts as they come back: without the blanks they began with.
RecordTexts worked_day_read_back() {
    RecordTexts texts = worked_day();
    for (QString& text : texts) {
        qsizetype blanks = 0;
        while (blanks < text.size() && text[blanks] == QLatin1Char(' ')) ++blanks;
        text.remove(0, blanks);
    }
    return texts;
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every entry of a folder, hidden ones included, by name.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// Every file and folder below a root with a file's bytes ("<folder>" for a folder, "-> target" for a
// link), to see that nothing changed there.
std::map<QString, QByteArray> tree_of(const QString& root) {
    std::map<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        tree[path] = info.isSymLink() ? "-> " + info.symLinkTarget().toUtf8()
                     : info.isDir()   ? QByteArray("<folder>")
                                      : read_file(path);
    }
    return tree;
}

// Runs `call` on a thread of its own and says whether it returned without waiting for a named pipe.
// A call that still waits after five seconds is set free by opening the pipes for writing and closing
// them again, so that a failing test ends.
bool returns_without_waiting(const std::function<void()>& call, const QStringList& pipes) {
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        for (const QString& pipe : pipes) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    }
    return false;
}

QByteArray golden_record() {
    return read_file(QStringLiteral(TG_STORE_TEST_DATA "/day_record_1996_07_15.dat"));
}

// A picture with many colours, so that a lossy bitmap would show.
QImage day_picture(int seed = 0) {
    QImage image(330, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 5 + seed) % 256, (x * y + seed) % 256));
    return image;
}

// A temporary working directory and the location of one station and date below it.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        work = tmp.path() + QStringLiteral("/work");
        ASSERT_TRUE(QDir().mkdir(work));
        location = location_for(QStringLiteral("331"), 1996, 7, 15);
        root = QString::fromStdString(location.result_root);
    }

    day::DayLocation location_for(const QString& stn_code, int year, int month, int day) const {
        return day::day_location(day::result_root_of(work.toStdString()), stn_code.toStdString(),
                                 day::date_dir_of(year, month, day));
    }

    QString bmp() const { return QString::fromStdString(location.bmp_path); }
    QString dat() const { return QString::fromStdString(location.dat_path); }
    QString date_folder() const { return QFileInfo(dat()).path(); }

    // A day saved before, with its own picture and record bytes.
    void make_old_day(bool with_picture = true) {
        ASSERT_TRUE(QDir().mkpath(date_folder()));
        if (with_picture) {
            ASSERT_TRUE(day_picture(99).save(bmp(), "BMP"));
        }
        ASSERT_TRUE(write_file(dat(), QByteArray("old record\r\n")));
        old_bmp = read_file(bmp());
        old_dat = read_file(dat());
    }

    // Saves the worked day and counts the passes the save made.
    SaveResult save_worked_day(int& passes, const SaveProbe& also = {}, const FileCalls& calls = {}) {
        passes = 0;
        return save_day_result(
            day_picture(), worked_day(), location,
            [&](SaveStage stage, int pass) {
                passes += stage == SaveStage::pass_started;
                if (also) also(stage, pass);
            },
            calls);
    }

    static void expect_failed_after_two_passes(const SaveResult& result, int passes) {
        EXPECT_FALSE(result.saved);
        // The message, and on a second line why.
        EXPECT_EQ(result.message.section(QLatin1Char('\n'), 0, 0), save_failed_message);
        EXPECT_NE(result.message.section(QLatin1Char('\n'), 1), QString());
        EXPECT_EQ(passes, 2);
    }

    void expect_old_day_whole() const {
        EXPECT_EQ(read_file(bmp()), old_bmp);
        EXPECT_EQ(read_file(dat()), old_dat);
        EXPECT_EQ(
            QDir(date_folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
            (old_bmp.isEmpty() ? 0 : 1) + 1)
            << "no files left behind";
    }

    QTemporaryDir tmp;
    QString work;
    day::DayLocation location;  // where the day is saved
    QString root;               // its result root
    QByteArray old_bmp, old_dat;
};

// ---- names and paths -------------------------------------------------------------------------------

TEST(StorePaths, DateDirNames) {
    struct Row {
        int year, month, day;
        const char* name;
    };
    const Row rows[] = {{1996, 5, 23, "96_05_23"},  {1996, 5, 7, "96_05_07"},   {2003, 12, 25, "03_12_25"},
                        {2000, 2, 29, "00_02_29"},  {1999, 12, 31, "99_12_31"}, {1980, 1, 0, "80_01_00"},
                        {2079, 10, 10, "79_10_10"}, {-1, 100, 123, "99_00_23"}};
    for (const Row& r : rows) {
        const QString date_dir = QString::fromStdString(day::date_dir_of(r.year, r.month, r.day));
        EXPECT_EQ(date_dir, QString::fromUtf8(r.name)) << r.year << '-' << r.month;
        EXPECT_TRUE(is_date_dir_name(date_dir));
    }
    for (const char* name : {"96_05_2", "96-05-23", "96_05_23x", "９6_05_23", "ab_cd_ef", "", "961_05_2"})
        EXPECT_FALSE(is_date_dir_name(QString::fromUtf8(name))) << name;
}

// ---- the record's bytes ----------------------------------------------------------------------------

TEST(StoreRecord, WorkedDayMatchesTheExpectedFileByteForByte) {
    const QByteArray golden = golden_record();
    ASSERT_FALSE(golden.isEmpty());
    QByteArray bytes;
    ASSERT_TRUE(encode_day_record(worked_day(), bytes));
    EXPECT_EQ(bytes, golden);
    // 45 lines, each ending in CR LF, no bare LF or CR anywhere.
    EXPECT_EQ(bytes.count("\r\n"), record_line_count);
    EXPECT_EQ(bytes.count('\n'), record_line_count);
    EXPECT_EQ(bytes.count('\r'), record_line_count);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Code page 932: "愛知県" is 88 A4 92 6D 8C A7.
    EXPECT_TRUE(bytes.contains(QByteArray("\x88\xa4\x92\x6d\x8c\xa7\r\n", 8)));
}

TEST(StoreRecord, EmptyTextsAreEmptyLines) {
    QByteArray bytes;
    ASSERT_TRUE(encode_day_record(RecordTexts{}, bytes));
    EXPECT_EQ(bytes, QByteArray("\r\n").repeated(record_line_count));
}

TEST(StoreRecord, TextsTheRecordCannotHoldAreRefused) {
    struct Row {
        const char* text;
        bool ok;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"μgal", true,
         QByteArray("\x83\xca"
                    "gal\r\n")},                    // Greek mu is in the code page
        {"  ｡ ", true, QByteArray("  \xa1 \r\n")},  // half-width full stop, blanks kept
        {"µgal", false, {}},                        // the micro sign is not
        {"😀", false, {}},
        {"a\r\nb", false, {}},  // would make two lines
        {"a\nb", false, {}},
        {"a\rb", false, {}},
    };
    for (const Row& row : rows) {
        RecordTexts texts;
        texts[44] = QString::fromUtf8(row.text);
        QByteArray bytes;
        EXPECT_EQ(encode_day_record(texts, bytes), row.ok) << row.text;
        if (row.ok) {
            EXPECT_TRUE(bytes.endsWith(row.bytes)) << row.text;
        }
    }
}

TEST(StoreRecord, ReadBackDropsLeadingBlanksOnly) {
    RecordStatus status = RecordStatus::missing;
    EXPECT_EQ(decode_day_record(golden_record(), &status), worked_day_read_back());
    EXPECT_EQ(status, RecordStatus::read);

    struct Row {
        QByteArray line;
        const char* text;
    };
    const Row rows[] = {
        {" 7/15", "7/15"},
        {"   4 時  34 分", "4 時  34 分"},
        {"035 牛ノ首岬 ", "035 牛ノ首岬 "},
        {"  trailing  ", "trailing  "},
        {"\t tab", "\t tab"},
        {"", ""},
        {"   ", ""},
    };
    for (const Row& row : rows) {
        RecordTexts texts;
        texts[0] = QString::fromUtf8(row.line);
        QByteArray bytes;
        ASSERT_TRUE(encode_day_record(texts, bytes));
        EXPECT_EQ(decode_day_record(bytes)[0], QString::fromUtf8(row.text)) << row.line.constData();
    }
}

TEST(StoreRecord, DamagedRecordsGiveWhatCanBeRead) {
    struct Row {
        const char* name;
        QByteArray bytes;
        RecordStatus status;
        const char* first;  // text 1
        const char* last;   // text 45
    };
    const QByteArray line("x\r\n");
    const Row rows[] = {
        {"empty", QByteArray(), RecordStatus::damaged, "", ""},
        {"short", QByteArray("1996\r\n 7/15\r\n"), RecordStatus::damaged, "1996", ""},
        {"long", line.repeated(50), RecordStatus::damaged, "x", "x"},
        {"lf_only", QByteArray("x\n").repeated(45), RecordStatus::read, "x", "x"},
        {"no_final_line_end", line.repeated(44) + "end", RecordStatus::read, "x", "end"},
        {"one_line_more_empty", line.repeated(45) + "\r\n", RecordStatus::damaged, "x", "x"},
        {"invalid_bytes", QByteArray("\xff\xfe\x80\r\n") + line.repeated(44), RecordStatus::damaged,
         "\x1a\x1a\x1a", "x"},
        {"cut_double_byte", QByteArray("\x88\r\n") + line.repeated(44), RecordStatus::damaged, "", "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordStatus status = RecordStatus::missing;
        const RecordTexts texts = decode_day_record(row.bytes, &status);
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(texts[0], QString::fromUtf8(row.first));
        EXPECT_EQ(texts[44], QString::fromUtf8(row.last));
    }
}

TEST(StoreRecord, AnyBytesGiveFortyFiveTexts) {
    std::mt19937 random(2024);
    const QByteArray alphabet(
        "\r\n\r\n \x81\x82\x88\xa4\xff\x80\x1a"
        "ab");
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random() % 400), '\0');
        for (char& c : bytes)
            c = random() % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        RecordStatus status = RecordStatus::missing;
        const RecordTexts texts = decode_day_record(bytes, &status);
        ASSERT_NE(status, RecordStatus::missing);
        for (const QString& text : texts) {
            ASSERT_FALSE(text.startsWith(QLatin1Char(' ')));
            ASSERT_FALSE(text.contains(QLatin1Char('\n')));
        }
    }
}

// ---- saving ----------------------------------------------------------------------------------------

TEST_F(StoreTest, FirstSaveMakesTheThreeFoldersOnTheSecondPass) {
    int passes = 0;
    const SaveResult result = save_worked_day(passes);
    EXPECT_TRUE(result.saved);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(QFileInfo(work + "/elifatad").isDir());
    EXPECT_TRUE(QFileInfo(work + "/elifatad/331").isDir());
    EXPECT_TRUE(QFileInfo(work + "/elifatad/331/96_07_15").isDir());
    EXPECT_EQ(read_file(work + "/elifatad/331/96_07_15/96_07_15.dat"), golden_record());

    // The picture: an uncompressed 24-bit Windows bitmap of 330 x 240 that reads back pixel for pixel.
    const QByteArray bitmap = read_file(bmp());
    ASSERT_GE(bitmap.size(), 54);
    EXPECT_TRUE(bitmap.startsWith("BM"));
    EXPECT_EQ(static_cast<unsigned char>(bitmap[28]), 24);  // bits per pixel
    EXPECT_EQ(bitmap[30], 0);                               // no compression
    const QImage back(bmp());
    EXPECT_EQ(back.size(), QSize(330, 240));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), day_picture());
    EXPECT_EQ(QDir(date_folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(StoreTest, SavingAgainReplacesBothFilesInOnePass) {
    make_old_day();
    int passes = 0;
    const SaveResult result = save_worked_day(passes);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(read_file(dat()), golden_record());
    EXPECT_EQ(QImage(bmp()).convertToFormat(QImage::Format_RGB32), day_picture());
    EXPECT_EQ(QDir(date_folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              2);
}

TEST_F(StoreTest, DaysOfOtherDatesAndStationsLieSideBySide) {
    ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
    const day::DayLocation other_date = location_for(QStringLiteral("331"), 2000, 1, 2);
    const day::DayLocation other_station = location_for(QStringLiteral("051"), 1996, 7, 15);
    ASSERT_TRUE(save_day_result(day_picture(1), RecordTexts{}, other_date).saved);
    ASSERT_TRUE(save_day_result(day_picture(2), RecordTexts{}, other_station).saved);
    EXPECT_TRUE(QFileInfo::exists(work + "/elifatad/331/00_01_02/00_01_02.dat"));
    EXPECT_TRUE(QFileInfo::exists(work + "/elifatad/051/96_07_15/96_07_15.bmp"));
    EXPECT_EQ(read_file(dat()), golden_record());
}

// A save interrupted after both new files were written in full, or whose record cannot be written,
// leaves the old day as it was.
TEST_F(StoreTest, InterruptedSaveLeavesTheOldDayWhole) {
    make_old_day();
    EXPECT_THROW(save_day_result(day_picture(), worked_day(), location,
                                 [](SaveStage stage, int) {
                                     if (stage == SaveStage::files_written)
                                         throw std::runtime_error("power cut");
                                 }),
                 std::runtime_error);
    expect_old_day_whole();
}

TEST_F(StoreTest, PictureThatCannotBeWrittenLeavesTheOldRecord) {
    make_old_day(false);
    ASSERT_TRUE(QDir().mkdir(bmp()));  // a folder stands where the picture goes
    int passes = 0;
    const SaveResult result = save_worked_day(passes);
    expect_failed_after_two_passes(result, passes);
    EXPECT_EQ(read_file(dat()), old_dat);
    EXPECT_TRUE(QFileInfo(bmp()).isDir());
}

TEST_F(StoreTest, RecordThatCannotBeWrittenLeavesTheOldPicture) {
    make_old_day();
    ASSERT_TRUE(QFile::remove(dat()));
    ASSERT_TRUE(QDir().mkdir(dat()));
    const SaveResult result = save_day_result(day_picture(), worked_day(), location);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(read_file(bmp()), old_bmp);
}

// The last step fails: the new folder cannot take the date folder's place. The old day stays as it
// was, with or without its picture, and nothing of the new one is left.
TEST_F(StoreTest, ReplacementFailingAtTheLastStepLeavesTheOldDay) {
    for (const bool had_picture : {true, false}) {
        SCOPED_TRACE(had_picture ? "old picture" : "no old picture");
        QDir(work + "/elifatad").removeRecursively();
        old_bmp.clear();
        make_old_day(had_picture);
        FileCalls calls;
        calls.rename = [](int, const char*, int, const char*, unsigned) {
            errno = EIO;
            return -1;
        };
        int passes = 0;
        const SaveResult result = save_worked_day(passes, {}, calls);
        expect_failed_after_two_passes(result, passes);
        expect_old_day_whole();
    }
}

// Folders that cannot be made (a file named like the result root): two passes, then a failure.
TEST_F(StoreTest, SaveThatKeepsFailingStopsAfterTwoPasses) {
    ASSERT_TRUE(write_file(work + "/elifatad", "not a folder"));
    int passes = 0;
    const SaveResult result = save_worked_day(passes);
    expect_failed_after_two_passes(result, passes);
    EXPECT_EQ(read_file(work + "/elifatad"), QByteArray("not a folder"));
}

TEST_F(StoreTest, RefusedSavesWriteNothing) {
    struct Row {
        const char* name;
        std::function<void(day::DayLocation&, QImage&, RecordTexts&)> change;
        QString message;
    };
    const Row rows[] = {
        {"null_picture", [](auto&, QImage& image, auto&) { image = QImage(); }, save_failed_message},
        {"micro_sign", [](auto&, auto&, RecordTexts& t) { t[44] = QStringLiteral("µgal"); },
         unencodable_message},
        {"line_break", [](auto&, auto&, RecordTexts& t) { t[3] = QStringLiteral("331\r\n名古屋"); },
         unencodable_message},
        {"no_paths",
         [](day::DayLocation& s, auto&, auto&) {
             s.bmp_path.clear();
             s.dat_path.clear();
         },
         no_destination_message},
        {"code_of_other_station", [](day::DayLocation& s, auto&, auto&) { s.stn_code = "911"; },
         no_destination_message},
        {"no_date_dir", [](day::DayLocation& s, auto&, auto&) { s.date_dir.clear(); },
         no_destination_message},
        {"record_out_of_tree",
         [this](day::DayLocation& s, auto&, auto&) { s.dat_path = (work + "/96_07_15.dat").toStdString(); },
         no_destination_message},
        {"dot_dot_code",
         [this](day::DayLocation& s, auto&, auto&) {
             s = day::day_location(s.result_root, "..", "96_07_15");
         },
         no_destination_message},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        day::DayLocation s = location;
        QImage image = day_picture();
        RecordTexts texts = worked_day();
        row.change(s, image, texts);
        const SaveResult result = save_day_result(image, texts, s);
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message, row.message);
        EXPECT_TRUE(QDir(work).isEmpty()) << "nothing made below the working directory";
    }
}

// ---- saving under faults ----------------------------------------------------------------------------

// The calls a save writes through, failing from the n-th call of one kind on, as a disk that has
// filled up or gone bad does.
enum class Failing { write, short_write, fsync, rename };

FileCalls failing_from(Failing kind, int nth, int& calls_seen) {
    FileCalls calls;
    const auto fails = [&calls_seen, nth] { return ++calls_seen >= nth; };
    switch (kind) {
        case Failing::write:
        case Failing::short_write:
            calls.write = [fails, kind, nth, &calls_seen](int fd, const void* data,
                                                          std::size_t size) -> ssize_t {
                if (!fails()) return ::write(fd, data, size);
                if (kind == Failing::short_write && calls_seen == nth) return ::write(fd, data, size / 2);
                errno = ENOSPC;
                return -1;
            };
            break;
        case Failing::fsync:
            calls.fsync = [fails](int fd) {
                if (!fails()) return ::fsync(fd);
                errno = EIO;
                return -1;
            };
            break;
        case Failing::rename:
            calls.rename = [fails](int from_dir, const char* from, int to_dir, const char* to,
                                   unsigned flags) {
                if (!fails()) return ::renameat2(from_dir, from, to_dir, to, flags);
                errno = EIO;
                return -1;
            };
            break;
    }
    return calls;
}

// Any failure of any step gives the message and leaves the old day byte for byte, with nothing left
// beside it. The calls of a save, in order: writes of the picture and the record; fsync of the
// picture, the record, the new folder, and of the station folder once the new folder is in place.
TEST_F(StoreTest, InjectedFailuresLeaveTheOldDayByteForByte) {
    const struct {
        const char* name;
        Failing kind;
        int nth;
    } rows[] = {
        {"picture_write", Failing::write, 1},
        {"record_write", Failing::write, 2},
        {"record_written_in_part_then_full", Failing::short_write, 2},
        {"picture_fsync", Failing::fsync, 1},
        {"record_fsync", Failing::fsync, 2},
        {"new_folder_fsync", Failing::fsync, 3},
        {"station_folder_fsync_after_the_replacement", Failing::fsync, 4},
        {"replacement", Failing::rename, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(work + "/elifatad").removeRecursively();
        make_old_day();
        int seen = 0;
        int passes = 0;
        const SaveResult result = save_worked_day(passes, {}, failing_from(row.kind, row.nth, seen));
        EXPECT_GE(seen, row.nth) << "the failing call was made";
        expect_failed_after_two_passes(result, passes);
        expect_old_day_whole();
        EXPECT_EQ(entries(work + "/elifatad/331"), QStringList{QStringLiteral("96_07_15")});
    }
}

// On a file system that cannot exchange two names (nor refuse to replace one), the old day steps aside
// and the new one takes its name. A save cut off between those two renames leaves no date folder:
// the next save or deletion of the day puts the old day back first.
TEST_F(StoreTest, WithoutExchangeTheOldDayStepsAside) {
    FileCalls plain_rename;
    plain_rename.rename = [](int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
        if (flags != 0) {
            errno = EINVAL;
            return -1;
        }
        return ::renameat(from_dir, from, to_dir, to);
    };
    const QString station = work + "/elifatad/331";
    int passes = 0;
    ASSERT_TRUE(save_worked_day(passes, {}, plain_rename).saved);  // the first save
    make_old_day();
    ASSERT_TRUE(save_worked_day(passes, {}, plain_rename).saved);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(read_file(dat()), golden_record());
    EXPECT_EQ(QImage(bmp()).convertToFormat(QImage::Format_RGB32), day_picture());
    EXPECT_EQ(entries(station), QStringList{QStringLiteral("96_07_15")});

    // Cut off between the renames: the old day aside, the new one complete in its folder.
    const auto cut_off = [&] {
        make_old_day();
        ASSERT_TRUE(QDir().rename(date_folder(), station + "/.96_07_15.old"));
        ASSERT_TRUE(QDir().mkdir(station + "/.96_07_15.tmp"));
        ASSERT_TRUE(write_file(station + "/.96_07_15.tmp/96_07_15.bmp", "new"));
        ASSERT_TRUE(write_file(station + "/.96_07_15.tmp/96_07_15.dat", "new"));
    };
    cut_off();
    EXPECT_FALSE(day_record_exists(dat())) << "until the next save or deletion, no day is shown";
    ASSERT_TRUE(save_day_result(day_picture(3), RecordTexts{}, location, {}, plain_rename).saved);
    EXPECT_EQ(QImage(bmp()).convertToFormat(QImage::Format_RGB32), day_picture(3));
    EXPECT_EQ(entries(station), QStringList{QStringLiteral("96_07_15")});

    cut_off();
    EXPECT_EQ(delete_saved_day(date_folder(), root), DeleteResult::deleted);
    EXPECT_EQ(entries(station), QStringList());
}

// A save through a link of the tree would write wherever the link leads, and no deletion could take
// the day back: refused, with the message, and nothing changes where the link leads.
TEST_F(StoreTest, SavesThroughALinkAreRefused) {
    const QString outside = tmp.path() + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside + "/331/96_07_15"));
    ASSERT_TRUE(write_file(outside + "/331/96_07_15/96_07_15.dat", "keep"));
    const QString tree = work + "/elifatad";
    const struct {
        const char* name;
        QString link, target;
    } rows[] = {
        {"result root", tree, outside},
        {"station folder", tree + "/331", outside + "/331"},
        {"date folder", tree + "/331/96_07_15", outside + "/331/96_07_15"},
    };
    const auto before = tree_of(outside);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(tree);
        QDir(tree).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(row.link).path()));
        ASSERT_TRUE(QFile::link(row.target, row.link));
        int passes = 0;
        const SaveResult result = save_worked_day(passes);
        expect_failed_after_two_passes(result, passes);
        EXPECT_TRUE(QFileInfo(row.link).isSymLink());
        EXPECT_EQ(tree_of(outside), before);
        EXPECT_EQ(entries(QFileInfo(row.link).path()), QStringList{QFileInfo(row.link).fileName()});
        ASSERT_TRUE(QFile::remove(row.link));
    }
}

// An interrupted save leaves a folder beside the date folder whose name no date folder can have. The
// existence test and the reading ignore it; the next save and the deletion clear it.
TEST_F(StoreTest, LeftoversOfAnInterruptedSaveAreHarmless) {
    const QString station = work + "/elifatad/331";
    const auto leave_a_half_save = [&] {
        ASSERT_TRUE(QDir().mkpath(station + "/.96_07_15.tmp"));
        ASSERT_TRUE(write_file(station + "/.96_07_15.tmp/96_07_15.bmp", "BM half"));
    };
    ASSERT_TRUE(save_day_result(day_picture(1), worked_day(), location).saved);
    leave_a_half_save();
    EXPECT_TRUE(day_record_exists(dat()));
    const LoadedDay day = load_day_result(bmp(), dat());
    EXPECT_EQ(day.texts, worked_day_read_back());
    EXPECT_EQ(day.picture.convertToFormat(QImage::Format_RGB32), day_picture(1));

    ASSERT_TRUE(save_day_result(day_picture(2), worked_day(), location).saved);
    EXPECT_EQ(QImage(bmp()).convertToFormat(QImage::Format_RGB32), day_picture(2));
    EXPECT_EQ(entries(station), QStringList{QStringLiteral("96_07_15")});

    leave_a_half_save();
    EXPECT_EQ(delete_saved_day(date_folder(), root), DeleteResult::deleted);
    EXPECT_EQ(entries(station), QStringList());
}

// Files of the user's own in the date folder stay with the day when it is saved again. One that
// cannot go back (its name is taken meanwhile) is kept aside, and the day can be saved all the same.
TEST_F(StoreTest, OtherFilesInTheDateFolderStayWithTheDay) {
    make_old_day();
    ASSERT_TRUE(write_file(date_folder() + "/note.txt", "mine"));
    ASSERT_TRUE(QDir().mkpath(date_folder() + "/photos"));
    ASSERT_TRUE(write_file(date_folder() + "/photos/catch.jpg", "fish"));
    ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
    EXPECT_EQ(entries(date_folder()), (QStringList{"96_07_15.bmp", "96_07_15.dat", "note.txt", "photos"}));
    EXPECT_EQ(read_file(date_folder() + "/note.txt"), "mine");
    EXPECT_EQ(read_file(date_folder() + "/photos/catch.jpg"), "fish");
    EXPECT_EQ(read_file(dat()), golden_record());

    // A leftover of an interrupted save holding a file that cannot move back (its name is taken): the
    // save says so, naming the leftover, and nothing is hidden under another name.
    const QString station = work + "/elifatad/331";
    ASSERT_TRUE(QDir().mkpath(station + "/.96_07_15.tmp"));
    ASSERT_TRUE(write_file(station + "/.96_07_15.tmp/note.txt", "older note"));
    const SaveResult blocked = save_day_result(day_picture(4), worked_day(), location);
    EXPECT_FALSE(blocked.saved);
    EXPECT_TRUE(blocked.message.startsWith(save_failed_message + "\n")) << blocked.message.toStdString();
    EXPECT_TRUE(blocked.message.contains(".96_07_15.tmp"));
    EXPECT_EQ(read_file(date_folder() + "/note.txt"), "mine");
    EXPECT_EQ(read_file(station + "/.96_07_15.tmp/note.txt"), "older note");
    EXPECT_EQ(entries(station).size(), 2);
    EXPECT_EQ(read_file(dat()), golden_record());
}

// A user's file or folder in the date folder that cannot be carried over to the new day (a move that
// fails, a folder the user may not move, a mount point) refuses the save before anything is replaced,
// naming it; the old day and the user's files stay where they were, and nothing lies hidden beside them.
TEST_F(StoreTest, AUsersFileThatCannotMoveRefusesTheSaveNamingIt) {
    struct Row {
        const char* name;
        std::function<bool()> arrange;  // false: not possible here (skipped)
        FileCalls calls;
        QString reason;
    };
    FileCalls failing_move;
    failing_move.rename = [](int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
        if (std::string_view(from) == "photos") {
            errno = EIO;
            return -1;
        }
        return ::renameat2(from_dir, from, to_dir, to, flags);
    };
    std::unique_ptr<testing::MountGuard> mount;
    const Row rows[] = {
        {"the move fails once", [] { return true; }, failing_move, "ディスクの読み書きに失敗しました｡"},
        {"a folder of mode 555 (not as root)",
         [&] {
             return ::geteuid() != 0 &&
                    QFile::setPermissions(date_folder() + "/photos", QFile::ReadOwner | QFile::ExeOwner |
                                                                         QFile::ReadGroup | QFile::ExeGroup |
                                                                         QFile::ReadOther | QFile::ExeOther);
         },
         {},
         "権限がありません｡"},
        {"a mount point (as root)",
         [&] {
             std::string why;
             mount = testing::MountGuard::tmpfs(date_folder() + "/photos", 64, why);
             return mount != nullptr && write_file(date_folder() + "/photos/catch.jpg", "fish");
         },
         {},
         "別のプログラムが使用中です｡"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(work + "/elifatad").removeRecursively();
        make_old_day();
        ASSERT_TRUE(write_file(date_folder() + "/note.txt", "mine"));
        ASSERT_TRUE(QDir().mkpath(date_folder() + "/photos"));
        ASSERT_TRUE(write_file(date_folder() + "/photos/catch.jpg", "fish"));
        if (!row.arrange()) continue;
        const SaveResult result = save_day_result(day_picture(), worked_day(), location, {}, row.calls);
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message,
                  save_failed_message + "\n日付フォルダの「photos」を移せません｡" + row.reason);
        EXPECT_EQ(read_file(bmp()), old_bmp);
        EXPECT_EQ(read_file(dat()), old_dat);
        EXPECT_EQ(read_file(date_folder() + "/note.txt"), "mine");
        EXPECT_EQ(read_file(date_folder() + "/photos/catch.jpg"), "fish");
        EXPECT_EQ(entries(work + "/elifatad/331"), QStringList{"96_07_15"})
            << "nothing hidden beside the day";
        mount.reset();
        QFile::setPermissions(date_folder() + "/photos",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// After the exchange, what the save says is what the disk holds. The station folder's fsync fails:
// when the old day can be put back the save failed and the old day is whole; when putting it back
// fails too, the new day stands and the save says it was saved, with a warning.
TEST_F(StoreTest, AfterTheExchangeTheSaveReportsWhatTheDiskHolds) {
    for (const bool take_back_fails : {false, true}) {
        SCOPED_TRACE(take_back_fails ? "putting back fails" : "putting back works");
        QDir(work + "/elifatad").removeRecursively();
        make_old_day();
        const QString station = work + "/elifatad/331";
        struct stat station_status {};
        ASSERT_EQ(::stat(QFile::encodeName(station).constData(), &station_status), 0);
        int exchanges = 0;
        FileCalls calls;
        calls.fsync = [&](int fd) {
            struct stat status {};
            if (::fstat(fd, &status) == 0 && status.st_ino == station_status.st_ino &&
                status.st_dev == station_status.st_dev) {
                errno = EIO;
                return -1;
            }
            return ::fsync(fd);
        };
        calls.rename = [&](int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
            if (flags == RENAME_EXCHANGE && ++exchanges == 2 && take_back_fails) {
                errno = EIO;
                return -1;
            }
            return ::renameat2(from_dir, from, to_dir, to, flags);
        };
        const SaveResult result = save_day_result(day_picture(), worked_day(), location, {}, calls);
        EXPECT_EQ(entries(station), QStringList{"96_07_15"}) << "nothing left beside the day";
        if (take_back_fails) {
            EXPECT_TRUE(result.saved);
            EXPECT_EQ(result.message, saved_unconfirmed_message + "\nディスクの読み書きに失敗しました｡");
            EXPECT_EQ(read_file(dat()), golden_record());
            QByteArray picture;
            ASSERT_TRUE(encode_day_picture(day_picture(), picture));
            EXPECT_EQ(read_file(bmp()), picture);
        } else {
            EXPECT_FALSE(result.saved);
            EXPECT_EQ(result.message.section(QLatin1Char('\n'), 0, 0), save_failed_message);
            expect_old_day_whole();
        }
    }
}

// Another program holds the station's lock (a command's save, or one that is stopped): the save and
// the deletion wait a short time only and say the day is being saved by another program.
TEST_F(StoreTest, AHeldLockIsWaitedForAShortTimeOnly) {
    make_old_day();
    const QByteArray station = QFile::encodeName(work + "/elifatad/331");
    const int holder = ::open(station.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    auto save = std::async(std::launch::async,
                           [&] { return save_day_result(day_picture(), worked_day(), location); });
    const bool returned = save.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "the save waits for the lock without end";
    if (!returned) ::flock(holder, LOCK_UN);
    const SaveResult result = save.get();
    if (returned) {
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message, save_failed_message + "\n別のプログラムが保存中です｡");
        expect_old_day_whole();
        auto deletion = std::async(std::launch::async, [&] {
            DeleteReport report;
            delete_saved_day(date_folder(), root, nullptr, {}, &report);
            return report;
        });
        ASSERT_EQ(deletion.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const DeleteReport report = deletion.get();
        EXPECT_EQ(report.result, DeleteResult::refused);
        EXPECT_EQ(report.reason, DeleteReason::busy);
        EXPECT_EQ(failure_reason(report.error), "別のプログラムが保存中です｡");
        expect_old_day_whole();
    }
    ::close(holder);
    EXPECT_TRUE(save_day_result(day_picture(), worked_day(), location).saved) << "once the lock is free";
}

// A named pipe where a file of the day should be would make any open of it wait for a writer: the
// existence test and the reading return at once, as for a missing file.
TEST_F(StoreTest, NamedPipesAreNeitherWaitedForNorRead) {
    const struct {
        const char* name;
        bool record, picture;  // which of them is a pipe
    } rows[] = {{"record", true, false}, {"picture", false, true}, {"both", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
        QStringList pipes;
        for (const auto& [is_pipe, path] : {std::pair{row.record, dat()}, std::pair{row.picture, bmp()}}) {
            if (!is_pipe) continue;
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            pipes << path;
        }
        bool exists = true;
        LoadedDay day;
        EXPECT_TRUE(returns_without_waiting(
            [&] {
                exists = day_record_exists(dat());
                day = load_day_result(bmp(), dat());
            },
            pipes));
        EXPECT_EQ(exists, !row.record);
        EXPECT_EQ(day.status, row.record ? RecordStatus::missing : RecordStatus::read);
        EXPECT_EQ(day.picture.isNull(), row.picture);

        // The day can be saved over and deleted.
        ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
        EXPECT_EQ(read_file(dat()), golden_record());
        EXPECT_EQ(delete_saved_day(date_folder(), root), DeleteResult::deleted);
    }
}

// ---- existence and loading -------------------------------------------------------------------------

TEST_F(StoreTest, RecordExistsOnlyForAReadableFile) {
    EXPECT_FALSE(day_record_exists(dat()));
    EXPECT_FALSE(day_record_exists(QString()));
    ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
    EXPECT_TRUE(day_record_exists(dat()));
    EXPECT_FALSE(day_record_exists(date_folder()));  // a folder is no record
    ASSERT_TRUE(QFile::remove(bmp()));
    EXPECT_TRUE(day_record_exists(dat())) << "the picture is not tested";
}

TEST_F(StoreTest, SavedDayLoadsBack) {
    ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
    const LoadedDay day = load_day_result(bmp(), dat());
    EXPECT_TRUE(day.record_readable());
    EXPECT_EQ(day.texts, worked_day_read_back());
    EXPECT_EQ(day.texts[1], QStringLiteral("7/15"));
    EXPECT_EQ(day.texts[9], QStringLiteral("日の出    4 時 49 分"));
    EXPECT_EQ(day.picture.convertToFormat(QImage::Format_RGB32), day_picture());
}

TEST_F(StoreTest, DamagedFilesLoadWithoutHarm) {
    ASSERT_TRUE(QDir().mkpath(date_folder()));
    struct Row {
        const char* name;
        QByteArray picture;  // empty: no file
        QByteArray record;   // empty: no file
        bool dat_is_folder;
        RecordStatus status;
    };
    const QByteArray huge = QByteArray("x\r\n").repeated(45) + QByteArray(1 << 20, 'y');
    const Row rows[] = {
        {"nothing", {}, {}, false, RecordStatus::missing},
        {"record_is_a_folder", {}, {}, true, RecordStatus::missing},
        {"garbage_picture", QByteArray("BM garbage"), golden_record(), false, RecordStatus::read},
        {"huge_record", {}, huge, false, RecordStatus::damaged},
        {"huge_line", {}, QByteArray(1 << 20, 'z') + "\r\n", false, RecordStatus::damaged},
        {"binary_record", {}, QByteArray(4096, '\x81'), false, RecordStatus::damaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(bmp());
        QFile::remove(dat());
        QDir().rmdir(dat());
        if (!row.picture.isEmpty()) {
            ASSERT_TRUE(write_file(bmp(), row.picture));
        }
        if (!row.record.isEmpty()) {
            ASSERT_TRUE(write_file(dat(), row.record));
        }
        if (row.dat_is_folder) {
            ASSERT_TRUE(QDir().mkdir(dat()));
        }
        const QByteArray record_before = read_file(dat());

        const LoadedDay day = load_day_result(bmp(), dat());
        EXPECT_TRUE(day.picture.isNull());
        EXPECT_EQ(day.status, row.status);
        for (const QString& text : day.texts) EXPECT_LE(text.size(), record_read_limit);
        EXPECT_EQ(read_file(dat()), record_before) << "reading writes nothing";
    }
}

// ---- deleting --------------------------------------------------------------------------------------

class StoreDeleteTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
        outside = tmp.path() + "/outside/331/96_07_15";
        ASSERT_TRUE(QDir().mkpath(outside));
        ASSERT_TRUE(write_file(outside + "/96_07_15.bmp", "keep"));
        ASSERT_TRUE(write_file(outside + "/96_07_15.dat", "keep"));
    }

    bool outside_whole() const {
        return read_file(outside + "/96_07_15.bmp") == "keep" &&
               read_file(outside + "/96_07_15.dat") == "keep";
    }
    bool day_whole() const { return QFileInfo::exists(bmp()) && QFileInfo::exists(dat()); }

    QString outside;
};

TEST_F(StoreDeleteTest, DeletesTheDayAndKeepsTheStationFolder) {
    EXPECT_EQ(delete_saved_day(date_folder(), root), DeleteResult::deleted);
    EXPECT_FALSE(QFileInfo::exists(date_folder()));
    EXPECT_TRUE(QFileInfo(work + "/elifatad/331").isDir());
    EXPECT_TRUE(QFileInfo(work + "/elifatad").isDir());
    EXPECT_EQ(delete_saved_day(date_folder(), root), DeleteResult::refused) << "gone already";
}

TEST_F(StoreDeleteTest, RelativePathBelowTheCurrentDirectory) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    const DeleteResult result = delete_saved_day(QStringLiteral("elifatad/331/96_07_15/"), root);
    QDir::setCurrent(previous);
    EXPECT_EQ(result, DeleteResult::deleted);
    EXPECT_FALSE(QFileInfo::exists(date_folder()));
}

TEST_F(StoreDeleteTest, StopsAtTheFirstStepThatFails) {
    // Another file in the folder: both files go, the folder stays.
    ASSERT_TRUE(write_file(date_folder() + "/note.txt", "mine"));
    EXPECT_EQ(delete_saved_day(date_folder(), root), DeleteResult::incomplete);
    EXPECT_FALSE(QFileInfo::exists(bmp()));
    EXPECT_FALSE(QFileInfo::exists(dat()));
    EXPECT_EQ(read_file(date_folder() + "/note.txt"), "mine");

    // No picture (a deletion cut off between its two removals): the record goes all the same.
    ASSERT_TRUE(write_file(dat(), "record"));
    EXPECT_EQ(delete_saved_day(date_folder(), root), DeleteResult::incomplete);
    EXPECT_FALSE(QFileInfo::exists(dat()));
    EXPECT_EQ(read_file(date_folder() + "/note.txt"), "mine");
}

TEST_F(StoreDeleteTest, TouchesNothingOutsideTheResultTree) {
    const QString tree = work + "/elifatad";
    // Links: a date folder that is a link to one outside, and a station folder that is one.
    ASSERT_TRUE(QFile::link(outside, tree + "/331/96_07_16"));
    ASSERT_TRUE(QFile::link(tmp.path() + "/outside/331", tree + "/332"));
    // A link inside the tree to the day of another station.
    ASSERT_TRUE(QDir().mkpath(tree + "/333"));
    ASSERT_TRUE(QFile::link(date_folder(), tree + "/333/96_07_15"));
    // Folders inside the tree that are not date folders of a station folder.
    ASSERT_TRUE(QDir().mkpath(tree + "/331/notadate"));
    ASSERT_TRUE(QDir().mkpath(tree + "/abc/96_07_15"));
    ASSERT_TRUE(QDir().mkpath(tree + "/96_07_15"));
    ASSERT_TRUE(write_file(tree + "/abc/96_07_15/96_07_15.bmp", "keep"));
    ASSERT_TRUE(write_file(tree + "/abc/96_07_15/96_07_15.dat", "keep"));

    const QString cases[] = {
        outside,                 // a date folder outside the tree
        tree + "/331/96_07_16",  // link to it
        tree + "/332/96_07_15",  // through a linked station folder
        tree + "/333/96_07_15",  // link to another station's day
        tree + "/331/96_07_15/../../../outside/331/96_07_15",
        tree + "/331/notadate/../96_07_15",  // ".." even when it stays inside
        tree + "/331/notadate",
        tree + "/331",
        tree,
        tree + "/abc/96_07_15",  // station folder not three digits
        tree + "/96_07_15",      // date folder directly in the root
        bmp(),                   // a file
        QString(),
        tree + "/331/96_07_17",  // no such folder
    };
    for (const QString& path : cases)
        EXPECT_EQ(delete_saved_day(path, root), DeleteResult::refused) << qPrintable(path);
    EXPECT_TRUE(outside_whole());
    EXPECT_TRUE(day_whole());
    EXPECT_EQ(read_file(tree + "/abc/96_07_15/96_07_15.bmp"), "keep");
    EXPECT_TRUE(QFileInfo(tree + "/331/96_07_16").isSymLink());

    // The same day below another working directory is outside that directory's tree.
    EXPECT_EQ(delete_saved_day(date_folder(), tmp.path() + "/outside/elifatad"), DeleteResult::refused);
    EXPECT_TRUE(day_whole());
}

// A level swapped for a link between the checks and the removals: the files deleted are those of the
// folder that was checked, wherever it lies now, and nothing where the link leads.
TEST_F(StoreDeleteTest, ALevelSwappedForALinkMidwayLeadsNowhere) {
    const QString tree = work + "/elifatad";
    const struct {
        const char* name;
        QString level, moved_to, link_target;
        DeleteResult result;
        DeleteReason reason;
        QString emptied;  // the checked date folder where it lies afterwards
    } rows[] = {
        {"date folder", tree + "/331/96_07_15", tree + "/331/moved", outside, DeleteResult::incomplete,
         DeleteReason::folder_swapped, tree + "/331/moved"},
        {"station folder", tree + "/331", tree + "/moved", tmp.path() + "/outside/331", DeleteResult::deleted,
         DeleteReason::none, QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(tree).removeRecursively();
        ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
        DeleteReason reason = DeleteReason::none;
        const DeleteResult result = delete_saved_day(date_folder(), root, &reason, [&] {
            ASSERT_TRUE(QDir().rename(row.level, row.moved_to));
            ASSERT_TRUE(QFile::link(row.link_target, row.level));
        });
        EXPECT_TRUE(outside_whole());
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(reason, row.reason);
        EXPECT_TRUE(QFileInfo(row.level).isSymLink());
        if (!row.emptied.isEmpty()) {
            EXPECT_EQ(entries(row.emptied), QStringList());
        }
        EXPECT_EQ(entries(row.moved_to), QStringList()) << "the checked day is gone from where it lies now";
        ASSERT_TRUE(QFile::remove(row.level));
    }
}

TEST_F(StoreDeleteTest, SaysWhyADayIsNotWhollyDeleted) {
    const QString tree = work + "/elifatad";
    ASSERT_TRUE(QFile::link(outside, tree + "/331/96_07_16"));
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString path;
        DeleteResult result;
        DeleteReason reason;
    } rows[] = {
        {"station folder", [] {}, tree + "/331", DeleteResult::refused, DeleteReason::not_a_date_folder},
        {"link", [] {}, tree + "/331/96_07_16", DeleteResult::refused, DeleteReason::link_or_outside},
        {"outside", [] {}, outside, DeleteResult::refused, DeleteReason::link_or_outside},
        {"gone", [] {}, tree + "/331/96_07_17", DeleteResult::refused, DeleteReason::gone},
        {"no picture", [this] { QFile::remove(bmp()); }, date_folder(), DeleteResult::deleted,
         DeleteReason::none},
        {"empty date folder", [this] { QFile::remove(bmp()), QFile::remove(dat()); }, date_folder(),
         DeleteResult::deleted, DeleteReason::none},
        {"picture cannot go", [this] { QFile::remove(bmp()), QDir().mkpath(bmp() + "/x"); }, date_folder(),
         DeleteResult::incomplete, DeleteReason::not_deleted},
        {"record cannot go", [this] { QFile::remove(dat()), QDir().mkpath(dat() + "/x"); }, date_folder(),
         DeleteResult::incomplete, DeleteReason::record_kept},
        {"other files", [this] { write_file(date_folder() + "/note.txt", "mine"); }, date_folder(),
         DeleteResult::incomplete, DeleteReason::folder_kept},
        {"whole day", [] {}, date_folder(), DeleteResult::deleted, DeleteReason::none},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(date_folder()).removeRecursively();
        ASSERT_TRUE(save_day_result(day_picture(), worked_day(), location).saved);
        row.arrange();
        DeleteReason reason = DeleteReason::none;
        EXPECT_EQ(delete_saved_day(row.path, root, &reason), row.result);
        EXPECT_EQ(reason, row.reason);
        EXPECT_TRUE(outside_whole());
    }
}

// ---- saves killed midway ------------------------------------------------------------------------------

// Saves of the day in a child process that is killed at a random moment, or at one of the moments a
// probe marks, as by a crash or kill -9. Afterwards the day is the old one or the new one, whole, and
// the next save and the deletion work. Delays come from a fixed seed; their scale is the time one
// save takes here.
class KilledSaves : public StoreTest {
  protected:
    // One version of the day: what is saved and the bytes its two files must hold.
    struct Version {
        QImage picture;
        RecordTexts texts;
        QByteArray bmp, dat;
    };

    static Version version(int seed) {
        Version v{day_picture(seed), worked_day(), {}, {}};
        v.texts[44] = QString::number(seed);
        EXPECT_TRUE(encode_day_picture(v.picture, v.bmp));
        EXPECT_TRUE(encode_day_record(v.texts, v.dat));
        return v;
    }

    // Saves the version in a child process, killed `delay` after it starts or at `stage`; returns
    // how long the child lived.
    std::chrono::microseconds save_in_child(const Version& v, std::chrono::microseconds delay,
                                            std::optional<SaveStage> stage, const FileCalls& calls) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            const SaveProbe kill_at = [stage](SaveStage now, int) {
                if (stage && now == *stage) ::raise(SIGKILL);
            };
            const bool saved = save_day_result(v.picture, v.texts, location, kill_at, calls).saved;
            ::_exit(saved ? 0 : 1);
        }
        EXPECT_GT(child, 0);
        if (!stage && delay.count() >= 0) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                     start);
    }

    enum Outcome { old_whole, new_whole, old_aside, anything_else };

    // The day as a reader finds it: the old version or the new one, both files of one version and
    // nothing else in the date folder; the old one aside (a save without an exchange cut off between
    // its two renames, which the next save or deletion puts back); or anything else. Besides the date
    // folder only the store's own folders (names beginning with a dot) may lie in the station folder.
    Outcome outcome(const Version& old_day, const Version& new_day) const {
        const QString station = work + "/elifatad/331";
        for (const QString& name : entries(station))
            if (name != QLatin1String("96_07_15") && !name.startsWith(QLatin1Char('.'))) return anything_else;
        const auto holds = [](const QString& folder, const Version& v) {
            return entries(folder) == QStringList{"96_07_15.bmp", "96_07_15.dat"} &&
                   read_file(folder + "/96_07_15.bmp") == v.bmp &&
                   read_file(folder + "/96_07_15.dat") == v.dat;
        };
        if (holds(date_folder(), old_day)) return old_whole;
        if (holds(date_folder(), new_day)) return new_whole;
        if (!QFileInfo::exists(date_folder()) && holds(station + "/.96_07_15.old", old_day)) return old_aside;
        return anything_else;
    }

    // Kills saves of two alternating versions: first at each moment a probe marks, then `runs` times
    // at random moments. Returns how often each outcome came.
    std::array<int, 4> kill_saves(const FileCalls& calls, int runs) {
        std::array<int, 4> counts{};
        Version current = version(1);
        Version next = version(2);
        EXPECT_TRUE(save_day_result(current.picture, current.texts, location, {}, calls).saved);
        const auto one = [&](std::chrono::microseconds delay, std::optional<SaveStage> stage) {
            save_in_child(next, delay, stage, calls);
            const Outcome o = outcome(current, next);
            ++counts[static_cast<std::size_t>(o)];
            if (o == new_whole) std::swap(current, next);
            return o;
        };
        const struct {
            SaveStage stage;
            Outcome expected;
        } moments[] = {{SaveStage::pass_started, old_whole},
                       {SaveStage::files_written, old_whole},
                       {SaveStage::replacing, old_whole},
                       {SaveStage::replaced, new_whole}};
        for (const auto& m : moments) EXPECT_EQ(one({}, m.stage), m.expected) << static_cast<int>(m.stage);

        // The time of a whole save in a child (the middle one of five), as the scale of the delays.
        std::array<std::chrono::microseconds, 5> times{};
        for (auto& time : times) {
            time = save_in_child(next, std::chrono::microseconds(-1), {}, calls);
            EXPECT_EQ(outcome(current, next), new_whole);
            std::swap(current, next);
        }
        std::sort(times.begin(), times.end());
        const std::chrono::microseconds whole = times[times.size() / 2];
        std::mt19937 random(20240715);
        std::uniform_int_distribution<long> delay(0, whole.count() * 5 / 4);
        for (int run = 0; run < runs; ++run) {
            const Outcome o = one(std::chrono::microseconds(delay(random)), std::nullopt);
            EXPECT_NE(o, anything_else) << "run " << run;
            if (o == anything_else) break;
        }

        // The day can still be deleted, and saved again, and nothing else is left.
        EXPECT_EQ(delete_saved_day(date_folder(), root), DeleteResult::deleted);
        EXPECT_EQ(entries(work + "/elifatad/331"), QStringList());
        EXPECT_TRUE(save_day_result(current.picture, current.texts, location, {}, calls).saved);
        EXPECT_EQ(outcome(current, next), old_whole);
        return counts;
    }
};

TEST_F(KilledSaves, EveryKillLeavesTheOldDayOrTheNewOneWhole) {
    const std::array<int, 4> counts = kill_saves({}, 200);
    EXPECT_EQ(counts[old_aside] + counts[anything_else], 0);
    EXPECT_GT(counts[old_whole], 0);
    EXPECT_GT(counts[new_whole], 0);
    RecordProperty("old_whole", counts[old_whole]);
    RecordProperty("new_whole", counts[new_whole]);
}

TEST_F(KilledSaves, WithoutExchangeEveryKillLeavesADayWholeOrAsideForTheNextSave) {
    FileCalls no_exchange;
    no_exchange.rename = [](int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
        if ((flags & RENAME_EXCHANGE) != 0) {
            errno = EINVAL;
            return -1;
        }
        return ::renameat2(from_dir, from, to_dir, to, flags);
    };
    const std::array<int, 4> counts = kill_saves(no_exchange, 100);
    EXPECT_EQ(counts[anything_else], 0);
    RecordProperty("old_whole", counts[old_whole]);
    RecordProperty("new_whole", counts[new_whole]);
    RecordProperty("old_aside", counts[old_aside]);
}

}  // namespace
}  // namespace tg::store
