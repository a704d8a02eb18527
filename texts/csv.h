// The one csv dialect of every csv the program writes, as a spreadsheet opens it without an import
// dialog: UTF-8 starting with a byte order mark (so that Japanese names are read as UTF-8), CR LF after
// every row, fields separated by commas and quoted as RFC 4180 says (in double quotes, a quote inside
// a field doubled). Text fields are always quoted; numbers, dates and clock times never need quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tg::texts {

// The byte order mark that starts every csv output.
inline constexpr std::string_view csv_bom = "\xEF\xBB\xBF";

// What ends every row.
inline constexpr std::string_view csv_row_end = "\r\n";

// The field quoted as RFC 4180 says: in double quotes, every double quote doubled.
std::string csv_quoted(std::string_view field);

// `columns` cells for the texts of one kind (a day's moonrises, say), one text a cell in order; the
// texts past the last cell join it, separated by " / ", so that none is lost. Cells without a text are
// empty. Fewer than one column gives no cells.
std::vector<std::string> column_cells(const std::vector<std::string>& texts, int columns);

// One row being appended to `out`: fields separated by commas, ended by CR LF.
class CsvLine {
  public:
    explicit CsvLine(std::string& out) : out_(out) {}

    // A text: always quoted.
    void text(std::string_view field);

    // A number, date or clock: quoted only if it holds a comma, a quote or a line break.
    void plain(std::string_view field);

    // A single-precision value with the fewest digits that read back as the same float.
    void number(float value);

    // A double with the fewest digits that read back as the same double, or with `decimals` decimals.
    void number(double value, int decimals = -1);

    void empty() { separate(); }

    void end() { out_ += csv_row_end; }

  private:
    void separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }

    std::string& out_;
    bool first_ = true;
};

}  // namespace tg::texts
