/*
 * Opens command files, cuts them into lines, and finds by reading ahead which files a run may
 * need. Files are opened in binary mode, so the line reader itself removes the CR of a CR LF.
 */
#include "reader/line_source.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "common/limits.h"
#include "common/text.h"

namespace merox {

std::optional<std::ifstream> openInput(const std::string& path) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
    std::ifstream input(path, std::ios::binary);
    if (!input) return std::nullopt;

    std::string start(kByteOrderMark.size(), ' ');
    if (!input.read(start.data(), count(start)) || start != kByteOrderMark) {
        // A file shorter than the mark leaves the stream in a failed state, which must be cleared
        // before it can return to the start.
        input.clear();
        input.seekg(0);
    }
    return input;
}

std::optional<InputLine> readLine(std::istream& input) {
    if (input.peek() == std::istream::traits_type::eof()) return std::nullopt;
    std::string line;
    long long columns = 0;
    long long length = 0;
    for (char c = 0; input.get(c) && c != '\n';) {
        ++columns;
        if (c != ' ' && c != '\t' && c != '\r') length = columns;
        // Columns beyond the limit are still read and counted, so `length` tells the caller about
        // text that was dropped.
        if (columns <= kKeptColumns) line += c;
    }
    if (line.ends_with('\r')) line.pop_back();
    return InputLine{trimmed(line),
                     static_cast<int>(std::min<long long>(length, std::numeric_limits<int>::max()))};
}

std::optional<std::string> includedFile(const std::string& line) {
    if (!line.starts_with('@')) return std::nullopt;
    // For a lone "@" the search finds nothing, and `min` turns that into an empty name instead of
    // an exception.
    return line.substr(std::min(line.find_first_not_of(" \t", 1), line.size()));
}

std::vector<std::string> inputFiles(const std::string& commandFile) {
    std::set<std::string> found{commandFile};
    // Each pass goes one level deeper: the first finds the files named in the command file, the
    // second those named in them. The set keeps each name once, even if files include each other,
    // and a file that cannot be opened stays in the result.
    for (int depth = 0; depth < kIncludeDepth; ++depth) {
        std::set<std::string> included;
        for (const std::string& path : found) {
            auto input = openInput(path);
            if (!input) continue;
            while (const auto line = readLine(*input)) {
                if (const auto name = includedFile(line->text)) included.insert(*name);
            }
        }
        found.merge(included);
    }
    return {found.begin(), found.end()};
}

}  // namespace merox
