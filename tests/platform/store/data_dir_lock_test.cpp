/*
 * Checks that a data folder has one holder at a time. The tests call take() on a path in a
 * temporary folder and read the returned lock, the outcome and the text in why. The lock lasts as
 * long as the object take() returns, so it is let go by dropping that object or by killing the
 * process that owns it.
 */
#include "platform/store/data_dir_lock.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "run_binary.hpp"

namespace rl {
namespace {

using Outcome = DataDirLock::Outcome;

TEST(DataDirLock, ASecondTakerIsToldTheFolderIsInUseUntilTheFirstLetsGo) {
    test::TempDir dir;
    // Starts at a value other than the one expected, so a take() that leaves it alone fails the
    // test.
    Outcome outcome = Outcome::Failed;
    std::string why;
    auto first = DataDirLock::take(dir.path, outcome, why);
    ASSERT_TRUE(first);
    EXPECT_EQ(outcome, Outcome::Held);
    EXPECT_EQ(why, "");

    EXPECT_FALSE(DataDirLock::take(dir.path, outcome, why));
    EXPECT_EQ(outcome, Outcome::InUse);
    EXPECT_NE(why.find(dir.path.string()), std::string::npos) << why;
    EXPECT_NE(why.find("in use by another running game"), std::string::npos) << why;
    EXPECT_NE(why.find("process " + std::to_string(getpid())), std::string::npos) << why;

    first.reset();
    EXPECT_TRUE(DataDirLock::take(dir.path, outcome, why));
    EXPECT_EQ(outcome, Outcome::Held);
}

TEST(DataDirLock, AHolderKilledOutrightLeavesNoLockBehind) {
    test::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Outcome o;
        std::string why;
        auto lock = DataDirLock::take(dir.path, o, why);
        const char c = lock ? 'y' : 'n';
        // Written only once take() has returned, so the parent's read puts its own attempt after
        // the child's.
        if (write(ready[1], &c, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    Outcome outcome = Outcome::Held;
    std::string why;
    EXPECT_FALSE(DataDirLock::take(dir.path, outcome, why));
    EXPECT_EQ(outcome, Outcome::InUse);

    // SIGKILL runs no destructor in the child, so the lock has to end with the process itself.
    kill(child, SIGKILL);
    int status = 0;
    // kill() only sends the signal; the child is surely gone, its descriptors closed, once
    // waitpid() returns.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // The lock file is still there, and blocks nothing.
    EXPECT_TRUE(std::filesystem::exists(dir / DataDirLock::kFileName));
    EXPECT_TRUE(DataDirLock::take(dir.path, outcome, why));
    EXPECT_EQ(outcome, Outcome::Held);
}

TEST(DataDirLock, AFolderThatCannotHoldTheLockFileIsNamed) {
    test::TempDir dir;
    const auto missing = dir / "no-such-folder";
    Outcome outcome = Outcome::Held;
    std::string why;
    EXPECT_FALSE(DataDirLock::take(missing, outcome, why));
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_NE(why.find(missing.string()), std::string::npos) << why;
}

}  // namespace
}  // namespace rl
