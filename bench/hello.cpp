// The peer of a short command run: a C++ program that prints one line through the C++ streams and
// exits, linked as tidegravity-cli is (its own C++ runtime). scripts/measure-command.py starts it in
// turn with the command.
#include <iostream>

int main() {
    std::cout << "hello, world\n";
    return 0;
}
