#include "cli/run.h"

#include <cerrno>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "cli/confirmed_day.h"
#include "cli/csv.h"
#include "cli/csv_run.h"
#include "cli/day_json.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/tides_json.h"
#include "engine/day_run.h"
#include "month/month_table.h"
#include "texts/clocks.h"
#include "texts/month_csv.h"

namespace tg::cli {
namespace {

// The Qt outputs, had from their source on first use.
class QtPart {
  public:
    explicit QtPart(const QtOutputsSource& source) : source_(source) {}

    // The outputs, or nullptr after saying on err why they cannot be had.
    QtOutputs* get(std::ostream& err) {
        if (outputs_) return outputs_.get();
        std::string error = "none was given";
        if (source_) outputs_ = source_(error);
        if (!outputs_)
            err << program << ": the record, the picture, saving and --load need the command's Qt module, "
                << "which could not be loaded: " << error << "\n";
        return outputs_.get();
    }

  private:
    const QtOutputsSource& source_;
    std::unique_ptr<QtOutputs> outputs_;
};

// --format csv: every station-day of the options, in parallel, rows in station and date order.
int print_csv(const Options& options, const day::StationCatalogue& catalogue, std::ostream& out,
              std::ostream& err, bool err_is_terminal) {
    const CsvRun run{station_codes(options, catalogue), days_from_to(options.date, options.last_date),
                     jobs_for(options)};
    std::optional<ProgressMeter> progress;
    if (err_is_terminal) progress.emplace(err, run.codes.size() * run.days.size());
    errno = 0;
    if (!write_csv_run(run, catalogue, out, progress ? &*progress : nullptr, {}, &err)) {
        err << program << ": the output could not be written" << reason_of(errno) << "\n";
        return exit_failure;
    }
    return exit_ok;
}

// --format tides: the station's sea tides of the day; no gravity is computed.
int print_tides(const Options& options, const day::StationCatalogue& catalogue, std::ostream& out,
                std::ostream& err) {
    const day::Station& station = *catalogue.find(options.station_code);
    const engine::Station position{station.lat, station.lon};
    const std::optional<tides::StationTides> tides =
        tides::station_tides(position.lat, position.lon, options.date);
    if (!tides) {
        err << program << ": the sea tides cannot be computed for " << texts::iso_date(options.date) << "\n";
        return exit_failure;
    }
    const std::string text =
        tides_json(*tides, position, options.date, StationRef{options.station_code, station.text});
    return print(out, err, text) ? exit_ok : exit_failure;
}

// --format month: the station's month table, one row per day.
int print_month(const Options& options, const day::StationCatalogue& catalogue, std::ostream& out,
                std::ostream& err) {
    const day::Station& station = *catalogue.find(options.station_code);
    const auto table = month::compute_month(options.month, {station.lat, station.lon});
    if (!table) {
        err << program << ": the month could not be computed\n";
        return exit_failure;
    }
    const std::string text = texts::month_csv(*table, options.station_code, station.text);
    return print(out, err, text) ? exit_ok : exit_failure;
}

}  // namespace

int run_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                std::string_view result_root, const QtOutputsSource& qt_outputs, bool err_is_terminal) {
    QtPart qt_part(qt_outputs);
    try {
        const day::StationCatalogue* const catalogue = &day::station_catalogue;

        const ParseResult parsed = parse_options(args, *catalogue);
        if (!parsed.ok()) {
            err << program << ": " << parsed.error << "\n"
                << "Try '" << program << " --help' for more information.\n";
            return exit_usage;
        }
        const Options& options = parsed.options;
        if (options.help) {
            return print(out, err, usage_text()) ? exit_ok : exit_failure;
        }
        if (!options.load_path.empty()) {
            QtOutputs* qt = qt_part.get(err);
            return qt != nullptr ? qt->print_saved_day(options.load_path, out, err) : exit_failure;
        }
        if (options.format == Format::Csv) return print_csv(options, *catalogue, out, err, err_is_terminal);
        if (options.format == Format::Tides) return print_tides(options, *catalogue, out, err);
        if (options.format == Format::Month) return print_month(options, *catalogue, out, err);

        // Only the record and the drawing need Qt; the numbers never load it.
        const bool draws = !options.picture_path.empty() || options.save;
        QtOutputs* qt = nullptr;
        if (draws || options.format == Format::Record) {
            qt = qt_part.get(err);
            if (qt == nullptr) return exit_failure;
        }
        if (draws && !qt->start_gui()) {
            err << program << ": the picture cannot be drawn: no Qt GUI application could be started\n";
            return exit_failure;
        }

        const int code = options.station_code;
        const day::ConfirmedDay day = confirmed_day_for(options, *catalogue, result_root);
        const auto run =
            std::make_unique<engine::DayRun>(engine::compute_day(options.date, day.request.station()));

        std::string text;
        switch (options.format) {
            case Format::Json:
                text = day_json(*run, StationRef{code, catalogue->text(code)});
                break;
            case Format::Record:
                text = qt->record_lines(*run, day.request);
                break;
            case Format::Samples:
                text = samples_csv(*run);
                break;
            case Format::Csv:
            case Format::Tides:
            case Format::Month:
                break;  // printed above
        }
        if (!print(out, err, text)) return exit_failure;
        return draws ? qt->write_day(*run, day, options.picture_path, options.save, err) : exit_ok;
    } catch (const std::exception& e) {
        err << program << ": the computation failed: " << e.what() << "\n";
        return exit_failure;
    }
}

}  // namespace tg::cli
