// Running the whole program in process, inside a temporary folder.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace merox::test {

struct Outcome {
    int status = 0;
    std::string console;
    std::string listing;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

/// Copies the files of a folder that have one of the extensions into the working directory.
void copyFiles(const std::filesystem::path& folder, const std::set<std::string>& extensions);

/// A temporary folder that is the working directory for as long as the object lives.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

/// Runs the program on 5 March 2013 at 09:07:04. The listing is read from run.OUT.
Outcome runProgram(const std::vector<std::string>& arguments, const std::string& keyboard = "");

/// Writes the commands to run.inp and runs that.
Outcome runCommands(const std::string& commands);

}  // namespace merox::test
