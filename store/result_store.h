// The result store: saved days in the result root ("elifatad" in the working folder), one folder per
// station and one per date, each holding the day picture (a Windows bitmap of the graph) and the day
// record (the day's 45 result texts, one per line, code page 932, CR LF after every line). Where a
// day lies is its day::DayLocation (day/request.h).
//
//   elifatad/<stn_code>/<date_dir>/<date_dir>.bmp
//   elifatad/<stn_code>/<date_dir>/<date_dir>.dat
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <functional>

#include "day/request.h"
#include "store/safe_files.h"

namespace tg::store {

inline constexpr int record_line_count = 45;

// The 45 texts of a day in record order (year, month and day, prefecture, station, tide class, ...).
using RecordTexts = std::array<QString, record_line_count>;

// Name of the result root in the working folder.
inline const QString result_root_name =
    QString::fromUtf8(day::result_root_name.data(), static_cast<qsizetype>(day::result_root_name.size()));

// Messages for the user when a save does not happen.
inline const QString save_failed_message = QStringLiteral("データを保存出来ませんでした｡");
inline const QString unencodable_message =
    QStringLiteral("保存出来ない文字が含まれているため、データを保存しませんでした｡");
inline const QString no_destination_message = QStringLiteral("保存先が設定されていません｡");

// True for a date folder name: two digits, "_", two digits, "_", two digits.
bool is_date_dir_name(const QString& name);

// True when the day record can be opened for reading (it is closed again at once). Only a regular
// file is a record: a folder, a named pipe or a device of that name is none, and the test never waits.
bool day_record_exists(const QString& dat_path);

// The record's bytes: each text in code page 932 followed by CR LF. Fails (returns false) when a text
// holds a character the code page lacks or a line break, since either would change the record when it
// is read back.
bool encode_day_record(const RecordTexts& texts, QByteArray& out);

// The second line of a save that stood but whose last step could not be confirmed.
inline const QString saved_unconfirmed_message =
    QStringLiteral("データを保存しましたが、ディスクへの書き込みを確認出来ませんでした｡");

// Saves and deletions wait this long at most for another program's save of the same station.
inline constexpr int lock_wait_ms = 2000;

struct SaveResult {
    bool saved = false;
    // For the user when not saved: the message and on a second line why. When saved, empty, or a
    // warning that the day stands but may not be on the disk yet.
    QString message;
};

// Moments of a save at which a probe is called: before each pass; when both files are written in
// full and forced to the disk in the new folder beside the date folder; just before that folder
// takes the date folder's place; and once it has, with the old day not yet removed.
enum class SaveStage { pass_started, files_written, replacing, replaced };
using SaveProbe = std::function<void(SaveStage, int pass)>;

// The picture as the day picture file holds it: an uncompressed 24-bit Windows bitmap. False for a
// null image.
bool encode_day_picture(const QImage& image, QByteArray& out);

// Saves the day: the picture as a 24-bit Windows bitmap at `bmp_path`, the texts at `dat_path`, both
// taken from the day's location, whose `stn_code` and `date_dir` must name the folders of those paths.
//
// The day is replaced in one step: both files are written into a new folder beside the date folder
// (named ".<date_dir>.tmp", which no date folder can be), every byte written, forced to the disk and
// checked; then that folder and the date folder exchange names in one rename, and the old day is
// removed. A save that fails at any point, or is killed, leaves the day saved before as it was;
// what an interrupted save leaves beside the date folder is cleared by the next save or deletion of
// that day, and is shown by no screen. Other files and folders that lie in the date folder move into
// the new one before the exchange; one that cannot move refuses the save with a message naming it, and
// everything stays as it was. What the save reports after the exchange is what the disk holds: saved
// when the date folder is the new one (with a warning when its last fsync failed), not saved only when
// the old day stands. A save waits at most lock_wait_ms for another program's save of the station.
// Where the file system cannot exchange two names, the old folder is first renamed aside
// (".<date_dir>.old") and put back by the next save or deletion if the save was cut off between the
// two renames.
//
// When the first pass fails, the missing folders above the date folder are made level by level
// (result root, station folder; failures ignored) and one more pass is made; the date folder comes
// into being whole, with its two files. A save that fails takes back the folders it made. Refuses,
// writing nothing, a null picture, texts that the record cannot hold, paths that do not lie in their
// date folder, and a result root, station folder or date folder that is a link. Saves and deletions
// of one station wait for each other (a lock on the station folder).
SaveResult save_day_result(const QImage& image, const RecordTexts& texts, const day::DayLocation& location,
                           const SaveProbe& probe = {}, const FileCalls& calls = {});

// Record files are read up to this size; a longer file is no record.
inline constexpr qint64 record_read_limit = 64 * 1024;

enum class RecordStatus {
    missing,  // could not be opened (or is no regular file)
    read,     // 45 lines of code page 932
    damaged,  // opened, but too short, too long, too big or not code page 932: what could be read is kept
};

struct LoadedDay {
    QImage picture;  // null when the picture is missing or unreadable
    RecordTexts texts;
    RecordStatus status = RecordStatus::missing;
    bool record_readable() const { return status == RecordStatus::read; }
};

// The texts of a record's bytes, with blanks at the start of each line dropped (blanks at the end are
// part of the text). Lines end with CR LF or LF; missing lines give empty texts, lines after the 45th
// are ignored, bytes outside code page 932 give U+001A.
RecordTexts decode_day_record(const QByteArray& bytes, RecordStatus* status = nullptr);

// Reads a saved day; writes nothing. Only regular files are read: a named pipe, a device or a folder
// in the place of either file counts as missing, and nothing waits for it.
LoadedDay load_day_result(const QString& bmp_path, const QString& dat_path);

// The record alone, as load_day_result() reads it; the picture stays null and is not read.
LoadedDay load_day_record(const QString& dat_path);

enum class DeleteResult {
    deleted,     // the day's files that were there and the folder are gone
    refused,     // not a date folder of the result tree: nothing was touched
    incomplete,  // stopped at the first step that failed; what was deleted before stays deleted
};

// Why a deletion did not remove the whole day.
enum class DeleteReason {
    none,               // deleted
    not_a_date_folder,  // the path names no date folder (a station folder, a file, an empty path)
    link_or_outside,    // a level is a link, or the folder lies outside the working directory's tree
    gone,               // no such folder
    no_picture,         // (no longer given: a day without its picture is deleted as it is)
    not_deleted,        // the picture could not be deleted: nothing was deleted
    record_kept,        // the picture was deleted, the record could not be
    folder_kept,        // both files were deleted, the folder not (it holds other files)
    no_permission,      // a level of the tree may not be opened: nothing was touched
    busy,               // another program is saving the station: nothing was touched
    folder_swapped,     // both files were deleted, and the folder's name now leads to another folder
    leftover_kept,      // the day was deleted, but what an interrupted save left beside it was not
};

// What a deletion did, with the error number of the step that failed (0 when none).
struct DeleteReport {
    DeleteResult result = DeleteResult::refused;
    DeleteReason reason = DeleteReason::none;
    int error = 0;
    QString file;  // the file or leftover that stayed, when one did
};

// Called by a deletion between its checks and its first removal (tests put a change of the tree here).
using DeleteProbe = std::function<void()>;

// Deletes a saved day: the picture <folder>/<name>.bmp, the record <folder>/<name>.dat, then the folder
// if it is empty. Only a folder named like a date folder that lies directly in a station folder (three
// digits) of `result_root` (a folder named "elifatad") is touched; a path with a ".." part is refused. Every
// level from the result root down is opened without following links, and the files are deleted in
// the folder that was opened and checked, so that a link put in its place meanwhile leads nowhere.
// What an interrupted save left beside the date folder is cleared first. The station folder and the
// result root are never removed. `reason`, when given, receives why the day is not wholly deleted.
// A day whose picture or record is missing (a deletion cut off between its two removals), or an empty
// date folder, is deleted as it is.
DeleteResult delete_saved_day(const QString& date_folder_path, const QString& result_root,
                              DeleteReason* reason = nullptr, const DeleteProbe& probe = {},
                              DeleteReport* report = nullptr);

}  // namespace tg::store
