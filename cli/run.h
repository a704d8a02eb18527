// The headless command as a function of its arguments, its two output streams and where it runs.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "cli/qt_outputs.h"

namespace tg::cli {

// Runs the command for the arguments after the program name: prints the result on out, or one
// message on err; writes the files the options ask for, saved days below `result_root`
// ("<working folder>/elifatad"). Returns the exit status (exit_ok, exit_failure or exit_usage of
// options.h). The record, the picture, saving and --load take the Qt outputs from `qt_outputs`, which
// is asked only then, once; json, csv and samples never ask. When err is a terminal, a csv run that
// lasts shows its progress there.
int run_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                std::string_view result_root, const QtOutputsSource& qt_outputs,
                bool err_is_terminal = false);

}  // namespace tg::cli
