/*
 * Checks that a user folder has one holder at a time, first with lock objects directly and then by
 * starting the real game on a folder that is already locked. The lock lives as long as its
 * UserFolderLock object, so the inner scopes decide when it is given back.
 */
#include "engine/platform/UserFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

TEST(UserFolderLock, OneHolderAtATimeUntilItLetsGo) {
    const fs::path dir = test::FreshTempDir("meadow-lock");
    {
        UserFolderLock first(dir);
        EXPECT_TRUE(first.locked()) << first.error();
        // Refused even within the same process, so the lock belongs to the object and not to the
        // process.
        UserFolderLock second(dir);
        EXPECT_FALSE(second.locked());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_THAT(second.error(), testing::HasSubstr(dir.string()));
        pid_t pid = fork();
        // The child reports through its exit code and skips the parent's cleanup, so it destroys
        // neither first nor second.
        if (pid == 0) _exit(UserFolderLock(dir).heldElsewhere() ? 0 : 1);
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused too";
    }
    UserFolderLock again(dir);
    EXPECT_TRUE(again.locked()) << "given back with its holder";
    fs::remove_all(dir);
}

// What the game prints and answers when started on `dir`.
int RunGame(const fs::path& dir, std::string& out) {
    return test::RunGame("--headless --seconds 0.1 --user-dir " + dir.string(), out);
}

TEST(UserFolderLock, ASecondGameOnTheSameFolderSaysSoAndExitsWithOne) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-lock");
    std::string out;
    {
        UserFolderLock firstGame(dir);
        ASSERT_TRUE(firstGame.locked());
        EXPECT_EQ(RunGame(dir, out), 1);
        EXPECT_THAT(out, testing::HasSubstr("already running with the saved progress in " + dir.string()));
        // One newline means the refusal is all the game prints.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
    // The same command succeeds once the holder is gone, so the 1 above came from the lock.
    EXPECT_EQ(RunGame(dir, out), 0) << out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
