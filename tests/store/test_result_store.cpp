// The result store on a real file system, in a fresh temporary working tree per test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <random>
#include <stdexcept>

#include "store/result_store.h"

namespace tg::store {

void PrintTo(RecordStatus s, std::ostream* os) {
    const char* names[] = {"missing", "read", "damaged"};
    *os << names[static_cast<int>(s)];
}

void PrintTo(DeleteResult r, std::ostream* os) {
    const char* names[] = {"deleted", "refused", "incomplete"};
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

// A temporary working directory and the settings of one station and date below it.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        work = tmp.path() + QStringLiteral("/work");
        ASSERT_TRUE(QDir().mkdir(work));
        settings = settings_for(QStringLiteral("331"), 1996, 7, 15);
    }

    settings::CalcSettings settings_for(const QString& stn_code, int year, int month, int day) const {
        settings::CalcSettings s;
        s.calc_year = static_cast<std::int16_t>(year);
        s.calc_month = static_cast<std::int16_t>(month);
        s.calc_day = static_cast<std::int16_t>(day);
        s.stn_code = stn_code.toStdString();
        s.date_dir = date_dir_of(year, month, day).toStdString();
        const DayPaths paths = day_paths(work, stn_code, QString::fromStdString(s.date_dir));
        s.bmp_path = paths.bmp.toStdString();
        s.dat_path = paths.dat.toStdString();
        return s;
    }

    QString bmp() const { return QString::fromStdString(settings.bmp_path); }
    QString dat() const { return QString::fromStdString(settings.dat_path); }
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
    SaveResult save_worked_day(int& passes, const SaveProbe& also = {}) {
        passes = 0;
        return save_day_result(day_picture(), worked_day(), settings, [&](SaveStage stage, int pass) {
            passes += stage == SaveStage::pass_started;
            if (also) also(stage, pass);
        });
    }

    static void expect_failed_after_two_passes(const SaveResult& result, int passes) {
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message, save_failed_message);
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
    settings::CalcSettings settings;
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
        EXPECT_EQ(date_dir_of(r.year, r.month, r.day), QString::fromUtf8(r.name)) << r.year << '-' << r.month;
        EXPECT_TRUE(is_date_dir_name(date_dir_of(r.year, r.month, r.day)));
    }
    for (const char* name : {"96_05_2", "96-05-23", "96_05_23x", "９6_05_23", "ab_cd_ef", "", "961_05_2"})
        EXPECT_FALSE(is_date_dir_name(QString::fromUtf8(name))) << name;
}

TEST(StorePaths, StationCodeAndDayPaths) {
    EXPECT_EQ(stn_code_of(QStringLiteral("911 米子")), QStringLiteral("911"));
    EXPECT_EQ(stn_code_of(QStringLiteral("051秋田")), QStringLiteral("051"));
    EXPECT_EQ(stn_code_of(QStringLiteral("33")), QStringLiteral("33"));
    EXPECT_EQ(stn_code_of(QString()), QString());

    const DayPaths p = day_paths(QStringLiteral("/w/d"), QStringLiteral("331"), QStringLiteral("96_05_07"));
    EXPECT_EQ(p.bmp, QStringLiteral("/w/d/elifatad/331/96_05_07/96_05_07.bmp"));
    EXPECT_EQ(p.dat, QStringLiteral("/w/d/elifatad/331/96_05_07/96_05_07.dat"));
    EXPECT_EQ(day_paths(QStringLiteral("/"), QStringLiteral("911"), QStringLiteral("96_05_23")).dat,
              QStringLiteral("/elifatad/911/96_05_23/96_05_23.dat"));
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
    ASSERT_TRUE(save_day_result(day_picture(), worked_day(), settings).saved);
    const settings::CalcSettings other_date = settings_for(QStringLiteral("331"), 2000, 1, 2);
    const settings::CalcSettings other_station = settings_for(QStringLiteral("051"), 1996, 7, 15);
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
    EXPECT_THROW(save_day_result(day_picture(), worked_day(), settings,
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
    const SaveResult result = save_day_result(day_picture(), worked_day(), settings);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(read_file(bmp()), old_bmp);
}

// The picture has replaced the old one when the record fails to replace its own: the old picture is
// put back (or the new one removed when there was none), so the day stays the old one.
TEST_F(StoreTest, RecordFailingAfterThePictureRestoresThePicture) {
    for (const bool had_picture : {true, false}) {
        SCOPED_TRACE(had_picture ? "old picture" : "no old picture");
        QDir(work + "/elifatad").removeRecursively();
        old_bmp.clear();
        make_old_day(had_picture);
        const QString kept = dat() + ".kept";
        int passes = 0;
        const SaveResult result = save_worked_day(passes, [&](SaveStage stage, int) {
            if (stage == SaveStage::picture_committed) {
                // The record's place is taken by a folder just before the record replaces it.
                ASSERT_TRUE(QFile::rename(dat(), kept));
                ASSERT_TRUE(QDir().mkdir(dat()));
            }
        });
        expect_failed_after_two_passes(result, passes);
        ASSERT_TRUE(QDir().rmdir(dat()));
        ASSERT_TRUE(QFile::rename(kept, dat()));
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
        std::function<void(settings::CalcSettings&, QImage&, RecordTexts&)> change;
        QString message;
    };
    const Row rows[] = {
        {"null_picture", [](auto&, QImage& image, auto&) { image = QImage(); }, save_failed_message},
        {"micro_sign", [](auto&, auto&, RecordTexts& t) { t[44] = QStringLiteral("µgal"); },
         unencodable_message},
        {"line_break", [](auto&, auto&, RecordTexts& t) { t[3] = QStringLiteral("331\r\n名古屋"); },
         unencodable_message},
        {"no_paths",
         [](settings::CalcSettings& s, auto&, auto&) {
             s.bmp_path.clear();
             s.dat_path.clear();
         },
         no_destination_message},
        {"code_of_other_station", [](settings::CalcSettings& s, auto&, auto&) { s.stn_code = "911"; },
         no_destination_message},
        {"no_date_dir", [](settings::CalcSettings& s, auto&, auto&) { s.date_dir.clear(); },
         no_destination_message},
        {"record_out_of_tree",
         [this](settings::CalcSettings& s, auto&, auto&) {
             s.dat_path = (work + "/96_07_15.dat").toStdString();
         },
         no_destination_message},
        {"dot_dot_code",
         [this](settings::CalcSettings& s, auto&, auto&) {
             s.stn_code = "..";
             const DayPaths p = day_paths(work, QStringLiteral(".."), QStringLiteral("96_07_15"));
             s.bmp_path = p.bmp.toStdString();
             s.dat_path = p.dat.toStdString();
         },
         no_destination_message},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        settings::CalcSettings s = settings;
        QImage image = day_picture();
        RecordTexts texts = worked_day();
        row.change(s, image, texts);
        const SaveResult result = save_day_result(image, texts, s);
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.message, row.message);
        EXPECT_TRUE(QDir(work).isEmpty()) << "nothing made below the working directory";
    }
}

// ---- existence and loading -------------------------------------------------------------------------

TEST_F(StoreTest, RecordExistsOnlyForAReadableFile) {
    EXPECT_FALSE(day_record_exists(dat()));
    EXPECT_FALSE(day_record_exists(QString()));
    ASSERT_TRUE(save_day_result(day_picture(), worked_day(), settings).saved);
    EXPECT_TRUE(day_record_exists(dat()));
    EXPECT_FALSE(day_record_exists(date_folder()));  // a folder is no record
    ASSERT_TRUE(QFile::remove(bmp()));
    EXPECT_TRUE(day_record_exists(dat())) << "the picture is not tested";
}

TEST_F(StoreTest, SavedDayLoadsBack) {
    ASSERT_TRUE(save_day_result(day_picture(), worked_day(), settings).saved);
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
        ASSERT_TRUE(save_day_result(day_picture(), worked_day(), settings).saved);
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
    EXPECT_EQ(delete_saved_day(date_folder(), work), DeleteResult::deleted);
    EXPECT_FALSE(QFileInfo::exists(date_folder()));
    EXPECT_TRUE(QFileInfo(work + "/elifatad/331").isDir());
    EXPECT_TRUE(QFileInfo(work + "/elifatad").isDir());
    EXPECT_EQ(delete_saved_day(date_folder(), work), DeleteResult::refused) << "gone already";
}

TEST_F(StoreDeleteTest, RelativePathBelowTheCurrentDirectory) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    const DeleteResult result = delete_saved_day(QStringLiteral("elifatad/331/96_07_15/"));
    QDir::setCurrent(previous);
    EXPECT_EQ(result, DeleteResult::deleted);
    EXPECT_FALSE(QFileInfo::exists(date_folder()));
}

TEST_F(StoreDeleteTest, StopsAtTheFirstStepThatFails) {
    // Another file in the folder: both files go, the folder stays.
    ASSERT_TRUE(write_file(date_folder() + "/note.txt", "mine"));
    EXPECT_EQ(delete_saved_day(date_folder(), work), DeleteResult::incomplete);
    EXPECT_FALSE(QFileInfo::exists(bmp()));
    EXPECT_FALSE(QFileInfo::exists(dat()));
    EXPECT_EQ(read_file(date_folder() + "/note.txt"), "mine");

    // No picture: the record stays as well.
    ASSERT_TRUE(write_file(dat(), "record"));
    EXPECT_EQ(delete_saved_day(date_folder(), work), DeleteResult::incomplete);
    EXPECT_EQ(read_file(dat()), "record");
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
        EXPECT_EQ(delete_saved_day(path, work), DeleteResult::refused) << qPrintable(path);
    EXPECT_TRUE(outside_whole());
    EXPECT_TRUE(day_whole());
    EXPECT_EQ(read_file(tree + "/abc/96_07_15/96_07_15.bmp"), "keep");
    EXPECT_TRUE(QFileInfo(tree + "/331/96_07_16").isSymLink());

    // The same day below another working directory is outside that directory's tree.
    EXPECT_EQ(delete_saved_day(date_folder(), tmp.path() + "/outside"), DeleteResult::refused);
    EXPECT_TRUE(day_whole());
}

}  // namespace
}  // namespace tg::store
