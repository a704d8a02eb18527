#include "cli/run.h"

#include <exception>
#include <memory>

#include "cli/day_json.h"
#include "cli/options.h"
#include "engine/day_run.h"

namespace tg::cli {

int run_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    constexpr std::string_view program = "tidegravity-cli";
    try {
        const auto catalogue = std::make_unique<settings::StationCatalogue>();
        settings::fill_catalogue(*catalogue);

        const ParseResult parsed = parse_options(args, *catalogue);
        if (!parsed.ok()) {
            err << program << ": " << parsed.error << "\n"
                << "Try '" << program << " --help' for more information.\n";
            return exit_usage;
        }
        const Options& options = parsed.options;
        if (options.help) {
            out << usage_text();
            out.flush();
            return out ? exit_ok : exit_failure;
        }

        const int code = options.station_code;
        const engine::Station station{catalogue->station_lat[code], catalogue->station_lon[code]};
        const auto run = std::make_unique<engine::DayRun>(engine::compute_day(options.date, station));
        switch (options.format) {
            case Format::Json:
                out << day_json(*run, StationRef{code, catalogue->station_text[code]});
                break;
        }
        out.flush();
        if (!out) {
            err << program << ": the output could not be written\n";
            return exit_failure;
        }
        return exit_ok;
    } catch (const std::exception& e) {
        err << program << ": the computation failed: " << e.what() << "\n";
        return exit_failure;
    }
}

}  // namespace tg::cli
