// Reads the command's CSV back for the tests, as RFC 4180 defines it: rows end with CR LF, fields in
// double quotes may hold commas, doubled quotes and line breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tg::cli::testing {

using CsvRows = std::vector<std::vector<std::string>>;

// The rows of `text` after its byte order mark; `ok` false when the mark is missing, a row does not
// end with CR LF, or a quoted field is not closed or is followed by anything but a comma or the end.
inline CsvRows read_csv(std::string_view text, bool& ok) {
    CsvRows rows;
    ok = text.starts_with("\xEF\xBB\xBF");
    if (!ok) return rows;
    text.remove_prefix(3);
    std::size_t i = 0;
    while (i < text.size()) {
        std::vector<std::string> row;
        for (;;) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                for (++i;; ++i) {
                    if (i >= text.size()) {
                        ok = false;
                        return rows;
                    }
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            ++i;
                            break;
                        }
                    } else {
                        field += text[i];
                    }
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n')
                    field += text[i++];
            }
            row.push_back(field);
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            if (text.substr(i, 2) != "\r\n") {
                ok = false;
                return rows;
            }
            i += 2;
            break;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace tg::cli::testing
