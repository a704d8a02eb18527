#include "store/result_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>  // RENAME_EXCHANGE
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

namespace tg::store {

namespace {

constexpr const char* record_encoding = "windows-31j";

// Pictures larger than this many pixels are not loaded (a day picture has 330 x 240).
constexpr qint64 picture_pixel_limit = 4096LL * 4096LL;

// Saves make this many passes at most: the first, and one more after the folders were made.
constexpr int save_passes = 2;

bool is_ascii_digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool is_station_dir_name(const QString& name) {
    return name.size() == 3 && is_ascii_digit(name[0]) && is_ascii_digit(name[1]) && is_ascii_digit(name[2]);
}

// Folders of the tree are opened with these flags: a link in the place of a folder is not followed.
constexpr int folder_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder of the tree; errno ELOOP when a link stands in its place.
FileHandle open_folder(int parent, const QByteArray& name) {
    FileHandle folder(::openat(parent, name.constData(), folder_flags));
    if (!folder && (errno == ENOTDIR || errno == ELOOP)) {
        struct stat status {};
        if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
            errno = ELOOP;
        else
            errno = ENOTDIR;
    }
    return folder;
}

FileHandle open_working_dir(const QString& path) {
    return FileHandle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool status_at(int folder, const QByteArray& name, struct stat& status) {
    return ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// The names of one day inside its station folder.
struct DayNames {
    explicit DayNames(const QString& date_dir)
        : date(date_dir.toLatin1()),
          bmp(date + ".bmp"),
          dat(date + ".dat"),
          swap('.' + date + ".tmp"),
          aside('.' + date + ".old") {}

    QByteArray date;   // the date folder
    QByteArray bmp;    // the day picture in it
    QByteArray dat;    // the day record in it
    QByteArray swap;   // the new folder of a save, and the old day once the two have exchanged names
    QByteArray aside;  // the old day while a save without an exchange puts the new one in its place
};

// Saves and deletions of a station wait for each other. The lock goes with the folder's handle, also
// when the process is killed, and a file system without locks only loses the waiting. The wait is
// short (lock_wait_ms): a holder that is stopped or slow makes the save fail with EWOULDBLOCK instead
// of freezing the window, which keeps painting meanwhile.
bool lock_station(int station) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(station, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (waited.elapsed() >= lock_wait_ms) {
            errno = EWOULDBLOCK;
            return false;
        }
        QCoreApplication* app = QCoreApplication::instance();
        if (app != nullptr && QThread::currentThread() == app->thread())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        ::usleep(10000);
    }
}

QList<QByteArray> entries_of(int folder) {
    QList<QByteArray> names;
    const int own = ::dup(folder);
    DIR* dir = own < 0 ? nullptr : ::fdopendir(own);
    if (dir == nullptr) {
        if (own >= 0) ::close(own);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Moves the named entries from one folder to another, stopping at the first that cannot move; the
// name and errno of that one are kept. Returns the names moved.
QList<QByteArray> move_entries(const FileCalls& calls, int from, int to, const QList<QByteArray>& names,
                               QByteArray* stuck = nullptr) {
    QList<QByteArray> moved;
    for (const QByteArray& name : names) {
        if (rename_no_replace(calls, from, name.constData(), to, name.constData()) != 0) {
            if (stuck != nullptr) *stuck = name;
            break;
        }
        moved.append(name);
    }
    return moved;
}

// Empties and removes a folder that a save left beside the date folder: the day's two files in it are
// deleted, anything else moves back into the date folder. What cannot be deleted or moved now stays
// where it is, under the leftover's name, for the next clearing; saves and deletions that meet it say
// so, naming it.
void clear_leftover(int station, const QByteArray& leftover, const DayNames& day) {
    struct stat status {};
    if (!status_at(station, leftover, status)) return;
    if (!S_ISDIR(status.st_mode)) {
        ::unlinkat(station, leftover.constData(), 0);  // the name is the store's own
        return;
    }
    const FileHandle folder = open_folder(station, leftover);
    if (!folder) return;
    const FileHandle date = open_folder(station, day.date);
    for (const QByteArray& name : entries_of(folder.get())) {
        if ((name == day.bmp || name == day.dat) &&
            (::unlinkat(folder.get(), name.constData(), 0) == 0 || errno != EISDIR))
            continue;
        if (date) move_entries({}, folder.get(), date.get(), {name});
    }
    ::unlinkat(station, leftover.constData(), AT_REMOVEDIR);
}

// Clears what an interrupted save left of a day. A save without an exchange that was cut off between
// its two renames left no date folder: the old day goes back first, and while it cannot, nothing is
// cleared.
void clear_leftovers(int station, const DayNames& day) {
    struct stat status {};
    if (!status_at(station, day.date, status)) {
        if (errno != ENOENT) return;
        if (status_at(station, day.aside, status) && S_ISDIR(status.st_mode) &&
            rename_no_replace({}, station, day.aside.constData(), station, day.date.constData()) != 0)
            return;
    }
    clear_leftover(station, day.aside, day);
    clear_leftover(station, day.swap, day);
}

// The name of a leftover of the day that is still there after clearing, or empty.
QByteArray remaining_leftover(int station, const DayNames& day) {
    struct stat status {};
    for (const QByteArray* name : {&day.swap, &day.aside})
        if (status_at(station, *name, status)) return *name;
    return {};
}

// Runs a function when the scope ends, however it ends.
template <typename Function>
class AtScopeEnd {
  public:
    explicit AtScopeEnd(Function f) : f_(std::move(f)) {}
    ~AtScopeEnd() { f_(); }
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;

  private:
    Function f_;
};

// The folders of a save, from the working directory down to the date folder.
struct SaveTarget {
    QString working_dir, root, station;
    QByteArray stn_code;
    DayNames day{QString()};
};

// The save's target when the location's paths lie in <root>/elifatad/<stn_code>/<date_dir>/ and are
// named <date_dir>.bmp and <date_dir>.dat; nothing otherwise, so that a save never writes elsewhere.
std::optional<SaveTarget> save_target_of(const day::DayLocation& location) {
    const QString stn_code = QString::fromStdString(location.stn_code);
    const QString date_dir = QString::fromStdString(location.date_dir);
    if (stn_code.isEmpty() || stn_code.contains(QLatin1Char('/')) || stn_code == QLatin1String(".") ||
        stn_code == QLatin1String("..") || !is_date_dir_name(date_dir))
        return std::nullopt;
    const QString bmp = QString::fromStdString(location.bmp_path);
    const QString dat = QString::fromStdString(location.dat_path);
    if (bmp.isEmpty() || dat.isEmpty()) return std::nullopt;

    const auto folder_of = [&](const QString& path, const QString& suffix) -> std::optional<QString> {
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        const QStringList parts = clean.split(QLatin1Char('/'));
        const qsizetype n = parts.size();
        if (n < 5 || parts[n - 1] != date_dir + suffix || parts[n - 2] != date_dir ||
            parts[n - 3] != stn_code || parts[n - 4] != result_root_name)
            return std::nullopt;
        return clean.left(clean.size() - parts[n - 1].size() - 1);
    };
    const std::optional<QString> bmp_folder = folder_of(bmp, QStringLiteral(".bmp"));
    const std::optional<QString> dat_folder = folder_of(dat, QStringLiteral(".dat"));
    if (!bmp_folder || !dat_folder || *bmp_folder != *dat_folder) return std::nullopt;
    SaveTarget target;
    target.station = QFileInfo(*dat_folder).path();
    target.root = QFileInfo(target.station).path();
    target.working_dir = QFileInfo(target.root).path();
    target.stn_code = QFile::encodeName(stn_code);
    target.day = DayNames(date_dir);
    return target;
}

// The station folder of a save with the folders above it, none of the tree's levels a link.
struct StationFolders {
    FileHandle work, root, station;
};

bool open_station(const SaveTarget& target, StationFolders& folders) {
    folders.work = open_working_dir(target.working_dir);
    if (folders.work) folders.root = open_folder(folders.work.get(), QFile::encodeName(result_root_name));
    if (folders.root) folders.station = open_folder(folders.root.get(), target.stn_code);
    return static_cast<bool>(folders.station);
}

// A new file with every byte written, forced to the disk and checked.
bool write_new_file(const FileCalls& calls, int folder, const QByteArray& name, const QByteArray& bytes) {
    FileHandle file(::openat(folder, name.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file || !write_all(calls, file.get(), bytes) || calls.do_fsync(file.get()) != 0) return false;
    struct stat status {};
    return ::fstat(file.get(), &status) == 0 && status.st_size == bytes.size() && file.close();
}

// True when the day saved before can be replaced: its folder can be opened and changed (a folder made
// read-only keeps its day), and neither of its two files' names is taken by a folder, which the save
// would otherwise have to remove with all it holds. False with errno set otherwise.
bool old_day_replaceable(int station, const DayNames& day) {
    if (::faccessat(station, day.date.constData(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    const FileHandle old = open_folder(station, day.date);
    if (!old) return false;
    for (const QByteArray* name : {&day.bmp, &day.dat}) {
        struct stat status {};
        if (status_at(old.get(), *name, status) && S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            return false;
        }
    }
    return true;
}

// How the new folder took the date folder's name.
enum class Placed { first_day, exchanged, old_moved_aside };

std::optional<Placed> put_in_place(const FileCalls& calls, int station, const DayNames& day, bool replacing) {
    const char* swap = day.swap.constData();
    const char* date = day.date.constData();
    if (!replacing) {
        if (rename_no_replace(calls, station, swap, station, date) != 0) return std::nullopt;
        return Placed::first_day;
    }
    if (calls.do_rename(station, swap, station, date, RENAME_EXCHANGE) == 0) return Placed::exchanged;
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
    // No exchange on this file system: the old day steps aside, then the new one takes its name.
    const char* aside = day.aside.constData();
    if (rename_no_replace(calls, station, date, station, aside) != 0) return std::nullopt;
    if (rename_no_replace(calls, station, swap, station, date) == 0) return Placed::old_moved_aside;
    calls.do_rename(station, aside, station, date, 0);
    return std::nullopt;
}

// Puts the old day back after the new one took its place, leaving the new one where the clearing of
// leftovers removes it. Whether it did is judged afterwards from the disk.
void take_back(const FileCalls& calls, int station, const DayNames& day, Placed placed) {
    const char* swap = day.swap.constData();
    const char* date = day.date.constData();
    if (placed == Placed::exchanged) {
        calls.do_rename(station, swap, station, date, RENAME_EXCHANGE);
        return;
    }
    if (rename_no_replace(calls, station, date, station, swap) != 0) return;
    if (placed == Placed::old_moved_aside)
        rename_no_replace(calls, station, day.aside.constData(), station, date);
}

// What a pass of a save came to.
struct PassResult {
    bool saved = false;  // the date folder is the new one
    int error = 0;       // of the step that failed (with saved: the day stands, unconfirmed)
    QString detail;      // a user's file or a leftover that stopped the save, with why
};

// Writes both files into the new folder, carries the user's other files over from the old date folder
// and puts the new folder in the date folder's place. Returns 0, or errno of the step that failed
// (with `detail` naming a user's file that could not be carried over).
int write_and_place(const SaveTarget& target, const QByteArray& picture, const QByteArray& record,
                    const SaveProbe& probe, const FileCalls& calls, int pass, int station, bool replacing,
                    QString& detail) {
    const DayNames& day = target.day;
    const FileHandle folder = open_folder(station, day.swap);
    if (!folder || !write_new_file(calls, folder.get(), day.bmp, picture) ||
        !write_new_file(calls, folder.get(), day.dat, record))
        return errno;
    if (calls.do_fsync(folder.get()) != 0) return errno;
    if (probe) probe(SaveStage::files_written, pass);

    // The user's own files and folders in the date folder go into the new one now, before anything
    // is replaced: one that cannot move stops the save while the old day still stands.
    QList<QByteArray> carried;
    FileHandle old;
    if (replacing) {
        old = open_folder(station, day.date);
        if (!old) return errno;
        QList<QByteArray> others;
        for (const QByteArray& name : entries_of(old.get()))
            if (name != day.bmp && name != day.dat) others.append(name);
        QByteArray stuck;
        carried = move_entries(calls, old.get(), folder.get(), others, &stuck);
        if (carried.size() != others.size()) {
            const int error = errno;
            detail = QStringLiteral("日付フォルダの「%1」を移せません｡").arg(QFile::decodeName(stuck));
            move_entries({}, folder.get(), old.get(), carried);
            return error;
        }
    }

    if (probe) probe(SaveStage::replacing, pass);
    const std::optional<Placed> placed = put_in_place(calls, station, day, replacing);
    if (!placed) {
        const int error = errno;
        if (old) move_entries({}, folder.get(), old.get(), carried);
        return error;
    }
    if (calls.do_fsync(station) != 0) {
        const int error = errno;
        take_back(calls, station, day, *placed);
        return error;
    }
    if (probe) probe(SaveStage::replaced, pass);
    return 0;
}

// One pass of a save: both files complete in a new folder, then that folder in the date folder's
// place in one rename. What it reports is what the date folder holds once the pass has cleared up.
PassResult save_pass(const SaveTarget& target, const QByteArray& picture, const QByteArray& record,
                     const SaveProbe& probe, const FileCalls& calls, int pass) {
    if (probe) probe(SaveStage::pass_started, pass);
    StationFolders folders;
    if (!open_station(target, folders)) return {false, errno, {}};
    const int station = folders.station.get();
    const DayNames& day = target.day;
    if (!lock_station(station)) return {false, errno, {}};
    clear_leftovers(station, day);
    if (const QByteArray left = remaining_leftover(station, day); !left.isEmpty())
        return {false, 0,
                QStringLiteral("前回の保存の残り「%1」の中身を削除出来ません｡").arg(QFile::decodeName(left))};

    struct stat old {};
    const bool replacing = status_at(station, day.date, old);
    if (!replacing && errno != ENOENT) return {false, errno, {}};
    if (replacing && !S_ISDIR(old.st_mode)) return {false, ENOTDIR, {}};
    if (replacing && !old_day_replaceable(station, day)) return {false, errno, {}};

    if (::mkdirat(station, day.swap.constData(), 0777) != 0) return {false, errno, {}};
    struct stat made {};
    if (!status_at(station, day.swap, made)) return {false, errno, {}};
    PassResult result;
    {
        // Whatever happens here, the new folder does not outlive the save, nor the old day a save
        // that succeeded.
        const AtScopeEnd clear([&] { clear_leftovers(station, day); });
        result.error =
            write_and_place(target, picture, record, probe, calls, pass, station, replacing, result.detail);
    }
    struct stat now {};
    result.saved =
        status_at(station, day.date, now) && now.st_dev == made.st_dev && now.st_ino == made.st_ino;
    if (!result.saved && result.error == 0) result.error = EIO;
    return result;
}

// Makes the result root and the station folder where they are missing, one level at a time; the
// folders made are appended from the top down. The date folder is not made: it comes with its files.
void make_missing_folders(const SaveTarget& target, QStringList& made) {
    const FileHandle work = open_working_dir(target.working_dir);
    if (!work) return;
    const QByteArray root_name = QFile::encodeName(result_root_name);
    if (::mkdirat(work.get(), root_name.constData(), 0777) == 0) {
        made.append(target.root);
        ::fsync(work.get());
    }
    const FileHandle root = open_folder(work.get(), root_name);
    if (root && ::mkdirat(root.get(), target.stn_code.constData(), 0777) == 0) {
        made.append(target.station);
        ::fsync(root.get());
    }
}

// False for an uncompressed bitmap file shorter than its header says: the reader would fill the rows
// it lacks with whatever memory held before. Other files are left to the reader.
bool bitmap_complete(QFile& file) {
    if (!file.seek(0)) return true;
    const QByteArray header = file.read(34);
    if (header.size() < 34 || !header.startsWith("BM")) return true;
    const auto number = [&](int at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<quint8>(header[at + i]);
        return value;
    };
    const quint32 compression = number(30, 4);
    if (compression != 0 && compression != 3) return true;  // run-length data has no fixed size
    const qint64 width = static_cast<qint32>(number(18, 4));
    const qint64 height = std::abs(static_cast<qint64>(static_cast<qint32>(number(22, 4))));
    if (width <= 0 || width > 65535 || height > 65535) return true;  // no day picture; the reader judges
    const qint64 row_bytes = (width * number(28, 2) + 31) / 32 * 4;
    return file.size() >= static_cast<qint64>(number(10, 4)) + row_bytes * height;
}

// The day picture from a regular file, or a null image.
QImage read_day_picture(const QString& path) {
    FileHandle handle = open_regular_file(path);
    QFile file;
    if (!handle || !file.open(handle.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return {};
    handle.release();
    if (!bitmap_complete(file) || !file.seek(0)) return {};
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || qint64(size.width()) * size.height() > picture_pixel_limit)
        return {};
    return reader.read();
}

}  // namespace

bool is_date_dir_name(const QString& name) {
    if (name.size() != 8) return false;
    for (qsizetype i = 0; i < 8; ++i) {
        const bool ok = (i == 2 || i == 5) ? name[i] == QLatin1Char('_') : is_ascii_digit(name[i]);
        if (!ok) return false;
    }
    return true;
}

bool day_record_exists(const QString& dat_path) {
    return static_cast<bool>(open_regular_file(dat_path));
}

bool encode_day_record(const RecordTexts& texts, QByteArray& out) {
    out.clear();
    QStringEncoder encoder(record_encoding, QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) return false;
    for (const QString& text : texts) {
        if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) return false;
        out += QByteArray(encoder.encode(text));
        if (encoder.hasError()) return false;
        out += "\r\n";
    }
    return true;
}

bool encode_day_picture(const QImage& image, QByteArray& out) {
    out.clear();
    if (image.isNull()) return false;
    // RGB32 is written as an uncompressed 24-bit bitmap, which keeps every colour of the drawing.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QBuffer buffer(&out);
    return buffer.open(QIODevice::WriteOnly) && rgb.save(&buffer, "BMP");
}

SaveResult save_day_result(const QImage& image, const RecordTexts& texts, const day::DayLocation& location,
                           const SaveProbe& probe, const FileCalls& calls) {
    const std::optional<SaveTarget> target = save_target_of(location);
    if (!target) return {false, no_destination_message};
    QByteArray record;
    if (!encode_day_record(texts, record)) return {false, unencodable_message};
    QByteArray picture;
    if (!encode_day_picture(image, picture)) return {false, save_failed_message};

    QStringList made;  // folders this save made, from the top down
    PassResult result;
    for (int pass = 1; pass <= save_passes; ++pass) {
        result = save_pass(*target, picture, record, probe, calls, pass);
        if (result.saved) {
            if (result.error == 0) return {true, QString()};
            // The new day stands, but its last step failed: the day is saved, maybe not yet on the disk.
            return {true, with_reason(saved_unconfirmed_message, result.error)};
        }
        if (result.error == EWOULDBLOCK || !result.detail.isEmpty())
            break;  // the next pass would meet it too
        if (pass < save_passes) make_missing_folders(*target, made);
    }
    // A save that failed takes back the empty folders it made (a full or read-only medium).
    for (auto level = made.crbegin(); level != made.crend(); ++level) QDir().rmdir(*level);
    if (!result.detail.isEmpty())
        return {false,
                save_failed_message + QLatin1Char('\n') + result.detail + failure_reason(result.error)};
    return {false, with_reason(save_failed_message, result.error)};
}

RecordTexts decode_day_record(const QByteArray& bytes, RecordStatus* status) {
    RecordTexts texts;
    bool clean = true;
    int line_count = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        if (line_count < record_line_count) {
            // CR and LF never occur inside a double-byte character, so lines can be cut as bytes.
            QStringDecoder decoder(record_encoding, QStringConverter::Flag::Stateless);
            QString text = decoder.decode(QByteArrayView(bytes).sliced(start, stop - start));
            if (decoder.hasError() || !decoder.isValid()) clean = false;
            qsizetype blanks = 0;
            while (blanks < text.size() && text[blanks] == QLatin1Char(' ')) ++blanks;
            texts[static_cast<std::size_t>(line_count)] = text.mid(blanks);
        }
        ++line_count;
        start = next;
    }
    if (status)
        *status = clean && line_count == record_line_count ? RecordStatus::read : RecordStatus::damaged;
    return texts;
}

LoadedDay load_day_record(const QString& dat_path) {
    LoadedDay day;
    const FileHandle file = open_regular_file(dat_path);
    if (!file) return day;
    bool read_ok = false;
    const QByteArray bytes = read_up_to(file.get(), record_read_limit + 1, read_ok);
    const bool too_big = bytes.size() > record_read_limit;
    RecordStatus status = RecordStatus::damaged;
    day.texts = decode_day_record(too_big ? bytes.left(record_read_limit) : bytes, &status);
    day.status = too_big || !read_ok ? RecordStatus::damaged : status;
    return day;
}

LoadedDay load_day_result(const QString& bmp_path, const QString& dat_path) {
    LoadedDay day = load_day_record(dat_path);
    day.picture = read_day_picture(bmp_path);
    return day;
}

namespace {

// Why a level of the tree could not be opened.
DeleteReason refusal_for(int error) {
    if (error == ENOENT) return DeleteReason::gone;
    if (error == EACCES || error == EPERM) return DeleteReason::no_permission;
    return DeleteReason::link_or_outside;
}

DeleteResult delete_day(const QString& path, const QString& result_root, const DeleteProbe& probe,
                        DeleteReport& report) {
    const auto refuse = [&](DeleteReason why, int error = 0) {
        report.reason = why;
        report.error = error;
        return DeleteResult::refused;
    };
    const auto stop = [&](DeleteReason why, int error, const QByteArray& file = {}) {
        report.reason = why;
        report.error = error;
        report.file = QFile::decodeName(file);
        return DeleteResult::incomplete;
    };
    if (path.isEmpty()) return refuse(DeleteReason::not_a_date_folder);
    if (path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return refuse(DeleteReason::link_or_outside);
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QStringList parts = clean.split(QLatin1Char('/'));
    const qsizetype n = parts.size();
    if (!is_date_dir_name(parts.last())) return refuse(DeleteReason::not_a_date_folder);
    if (n < 4 || !is_station_dir_name(parts[n - 2]) || parts[n - 3] != result_root_name)
        return refuse(DeleteReason::link_or_outside);
    const QFileInfo root_info(QDir::cleanPath(result_root));
    if (root_info.fileName() != result_root_name) return refuse(DeleteReason::link_or_outside);
    const QString working_dir = root_info.path();

    // Above the tree links may lead anywhere: what counts is that the folder the path starts from is
    // the working folder of the result root itself.
    const QString above = parts.mid(0, n - 3).join(QLatin1Char('/'));
    const FileHandle work = open_working_dir(above.isEmpty() ? QStringLiteral("/") : above);
    if (!work) return refuse(refusal_for(errno), errno);
    struct stat given {
    }, expected{};
    if (::fstat(work.get(), &given) != 0 ||
        ::stat(QFile::encodeName(working_dir).constData(), &expected) != 0 ||
        given.st_dev != expected.st_dev || given.st_ino != expected.st_ino)
        return refuse(DeleteReason::link_or_outside);

    const FileHandle root = open_folder(work.get(), QFile::encodeName(result_root_name));
    if (!root) return refuse(refusal_for(errno), errno);
    const FileHandle station = open_folder(root.get(), QFile::encodeName(parts[n - 2]));
    if (!station) return refuse(refusal_for(errno), errno);
    if (!lock_station(station.get())) return refuse(DeleteReason::busy, errno);
    const DayNames day(parts.last());
    clear_leftovers(station.get(), day);
    const FileHandle folder = open_folder(station.get(), day.date);
    if (!folder) return refuse(refusal_for(errno), errno);
    struct stat opened {};
    if (::fstat(folder.get(), &opened) != 0) return refuse(DeleteReason::gone);
    if (probe) probe();

    // The files go from the folder opened above, whatever has taken its name meanwhile. A file that is
    // not there (a deletion cut off between the two) is no reason to keep the rest.
    bool removed = false;
    for (const QByteArray* name : {&day.bmp, &day.dat}) {
        if (::unlinkat(folder.get(), name->constData(), 0) == 0) {
            removed = true;
            continue;
        }
        if (errno == ENOENT) continue;
        return stop(removed ? DeleteReason::record_kept : DeleteReason::not_deleted, errno, *name);
    }
    struct stat named {};
    if (!status_at(station.get(), day.date, named) || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino)
        return removed ? stop(DeleteReason::folder_swapped, 0) : refuse(DeleteReason::link_or_outside);
    if (::unlinkat(station.get(), day.date.constData(), AT_REMOVEDIR) != 0)
        return stop(DeleteReason::folder_kept, errno == EEXIST ? ENOTEMPTY : errno, day.date);
    if (const QByteArray left = remaining_leftover(station.get(), day); !left.isEmpty())
        return stop(DeleteReason::leftover_kept, 0, left);
    report.reason = DeleteReason::none;
    return DeleteResult::deleted;
}

}  // namespace

DeleteResult delete_saved_day(const QString& date_folder_path, const QString& result_root,
                              DeleteReason* reason, const DeleteProbe& probe, DeleteReport* report) {
    DeleteReport made;
    made.result = delete_day(date_folder_path, result_root, probe, made);
    if (reason != nullptr) *reason = made.reason;
    if (report != nullptr) *report = made;
    return made.result;
}

}  // namespace tg::store
