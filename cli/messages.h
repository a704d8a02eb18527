// What the command says: its name before every message, and printing that notices a full disk.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace tg::cli {

inline constexpr std::string_view program = "tidegravity-cli";

// The reason of a failed system call, for a message: ": No space left on device"; empty for 0.
std::string reason_of(int error);

// Prints the text; when it does not all reach its destination, says so on err and returns false.
bool print(std::ostream& out, std::ostream& err, const std::string& text);

}  // namespace tg::cli
