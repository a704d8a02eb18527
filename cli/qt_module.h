// Loading the command's Qt module (see qt_outputs.h) from beside the program.
#pragma once

#include <memory>
#include <string>

#include "cli/qt_outputs.h"

namespace tg::cli {

// The module's path for the running program (found through /proc/self/exe): the same relative path
// from the program's folder in the build tree (build/cli/ and build/lib/tidegravity/) as after
// installation (bin/ and lib/tidegravity/). Empty when the program's own path cannot be read.
std::string qt_module_path();

// Loads the module (once; it stays loaded until the program ends) and makes its outputs. On failure
// returns nullptr and says why in `error`: the module's path and the loader's message.
std::unique_ptr<QtOutputs> load_qt_module(std::string& error);

}  // namespace tg::cli
