#include "reader/line_source.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "common/limits.h"
#include "common/text.h"

namespace merox {

std::optional<std::ifstream> openInput(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
    std::ifstream input(path, std::ios::binary);
    if (!input) return std::nullopt;
    return input;
}

std::optional<std::string> readLine(std::istream& input) {
    if (input.peek() == std::istream::traits_type::eof()) return std::nullopt;
    std::string line;
    for (char c = 0; input.get(c) && c != '\n';) {
        if (count(line) <= kLineWidth) line += c;
    }
    if (line.ends_with('\r')) line.pop_back();
    return trimmed(std::string_view(line).substr(0, kLineWidth));
}

std::optional<std::string> includedFile(const std::string& line) {
    if (!line.starts_with('@')) return std::nullopt;
    return line.substr(std::min(line.find_first_not_of(" \t", 1), line.size()));
}

std::vector<std::string> inputFiles(const std::string& commandFile) {
    std::set<std::string> found{commandFile};
    for (int depth = 0; depth < kIncludeDepth; ++depth) {
        std::set<std::string> included;
        for (const std::string& path : found) {
            auto input = openInput(path);
            if (!input) continue;
            while (const auto line = readLine(*input)) {
                if (const auto name = includedFile(*line)) included.insert(*name);
            }
        }
        found.merge(included);
    }
    return {found.begin(), found.end()};
}

}  // namespace merox
