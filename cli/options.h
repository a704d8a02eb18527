// Command-line options of the headless command: what to compute and how to print it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/calendar.h"
#include "settings/catalogue.h"

namespace tg::cli {

// Exit statuses of the command.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;  // the run itself failed (no bad input involved)
inline constexpr int exit_usage = 2;    // bad options or bad input values

enum class Format { Json };

struct Options {
    bool help = false;
    int station_code = -1;  // a code that holds a station in the catalogue
    engine::Date date;      // an admitted date
    Format format = Format::Json;
};

// Either the options or the message that explains what is wrong with the command line.
struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Every option is "--name VALUE" or "--name=VALUE"
// (flags take no value); each may be given once. --station and --date are required unless --help
// is given. A station code is one to three decimal digits naming a catalogue cell that holds a
// station; a date is YYYY-MM-DD and must be admitted (a calendar date, 1980-01-01 to 2079-12-31).
ParseResult parse_options(std::span<const std::string_view> args,
                          const settings::StationCatalogue& catalogue);

// Station code of a --station value, or -1 when it is not one to three decimal digits.
int parse_station_code(std::string_view text);

// Date of a --date value in the form YYYY-MM-DD (digits and hyphens in exactly those places), or
// false when the form is wrong. The date itself is not checked.
bool parse_iso_date(std::string_view text, engine::Date& date);

// The --help text.
std::string usage_text();

}  // namespace tg::cli
