#include "cli/qt_module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace tg::cli {

namespace {

// Set by the build from where the installation puts the program and the module.
constexpr const char* module_from_program = TG_QT_MODULE_FROM_PROGRAM;

}  // namespace

std::string qt_module_path() {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return {};
    const std::string program(self, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    if (slash == std::string::npos) return {};
    return program.substr(0, slash + 1) + module_from_program;
}

std::unique_ptr<QtOutputs> load_qt_module(std::string& error) {
    const std::string path = qt_module_path();
    if (path.empty()) {
        error = "the program's own path cannot be read";
        return nullptr;
    }
    // Never closed: Qt's libraries are not made to be unloaded while the program runs.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = ::dlerror();
        error = why != nullptr ? why : path + ": cannot be loaded";
        return nullptr;
    }
    using Entry = QtOutputs* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(module, qt_outputs_entry));
    if (entry == nullptr) {
        error = path + ": no " + qt_outputs_entry;
        return nullptr;
    }
    return std::unique_ptr<QtOutputs>(entry());
}

}  // namespace tg::cli
