// tidegravity-cli: computes days for stations and prints them (see --help).
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/offscreen_gui.h"
#include "cli/run.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Only a run that draws makes the application.
    tg::cli::OffscreenGui gui;
    return tg::cli::run_command(
        args, std::cout, std::cerr, [&gui] { return gui.start(); }, ::isatty(STDERR_FILENO) == 1);
}
