// The outputs of the headless command that need Qt: the texts of the result sheet (the record), the
// day's picture, saving the day and reading a saved day back. They live in a module of their own
// (cli/qt/, installed as lib/tidegravity/libtidegravity-cli-qt.so beside the program's bin/) that the
// command loads only when an option asks for one of them, so that the number outputs (json, csv,
// samples) start without loading Qt at all. This header is the whole interface between the two:
// plain C++, no Qt.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "day/request.h"
#include "engine/day_run.h"

namespace tg::cli {

class QtOutputs {
  public:
    virtual ~QtOutputs() = default;

    // --load: prints the 45 texts of the saved day record at `path`, one a line; the picture beside it
    // is not read. Returns the exit status; messages go to err.
    virtual int print_saved_day(const std::string& path, std::ostream& out, std::ostream& err) = 0;

    // The day's 45 record texts as the result screen holds them after its run, UTF-8, each followed by
    // "\n".
    virtual std::string record_lines(const engine::DayRun& run, const day::DayRequest& request) = 0;

    // Makes sure that a Qt GUI application exists, for the drawing and its fonts (off screen unless
    // QT_QPA_PLATFORM names a platform); false when none can be had. Called before anything is drawn.
    virtual bool start_gui() = 0;

    // Draws the computed day, writes the picture to `picture_path` (unless it is empty) and saves the
    // day at its location when `save` is set. Returns the exit status; messages go to err.
    virtual int write_day(const engine::DayRun& run, const day::ConfirmedDay& day,
                          const std::string& picture_path, bool save, std::ostream& err) = 0;
};

// Gives the Qt outputs, or nullptr with the reason in `error`.
using QtOutputsSource = std::function<std::unique_ptr<QtOutputs>(std::string& error)>;

// The name of the module's one exported function: `extern "C" QtOutputs* tg_cli_qt_outputs()`, which
// makes a new object that the caller deletes.
inline constexpr const char* qt_outputs_entry = "tg_cli_qt_outputs";

}  // namespace tg::cli
