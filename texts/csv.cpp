#include "texts/csv.h"

#include <algorithm>
#include <charconv>

namespace tg::texts {

std::string csv_quoted(std::string_view field) {
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::vector<std::string> column_cells(const std::vector<std::string>& texts, int columns) {
    std::vector<std::string> cells(static_cast<std::size_t>(std::max(columns, 0)));
    for (std::size_t i = 0; i < texts.size() && !cells.empty(); ++i) {
        std::string& cell = cells[std::min(i, cells.size() - 1)];
        if (i >= cells.size()) cell += " / ";
        cell += texts[i];
    }
    return cells;
}

void CsvLine::text(std::string_view field) {
    separate();
    out_ += csv_quoted(field);
}

void CsvLine::plain(std::string_view field) {
    separate();
    if (field.find_first_of(",\"\r\n") != std::string_view::npos)
        out_ += csv_quoted(field);
    else
        out_ += field;
}

void CsvLine::number(float value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    plain(ec == std::errc{} ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "");
}

void CsvLine::number(double value, int decimals) {
    char buffer[400];
    const auto [end, ec] =
        decimals < 0
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    plain(ec == std::errc{} ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "");
}

}  // namespace tg::texts
