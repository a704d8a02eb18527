// Readable texts in failure messages: GoogleTest prints a QString as its text in quotes, not as the
// bytes of the object.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
