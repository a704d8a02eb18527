// Golden files: an output compared with the copy of it checked in under tests/golden/expected/, with a
// report a person can act on when they differ. Text files show the first lines of a unified diff; a
// record in code page 932 is shown decoded; pictures (.bmp, .png) say the first byte and the first
// pixel that differ, the two colours there, how many pixels differ and where. The output that differs
// is written beside the build (tests/golden/actual/ in the build folder) to be looked at.
//
// To renew the expected files on purpose, run the golden tests with TG_RENEW_GOLDEN=1 (or
// `bash tools/golden/renew.sh`): each test then writes what it made over its expected file and passes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>

namespace tg::golden {

// What differs between the expected and the actual bytes of a file named `name` (its extension says
// how to read it); empty when they are the same.
std::string differences(const QString& name, const QByteArray& expected, const QByteArray& actual);

// The unified diff of two texts (lines end with LF; a CR before it is shown as "\r"): at most
// `max_lines` lines after the "@@" heads, with three lines of context.
std::string unified_diff(const std::string& expected, const std::string& actual, int max_lines = 40);

// What differs between two pictures, pixel by pixel; empty when every pixel is the same.
std::string image_differences(const QImage& expected, const QImage& actual);

// Compares `actual` with the expected file `name`. Returns an empty text when they match; otherwise
// the report, with the actual bytes written to the actual folder. In renewal mode writes the expected
// file instead and returns "".
std::string check(const QString& name, const QByteArray& actual);

// The image as the bytes of a PNG file.
QByteArray png_bytes(const QImage& image);

}  // namespace tg::golden
