// The result store: saved days below the working directory, one folder per station and one per date,
// each holding the day picture (a Windows bitmap of the graph) and the day record (the day's 45 result
// texts, one per line, code page 932, CR LF after every line).
//
//   elifatad/<stn_code>/<date_dir>/<date_dir>.bmp
//   elifatad/<stn_code>/<date_dir>/<date_dir>.dat
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <functional>

#include "settings/calc_settings.h"

namespace tg::store {

inline constexpr int record_line_count = 45;

// The 45 texts of a day in record order (year, month and day, prefecture, station, tide class, ...).
using RecordTexts = std::array<QString, record_line_count>;

// Name of the result root below the working directory.
inline const QString result_root_name = QStringLiteral("elifatad");

// Messages for the user when a save does not happen.
inline const QString save_failed_message = QStringLiteral("データを保存出来ませんでした｡");
inline const QString unencodable_message =
    QStringLiteral("保存出来ない文字が含まれているため、データを保存しませんでした｡");
inline const QString no_destination_message = QStringLiteral("保存先が設定されていません｡");

// "YY_MM_DD": the last two digits of the year, the month and the day, each with a leading zero below
// 10 (1996-05-23 gives "96_05_23", 2000-12-01 gives "00_12_01"). Always eight characters: values
// outside 0..99 are taken modulo 100.
QString date_dir_of(int year, int month, int day);

// The station code: the first three characters of a station text ("911 米子" gives "911").
QString stn_code_of(const QString& timei_name);

// True for a date folder name: two digits, "_", two digits, "_", two digits.
bool is_date_dir_name(const QString& name);

struct DayPaths {
    QString bmp;
    QString dat;
};

// Full paths of the day picture and day record of a station and date below a working directory.
DayPaths day_paths(const QString& working_dir, const QString& stn_code, const QString& date_dir);

// True when the day record can be opened for reading (it is closed again at once). A folder of that
// name is no record.
bool day_record_exists(const QString& dat_path);

// The record's bytes: each text in code page 932 followed by CR LF. Fails (returns false) when a text
// holds a character the code page lacks or a line break, since either would change the record when it
// is read back.
bool encode_day_record(const RecordTexts& texts, QByteArray& out);

struct SaveResult {
    bool saved = false;
    QString message;  // for the user when not saved
};

// Moments of a save at which a probe is called: before each pass, when both files are written in full
// next to their final names, and when the picture has replaced the old one but the record not yet.
enum class SaveStage { pass_started, files_written, picture_committed };
using SaveProbe = std::function<void(SaveStage, int pass)>;

// Saves the day: the picture as a 24-bit Windows bitmap at `bmp_path`, the texts at `dat_path`, both
// taken from the settings, whose `stn_code` and `date_dir` must name the folders of those paths. Both
// files are written next to their final names first and replace the old ones only when both are
// complete; a save that fails leaves the day saved before as it was. When the first pass fails, the
// missing folders are made level by level (result root, station folder, date folder, failures
// ignored) and one more pass is made. Refuses, writing nothing, a null picture, texts that the record
// cannot hold, and paths that do not lie in their date folder.
SaveResult save_day_result(const QImage& image, const RecordTexts& texts,
                           const settings::CalcSettings& settings, const SaveProbe& probe = {});

// Record files are read up to this size; a longer file is no record.
inline constexpr qint64 record_read_limit = 64 * 1024;

enum class RecordStatus {
    missing,  // could not be opened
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

// Reads a saved day; writes nothing.
LoadedDay load_day_result(const QString& bmp_path, const QString& dat_path);

enum class DeleteResult {
    deleted,     // both files and the folder are gone
    refused,     // not a date folder of the result tree: nothing was touched
    incomplete,  // stopped at the first step that failed; what was deleted before stays deleted
};

// Deletes a saved day: the picture <folder>/<name>.bmp, the record <folder>/<name>.dat, then the folder
// if it is empty. Only a folder named like a date folder that lies, after symbolic links are resolved,
// directly in a station folder (three digits) of the result root below `working_dir` is touched; a
// path with a ".." part or that is itself a symbolic link is refused. The station folder and the
// result root are never removed.
DeleteResult delete_saved_day(const QString& date_folder_path, const QString& working_dir);
DeleteResult delete_saved_day(const QString& date_folder_path);  // below the current directory

}  // namespace tg::store
