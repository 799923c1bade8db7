// The lines of a command file and of the files it includes.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace merox {

constexpr int kLineWidth = 141;        ///< columns of a line that may hold commands; comments may run on
constexpr int kKeptColumns = 1 << 16;  ///< columns of a line that are kept: only a comment line may be longer
constexpr int kIncludeDepth = 2;       ///< how deep include files may nest

/// One line of a file of commands, without its LF or CR LF.
struct InputLine {
    std::string text;  ///< its first `kKeptColumns` columns, without trailing blanks and TABs
    int length = 0;    ///< the column of its last character that is not a blank or a TAB
};

/// Opens a file of commands, after the UTF-8 byte-order mark that some editors put at its start. Only regular
/// files qualify: a device or a pipe might never end.
std::optional<std::ifstream> openInput(const std::string& path);

/// The next line; none at the end.
std::optional<InputLine> readLine(std::istream& input);

/// The file that a line includes, if it is an include line.
std::optional<std::string> includedFile(const std::string& line);

/// The command file and every file that it may come to include, found by reading ahead.
std::vector<std::string> inputFiles(const std::string& commandFile);

}  // namespace merox
