#include "common/output.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <utility>

#include "support/program.h"

namespace merox::test {
namespace {

constexpr const char* kBusy =
    " Error creating output file: run.OUT (another run of run is under way)\nBad Exit";

/// A process that holds the lock on a file until it is killed.
class Holder {
public:
    explicit Holder(const std::string& path) {
        std::array<int, 2> ends{};
        EXPECT_EQ(pipe(ends.data()), 0);
        pid_ = fork();
        if (pid_ == 0) {
            FileLock lock;
            const char held = lock.tryLock(path) == 0 ? 'y' : 'n';
            if (write(ends[1], &held, 1) != 1) _exit(1);
            while (true) pause();
        }
        char held = 0;
        EXPECT_EQ(read(ends[0], &held, 1), 1);
        EXPECT_EQ(held, 'y');
        close(ends[0]);
        close(ends[1]);
    }

    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { kill(); }

    /// Ends it as a crash would, without a word to its files. Returns whether it was a kill that ended it.
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool killed = waitpid(std::exchange(pid_, -1), &status, 0) > 0 && WIFSIGNALED(status);
        return killed;
    }

private:
    pid_t pid_;
};

TEST_F(Program, ASecondRunOfABaseTouchesNoneOfTheFirstsFiles) {
    const std::string commands = cat(tinyModel(), "ISOP=NODE=2;<\nEND.\n");
    writeFile("run.OUT", "the listing of the other run");
    writeFile("run.ISO", "the isopleths of the other run");

    FileLock other;  // as the other run holds it, within this process
    ASSERT_EQ(other.tryLock("run.OUT"), 0);
    for (const char* file : {"run.inp", "run.txt"}) {  // two command files of one base
        writeFile(file, commands);
        const Outcome outcome = runProgram({file});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.console, HasSubstr(kBusy));
    }
    EXPECT_EQ(readFile("run.OUT"), "the listing of the other run");
    EXPECT_EQ(readFile("run.ISO"), "the isopleths of the other run");
    EXPECT_FALSE(std::filesystem::exists("run.dat"));

    other.release();
    EXPECT_EQ(runCommands(commands).status, 0);
    EXPECT_EQ(runCommands(commands).status, 0);  // a finished run holds nothing
    EXPECT_THAT(readFile("run.ISO"), Not(HasSubstr("other run")));
}

TEST_F(Program, AKilledRunLeavesNoLockBehind) {
    Holder other("run.OUT");
    const Outcome refused = runCommands(tinyModel() + "END.\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.console, HasSubstr(kBusy));
    EXPECT_EQ(refused.listing, "");

    ASSERT_TRUE(other.kill());
    const Outcome outcome = runCommands(tinyModel() + "END.\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.console, HasSubstr("Succesful Completion"));
}

}  // namespace
}  // namespace merox::test
