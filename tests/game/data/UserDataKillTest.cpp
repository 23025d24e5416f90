// The player's gold survives the game being killed at any moment: a real process earning gold through
// the user data is killed at random moments, and each start reads at least the last amount it said was
// stored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A gold earner on `dir` (`saves` < 0: until killed), its output on `out`.
struct Earner {
    pid_t pid = -1;
    int out = -1;
};

Earner Start(const fs::path& dir, int saves = -1) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    std::string count = std::to_string(saves);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        if (saves < 0)
            execl(MEADOW_GOLD_EARNER, "gold_earner", dir.c_str(), nullptr);
        else
            execl(MEADOW_GOLD_EARNER, "gold_earner", dir.c_str(), count.c_str(), nullptr);
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Appends what `fd` gives until `until`, or until it ends when `until` is none.
void Read(int fd, std::string& text, std::optional<Clock::time_point> until) {
    char buf[4096];
    for (;;) {
        int wait = -1;
        if (until) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
            wait = static_cast<int>(std::max<decltype(left)>(left, 0));
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, wait) > 0) {
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return;
            text.append(buf, static_cast<size_t>(n));
        }
        if (until && Clock::now() >= *until) return;
    }
}

// Checks what one run printed against the last amount stored before it; the new last amount stored.
int CheckRun(const std::string& text, int lastStored) {
    std::istringstream lines(text);
    std::string line;
    int previous = -1;
    while (std::getline(lines, line)) {
        if (lines.eof()) break;  // cut off by the kill
        std::istringstream words(line);
        std::string word;
        int gold = -1;
        words >> word >> gold;
        if (word == "start") {
            EXPECT_GE(gold, lastStored) << "a start reads at least the last amount stored";
        } else {
            EXPECT_EQ(word, "stored") << line;
            EXPECT_GT(gold, previous);
            lastStored = gold;
        }
        previous = gold;
    }
    return lastStored;
}

TEST(UserDataKill, EveryAmountReportedStoredSurvivesAKillAtAnyMoment) {
    const fs::path dir = test::FreshTempDir("meadow-kill");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Most kills come while it saves, a random time after its start line; every fifth during start-up.
    std::uniform_int_distribution<int> whileSaving(0, 30), duringStartUp(0, 60);
    int lastStored = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Earner earner = Start(dir);
        ASSERT_GT(earner.pid, 0);
        std::string text;
        if (kill % 5 == 0) {
            Read(earner.out, text, Clock::now() + std::chrono::milliseconds(duringStartUp(random)));
        } else {
            const auto deadline = Clock::now() + std::chrono::seconds(5);
            while (text.find('\n') == std::string::npos && Clock::now() < deadline)
                Read(earner.out, text, Clock::now() + std::chrono::milliseconds(1));
            Read(earner.out, text, Clock::now() + std::chrono::milliseconds(whileSaving(random)));
        }
        ::kill(earner.pid, SIGKILL);
        Read(earner.out, text, std::nullopt);  // what it wrote before it died
        close(earner.out);
        int status = 0;
        waitpid(earner.pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ran until killed";
        lastStored = CheckRun(text, lastStored);
    }
    EXPECT_GT(lastStored, 0) << "saves were made";

    Earner last = Start(dir, 0);
    std::string text;
    Read(last.out, text, std::nullopt);
    close(last.out);
    int status = 0;
    waitpid(last.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(text.rfind("start ", 0), 0u) << text;
    CheckRun(text, lastStored);
    fs::remove_all(dir);
}

}  // namespace
