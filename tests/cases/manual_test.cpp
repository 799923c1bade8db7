// Runs the snippets of the manual, so that its pages cannot drift from the program.
#include <cmath>
#include <iterator>
#include <sstream>

#include "support/program.h"

namespace merox::test {
namespace {

namespace fs = std::filesystem;

struct Block {
    std::string kind;
    std::string text;
};

std::vector<Block> blocksOf(const fs::path& page) {
    std::vector<Block> blocks;
    bool inside = false;
    for (const std::string& line : linesOf(readFile(page))) {
        if (line.starts_with("```")) {
            inside = !inside;
            if (inside) blocks.push_back({line.substr(3), ""});
        } else if (inside) {
            blocks.back().text += line + "\n";
        }
    }
    return blocks;
}

/// A snippet without END is run on the city, and a day is run after it.
std::string completed(const std::string& snippet) {
    if (snippet.ends_with("END.\n")) return snippet;
    std::string city = readFile("city.scn");
    if (occurrences(snippet, "EMIS[") + occurrences(snippet, "MASS[") > 0) city.resize(city.find("MASS["));
    return cat("@radm2.mec\n@radm2.zen\n", city, snippet, kCityCalc, "<");
}

/// The last digits of a result may differ between mathematical libraries.
bool readsAlike(const std::string& shown, const std::string& written) {
    const auto wordsOf = [](const std::string& line) {
        std::istringstream stream(line);
        return std::vector<std::string>(std::istream_iterator<std::string>(stream), {});
    };
    const auto alike = [](const std::string& a, const std::string& b) {
        const Numbers x = numbersIn(a);
        const Numbers y = numbersIn(b);
        return a == b || (!x.empty() && !y.empty() && std::abs(x[0] - y[0]) <= 0.02 * std::abs(x[0]));
    };
    const auto a = wordsOf(shown);
    const auto b = wordsOf(written);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), alike);
}

using Manual = Program;

TEST_F(Manual, EverySnippetRunsAndWritesWhatIsShown) {
    std::vector<fs::path> pages{MEROX_SOURCE_DIR "/README.md"};
    for (const fs::path& page : fs::directory_iterator(MEROX_SOURCE_DIR "/docs")) {
        if (page.extension() == ".md") pages.push_back(page);
    }
    int snippets = 0;
    std::vector<std::string> written;
    for (const fs::path& page : pages) {
        for (const auto& [kind, text] : blocksOf(page)) {
            if (kind == "merox") {
                for (const char* file : {"run.rty", "run.IRR"}) fs::remove(file);
                const std::string listing = succeed(completed(text)).listing;
                written = linesOf(listing + readFile("run.rty") + readFile("run.IRR"));
                ++snippets;
            }
            if (kind != "output") continue;
            for (const std::string& shown : linesOf(text)) {
                EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                        [&](const std::string& line) { return readsAlike(shown, line); }))
                    << page << " shows\n"
                    << shown;
            }
        }
    }
    EXPECT_GT(snippets, 0);
}

}  // namespace
}  // namespace merox::test
