// The bot as a parent or developer starts it: from a fresh user folder it plays every lobby entry, the
// room, a cartoon and the way out, twice over on the same folder, and ends with status 0; on a scene whose
// step cannot be finished it stops with status 1 and one line naming where and what it waited for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using testing::HasSubstr;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Autoplay, PlaysTheWholeGameFromAFreshUserFolderTwiceOver) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-autoplay");
    std::string out;
    EXPECT_EQ(test::RunGame("--headless --autoplay --loops 2 --user-dir '" + dir.string() + "'", out), 0)
        << out;
    EXPECT_THAT(out, HasSubstr("autoplay: loop 1 of 2 finished"));
    EXPECT_THAT(out, HasSubstr("autoplay: loop 2 of 2 finished"));
    const std::string log = Read(dir / "meadow.log");
    for (const char* game : {"painting", "garden", "drawing", "scratch", "bath", "puzzle", "animals",
                             "kitchen", "zoo", "runner_jump", "runner_fly", "room"})
        EXPECT_THAT(log, HasSubstr(std::string(" opens ") + game)) << "every lobby entry";
    EXPECT_THAT(log, HasSubstr("autoplay: a sticker in the trash"));
    EXPECT_THAT(log, HasSubstr("autoplay: bought and placed"));
    EXPECT_THAT(log, HasSubstr("HandleRewardBasedVideoRewarded")) << "a cartoon watched to its end";
    fs::remove_all(dir);
}

TEST(Autoplay, AStepThatCannotBeFinishedStopsTheRunWithOneLine) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-autoplay-stuck");
    std::string out;
    EXPECT_EQ(test::RunGame("--headless --autoplay --scene autoplay_stuck --content '" MEADOW_FIXTURES_DIR
                            "/content' --user-dir '" +
                                dir.string() + "'",
                            out),
              1);
    EXPECT_EQ(
        out,
        "autoplay: scene autoplay_stuck, stage Stage, step Fill did not finish within 60 s; waiting for "
        "ButtonToFill Jar\n");
    fs::remove_all(dir);
}

}  // namespace
