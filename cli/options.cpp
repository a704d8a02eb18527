/*
 * Parses the arguments of the headless command into Options and builds its help text.
 * parse_options looks each argument up in the option_specs table, counts it, takes its value from
 * "--name=value" or from the next argument, and hands the value to that entry's apply function.
 * The apply function checks the value and fills Options, or returns a message, and the first
 * message ends parsing. After the loop, the per-entry counts drive the remaining checks in order:
 * the --help short cut, --load taken alone, required options, and check_days_and_format. That last
 * check asks through a callback whether an option was given, identifying it by its apply function.
 * The parse_* functions check only the form of a value, and the apply functions then check its
 * range.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "cli/day_json.h"
#include "texts/clocks.h"

namespace tg::cli {
namespace {

using Apply = std::string (*)(std::string_view value, Options& options,
                              const day::StationCatalogue& catalogue);

// One option of the command line. An option with an empty value_name is a flag.
struct OptionSpec {
    // Matched exactly by find_option; parse_options splits an argument starting with "--" at its
    // first '=' before the lookup.
    std::string_view name;        // "--station"
    // An empty short name never matches, because find_option compares it only when it is
    // non-empty.
    std::string_view short_name;  // "-h", or empty
    // Empty makes the option a flag: parse_options then rejects "=value" and reads no next
    // argument for it.
    std::string_view value_name;  // shown in the help, e.g. "CODE"
    std::string_view help;
    // Checked only after every argument is read, and skipped entirely when --help or --load was
    // given.
    bool required = false;  // unless --help or --load is given
    // Also serves as the option's identity in check_days_and_format, because every table entry has
    // its own function.
    Apply apply = nullptr;  // gives the message of a bad value, or ""
    // parse_options compares the count so far with this before counting the new use, so 1 rejects
    // the second use and 2 rejects the third.
    int max_count = 1;      // how often the option may be given
};

// "all" sets all_stations and leaves station_code at -1; any other value must be a well-formed
// code that names a catalogue station, so "51" and "051" both give 51.
std::string apply_station(std::string_view value, Options& options, const day::StationCatalogue& catalogue) {
    if (value == "all") {
        options.all_stations = true;
        return {};
    }
    // -1 covers empty text, more than three characters and any non-digit, including a sign such as
    // "+3".
    const int code = parse_station_code(value);
    if (code < 0) {
        return "bad station code '" + std::string(value) +
               "': give the code of a catalogue station, for example 331, or all";
    }
    // A well-formed code may still name an empty catalogue cell; rejecting a null find here means
    // an accepted code always has a station.
    if (catalogue.find(code) == nullptr) {
        return "unknown station code '" + std::string(value) + "': no station in the catalogue has this code";
    }
    options.station_code = code;
    return {};
}

// An admitted date for `date`, or the message that says what is wrong with it.
std::string admitted_date(std::string_view value, engine::Date& date) {
    engine::Date parsed;
    if (!parse_iso_date(value, parsed))
        return "malformed date '" + std::string(value) + "': expected YYYY-MM-DD";
    // The form check accepts any digits in the fixed places, so whether the date exists and lies
    // in the admitted years is left to is_admitted_date.
    if (!engine::is_admitted_date(parsed)) {
        return "date '" + std::string(value) + "' is not admitted: it must be a calendar date from " +
               std::to_string(engine::first_admitted_year) + "-01-01 to " +
               std::to_string(engine::last_admitted_year) + "-12-31";
    }
    // Assigned only after both checks pass, so a rejected value never reaches the caller's date.
    date = parsed;
    return {};
}

std::string apply_date(std::string_view value, Options& options, const day::StationCatalogue&) {
    // --date sets both ends to the same day, so last_date equals date and the from-to order test
    // in check_days_and_format passes for a single date.
    std::string error = admitted_date(value, options.date);
    if (error.empty()) options.last_date = options.date;
    return error;
}

std::string apply_from(std::string_view value, Options& options, const day::StationCatalogue&) {
    // --from fills date, the field --date also fills; check_days_and_format forbids giving both,
    // and date_range lets it reject a range for any format but csv.
    options.date_range = true;
    return admitted_date(value, options.date);
}

std::string apply_to(std::string_view value, Options& options, const day::StationCatalogue&) {
    options.date_range = true;
    // Fills only last_date; when just one of --from and --to is given, check_days_and_format names
    // the missing one.
    return admitted_date(value, options.last_date);
}

std::string apply_month(std::string_view value, Options& options, const day::StationCatalogue&) {
    // Same two steps as a date: parse_year_month checks the form, then is_admitted_month judges
    // the value, so "2024-13" passes the first step and is judged by the second.
    month::YearMonth ym;
    if (!parse_year_month(value, ym)) return "malformed month '" + std::string(value) + "': expected YYYY-MM";
    if (!month::is_admitted_month(ym)) {
        return "month '" + std::string(value) + "' is not admitted: it must be a month from " +
               std::to_string(engine::first_admitted_year) + "-01 to " +
               std::to_string(engine::last_admitted_year) + "-12";
    }
    options.month = ym;
    return {};
}

std::string apply_jobs(std::string_view value, Options& options, const day::StationCatalogue&) {
    int jobs = 0;
    // At most three digits keeps the value at or below 999, so the loop below cannot overflow
    // before the range test; "007" gives 7, while "0" and "300" fail that test.
    const bool digits = !value.empty() && value.size() <= 3 &&
                        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
        for (char c : value) jobs = jobs * 10 + (c - '0');
    }
    if (!digits || jobs < 1 || jobs > max_jobs) {
        return "bad number of jobs '" + std::string(value) + "': give 1 to " + std::to_string(max_jobs);
    }
    options.jobs = jobs;
    return {};
}

// The formats by name, in the order the messages list them.
constexpr std::array<std::pair<std::string_view, Format>, 6> format_names{{
    {"json", Format::Json},
    {"record", Format::Record},
    {"csv", Format::Csv},
    {"samples", Format::Samples},
    {"tides", Format::Tides},
    {"month", Format::Month},
}};

// Linear search of format_names; all six Format values are listed there, so the empty result is
// reached only for a value outside the enum.
std::string_view format_name(Format format) {
    for (const auto& [name, f] : format_names) {
        if (f == format) return name;
    }
    return {};
}

std::string apply_format(std::string_view value, Options& options, const day::StationCatalogue&) {
    // Names match exactly and case-sensitively, so "JSON" is an unknown format.
    for (const auto& [name, format] : format_names) {
        if (value == name) {
            options.format = format;
            return {};
        }
    }
    return "unknown format '" + std::string(value) +
           "': the formats are json, record, csv, samples, tides and month";
}

std::string apply_tide_class(std::string_view value, Options& options, const day::StationCatalogue&) {
    // The value must equal one of tide_classes byte for byte in UTF-8; on a miss the message lists
    // every class, joined with ", " from the array itself.
    if (std::find(tide_classes.begin(), tide_classes.end(), value) == tide_classes.end()) {
        std::string names;
        for (std::string_view name : tide_classes) names += (names.empty() ? "" : ", ") + std::string(name);
        return "unknown tide class '" + std::string(value) + "': the tide classes are " + names;
    }
    // Copied into a std::string, so Options does not depend on the storage of the argument that
    // value views.
    options.tide_class = std::string(value);
    return {};
}

// A tide time for the list of its kind; the option name goes into the messages.
std::string apply_tide_time(std::string_view value, std::vector<ClockTime>& times, std::string_view option) {
    // parse_clock_time accepts up to two hour digits and any two minute digits, so "24:00" and
    // "7:99" pass the form and are caught by the range tests below.
    ClockTime time;
    const std::string quoted = "bad time '" + std::string(value) + "' for " + std::string(option);
    if (!parse_clock_time(value, time)) return quoted + ": expected HH:MM, for example 5:07 or 17:45";
    if (time.hour > 23) return quoted + ": the hour must be 0 to 23";
    if (time.minute > 59) return quoted + ": the minute must be 0 to 59";
    // Appended in the order given, so the first --high is the first high tide; the limit of two
    // per kind comes from max_count in the table.
    times.push_back(time);
    return {};
}

std::string apply_high(std::string_view value, Options& options, const day::StationCatalogue&) {
    return apply_tide_time(value, options.high_tides, "--high");
}

std::string apply_low(std::string_view value, Options& options, const day::StationCatalogue&) {
    return apply_tide_time(value, options.low_tides, "--low");
}

// A file name given to an option: anything but empty.
std::string apply_path(std::string_view value, std::string& path, std::string_view option) {
    // An empty value comes from "--picture=" or from an empty next argument; any other text is
    // taken as it stands, without looking at the file.
    if (value.empty()) return "option " + std::string(option) + " needs a file name";
    path = std::string(value);
    return {};
}

std::string apply_picture(std::string_view value, Options& options, const day::StationCatalogue&) {
    return apply_path(value, options.picture_path, "--picture");
}

std::string apply_load(std::string_view value, Options& options, const day::StationCatalogue&) {
    return apply_path(value, options.load_path, "--load");
}

// A flag: its value is always empty, because an empty value_name makes parse_options read none.
std::string apply_save(std::string_view, Options& options, const day::StationCatalogue&) {
    options.save = true;
    return {};
}

std::string apply_help(std::string_view, Options& options, const day::StationCatalogue&) {
    options.help = true;
    return {};
}

// The options in the order the help lists them.
constexpr std::array option_specs{
    OptionSpec{"--station", "", "CODE",
               "station code, for example 331 or 051 (see below), or all: every station", true,
               apply_station},
    OptionSpec{"--date", "", "YYYY-MM-DD",
               "local date (UTC+9), a calendar date from 1980-01-01 to 2079-12-31", false, apply_date},
    OptionSpec{"--from", "", "YYYY-MM-DD", "first day of a range of days (csv only)", false, apply_from},
    OptionSpec{"--to", "", "YYYY-MM-DD", "last day of the range, inclusive; not before --from", false,
               apply_to},
    OptionSpec{"--month", "", "YYYY-MM", "a month from 1980-01 to 2079-12 (--format month only)", false,
               apply_month},
    OptionSpec{"--format", "", "FORMAT",
               "output format: json (the default), record, csv, samples, tides or month", false,
               apply_format},
    OptionSpec{"--jobs", "", "N", "csv: compute on N threads (1 to 256; default: one per core)", false,
               apply_jobs},
    OptionSpec{"--tide-class", "", "NAME", "tide class of the day: 大潮, 中潮, 小潮, 長潮 or 若潮", false,
               apply_tide_class},
    OptionSpec{"--high", "", "HH:MM", "high-tide time; a second --high gives the second high tide", false,
               apply_high, 2},
    OptionSpec{"--low", "", "HH:MM", "low-tide time; a second --low gives the second low tide", false,
               apply_low, 2},
    OptionSpec{"--picture", "", "FILE", "also write the day's graph (330 x 240) to FILE as a Windows bitmap",
               false, apply_picture},
    OptionSpec{"--save", "", "", "also save the day's picture and record below the working directory", false,
               apply_save},
    OptionSpec{"--load", "", "FILE",
               "print the texts of a saved day record (a .dat file) instead of computing", false, apply_load},
    OptionSpec{"--help", "-h", "", "show this help and exit", false, apply_help},
};

// The days and the format once every option is read: --date, or --from and --to in order; a range
// of days or all stations only for csv; a picture, saving or tide data only for json and record.
template <typename Given>
std::string check_days_and_format(Options& options, const Given& given) {
    // The month table takes a month and one station, and nothing about single days.
    const bool by_month = given(apply_month);
    // Enters when either the format or --month asks for a month table, so each given without the
    // other gets its own message below.
    if (options.format == Format::Month || by_month) {
        if (options.format != Format::Month) return "option --month is for --format month";
        if (!by_month) return "missing option --month YYYY-MM";
        if (options.all_stations) return "--format month is for one station";
        // Every option about single days, and --jobs, is looked up through its apply function; the
        // first one given in this list is the one the message names.
        constexpr std::pair<Apply, std::string_view> day_options[] = {
            {apply_date, "--date"},       {apply_from, "--from"}, {apply_to, "--to"},
            {apply_picture, "--picture"}, {apply_save, "--save"}, {apply_tide_class, "--tide-class"},
            {apply_high, "--high"},       {apply_low, "--low"},   {apply_jobs, "--jobs"},
        };
        for (const auto& [apply, name] : day_options) {
            if (given(apply))
                return "option " + std::string(name) + " cannot be combined with --format month";
        }
        return {};
    }
    const bool date = given(apply_date);
    const bool from = given(apply_from);
    const bool to = given(apply_to);
    // Tested in this order: --date together with a range, then no day at all, then half a range;
    // for example "--from 2024-01-01" alone gives "option --from needs --to".
    if (date && (from || to)) return "option --date cannot be combined with --from or --to";
    if (!date && !from && !to) return "missing option --date YYYY-MM-DD (or --from and --to)";
    if (from != to)
        return from ? "option --from needs --to YYYY-MM-DD" : "option --to needs --from YYYY-MM-DD";
    // Past these tests, either --date set both ends to the same day or --from and --to set one end
    // each.
    const engine::Date& first = options.date;
    const engine::Date& last = options.last_date;
    // std::tie compares year, then month, then day; with --from 2024-03-10 --to 2024-02-28 the
    // years are equal and 3 > 2, so the range is empty, while equal ends make one day and pass.
    if (std::tie(first.year, first.month, first.day) > std::tie(last.year, last.month, last.day)) {
        return "the range of days is empty: --from " + texts::iso_date(first) + " is after --to " +
               texts::iso_date(last);
    }

    const std::string_view format = format_name(options.format);
    // Every format left here except csv is for one station on one day; month has already returned
    // above.
    const bool one_station_day = options.format != Format::Csv;
    // all_stations is tested before date_range, so "--station all --from ... --to ... --format
    // json" reports the station first.
    if (one_station_day && options.all_stations) {
        return "--format " + std::string(format) + " is for one station: use --format csv with --station all";
    }
    if (one_station_day && options.date_range) {
        return "--format " + std::string(format) +
               " is for one day (--date): use --format csv with --from and --to";
    }
    // csv, samples and tides take no picture, saving or tide data; json and record skip this loop
    // and may take them.
    if (options.format == Format::Csv || options.format == Format::Samples ||
        options.format == Format::Tides) {
        constexpr std::pair<Apply, std::string_view> single_day_options[] = {
            {apply_picture, "--picture"}, {apply_save, "--save"}, {apply_tide_class, "--tide-class"},
            {apply_high, "--high"},       {apply_low, "--low"},
        };
        for (const auto& [apply, name] : single_day_options) {
            if (given(apply)) {
                return "option " + std::string(name) + " cannot be combined with --format " +
                       std::string(format);
            }
        }
    }
    return {};
}

// Linear search of the table; the first entry whose long name, or non-empty short name, equals the
// text is returned.
const OptionSpec* find_option(std::string_view name) {
    for (const OptionSpec& entry : option_specs) {
        if (name == entry.name || (!entry.short_name.empty() && name == entry.short_name)) return &entry;
    }
    return nullptr;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Pads with spaces up to width and leaves longer text whole, so a left column wider than 24 pushes
// its help text right instead of being cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

// Three digits at most keeps the code in 0..999; leading zeros vanish in the arithmetic: "051"
// gives 0, then 5, then 51.
int parse_station_code(std::string_view text) {
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), is_digit)) return -1;
    int code = 0;
    for (char c : text) code = code * 10 + (c - '0');
    return code;
}

bool parse_iso_date(std::string_view text, engine::Date& date) {
    // Fixed places: four digits, '-', two digits, '-', two digits; "2024-3-05" has nine characters
    // and fails here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // Resets out to zero and reads count digits from first; one non-digit fails the whole parse.
    auto number = [&](std::size_t first, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = first; i < first + count; ++i) {
            if (!is_digit(text[i])) return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    // Parsed into a local and copied out only on success, so a failed parse leaves the caller's
    // date as it was.
    engine::Date parsed;
    if (!number(0, 4, parsed.year) || !number(5, 2, parsed.month) || !number(8, 2, parsed.day)) return false;
    date = parsed;
    return true;
}

bool parse_year_month(std::string_view text, month::YearMonth& ym) {
    // Indices 0 to 3 build the year and 5 and 6 the month, index 4 being the hyphen; "2024-07"
    // gives year 2024, month 7.
    if (text.size() != 7 || text[4] != '-') return false;
    month::YearMonth parsed;
    for (std::size_t i = 0; i < 7; ++i) {
        if (i == 4) continue;
        if (!is_digit(text[i])) return false;
        int& field = i < 4 ? parsed.year : parsed.month;
        field = field * 10 + (text[i] - '0');
    }
    ym = parsed;
    return true;
}

bool parse_clock_time(std::string_view text, ClockTime& time) {
    // The colon position sets the hour width: 1 for "5:07", 2 for "17:45"; text with no colon
    // gives npos, which fails this test.
    const std::size_t colon = text.find(':');
    if (colon != 1 && colon != 2) return false;
    // Exactly two minute digits must follow the colon: "5:07" has size 4 = 1 + 3, while "5:7" and
    // "5:070" fail.
    if (text.size() != colon + 3) return false;
    if (!std::all_of(text.begin(), text.begin() + colon, is_digit) ||
        !std::all_of(text.begin() + colon + 1, text.end(), is_digit))
        return false;
    ClockTime parsed;
    // ClockTime's members start at zero, so the hour accumulates from 0: "17:45" gives 1, then 17.
    for (std::size_t i = 0; i < colon; ++i) parsed.hour = parsed.hour * 10 + (text[i] - '0');
    parsed.minute = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    time = parsed;
    return true;
}

// Values are consumed in the same loop by advancing i past them, and the first problem returns
// with error set. After the loop come, in order, the --help short cut, the --load check, the
// required options and the combination checks.
ParseResult parse_options(std::span<const std::string_view> args, const day::StationCatalogue& catalogue) {
    ParseResult result;
    // Counts how often each table entry was given, indexed like option_specs.
    std::array<int, option_specs.size()> seen{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Rejects bare words, "-" and "--"; values never reach this test, because each is consumed
        // together with its option.
        if (!arg.starts_with("-") || arg == "-" || arg == "--") {
            result.error = "unexpected argument '" + std::string(arg) + "'";
            return result;
        }
        // "--name=value" carries its value; otherwise a value is the next argument.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        // Only long options are split at '=', so "-h=x" is looked up whole and is unknown; with
        // npos, substr keeps the whole argument.
        const std::string_view name = arg.substr(0, equals);
        const OptionSpec* entry = find_option(name);
        if (entry == nullptr) {
            result.error = "unknown option '" + std::string(name) + "'";
            return result;
        }
        // The pointer difference gives the entry's index in option_specs, which also indexes seen.
        const auto index = static_cast<std::size_t>(entry - option_specs.data());
        // Counted before the value is read or applied; --high given three times passes with counts
        // 1 and 2, and the third finds seen equal to max_count, 2.
        if (seen[index] == entry->max_count) {
            result.error = "option " + std::string(entry->name) + " is given more than " +
                           (entry->max_count == 1 ? "once" : "twice");
            return result;
        }
        ++seen[index];
        std::string_view value;
        if (entry->value_name.empty()) {
            if (equals != std::string_view::npos) {
                result.error = "option " + std::string(entry->name) + " takes no value";
                return result;
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        } else {
            result.error = "option " + std::string(entry->name) +
                           " needs a value: " + std::string(entry->name) + " " +
                           std::string(entry->value_name);
            return result;
        }
        // The apply function's message becomes the error; empty means the value was taken into
        // result.options.
        result.error = entry->apply(value, result.options, catalogue);
        if (!result.ok()) return result;
    }
    // --help skips every later check, but an error found in the loop still wins, because the loop
    // returned first.
    if (result.options.help) return result;
    if (!result.options.load_path.empty()) {
        // Reading a saved day computes nothing: options about the computed day make no sense with it.
        for (std::size_t k = 0; k < option_specs.size(); ++k) {
            // Any entry seen other than --load itself is an error; --help cannot reach this test,
            // because it returned above.
            if (seen[k] != 0 && option_specs[k].apply != apply_load) {
                result.error = "option --load cannot be combined with " + std::string(option_specs[k].name);
                return result;
            }
        }
        return result;
    }
    for (std::size_t k = 0; k < option_specs.size(); ++k) {
        // Only --station is marked required in the table; the days are checked by
        // check_days_and_format, since they may come from --date or from --from and --to.
        if (option_specs[k].required && seen[k] == 0) {
            result.error = "missing option " + std::string(option_specs[k].name) + " " +
                           std::string(option_specs[k].value_name);
            return result;
        }
    }
    // The callback tells whether the entry with the given apply function was seen; it searches the
    // table on each call and answers false for a function no entry has.
    result.error = check_days_and_format(result.options, [&](Apply apply) {
        for (std::size_t k = 0; k < option_specs.size(); ++k) {
            if (option_specs[k].apply == apply) return seen[k] != 0;
        }
        return false;
    });
    return result;
}

std::string usage_text() {
    std::string text =
        "Usage: tidegravity-cli --station CODE --date YYYY-MM-DD [--format json|record]\n"
        "                       [--tide-class NAME] [--high HH:MM]... [--low HH:MM]...\n"
        "                       [--picture FILE] [--save]\n"
        "       tidegravity-cli --station CODE|all --date YYYY-MM-DD --format csv [--jobs N]\n"
        "       tidegravity-cli --station CODE|all --from YYYY-MM-DD --to YYYY-MM-DD --format csv\n"
        "                       [--jobs N]\n"
        "       tidegravity-cli --station CODE --date YYYY-MM-DD --format samples\n"
        "       tidegravity-cli --station CODE --date YYYY-MM-DD --format tides\n"
        "       tidegravity-cli --station CODE --month YYYY-MM --format month\n"
        "       tidegravity-cli --load FILE\n"
        "\n"
        "Computes the tidal change of gravity at a tide station over one local day (Japan Standard\n"
        "Time, UTC+9): the Sun and Moon positions, sunrise, sunset, moonrises and moonsets, and the\n"
        "day's gravity maxima and minima in micro-gal with their ranges and rates, and prints them.\n"
        "It can also write the day's graph, save the day as the result panel's \"保  存\" does, and\n"
        "print a saved day as the viewer reads it. With --format csv it computes many days for one or\n"
        "all stations in one call, for a spreadsheet. Output is UTF-8.\n"
        "\n"
        "Options:\n";
    // The option list comes from option_specs in table order, so the help follows any change to
    // the table.
    for (const OptionSpec& entry : option_specs) {
        // An option with a short name shows it first, as "-h, --help".
        std::string left = entry.short_name.empty()
                               ? std::string(entry.name)
                               : std::string(entry.short_name) + ", " + std::string(entry.name);
        if (!entry.value_name.empty()) left += " " + std::string(entry.value_name);
        text += "  " + padded(left, 24) + std::string(entry.help) + "\n";
    }
    text +=
        "\n"
        "Station codes are three digits (leading zeros may be left out). The catalogue holds 125\n"
        "stations in groups of up to sixteen codes per prefecture:\n";
    // The codes of each group, from the catalogue itself.
    const day::StationCatalogue& catalogue = day::station_catalogue;
    // One line per catalogue group that holds a station; groups whose texts are all empty are
    // skipped.
    for (int k = 0; k < day::group_count; ++k) {
        const int first = day::group_first_code(k);
        const auto texts = day::group_stations(catalogue, first);
        const auto count =
            std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
        if (count == 0) continue;
        const std::string_view prefecture = day::prefecture_text_of(first);
        // The first three characters of a station text are its code; the line shows the code of
        // texts[0] to that of texts[count - 1], or a single code when count is 1.
        const std::string codes =
            count == 1 ? texts[0].substr(0, 3) : texts[0].substr(0, 3) + "-" + texts[count - 1].substr(0, 3);
        text +=
            "  " + padded(codes, 9) +
            (prefecture.empty() ? texts[0].substr(4) + " (no label on the map)" : std::string(prefecture)) +
            "\n";
    }
    text +=
        "\n"
        "Output (json): one object with the keys station {code, text, lat, lon}, date, ephemeris\n"
        "{sun_ra, sun_dec, moon_ra, moon_dec, moon_par: values at 0:00, 12:00 and 24:00 in degrees;\n"
        "sun_dist_km, moon_dist_km at 12:00}, gmst0 (degrees), sunrise and sunset (\"\" when none),\n"
        "moonrises and moonsets (lists), and extremes: {kind \"max\" or \"min\", minute (sample minute\n"
        "of detection), clock, micro_gal, range and rate (micro-gal and micro-gal per hour from the\n"
        "extreme before; null for the first)}. Numbers carry all the digits of their double.\n"
        "\n"
        "Output (record): the 45 texts of the day record, one a line, exactly as --save writes them\n"
        "(there in code page 932 with CR LF): year, month/day, prefecture, station, tide class, high\n"
        "tides 1 and 2, low tides 1 and 2, sunrise, sunset, moonrise 1, moonset 1, moonrise 2,\n"
        "moonset 2, four maxima and four minima times, eight table lines, seven ranges, seven rates.\n"
        "Texts not filled are empty lines or keep the result screen's first text. The prefecture is\n"
        "that of the map label listing the station (empty for 511 and 631, which no label lists).\n"
        "Tide times are written as \"  5 時   7 分\"; --high and --low fill the first time, then the\n"
        "second, of their kind.\n"
        "\n"
        "--picture and --save need no display: drawing uses Qt's offscreen platform unless\n"
        "QT_QPA_PLATFORM says otherwise. --picture replaces FILE only once the whole bitmap is on the\n"
        "disk, so that a failed write leaves the file that was there (a link is followed; a pipe or a\n"
        "device is written straight). --save writes elifatad/CODE/YY_MM_DD/YY_MM_DD.bmp and .dat\n"
        "below the working directory (CODE: the three digits of the station text), makes the folders\n"
        "it needs, and replaces a day saved before for the same station and date in one step: a save\n"
        "that fails or is interrupted leaves the old day as it was. It refuses to save through a\n"
        "link in that tree. --load prints the record's texts with the blanks at the start of each\n"
        "line dropped, as the viewer shows them, and reads nothing but the record (a pipe or a device\n"
        "is no record); a damaged record (too short or too long, too big, or not code page 932)\n"
        "prints what could be read (45 lines, missing texts empty) and says so on stderr.\n"
        "\n"
        "Output (csv): a spreadsheet opens it as it is: UTF-8 with a byte order mark, CR LF line\n"
        "ends, a header row, then one row per station-day, stations in code order (--station all:\n"
        "the 125 stations), each station's days from --from to --to (both included). Text fields are\n"
        "in double quotes (a quote inside doubled); numbers, dates and times are not. Columns:\n"
        "  code (three digits), station (its text, e.g. \"331 名古屋\"), date (YYYY-MM-DD),\n"
        "  sunrise, sunset, moonrise1, moonrise2, moonset1, moonset2,\n"
        "  kindN, clockN, micro_galN, rangeN, rateN for the extremes N = 1 to 8 in time order.\n"
        "Times are HH:MM (JST), which spreadsheets read as times of day; an extreme in the last\n"
        "minutes of the pass shows 24:00 or 24:01. An event that does not happen is an empty cell.\n"
        "A third moonrise (moonset) of a day is added to moonrise2 (moonset2) as \"HH:MM / HH:MM\".\n"
        "kind is max or min; micro_gal is the extreme's gravity change, range and rate the change\n"
        "from the extreme before (micro-gal, micro-gal per hour; empty for the first), with the\n"
        "digits of their single-precision values. Days have at most four extremes (eight columns are\n"
        "there, as on the result sheet; a ninth would be left out) and two moonrises or moonsets.\n"
        "Then the sea tides: tide_class (by the lunar day, every station), gauge (the id of the tide\n"
        "gauge on the station's water within 30 km, as --format tides gives it; empty when there is\n"
        "none), and for the first four high and low waters of the day in time order water_kindN\n"
        "(high or low),\n"
        "water_clockN (HH:MM) and water_cmN (height above the gauge's mean sea level in cm, to the\n"
        "millimetre), N = 1 to 4; empty without a gauge or when the day has fewer waters. Last,\n"
        "chart_datum_cm: how far the gauge's chart datum (最低水面) lies below its mean sea level\n"
        "(cm, to the millimetre; empty without a gauge); water_cmN + chart_datum_cm is the height a\n"
        "tide table prints.\n"
        "The rows are computed on --jobs threads and always come in this order.\n"
        "Rows of several stations over several months are made ahead of their turn into a temporary\n"
        "file in $TMPDIR (/tmp when unset), which needs about 14 MB free per year of all stations\n"
        "(125 stations; 0.1 MB per station-year); without that room the run says so on stderr once\n"
        "and makes the rows again in order, about 1.8 times slower. Set TMPDIR to a roomier folder.\n"
        "When stderr is a terminal, a run that lasts shows \" DONE/TOTAL station-days\" there.\n"
        "\n"
        "Output (samples): the same CSV dialect, one row per sample of the day's one-minute pass\n"
        "(1444 rows, minutes -1.5 to 1441.5): minute, total, sun, moon (the tidal gravity change and\n"
        "its Sun and Moon parts in micro-gal, single precision as the extremes), sun_alt_deg and\n"
        "moon_alt_deg (altitudes of the centres in degrees, six decimals).\n"
        "\n"
        "Output (tides): the station's sea tides of the day as one object: station (as in json),\n"
        "date, lunar_day (1 to 30; day 1 is the JST day that holds the new moon), new_moon (that\n"
        "instant, YYYY-MM-DDTHH:MM+09:00), tide_class (大潮, 中潮, 小潮, 長潮 or 若潮, by the lunar day),\n"
        "gauge (null when no tide gauge lies on the station's water within 30 km, else {id, name,\n"
        "lat, lon, distance_km, chart_datum_cm}: the agency's port \"jma/CODE\" with its Japanese name\n"
        "where one serves, else a gauge of the open tide database; chart_datum_cm is how far its\n"
        "chart datum 最低水面 lies below mean sea level), and events: the day's high and low waters\n"
        "in time order, {kind \"high\" or \"low\", minute (whole minutes after 00:00 JST), clock\n"
        "(HH:MM), height_cm (above the gauge's mean sea level, to the millimetre; height_cm +\n"
        "chart_datum_cm is the height a tide table prints)}; empty without a gauge. Harmonic\n"
        "prediction of the astronomical tide from constants fitted to the Japan Meteorological\n"
        "Agency's tide tables (出典：気象庁ホームページ 潮位表の数値を加工して作成) or from TICON-4\n"
        "constants (CC BY 4.0, via the Neaps tide database); not for navigation.\n"
        "Output (month): the month table of one station, in the csv dialect above: one row per day\n"
        "of the month. Columns: code, station, date, weekday (日 to 土), holiday (the name of a\n"
        "national, substitute or citizens' holiday, else empty), moon_age (days since the last new\n"
        "moon at 12:00 JST, one decimal), lunar_day (1 to 30: day 1 holds the new moon), tide_class\n"
        "(大潮, 中潮, 小潮, 長潮 or 若潮 by the lunar day), sunrise, sunset, moonrise1, moonrise2,\n"
        "moonset1, moonset2, max1 to max3 and min1 to min3 (times of the gravity maxima and minima),\n"
        "largest_range (the day's largest change between neighbouring extremes, micro-gal, one\n"
        "decimal), gauge (the id of the tide gauge on the station's water within 30 km, empty for\n"
        "none), then high1, high1_cm_msl to high3, high3_cm_msl and low1, low1_cm_msl to low3,\n"
        "low3_cm_msl: the high and low waters of the day (HH:MM and whole cm above mean sea level;\n"
        "empty without a gauge). More events than columns join the last column of their kind with\n"
        "\" / \".\n"
        "Tide data: the Japan Meteorological Agency's tide tables (加工して作成) or TICON-4 (CC BY\n"
        "4.0) via the open tide database; not for navigation.\n"
        "\n"
        "Exit status: 0 success; 1 the computation failed, the output, the picture or the saved day\n"
        "could not be written (stderr says which), or the record given to --load is damaged (its\n"
        "texts are still printed); 2 bad options or input, or no record can be read at the --load\n"
        "path.\n";
    return text;
}

}  // namespace tg::cli
