// tidegravity-cli: computes days for stations and prints them (see --help). The program links no Qt
// library: the outputs that need Qt come from the module that cli/qt_module.h loads when asked.
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/qt_module.h"
#include "cli/run.h"
#include "day/request.h"

namespace {

// The folder the program was started in; empty when it cannot be read (then saved days cannot be
// placed, and a save says so).
std::string working_folder() {
    std::string path(256, '\0');
    while (::getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE) return {};
        path.resize(path.size() * 2);
    }
    path.resize(path.find('\0'));
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string folder = working_folder();
    return tg::cli::run_command(args, std::cout, std::cerr,
                                folder.empty() ? std::string() : tg::day::result_root_of(folder),
                                tg::cli::load_qt_module, ::isatty(STDERR_FILENO) == 1);
}
