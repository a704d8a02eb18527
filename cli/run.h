// The headless command as a function of its arguments and its two output streams.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

namespace tg::cli {

// Makes sure that a QGuiApplication exists, for the drawing and its fonts; false when none can be
// had. Called only by runs that draw (--picture, --save).
using GuiStarter = std::function<bool()>;

// Runs the command for the arguments after the program name: prints the result on out, or one
// message on err; writes the files the options ask for. Returns the exit status (exit_ok,
// exit_failure or exit_usage of options.h). Without a starter, drawing needs a QGuiApplication that
// exists already. When err is a terminal, a csv run that lasts shows its progress there.
int run_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                const GuiStarter& start_gui = {}, bool err_is_terminal = false);

}  // namespace tg::cli
