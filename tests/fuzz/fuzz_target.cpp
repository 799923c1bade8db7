// Runs the whole program on the fuzzer's bytes and holds it to its promise: it ends normally with no NaN or
// infinity in any output, or with a message and status 1.
#include <cstdint>
#include <cstdlib>

#include "common/text.h"
#include "support/sandbox.h"

namespace {

namespace fs = std::filesystem;
using namespace merox::test;

bool mentionsNonFinite(const std::string& text) {
    const std::string upper = merox::UPCASE(text);
    return upper.find("NAN") != std::string::npos || upper.find("INF ") != std::string::npos ||
           upper.find("INF\n") != std::string::npos;
}

bool keptPromise(const std::string& commands, const Outcome& outcome) {
    if (outcome.status == 1) return !outcome.console.ends_with("Normal Exit\n");
    if (outcome.status != 0 || !outcome.console.ends_with("Normal Exit\n")) return false;

    // Names and titles are echoed, and the mechanism listing speaks of "kinf".
    const std::string upper = merox::UPCASE(commands);
    for (const char* word : {"NAN", "INF", "MLIS"}) {
        if (upper.find(word) != std::string::npos) return true;
    }
    for (const auto& file : fs::directory_iterator(".")) {
        if (file.path().extension() != ".grd" && mentionsNonFinite(readFile(file))) return false;
    }
    return !mentionsNonFinite(outcome.console);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string commands(data, data + size);
    bool kept = false;
    {
        const Sandbox sandbox;
        copyFiles(MEROX_SOURCE_DIR "/tests/fuzz/seeds", {".part"});
        kept = keptPromise(commands, runCommands(commands));
    }
    if (!kept) std::abort();
    return 0;
}
