#include "loader/module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace tg::loader {

std::string beside_program(const std::string& relative) {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return {};
    const std::string program(self, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    if (slash == std::string::npos) return {};
    return program.substr(0, slash + 1) + relative;
}

void* module_entry(const std::string& path, const char* entry, std::string& error) {
    if (path.empty()) {
        error = "the program's own path cannot be read";
        return nullptr;
    }
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = ::dlerror();
        error = why != nullptr ? why : path + ": cannot be loaded";
        return nullptr;
    }
    void* function = ::dlsym(module, entry);
    if (function == nullptr) error = path + ": no " + entry;
    return function;
}

}  // namespace tg::loader
