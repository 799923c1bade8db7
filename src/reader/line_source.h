// The lines of a command file and of the files it includes.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace merox {

constexpr int kLineWidth = 141;   ///< columns of a line that are read; the rest is dropped
constexpr int kIncludeDepth = 2;  ///< how deep include files may nest

/// Opens a file of commands. Only regular files qualify: a device or a pipe might never end.
std::optional<std::ifstream> openInput(const std::string& path);

/// The next line, cut to `kLineWidth` and without trailing blanks or its LF or CR LF; none at the end.
std::optional<std::string> readLine(std::istream& input);

/// The file that a line includes, if it is an include line.
std::optional<std::string> includedFile(const std::string& line);

/// The command file and every file that it may come to include, found by reading ahead.
std::vector<std::string> inputFiles(const std::string& commandFile);

}  // namespace merox
