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

#include "support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

TEST(UserFolderLock, OneHolderAtATimeUntilItLetsGo) {
    const fs::path dir = test::FreshTempDir("meadow-lock");
    {
        UserFolderLock first(dir);
        EXPECT_TRUE(first.locked()) << first.error();
        UserFolderLock second(dir);
        EXPECT_FALSE(second.locked());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_THAT(second.error(), testing::HasSubstr(dir.string()));
        pid_t pid = fork();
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
int RunGame(const char* bin, const fs::path& dir, std::string& out) {
    std::string cmd = std::string(bin) + " --headless --seconds 0.1 --user-dir " + dir.string() + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    out.clear();
    char buf[512];
    while (fgets(buf, sizeof buf, pipe.get())) out += buf;
    int status = pclose(pipe.release());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(UserFolderLock, ASecondGameOnTheSameFolderSaysSoAndExitsWithOne) {
    const char* bin = std::getenv("MEADOW_BIN");
    if (!bin) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-lock");
    std::string out;
    {
        UserFolderLock firstGame(dir);
        ASSERT_TRUE(firstGame.locked());
        EXPECT_EQ(RunGame(bin, dir, out), 1);
        EXPECT_THAT(out, testing::HasSubstr("already running with the saved progress in " + dir.string()));
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
    EXPECT_EQ(RunGame(bin, dir, out), 0) << out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
