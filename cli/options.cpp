#include "cli/options.h"

#include <algorithm>
#include <array>

namespace tg::cli {
namespace {

using Apply = std::string (*)(std::string_view value, Options& options,
                              const settings::StationCatalogue& catalogue);

// One option of the command line. An option with an empty value_name is a flag.
struct OptionSpec {
    std::string_view name;        // "--station"
    std::string_view short_name;  // "-h", or empty
    std::string_view value_name;  // shown in the help, e.g. "CODE"
    std::string_view help;
    bool required = false;  // unless --help is given
    Apply apply = nullptr;  // gives the message of a bad value, or ""
};

std::string apply_station(std::string_view value, Options& options,
                          const settings::StationCatalogue& catalogue) {
    const int code = parse_station_code(value);
    if (code < 0) {
        return "bad station code '" + std::string(value) +
               "': give the code of a catalogue station, for example 331";
    }
    if (catalogue.station_text[code].empty()) {
        return "unknown station code '" + std::string(value) + "': no station in the catalogue has this code";
    }
    options.station_code = code;
    return {};
}

std::string apply_date(std::string_view value, Options& options, const settings::StationCatalogue&) {
    engine::Date date;
    if (!parse_iso_date(value, date))
        return "malformed date '" + std::string(value) + "': expected YYYY-MM-DD";
    if (!engine::is_admitted_date(date)) {
        return "date '" + std::string(value) + "' is not admitted: it must be a calendar date from " +
               std::to_string(engine::first_admitted_year) + "-01-01 to " +
               std::to_string(engine::last_admitted_year) + "-12-31";
    }
    options.date = date;
    return {};
}

std::string apply_format(std::string_view value, Options& options, const settings::StationCatalogue&) {
    if (value == "json") {
        options.format = Format::Json;
        return {};
    }
    return "unknown format '" + std::string(value) + "': the formats are json";
}

std::string apply_help(std::string_view, Options& options, const settings::StationCatalogue&) {
    options.help = true;
    return {};
}

// The options in the order the help lists them.
constexpr std::array option_specs{
    OptionSpec{"--station", "", "CODE", "station code of the catalogue, for example 331 or 051 (see below)",
               true, apply_station},
    OptionSpec{"--date", "", "YYYY-MM-DD",
               "local date (UTC+9), a calendar date from 1980-01-01 to 2079-12-31", true, apply_date},
    OptionSpec{"--format", "", "FORMAT", "output format: json (the default)", false, apply_format},
    OptionSpec{"--help", "-h", "", "show this help and exit", false, apply_help},
};

const OptionSpec* find_option(std::string_view name) {
    for (const OptionSpec& spec : option_specs) {
        if (name == spec.name || (!spec.short_name.empty() && name == spec.short_name)) return &spec;
    }
    return nullptr;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

int parse_station_code(std::string_view text) {
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), is_digit)) return -1;
    int code = 0;
    for (char c : text) code = code * 10 + (c - '0');
    return code;
}

bool parse_iso_date(std::string_view text, engine::Date& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    auto number = [&](std::size_t first, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = first; i < first + count; ++i) {
            if (!is_digit(text[i])) return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    engine::Date parsed;
    if (!number(0, 4, parsed.year) || !number(5, 2, parsed.month) || !number(8, 2, parsed.day)) return false;
    date = parsed;
    return true;
}

ParseResult parse_options(std::span<const std::string_view> args,
                          const settings::StationCatalogue& catalogue) {
    ParseResult result;
    std::array<bool, option_specs.size()> seen{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("-") || arg == "-" || arg == "--") {
            result.error = "unexpected argument '" + std::string(arg) + "'";
            return result;
        }
        // "--name=value" carries its value; otherwise a value is the next argument.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const OptionSpec* spec = find_option(name);
        if (spec == nullptr) {
            result.error = "unknown option '" + std::string(name) + "'";
            return result;
        }
        const auto index = static_cast<std::size_t>(spec - option_specs.data());
        if (seen[index]) {
            result.error = "option " + std::string(spec->name) + " is given more than once";
            return result;
        }
        seen[index] = true;
        std::string_view value;
        if (spec->value_name.empty()) {
            if (equals != std::string_view::npos) {
                result.error = "option " + std::string(spec->name) + " takes no value";
                return result;
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        } else {
            result.error = "option " + std::string(spec->name) +
                           " needs a value: " + std::string(spec->name) + " " + std::string(spec->value_name);
            return result;
        }
        result.error = spec->apply(value, result.options, catalogue);
        if (!result.ok()) return result;
    }
    if (result.options.help) return result;
    for (std::size_t k = 0; k < option_specs.size(); ++k) {
        if (option_specs[k].required && !seen[k]) {
            result.error = "missing option " + std::string(option_specs[k].name) + " " +
                           std::string(option_specs[k].value_name);
            return result;
        }
    }
    return result;
}

std::string usage_text() {
    std::string text =
        "Usage: tidegravity-cli --station CODE --date YYYY-MM-DD [--format json]\n"
        "\n"
        "Computes the tidal change of gravity at a tide station over one local day (Japan Standard\n"
        "Time, UTC+9): the Sun and Moon positions, sunrise, sunset, moonrises and moonsets, and the\n"
        "day's gravity maxima and minima in micro-gal with their ranges and rates, and prints them.\n"
        "\n"
        "Options:\n";
    for (const OptionSpec& spec : option_specs) {
        std::string left = spec.short_name.empty()
                               ? std::string(spec.name)
                               : std::string(spec.short_name) + ", " + std::string(spec.name);
        if (!spec.value_name.empty()) left += " " + std::string(spec.value_name);
        text += "  " + padded(left, 24) + std::string(spec.help) + "\n";
    }
    text +=
        "\n"
        "Station codes are three digits (leading zeros may be left out). The catalogue holds 125\n"
        "stations in groups of up to sixteen codes per prefecture:\n";
    // The codes of each group, from the catalogue itself.
    settings::StationCatalogue catalogue;
    settings::fill_catalogue(catalogue);
    for (int k = 0; k < settings::group_count; ++k) {
        const int first = settings::group_first_code(k);
        const auto texts = settings::group_stations(catalogue, first);
        const auto count =
            std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
        if (count == 0) continue;
        const std::string_view prefecture = settings::prefecture_text_of(first);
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
        "Exit status: 0 success, 1 the computation failed, 2 bad options or input.\n";
    return text;
}

}  // namespace tg::cli
