// The headless command as a function of its arguments and its two output streams.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace tg::cli {

// Runs the command for the arguments after the program name: prints the result on out, or one
// message on err. Returns the exit status (exit_ok, exit_failure or exit_usage of options.h).
int run_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace tg::cli
