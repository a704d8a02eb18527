#include "cli/messages.h"

#include <cerrno>
#include <cstring>

namespace tg::cli {

std::string reason_of(int error) {
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

bool print(std::ostream& out, std::ostream& err, const std::string& text) {
    errno = 0;
    out << text;
    out.flush();
    if (out) return true;
    err << program << ": the output could not be written" << reason_of(errno) << "\n";
    return false;
}

}  // namespace tg::cli
