#include "store/result_store.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdlib>
#include <optional>

namespace tg::store {

namespace {

constexpr const char* record_encoding = "windows-31j";

// A bitmap older than this is not kept in memory to be put back after a failed save.
constexpr qint64 picture_keep_limit = 16 * 1024 * 1024;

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

QString two_digits(int value) {
    return QStringLiteral("%1").arg(((value % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

// The folders of a save, from the result root down to the date folder.
struct SaveTarget {
    QString bmp, dat;
    QString root, station, date;
};

// The save's target when the settings' paths lie in <root>/elifatad/<stn_code>/<date_dir>/ and are
// named <date_dir>.bmp and <date_dir>.dat; nothing otherwise, so that a save never writes elsewhere.
std::optional<SaveTarget> save_target_of(const settings::CalcSettings& settings) {
    const QString stn_code = QString::fromStdString(settings.stn_code);
    const QString date_dir = QString::fromStdString(settings.date_dir);
    if (stn_code.isEmpty() || stn_code.contains(QLatin1Char('/')) || stn_code == QLatin1String(".") ||
        stn_code == QLatin1String("..") || !is_date_dir_name(date_dir))
        return std::nullopt;
    SaveTarget target;
    target.bmp = QString::fromStdString(settings.bmp_path);
    target.dat = QString::fromStdString(settings.dat_path);
    if (target.bmp.isEmpty() || target.dat.isEmpty()) return std::nullopt;

    const auto folder_of = [&](const QString& path, const QString& suffix) -> std::optional<QString> {
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        const QStringList parts = clean.split(QLatin1Char('/'));
        const qsizetype n = parts.size();
        if (n < 5 || parts[n - 1] != date_dir + suffix || parts[n - 2] != date_dir ||
            parts[n - 3] != stn_code || parts[n - 4] != result_root_name)
            return std::nullopt;
        return clean.left(clean.size() - parts[n - 1].size() - 1);
    };
    const std::optional<QString> bmp_folder = folder_of(target.bmp, QStringLiteral(".bmp"));
    const std::optional<QString> dat_folder = folder_of(target.dat, QStringLiteral(".dat"));
    if (!bmp_folder || !dat_folder || *bmp_folder != *dat_folder) return std::nullopt;
    target.date = *dat_folder;
    target.station = QFileInfo(target.date).path();
    target.root = QFileInfo(target.station).path();
    return target;
}

bool encode_picture(const QImage& image, QByteArray& out) {
    if (image.isNull()) return false;
    // RGB32 is written as an uncompressed 24-bit bitmap, which keeps every colour of the drawing.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QBuffer buffer(&out);
    return buffer.open(QIODevice::WriteOnly) && rgb.save(&buffer, "BMP");
}

// A file's bytes when it exists and is small enough to keep; `exists` tells a missing file from one
// that could not be read.
std::optional<QByteArray> read_small_file(const QString& path, qint64 limit, bool& exists) {
    const QFileInfo info(path);
    exists = info.exists() || info.isSymLink();
    QFile file(path);
    if (!exists || info.size() > limit || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit || file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// Puts the picture of the day saved before back after the new record could not replace the old one.
void restore_picture(const QString& path, bool existed, const std::optional<QByteArray>& old_bytes) {
    if (!existed) {
        QFile::remove(path);
        return;
    }
    if (!old_bytes) return;  // too big or unreadable: the new picture stays, the record is the old one
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(*old_bytes) == old_bytes->size()) file.commit();
}

// One pass of a save: both files in full next to their final names, then the picture and then the
// record replace the old ones. The record last, because it is what makes a saved day exist and the
// viewer's texts: a failure at any point leaves the old record whole.
bool save_pass(const SaveTarget& target, const QByteArray& picture, const QByteArray& record,
               const SaveProbe& probe, int pass) {
    if (probe) probe(SaveStage::pass_started, pass);
    QSaveFile bmp(target.bmp);
    QSaveFile dat(target.dat);
    if (!bmp.open(QIODevice::WriteOnly) || bmp.write(picture) != picture.size()) return false;
    if (!dat.open(QIODevice::WriteOnly) || dat.write(record) != record.size()) return false;
    if (probe) probe(SaveStage::files_written, pass);

    bool picture_existed = false;
    const std::optional<QByteArray> old_picture =
        read_small_file(target.bmp, picture_keep_limit, picture_existed);
    if (!bmp.commit()) return false;  // the unfinished record is discarded with `dat`
    if (probe) probe(SaveStage::picture_committed, pass);
    if (!dat.commit()) {
        restore_picture(target.bmp, picture_existed, old_picture);
        return false;
    }
    return true;
}

// False for an uncompressed bitmap file shorter than its header says: the reader would fill the rows
// it lacks with whatever memory held before. Other files are left to the reader.
bool bitmap_complete(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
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

}  // namespace

QString date_dir_of(int year, int month, int day) {
    return two_digits(year) + QLatin1Char('_') + two_digits(month) + QLatin1Char('_') + two_digits(day);
}

QString stn_code_of(const QString& timei_name) {
    return timei_name.left(3);
}

bool is_date_dir_name(const QString& name) {
    if (name.size() != 8) return false;
    for (qsizetype i = 0; i < 8; ++i) {
        const bool ok = (i == 2 || i == 5) ? name[i] == QLatin1Char('_') : is_ascii_digit(name[i]);
        if (!ok) return false;
    }
    return true;
}

DayPaths day_paths(const QString& working_dir, const QString& stn_code, const QString& date_dir) {
    const QString folder =
        QDir(working_dir)
            .filePath(result_root_name + QLatin1Char('/') + stn_code + QLatin1Char('/') + date_dir);
    const QString stem = folder + QLatin1Char('/') + date_dir;
    return {stem + QLatin1String(".bmp"), stem + QLatin1String(".dat")};
}

bool day_record_exists(const QString& dat_path) {
    if (dat_path.isEmpty() || QFileInfo(dat_path).isDir()) return false;
    QFile file(dat_path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    file.close();
    return true;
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

SaveResult save_day_result(const QImage& image, const RecordTexts& texts,
                           const settings::CalcSettings& settings, const SaveProbe& probe) {
    const std::optional<SaveTarget> target = save_target_of(settings);
    if (!target) return {false, no_destination_message};
    QByteArray record;
    if (!encode_day_record(texts, record)) return {false, unencodable_message};
    QByteArray picture;
    if (!encode_picture(image, picture)) return {false, save_failed_message};

    QStringList made;  // folders this save made, from the top down
    for (int pass = 1; pass <= save_passes; ++pass) {
        if (save_pass(*target, picture, record, probe, pass)) return {true, QString()};
        if (pass < save_passes) {
            // One level at a time; a level that exists already, or cannot be made, is passed over.
            QDir dir;
            for (const QString& level : {target->root, target->station, target->date}) {
                if (dir.mkdir(level)) made.append(level);
            }
        }
    }
    // A save that failed takes back the empty folders it made (a full or read-only medium): an empty
    // date folder would stand in the deletion screen's list as a day that was never saved.
    for (auto level = made.crbegin(); level != made.crend(); ++level) QDir().rmdir(*level);
    return {false, save_failed_message};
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

LoadedDay load_day_result(const QString& bmp_path, const QString& dat_path) {
    LoadedDay day;
    QImageReader reader(bmp_path);
    const QSize size = reader.size();
    if (reader.canRead() && size.isValid() && qint64(size.width()) * size.height() <= picture_pixel_limit &&
        bitmap_complete(bmp_path))
        day.picture = reader.read();

    if (dat_path.isEmpty() || QFileInfo(dat_path).isDir()) return day;
    QFile file(dat_path);
    if (!file.open(QIODevice::ReadOnly)) return day;
    const QByteArray bytes = file.read(record_read_limit + 1);
    const bool too_big = bytes.size() > record_read_limit;
    RecordStatus status = RecordStatus::damaged;
    day.texts = decode_day_record(too_big ? bytes.left(record_read_limit) : bytes, &status);
    day.status = too_big || file.error() != QFileDevice::NoError ? RecordStatus::damaged : status;
    return day;
}

DeleteResult delete_saved_day(const QString& date_folder_path, const QString& working_dir) {
    if (date_folder_path.isEmpty() || date_folder_path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return DeleteResult::refused;
    const QFileInfo given(QDir::cleanPath(date_folder_path));
    const QString name = given.fileName();
    if (!is_date_dir_name(name) || given.isSymLink() || !given.isDir()) return DeleteResult::refused;

    // Compare resolved paths, so that no link leads out of the tree.
    const QString folder = given.canonicalFilePath();
    const QString root = QFileInfo(QDir(working_dir).filePath(result_root_name)).canonicalFilePath();
    if (folder.isEmpty() || root.isEmpty()) return DeleteResult::refused;
    const QFileInfo folder_info(folder);
    const QFileInfo station_info(folder_info.path());
    if (folder_info.fileName() != name || !is_station_dir_name(station_info.fileName()) ||
        station_info.path() != root)
        return DeleteResult::refused;

    const QDir dir(folder);
    if (!QFile::remove(dir.filePath(name + QLatin1String(".bmp")))) return DeleteResult::incomplete;
    if (!QFile::remove(dir.filePath(name + QLatin1String(".dat")))) return DeleteResult::incomplete;
    if (!QDir().rmdir(folder)) return DeleteResult::incomplete;
    return DeleteResult::deleted;
}

DeleteResult delete_saved_day(const QString& date_folder_path) {
    return delete_saved_day(date_folder_path, QDir::currentPath());
}

}  // namespace tg::store
