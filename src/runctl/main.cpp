#include <csignal>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "runctl/meromain.h"

namespace {

std::tm localTime() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return local != nullptr ? *local : std::tm{};
}

/// A console that has gone away, or a limit on file size, should make a write fail and not kill the program.
void surviveFailedWrites() {
#if defined(SIGPIPE) && defined(SIGXFSZ)
    for (const int number : {SIGPIPE, SIGXFSZ}) static_cast<void>(std::signal(number, SIG_IGN));
#endif
}

}  // namespace

int main(int argc, char** argv) {
    surviveFailedWrites();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return merox::Meromain(arguments, std::cin, std::cout, localTime);
}
