/*
 * Gives each test a private working directory and runs the program inside the test process with
 * texts in place of keyboard and screen. File names are relative, so a Sandbox must exist before
 * anything is written or run.
 */
#include "support/sandbox.h"

#include <fstream>
#include <random>
#include <sstream>

#include "runctl/meromain.h"

namespace merox::test {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ostringstream text;
    // A missing file reads as empty text.
    if (fs::is_regular_file(path)) text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void copyFiles(const fs::path& folder, const std::set<std::string>& extensions) {
    for (const fs::path& path : fs::directory_iterator(folder)) {
        if (extensions.contains(path.extension().string())) writeFile(path.filename(), readFile(path));
    }
}

Sandbox::Sandbox() : previous_(fs::current_path()) {
    std::random_device random;
    do {
        folder_ = fs::temp_directory_path() / ("merox-" + std::to_string(random()));
    } while (!fs::create_directory(folder_));
    fs::current_path(folder_);
}

Sandbox::~Sandbox() {
    std::error_code ignored;
    // The folder is left before it is removed, and errors are swallowed because a destructor must
    // not throw.
    fs::current_path(previous_, ignored);
    fs::remove_all(folder_, ignored);
}

Outcome runProgram(const std::vector<std::string>& arguments, const std::string& keyboard) {
    const auto clock = [] {
        std::tm time{};
        // Years count from 1900 and months from 0.
        time.tm_year = 113;
        time.tm_mon = 2;
        time.tm_mday = 5;
        time.tm_hour = 9;
        time.tm_min = 7;
        time.tm_sec = 4;
        return time;
    };
    std::istringstream typed(keyboard);
    std::ostringstream screen;
    const int status = Meromain(arguments, typed, screen, clock);
    return {status, screen.str(), readFile("run.OUT")};
}

Outcome runCommands(const std::string& commands) {
    writeFile("run.inp", commands);
    return runProgram({"run.inp"});
}

}  // namespace merox::test
