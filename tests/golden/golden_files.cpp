/*
 * Compares each output's bytes with its checked-in expected copy and, when they differ, builds a
 * report chosen by the file's extension. `check` reads the expected file and asks `differences`
 * for a report. PNG files are compared by their pixels through `image_differences`, and BMP files
 * by their bytes and then their pixels. A .dat record is decoded through
 * `store::decode_day_record` before being diffed, and any other file is diffed as text by
 * `unified_diff`. `unified_diff` splits the texts with `lines_of`, gets a line-by-line edit from
 * `edits_of`, and groups its changes into hunks.
 */
#include "tests/golden/golden_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "store/result_store.h"

namespace tg::golden {
namespace {

// Splits on LF only, and a final LF adds no empty line: "a\nb\n" gives {"a","b"}, while "a\n\nb"
// keeps the empty middle line. An empty text gives no lines. A trailing CR becomes the two
// characters backslash and r, so the diff shows it.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.replace(line.size() - 1, 1, "\\r");
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// One step of the edit from the expected lines to the actual ones.
struct Edit {
    char mark;  // ' ', '-' or '+'
    // For '+' edits this is where the line would fall among the expected lines, which the hunk
    // head needs.
    std::size_t expected_line;
    std::size_t actual_line;
};

// The shortest edit by the longest common run of lines.
std::vector<Edit> edits_of(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // common[i][j] holds the length of the longest common run of a[i..] and b[j..]. It is filled
    // from the end so each entry reads ones already set. Example: a={x,y}, b={y} gives
    // common[1][0]=1 and common[0][0]=max(1,0)=1.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;)
            common[i][j] =
                a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::vector<Edit> edits;
    std::size_t i = 0;
    std::size_t j = 0;
    // An unmatched a[i] is dropped whenever that keeps at least as long a common run as skipping
    // b[j]. On ties the '-' wins, so removals come before additions.
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            edits.push_back({' ', i++, j++});
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            edits.push_back({'-', i++, j});  // removed lines first, as diff -u shows them
        } else {
            edits.push_back({'+', i, j++});
        }
    }
    return edits;
}

std::string rgb_text(QRgb c) {
    std::ostringstream s;
    // Alpha is left out: an opaque red pixel reads "rgb(255,0,0)".
    s << "rgb(" << qRed(c) << "," << qGreen(c) << "," << qBlue(c) << ")";
    return s.str();
}

// A record of code page 932 as readable lines.
std::string record_text(const QByteArray& bytes) {
    std::string text;
    // Each decoded line ends with one LF, so `lines_of` gets back the same lines.
    for (const QString& line : store::decode_day_record(bytes)) text += line.toStdString() + "\n";
    return text;
}

// TG_GOLDEN_EXPECTED comes from the build as a string literal.
QString expected_folder() {
    return QStringLiteral(TG_GOLDEN_EXPECTED);
}

QString actual_folder() {
    return QStringLiteral(TG_GOLDEN_ACTUAL);
}

bool renewing() {
    const char* value = std::getenv("TG_RENEW_GOLDEN");
    // Only the exact value "1" turns renewal on; values such as "true" do not.
    return value != nullptr && std::string(value) == "1";
}

bool write_whole(const QString& path, const QByteArray& bytes) {
    // The parent folder is made first. The result is true only if the file opens and every byte is
    // written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

std::string unified_diff(const std::string& expected, const std::string& actual, int max_lines) {
    const std::vector<std::string> a = lines_of(expected);
    const std::vector<std::string> b = lines_of(actual);
    const std::vector<Edit> edits = edits_of(a, b);
    constexpr std::size_t context = 3;
    std::ostringstream out;
    out << "--- expected\n+++ actual\n";
    int shown = 0;
    std::size_t k = 0;
    // Unchanged edits are skipped, and the loop stops once max_lines lines are printed.
    while (k < edits.size() && shown < max_lines) {
        if (edits[k].mark == ' ') {
            ++k;
            continue;
        }
        // A hunk: the changes from here on, joined while fewer than 2 * context lines lie between them.
        const std::size_t first = k >= context ? k - context : 0;
        std::size_t last = k;
        // Each change moves `last` forward, and the scan stops at the first unchanged edit more
        // than 2 * context past it. With changes at edits 0 and 7 and six unchanged between, both
        // share one hunk. With seven unchanged between, they split into two hunks.
        for (std::size_t p = k; p < edits.size(); ++p) {
            if (edits[p].mark != ' ') {
                last = p;
            } else if (p - last > 2 * context) {
                break;
            }
        }
        const std::size_t end = std::min(edits.size(), last + context + 1);
        std::size_t expected_count = 0;
        std::size_t actual_count = 0;
        // Unchanged and '-' edits count on the expected side, and unchanged and '+' edits count on
        // the actual side.
        for (std::size_t p = first; p < end; ++p) {
            expected_count += edits[p].mark != '+';
            actual_count += edits[p].mark != '-';
        }
        // Positions are 1-based in the head: a hunk starting at expected index 4 reads "-5,".
        out << "@@ -" << edits[first].expected_line + 1 << "," << expected_count << " +"
            << edits[first].actual_line + 1 << "," << actual_count << " @@\n";
        // `shown` runs across all hunks, so the last hunk can stop early while its head still
        // gives its full counts.
        for (std::size_t p = first; p < end && shown < max_lines; ++p, ++shown) {
            const Edit& e = edits[p];
            out << e.mark << (e.mark == '+' ? b[e.actual_line] : a[e.expected_line]) << "\n";
        }
        // The next search starts after this hunk's trailing context.
        k = end;
    }
    if (shown >= max_lines) out << "... (the diff goes on)\n";
    return out.str();
}

std::string image_differences(const QImage& expected, const QImage& actual) {
    std::ostringstream out;
    if (expected.isNull() || actual.isNull()) {
        out << (expected.isNull() ? "the expected picture" : "the actual picture") << " cannot be read\n";
        return out.str();
    }
    if (expected.size() != actual.size()) {
        out << "size: expected " << expected.width() << " x " << expected.height() << ", actual "
            << actual.width() << " x " << actual.height() << "\n";
        return out.str();
    }
    // Both pictures become 32-bit ARGB, so each scan line is an array of QRgb compared whole,
    // alpha included.
    const QImage a = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage b = actual.convertToFormat(QImage::Format_ARGB32);
    long count = 0;
    int first_x = -1;
    int first_y = -1;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x]) continue;
            // The first difference is the first in row order: top to bottom, then left to right.
            if (count++ == 0) {
                first_x = x;
                first_y = y;
            }
            // `box` grows to the bounding rectangle of every differing pixel. QRect's right() and
            // bottom() are inclusive, so a lone pixel at (3,5) reports x 3-3, y 5-5.
            box |= QRect(x, y, 1, 1);
        }
    }
    if (count == 0) return {};
    out << "differs at pixel (" << first_x << "," << first_y << "): expected "
        << rgb_text(a.pixel(first_x, first_y)) << " vs actual " << rgb_text(b.pixel(first_x, first_y)) << ", "
        << count << " pixels differ (of " << a.width() * a.height() << "), within x " << box.left() << "-"
        << box.right() << ", y " << box.top() << "-" << box.bottom() << "\n";
    return out.str();
}

std::string differences(const QString& name, const QByteArray& expected, const QByteArray& actual) {
    // Equal bytes return at once, without decoding anything.
    if (expected == actual) return {};
    // A PNG is its pixels: the same picture may be compressed into other bytes.
    const bool png = name.endsWith(QStringLiteral(".png"));
    // A PNG that either side cannot read gives a nonempty pixel report, so it falls through to be
    // reported.
    if (png && image_differences(QImage::fromData(expected), QImage::fromData(actual)).empty()) return {};
    std::ostringstream out;
    if (!png) {
        // When one file is a prefix of the other, `at` stops at the shorter length: 10 equal bytes
        // against 12 give "differs at byte 10".
        const qsizetype common = std::min(expected.size(), actual.size());
        qsizetype at = 0;
        while (at < common && expected[at] == actual[at]) ++at;
        out << "differs at byte " << at << " (expected " << expected.size() << " bytes, actual "
            << actual.size() << ")\n";
    }
    if (png || name.endsWith(QStringLiteral(".bmp"))) {
        const std::string pixels = image_differences(QImage::fromData(expected), QImage::fromData(actual));
        out << (pixels.empty() ? std::string("every pixel is the same (the file's bytes differ)\n") : pixels);
    } else if (name.endsWith(QStringLiteral(".dat"))) {
        out << "the record's texts (code page 932 decoded):\n"
            << unified_diff(record_text(expected), record_text(actual));
    } else {
        out << unified_diff(expected.toStdString(), actual.toStdString());
    }
    return out.str();
}

std::string check(const QString& name, const QByteArray& actual) {
    const QString expected_path = expected_folder() + QLatin1Char('/') + name;
    const QString actual_path = actual_folder() + QLatin1Char('/') + name;
    QFile file(expected_path);
    if (renewing()) {
        // Only what differs is written: a PNG of the same pixels keeps its bytes.
        const bool same = file.open(QIODevice::ReadOnly) && differences(name, file.readAll(), actual).empty();
        file.close();
        if (!same && !write_whole(expected_path, actual))
            return "cannot write " + expected_path.toStdString();
        // Any actual copy left from an earlier failing run is removed.
        QFile::remove(actual_path);
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // The actual bytes are written so there is something to inspect or check in.
        write_whole(actual_path, actual);
        return "no expected file " + expected_path.toStdString() + " (the actual output is in " +
               actual_path.toStdString() + "; TG_RENEW_GOLDEN=1 writes it there)";
    }
    const std::string report = differences(name, file.readAll(), actual);
    if (report.empty()) {
        QFile::remove(actual_path);
        return {};
    }
    write_whole(actual_path, actual);
    return name.toStdString() + " is not as expected; actual output: " + actual_path.toStdString() +
           "\nexpected: " + expected_path.toStdString() + "\n" + report;
}

QByteArray png_bytes(const QImage& image) {
    QByteArray png;
    // The buffer writes straight into `png`, which is returned once the writer has finished.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0);  // the smallest file: the most compression
    writer.write(image);
    return png;
}

}  // namespace tg::golden
