#include "cli/run.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>

#include "cli/csv.h"
#include "cli/csv_run.h"
#include "cli/day_json.h"
#include "cli/day_outputs.h"
#include "cli/options.h"
#include "engine/day_run.h"
#include "store/result_store.h"

namespace tg::cli {
namespace {

constexpr std::string_view program = "tidegravity-cli";

std::string local_text(const QString& text) {
    return text.toStdString();
}

bool gui_available(const GuiStarter& start_gui) {
    if (start_gui && !start_gui()) return false;
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The reason of the last failed system call, for a message: ": No space left on device".
std::string reason_of(int error) {
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

// Prints the text; when it does not all reach its destination, says so on stderr.
bool print(std::ostream& out, std::ostream& err, const std::string& text) {
    errno = 0;
    out << text;
    out.flush();
    if (out) return true;
    err << program << ": the output could not be written" << reason_of(errno) << "\n";
    return false;
}

// --load: the texts of a saved day record as the viewer reads them. Only the texts are printed, so
// the day picture beside the record is not read.
int print_saved_day(const std::string& path, std::ostream& out, std::ostream& err) {
    const store::LoadedDay day = store::load_day_record(QString::fromStdString(path));
    if (day.status == store::RecordStatus::missing) {
        err << program << ": no day record can be read at '" << path << "'\n";
        return exit_usage;
    }
    if (!print(out, err, record_lines(day.texts))) return exit_failure;
    if (day.status == store::RecordStatus::damaged) {
        err << program << ": the day record '" << path
            << "' is damaged (not 45 lines of code page 932): what could be read was printed\n";
        return exit_failure;
    }
    return exit_ok;
}

// --format csv: every station-day of the options, in parallel, rows in station and date order.
int print_csv(const Options& options, const day::StationCatalogue& catalogue, std::ostream& out,
              std::ostream& err, bool err_is_terminal) {
    const CsvRun run{station_codes(options, catalogue), days_from_to(options.date, options.last_date),
                     jobs_for(options)};
    std::optional<ProgressMeter> progress;
    if (err_is_terminal) progress.emplace(err, run.codes.size() * run.days.size());
    if (!write_csv_run(run, catalogue, out, progress ? &*progress : nullptr)) {
        err << program << ": the output could not be written\n";
        return exit_failure;
    }
    return exit_ok;
}

}  // namespace

int run_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                const GuiStarter& start_gui, bool err_is_terminal) {
    try {
        const auto catalogue = std::make_unique<day::StationCatalogue>();
        day::fill_catalogue(*catalogue);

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
        if (!options.load_path.empty()) return print_saved_day(options.load_path, out, err);
        if (options.format == Format::Csv) return print_csv(options, *catalogue, out, err, err_is_terminal);

        const bool draws = !options.picture_path.empty() || options.save;
        if (draws && !gui_available(start_gui)) {
            err << program << ": the picture cannot be drawn: no Qt GUI application could be started\n";
            return exit_failure;
        }

        const int code = options.station_code;
        const engine::Station station{catalogue->station_lat[code], catalogue->station_lon[code]};
        const auto run = std::make_unique<engine::DayRun>(engine::compute_day(options.date, station));
        const screens::CalcSettings settings = calc_settings_for(options, *catalogue, QDir::currentPath());
        const bool needs_texts = options.format == Format::Record || options.save;
        const store::RecordTexts texts =
            needs_texts ? record_texts_for(*run, settings) : store::RecordTexts{};

        std::string text;
        switch (options.format) {
            case Format::Json:
                text = day_json(*run, StationRef{code, catalogue->station_text[code]});
                break;
            case Format::Record:
                text = record_lines(texts);
                break;
            case Format::Samples:
                text = samples_csv(*run);
                break;
            case Format::Csv:
                break;  // printed above
        }
        if (!print(out, err, text)) return exit_failure;

        int status = exit_ok;
        if (draws) {
            const QImage picture = day_picture(*run);
            if (!options.picture_path.empty()) {
                // Whole or not at all, as the store writes: a file that was there stays when the
                // new one cannot be written in full.
                QByteArray bitmap;
                errno = 0;
                if (!store::encode_day_picture(picture, bitmap) ||
                    !store::replace_file(QString::fromStdString(options.picture_path), bitmap)) {
                    err << program << ": the picture could not be written to '" << options.picture_path << "'"
                        << reason_of(errno) << "\n";
                    status = exit_failure;
                }
            }
            if (options.save) {
                const store::SaveResult saved = store::save_day_result(picture, texts, settings);
                if (!saved.saved) {
                    err << program << ": "
                        << local_text(saved.message.isEmpty() ? store::save_failed_message : saved.message)
                        << "\n";
                    status = exit_failure;
                }
            }
        }
        return status;
    } catch (const std::exception& e) {
        err << program << ": the computation failed: " << e.what() << "\n";
        return exit_failure;
    }
}

}  // namespace tg::cli
