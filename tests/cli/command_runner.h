// Runs the command for the tests: in process, or as the built program through the shell.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/qt/outputs.h"
#include "cli/run.h"
#include "day/request.h"

namespace tg::cli::testing {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// In process: saved days below the current directory, the Qt outputs linked in (no module loaded).
inline Outcome run_in_process(std::vector<std::string_view> args) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome o;
    const auto qt_outputs = [](std::string&) { return make_qt_outputs(); };
    o.status = run_command(args, out, err, day::result_root_of(std::filesystem::current_path().string()),
                           qt_outputs);
    o.out = out.str();
    o.err = err.str();
    return o;
}

inline std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program through the shell with single-quoted arguments, in `working_dir` when one is given,
// and without any display or Qt platform in its environment. Its standard output goes to `out_path`
// when one is given (and `out` stays empty).
inline Outcome run_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& working_dir = {}, const std::string& out_path = {}) {
    static int calls = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tidegravity-cli-test-" + std::to_string(::getpid()) + "-" + std::to_string(++calls));
    std::filesystem::create_directories(dir);
    std::string command;
    if (!working_dir.empty()) command += "cd '" + working_dir + "' && ";
    command += "env -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY '" + program + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + (out_path.empty() ? (dir / "out").string() : out_path) + "' 2>'" +
               (dir / "err").string() + "'";
    Outcome o;
    const int raw = std::system(command.c_str());
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = read_all(dir / "out");
    o.err = read_all(dir / "err");
    std::filesystem::remove_all(dir);
    return o;
}

// The built command, with its Qt module beside it as the build puts it.
inline Outcome run_binary(const std::vector<std::string>& args, const std::string& working_dir = {},
                          const std::string& out_path = {}) {
    return run_program(TIDEGRAVITY_CLI, args, working_dir, out_path);
}

}  // namespace tg::cli::testing
