// Loading the program's modules: shared objects installed beside the program (lib/tidegravity/ next to
// its bin/) that it opens only when it needs what they hold, each with one exported function that
// makes the module's object.
#pragma once

#include <string>

namespace tg::loader {

// The path of `relative` (for example "../lib/tidegravity/x.so") from the running program's own
// folder, or empty when the program's path cannot be read.
std::string beside_program(const std::string& relative);

// Opens the module at `path` for good (Qt's libraries are not made to be unloaded while the program
// runs) and gives its exported function `entry`, or nullptr with the reason in `error`.
void* module_entry(const std::string& path, const char* entry, std::string& error);

}  // namespace tg::loader
