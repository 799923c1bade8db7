/*
 * Feeds the .inp seeds of the fuzzer to the whole program, which must succeed on them with the
 * .part files copied beforehand.
 */
#include "support/program.h"

namespace merox::test {
namespace {

TEST_F(Program, EverySeedOfTheFuzzerRuns) {
    const std::string seeds = MEROX_SOURCE_DIR "/tests/fuzz/seeds";
    copyFiles(seeds, {".part"});
    for (const auto& seed : std::filesystem::directory_iterator(seeds)) {
        if (seed.path().extension() == ".inp") succeed(readFile(seed));
    }
}

}  // namespace
}  // namespace merox::test
