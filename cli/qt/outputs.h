// The command's Qt outputs (cli/qt_outputs.h) as this module makes them. The module's entry function
// returns one; tests that run the command in process take theirs from here directly.
#pragma once

#include <memory>

#include "cli/qt_outputs.h"

namespace tg::cli {

std::unique_ptr<QtOutputs> make_qt_outputs();

}  // namespace tg::cli
