// The record, the picture, the saved day and the reading of a saved day, against the result screen
// itself and the store's expected record of the example day.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/confirmed_day.h"
#include "cli/options.h"
#include "cli/qt/day_outputs.h"
#include "day/catalogue.h"
#include "screens/result_screen.h"
#include "tests/cli/command_runner.h"
#include "tests/support/fault_means.h"
#include "tests/support/window_test.h"

namespace tg::cli {
namespace {

using testing::Outcome;
using testing::run_binary;
using testing::run_in_process;

const QString golden_path = QStringLiteral(TG_STORE_TEST_DATA "/day_record_1996_07_15.dat");

// 15 July 1996 at "331 名古屋" with the tide data of the stored example day.
const std::vector<std::string_view> example_day{
    "--station", "331",  "--date", "1996-07-15", "--tide-class", "大潮",
    "--high",    "5:12", "--high", "17:40",      "--low",        "11:03",
};

// Takes the list by value, so example_day itself stays as it is; the extra arguments go at the
// end. For example, with(example_day, {"--format", "record"}) gives the twelve arguments of the
// example day and then these two.
std::vector<std::string_view> with(std::vector<std::string_view> args,
                                   std::initializer_list<std::string_view> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Copies each view into an owned string for run_binary, which is given a vector of std::string
// here.
std::vector<std::string> as_strings(const std::vector<std::string_view>& args) {
    return {args.begin(), args.end()};
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to an
// empty one and unequal to any real record.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opened and every byte went out. Opening a QFile WriteOnly truncates it, so
// an existing file is replaced whole.
bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lines of text that end with `end` after every line.
std::vector<std::string> split_lines(const std::string& text, const std::string& end) {
    // Each line must be ended by `end`. For example, "a\r\nb\r\n" split at "\r\n" gives {"a",
    // "b"}, and start then equals the text's size. An empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
        lines.push_back(text.substr(start, at - start));
    // Text after the last line end is dropped from the result and also fails the test, so a record
    // missing its final line end cannot pass.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// The expected record decoded from code page 932, line by line.
std::vector<std::string> golden_lines() {
    // The decoder keeps an error flag across the call, and it is read only after the whole file
    // has been decoded.
    QStringDecoder decode("windows-31j");
    const QString text = decode(file_bytes(golden_path));
    EXPECT_FALSE(decode.hasError());
    // toStdString gives UTF-8, the encoding of the Japanese literals and of the program outputs
    // these lines are compared with.
    return split_lines(text.toStdString(), "\r\n");
}

// Puts "\n" after every line, the last one included, so 45 lines give 45 line ends, as split_lines
// expects of the program's output.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Strips spaces only, and only at the front. For example, "  5 時  12 分" becomes "5 時  12 分",
// keeping its inner blanks. A blank or empty line becomes empty.
std::string without_leading_blanks(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

// The result screen for the same settings, after its run: the pictures and texts to match.
struct ResultScreen {
    // Builds the same confirmed day the command line would, then fills the header before running
    // the calculation. Only after that do the tests read picture_image and record_texts.
    explicit ResultScreen(const std::vector<std::string_view>& args) {
        const day::StationCatalogue* const catalogue = &day::station_catalogue;
        const ParseResult parsed = parse_options(args, *catalogue);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        day = confirmed_day_for(parsed.options, *catalogue,
                                day::result_root_of(QDir::currentPath().toStdString()));
        screen = std::make_unique<screens::ResultScreen>(day);
        screen->fill_header();
        screen->run_calculation();
    }
    // Kept beside the screen so tests can read the day's location, such as dat_path.
    day::ConfirmedDay day;
    std::unique_ptr<screens::ResultScreen> screen;
};

// Each test in a fresh working directory.
class InWorkingDir : public tg::testing::WindowTest {
  protected:
    // Joins a relative path onto work_, the fresh directory of the test, so files written by one
    // test never meet another's.
    QString path(const char* relative) const { return work_.filePath(QString::fromUtf8(relative)); }
};

const char* const saved_dat = "elifatad/331/96_07_15/96_07_15.dat";
const char* const saved_bmp = "elifatad/331/96_07_15/96_07_15.bmp";

// ---- record -----------------------------------------------------------------------------------------

TEST(Record, StoredExampleDayLineForLine) {
    const Outcome o = run_in_process(with(example_day, {"--format", "record"}));
    ASSERT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    const std::vector<std::string> expected = golden_lines();
    // Both sizes are asserted before the loop, so the loop can index both vectors up to 45.
    ASSERT_EQ(expected.size(), 45u);
    const std::vector<std::string> actual = split_lines(o.out, "\n");
    ASSERT_EQ(actual.size(), 45u);
    // Reports the line number counted from 1, matching the line comments in the tests below.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

TEST(Record, WithoutTideDataTheTideTextsAreEmpty) {
    const Outcome o = run_in_process({"--station", "331", "--date", "1996-07-15", "--format", "record"});
    ASSERT_EQ(o.status, exit_ok) << o.err;
    const std::vector<std::string> expected = golden_lines();
    const std::vector<std::string> actual = split_lines(o.out, "\n");
    ASSERT_EQ(actual.size(), 45u);
    // Every other line, the date and station lines included, must match the record of the day with
    // tide data. So leaving out the tide options changes these five lines only.
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Lines 5 to 9: tide class, high tides, low tides.
        EXPECT_EQ(actual[i], i >= 4 && i <= 8 ? std::string() : expected[i]) << "line " << i + 1;
    }
}

TEST(Record, TideClassAndTimesInTheScreensForms) {
    struct Case {
        const char* name;
        std::vector<std::string_view> tide;
        const char* lines[5];  // SI, M1, M2, K1, K2
    };
    // Times are printed with the hour and the minute each right-aligned in three places: 5:07
    // gives "  5 時   7 分" and 09:05 gives "  9 時   5 分". In two_of_each the second low, 10:10,
    // lands in K2 after 23:59, keeping the order given rather than the order of the clock.
    const Case cases[] = {
        {"one_of_each",
         {"--tide-class", "中潮", "--high", "5:07", "--low", "12:30"},
         {"中潮", "  5 時   7 分", "", " 12 時  30 分", ""}},
        {"two_of_each",
         {"--high", "0:00", "--low", "23:59", "--high", "09:05", "--low", "10:10"},
         {"", "  0 時   0 分", "  9 時   5 分", " 23 時  59 分", " 10 時  10 分"}},
        {"class_only", {"--tide-class", "若潮"}, {"若潮", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string_view> args{"--station", "911", "--date", "2003-12-25", "--format", "record"};
        args.insert(args.end(), c.tide.begin(), c.tide.end());
        const Outcome o = run_in_process(args);
        ASSERT_EQ(o.status, exit_ok) << o.err;
        const std::vector<std::string> lines = split_lines(o.out, "\n");
        ASSERT_EQ(lines.size(), 45u);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(lines[4 + k], c.lines[k]) << "line " << 5 + k;
        EXPECT_EQ(lines[0], "2003");
        // "12/25" fills both fields; shorter parts are padded with a blank, as in " 7/15" and " 5/
        // 7" elsewhere.
        EXPECT_EQ(lines[1], "12/25");
    }
}

TEST(Record, SettingsAsTheConfirmLeavesThem) {
    struct Case {
        const char* code;
        const char* ken_name;  // of the map label that lists the station
        const char* timei_name;
        const char* stn_code;
    };
    // The code "51" becomes "051" in stn_code and in the paths. Its station name has no blank
    // after the code, unlike the others. Two of the stations have an empty prefecture name.
    const Case cases[] = {
        {"331", "愛知県", "331 名古屋", "331"}, {"51", "秋田県", "051秋田", "051"},
        {"911", "鳥取県", "911 米子", "911"},   {"511", "", "511 鳥取", "511"},
        {"631", "", "631 佐賀", "631"},
    };
    const day::StationCatalogue* const catalogue = &day::station_catalogue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ParseResult parsed = parse_options(
            std::vector<std::string_view>{"--station", c.code, "--date", "2000-05-07"}, *catalogue);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        const day::ConfirmedDay day =
            confirmed_day_for(parsed.options, *catalogue, day::result_root_of("/work/dir"));
        const day::DayRequest& s = day.request;
        const day::DayLocation& l = day.location;
        EXPECT_EQ(s.ken_name, c.ken_name);
        EXPECT_EQ(s.timei_name, c.timei_name);
        EXPECT_EQ(l.stn_code, c.stn_code);
        EXPECT_EQ(l.date_dir, "00_05_07");
        EXPECT_EQ(l.bmp_path, std::string("/work/dir/elifatad/") + c.stn_code + "/00_05_07/00_05_07.bmp");
        EXPECT_EQ(l.dat_path, std::string("/work/dir/elifatad/") + c.stn_code + "/00_05_07/00_05_07.dat");
        const int code = parsed.options.station_code;
        EXPECT_EQ(s.stn_lat, catalogue->find(static_cast<int>(code))->lat);
        EXPECT_EQ(s.stn_lon, catalogue->find(static_cast<int>(code))->lon);
        // No tide data: every time unset, no class.
        EXPECT_EQ(s.tides.si_name, "");
        // A minute of -1 marks a tide time as unset.
        for (const day::TideTime& t : {s.tides.man1, s.tides.man2, s.tides.kan1, s.tides.kan2})
            EXPECT_EQ(t.minute, -1);

        // The record's prefecture and station lines.
        const Outcome o = run_in_process({"--station", c.code, "--date", "2000-05-07", "--format", "record"});
        ASSERT_EQ(o.status, exit_ok) << o.err;
        const std::vector<std::string> lines = split_lines(o.out, "\n");
        ASSERT_EQ(lines.size(), 45u);
        // The date line of 2000-05-07: month and day each padded to two places with a blank.
        EXPECT_EQ(lines[1], " 5/ 7");
        EXPECT_EQ(lines[2], c.ken_name);
        EXPECT_EQ(lines[3], c.timei_name);
    }
}

// ---- picture and saved day --------------------------------------------------------------------------

TEST_F(InWorkingDir, PictureIsTheResultScreensGraph) {
    const Outcome o = run_in_process(with(example_day, {"--format", "record", "--picture", "day.bmp"}));
    ASSERT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    // Writing a picture leaves standard output as the plain record.
    EXPECT_EQ(o.out, joined(golden_lines()));

    // Converted to RGB32 so the comparison with the screen's picture_image is by pixels, after its
    // size is checked.
    const QImage picture = QImage(path("day.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(330, 240));
    const ResultScreen result(example_day);
    EXPECT_EQ(picture, result.screen->picture_image());
    // The record on standard output must equal the screen's record_texts, each ended by a newline.
    EXPECT_EQ(o.out, joined([&] {
                  std::vector<std::string> lines;
                  for (const QString& text : result.screen->record_texts())
                      lines.push_back(text.toStdString());
                  return lines;
              }()));

    // Landmarks of the day: Sun up 4:49 to 19:06 with twilight before and after, Moon up 4:25 to
    // 18:30, the largest maximum (79 micro-gal at 11:39) about 44 pixels below the centre line.
    struct Landmark {
        const char* what;
        int x;
        int y;
        QRgb colour;
    };
    const QRgb black = qRgb(0, 0, 0), yellow = qRgb(255, 255, 0), magenta = qRgb(128, 0, 128),
               red = qRgb(255, 0, 0);
    // The x positions fit 12 pixels an hour starting from x 18 at 0:00. Noon gives 18 + 144 = 162,
    // 23:00 gives 294, and 11:39 gives about 157.8. The dawn point at 65 is about 3:55, before the
    // 4:49 sunrise. The dusk point at 250 is about 19:20, after the 19:06 sunset.
    const Landmark landmarks[] = {
        {"phase rim", 21, 20, black},        {"Sun at noon", 162, 198, yellow},
        {"Sun at midnight", 20, 198, black}, {"dawn twilight", 65, 198, magenta},
        {"dawn edge row", 65, 196, black},   {"dusk twilight", 250, 198, magenta},
        {"Moon at noon", 162, 212, yellow},  {"Moon at 23:00", 294, 212, black},
        {"curve at 11:39", 157, 124, red},   {"centre line", 14, 80, black},
    };
    for (const Landmark& l : landmarks)
        EXPECT_EQ(picture.pixel(l.x, l.y), l.colour) << l.what << " (" << l.x << ", " << l.y << ")";
}

TEST_F(InWorkingDir, SaveWritesWhatThePanelSaves) {
    const Outcome o = run_in_process(with(example_day, {"--save"}));
    ASSERT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    // The saved record must match the stored record byte for byte, so code page 932 text and CRLF
    // line ends are both checked.
    EXPECT_EQ(file_bytes(path(saved_dat)), file_bytes(golden_path));
    const ResultScreen result(example_day);
    EXPECT_EQ(QImage(path(saved_bmp)).convertToFormat(QImage::Format_RGB32), result.screen->picture_image());
    EXPECT_EQ(QString::fromStdString(result.day.location.dat_path), path(saved_dat));

    // Saving again replaces the day: a day without tide data leaves empty tide lines.
    ASSERT_EQ(run_in_process({"--station", "331", "--date", "1996-07-15", "--save"}).status, exit_ok);
    const QByteArray again = file_bytes(path(saved_dat));
    // The rewritten file still has CRLF line ends and the same date line.
    EXPECT_TRUE(again.contains("\r\n 7/15\r\n")) << again.constData();
    // " 5 " appears in the high-tide text "  5 時  12 分" of the first save; its absence shows the
    // tide lines were emptied.
    EXPECT_FALSE(again.contains(QByteArray(" 5 ")));
    // Only the one date folder exists, so the second save replaced the day rather than adding
    // another.
    EXPECT_EQ(QDir(path("elifatad/331")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("96_07_15")});
}

TEST_F(InWorkingDir, FailedSaveSaysWhyOnStandardError) {
    // A file where the result root belongs keeps the folders from being made.
    ASSERT_TRUE(write_bytes(path("elifatad"), "x"));
    const Outcome o = run_in_process(with(example_day, {"--save", "--format", "record"}));
    EXPECT_EQ(o.status, exit_failure);
    // The record still reaches standard output in full before the save fails, and the status is
    // exit_failure.
    EXPECT_EQ(o.out, joined(golden_lines()));
    EXPECT_EQ(o.err, "tidegravity-cli: データを保存出来ませんでした｡\n途中の名前がフォルダではありません｡\n");

    // The picture's folder does not exist. Only the part of the message naming the path is
    // checked.
    const Outcome picture = run_in_process(with(example_day, {"--picture", "no/such/folder/day.bmp"}));
    EXPECT_EQ(picture.status, exit_failure);
    EXPECT_NE(picture.err.find("the picture could not be written to 'no/such/folder/day.bmp'"),
              std::string::npos)
        << picture.err;
}

TEST_F(InWorkingDir, LoadReadsASavedDayAsTheViewerDoes) {
    ASSERT_EQ(run_in_process(with(example_day, {"--save"})).status, exit_ok);
    const Outcome o = run_in_process({"--load", saved_dat});
    ASSERT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    std::vector<std::string> expected = golden_lines();
    // A loaded record is printed without leading blanks on any line.
    for (std::string& line : expected) line = without_leading_blanks(line);
    EXPECT_EQ(split_lines(o.out, "\n"), expected);
    EXPECT_EQ(expected[1], "7/15");
    EXPECT_EQ(expected[5], "5 時  12 分");  // inner blanks stay
}

TEST_F(InWorkingDir, LoadOfDamagedOrMissingRecords) {
    std::string many_lines;
    // 46 lines, one more than the 45 a record has.
    for (int k = 1; k <= 46; ++k) many_lines += std::to_string(k) + "\r\n";
    // 45 lines, the third of them a byte that is no character of code page 932.
    std::string third_line_bad = "1996\r\n 7/15\r\n\xff\r\n";
    // 42 empty lines after the first three make 45 in all, so only the bad byte can make this
    // record damaged.
    for (int k = 4; k <= 45; ++k) third_line_bad += "\r\n";
    struct Case {
        const char* name;
        const char* file;  // what is at the path: nullptr for nothing, "/" for a folder
        std::string bytes;
        int status;
        const char* err;
        // The first two printed lines, checked only in the cases that end with exit_failure.
        const char* first_lines[2];
    };
    const Case cases[] = {
        {"too_short", "short.dat", "1996\r\n 7/15\r\n", exit_failure, "is damaged", {"1996", "7/15"}},
        {"too_long", "long.dat", many_lines, exit_failure, "is damaged", {"1", "2"}},
        {"not_code_page_932", "bytes.dat", third_line_bad, exit_failure, "is damaged", {"1996", "7/15"}},
        {"missing", nullptr, "", exit_usage, "no day record can be read at 'missing.dat'", {}},
        {"folder", "/", "", exit_usage, "no day record can be read", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Used as is when c.file is nullptr, so nothing lies at the path.
        std::string given = "missing.dat";
        if (c.file != nullptr && std::string(c.file) == "/") {
            ASSERT_TRUE(QDir().mkpath(path("folder.dat")));
            given = "folder.dat";
        } else if (c.file != nullptr) {
            ASSERT_TRUE(write_bytes(path(c.file), QByteArray::fromStdString(c.bytes)));
            given = c.file;
        }
        const Outcome o = run_in_process({"--load", given});
        EXPECT_EQ(o.status, c.status);
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        // A path that is missing or is a folder is a usage error and prints nothing. A damaged
        // file still prints what was read.
        if (c.status == exit_usage) {
            EXPECT_EQ(o.out, "");
            continue;
        }
        // What could be read is printed, always as 45 lines.
        const std::vector<std::string> lines = split_lines(o.out, "\n");
        ASSERT_EQ(lines.size(), 45u);
        EXPECT_EQ(lines[0], c.first_lines[0]);
        EXPECT_EQ(lines[1], c.first_lines[1]);
    }
}

// A named pipe where the record or the picture lies would make any open of it wait for a writer:
// --load says there is no record, or prints the record without reading the picture beside it.
TEST_F(InWorkingDir, LoadNeverWaitsForANamedPipe) {
    ASSERT_EQ(run_in_process(with(example_day, {"--save"})).status, exit_ok);
    const QString bmp = path(saved_bmp);
    const QString dat = path(saved_dat);
    // The output of a normal load, the baseline that a load with the picture pipe must match.
    const Outcome whole = run_in_process({"--load", saved_dat});
    ASSERT_TRUE(QFile::remove(bmp));
    // The picture becomes a FIFO with mode 0600, so opening it for reading would wait for a
    // writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(bmp).constData(), 0600), 0);
    const QByteArray record = file_bytes(dat);
    ASSERT_TRUE(QFile::remove(dat));
    // The stored record is byte-equal to the saved one, so the load output stays the same as
    // `whole`.
    ASSERT_TRUE(QFile::copy(golden_path, dat));

    Outcome picture_pipe, record_pipe;
    // The two loads run in order: first with the picture as a pipe, then with the record itself
    // replaced by a pipe as well.
    const auto load_both = [&] {
        picture_pipe = run_in_process({"--load", saved_dat});
        QFile::remove(dat);
        ::mkfifo(QFile::encodeName(dat).constData(), 0600);
        record_pipe = run_in_process({"--load", saved_dat});
    };
    // Runs on another thread so a load that blocks shows up as a timeout instead of hanging the
    // test.
    std::future<void> done = std::async(std::launch::async, load_both);
    const bool returned = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Keeps going until the loads return, even after the 5 second check has failed. A non-blocking
    // open for writing of a FIFO succeeds only while a reader waits, and doing so lets that
    // reader's open go on.
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        for (const QString& pipe : {bmp, dat}) {  // set a waiting open free, so that the test ends
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    }
    EXPECT_TRUE(returned) << "--load waited for a named pipe";
    EXPECT_EQ(picture_pipe.status, exit_ok) << picture_pipe.err;
    EXPECT_EQ(picture_pipe.out, whole.out);
    EXPECT_EQ(record_pipe.status, exit_usage);
    EXPECT_NE(record_pipe.err.find("no day record can be read"), std::string::npos) << record_pipe.err;
}

// --picture replaces the file whole or not at all: on a full disk the file that was there stays as it
// was, and nothing is left beside it.
TEST_F(InWorkingDir, PictureIsWrittenWholeOrNotAtAll) {
    // 50 copies of a 20-byte text, 1000 bytes starting with "BM", standing as the existing
    // picture.
    const QByteArray old_picture = QByteArray("BM an older picture ").repeated(50);
    enum class Means { file_size_limit, full_tmpfs };
    for (const Means means : {Means::file_size_limit, Means::full_tmpfs}) {
        SCOPED_TRACE(means == Means::file_size_limit ? "file size limit" : "full tmpfs");
        const QString folder = path(means == Means::file_size_limit ? "limit" : "tmpfs");
        ASSERT_TRUE(QDir().mkpath(folder));
        std::unique_ptr<tg::testing::MountGuard> mount;
        // When the tmpfs cannot be mounted, that means is skipped with its reason printed, and the
        // test does not fail.
        if (means == Means::full_tmpfs) {
            std::string why;
            mount = tg::testing::MountGuard::tmpfs(folder, 64, why);
            if (!mount) {
                std::cout << "skipped the full tmpfs: " << why << "\n";
                continue;
            }
        }
        const QString picture = folder + "/day.bmp";
        ASSERT_TRUE(write_bytes(picture, old_picture));
        Outcome o;
        {
            std::optional<tg::testing::FileSizeLimit> limit;
            // A limit of 16 * 1024 = 16384 bytes on files written during the run.
            if (means == Means::file_size_limit) limit.emplace(16 * 1024);
            o = run_in_process(with(example_day, {"--picture", picture.toStdString()}));
        }
        EXPECT_EQ(o.status, exit_failure);
        EXPECT_NE(o.err.find("the picture could not be written to '" + picture.toStdString() + "'"),
                  std::string::npos)
            << o.err;
        EXPECT_EQ(file_bytes(picture), old_picture);
        // Hidden is included so a dot-named temporary file left in the folder would be counted.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("day.bmp")});
    }
}

// A --picture killed before its rename leaves its new file beside the picture: the next run removes it
// (only a leftover whose process has ended; another file of the user's that looks alike stays).
TEST_F(InWorkingDir, PictureLeftoversOfAKilledRunAreCleared) {
    // A child that exits at once and is waited for gives the pid of a process that has ended.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    // A leftover in the form ".day.bmp.<pid>-1.tmp", using the ended process's pid.
    const std::string leftover = ".day.bmp." + std::to_string(ended) + "-1.tmp";
    ASSERT_TRUE(write_bytes(path(leftover.c_str()), "half a picture"));
    // Looks alike but carries no pid, so the run must leave it alone.
    ASSERT_TRUE(write_bytes(path(".day.bmp.notes.tmp"), "mine"));
    ASSERT_EQ(run_in_process(with(example_day, {"--picture", "day.bmp"})).status, exit_ok);
    EXPECT_FALSE(QFileInfo::exists(path(leftover.c_str())));
    EXPECT_EQ(file_bytes(path(".day.bmp.notes.tmp")), "mine");
    EXPECT_TRUE(QFileInfo(path("day.bmp")).isFile());
}

// A link is followed to the file it names, which is replaced; a device is written straight and stays
// what it is.
TEST_F(InWorkingDir, PictureThroughALinkOrToADevice) {
    ASSERT_TRUE(write_bytes(path("real.bmp"), "old"));
    ASSERT_TRUE(QFile::link(path("real.bmp"), path("link.bmp")));
    ASSERT_EQ(run_in_process(with(example_day, {"--picture", "link.bmp"})).status, exit_ok);
    // The link stays a link, and the new picture lands in real.bmp.
    EXPECT_TRUE(QFileInfo(path("link.bmp")).isSymLink());
    const ResultScreen result(example_day);
    EXPECT_EQ(QImage(path("real.bmp")).convertToFormat(QImage::Format_RGB32), result.screen->picture_image());

    ASSERT_EQ(run_in_process(with(example_day, {"--picture", "/dev/null"})).status, exit_ok);
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    // After the write, /dev/null is still a character device, not a file put in its place.
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// ---- the built program, without a display --------------------------------------------------------------

TEST_F(InWorkingDir, ProgramDrawsAndSavesWithoutADisplay) {
    const std::vector<std::string> args =
        as_strings(with(example_day, {"--format", "record", "--picture", "day.bmp", "--save"}));
    // Runs the built program in the test's folder rather than in this process.
    const Outcome o = run_binary(args, work_.path().toStdString());
    ASSERT_EQ(o.status, exit_ok) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, joined(golden_lines()));
    EXPECT_EQ(file_bytes(path(saved_dat)), file_bytes(golden_path));

    const ResultScreen result(example_day);
    EXPECT_EQ(QImage(path("day.bmp")).convertToFormat(QImage::Format_RGB32), result.screen->picture_image());
    // The --picture file and the picture saved by --save are byte-equal.
    EXPECT_EQ(file_bytes(path("day.bmp")), file_bytes(path(saved_bmp)));

    const Outcome loaded = run_binary({"--load", saved_dat}, work_.path().toStdString());
    EXPECT_EQ(loaded.status, exit_ok) << loaded.err;
    EXPECT_EQ(loaded.err, "");
    // A load by the built program prints the same as a load run in process.
    EXPECT_EQ(loaded.out, run_in_process({"--load", saved_dat}).out);
}

}  // namespace
}  // namespace tg::cli
