// Reads the command's JSON text back with an independent parser, for the tests.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <string>

namespace tg::cli::testing {

// The object that `text` holds; `ok` false (and an empty object) when it is not valid JSON.
inline QJsonObject read_object(const std::string& text, bool& ok) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    ok = error.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

inline std::string utf8(const QJsonValue& value) {
    return value.toString().toStdString();
}

}  // namespace tg::cli::testing
