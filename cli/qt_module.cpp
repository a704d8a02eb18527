#include "cli/qt_module.h"

#include "loader/module.h"

namespace tg::cli {

namespace {

// Set by the build from where the installation puts the program and the module.
constexpr const char* module_from_program = TG_QT_MODULE_FROM_PROGRAM;

}  // namespace

std::string qt_module_path() {
    return loader::beside_program(module_from_program);
}

std::unique_ptr<QtOutputs> load_qt_module(std::string& error) {
    using Entry = QtOutputs* (*)();
    auto entry = reinterpret_cast<Entry>(loader::module_entry(qt_module_path(), qt_outputs_entry, error));
    if (entry == nullptr) return nullptr;
    return std::unique_ptr<QtOutputs>(entry());
}

}  // namespace tg::cli
