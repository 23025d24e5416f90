// The game's command line as a parent or developer types it: a window size that cannot be made is refused
// with a line saying what it takes, before any window or save is touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

TEST(CommandLine, AWindowSizeThatCannotBeMadeIsRefused) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-size");
    for (const char* size : {"0x720", "1280x0", "-5x5", "99999999999x720", "16385x100", "1280x", "x720",
                             "abc", "1280x720x3", "12 x 12"}) {
        SCOPED_TRACE(size);
        std::string out;
        EXPECT_EQ(test::RunGame("--size '" + std::string(size) + "' --user-dir '" + dir.string() + "'", out),
                  2);
        EXPECT_THAT(out, testing::HasSubstr("--size takes WIDTHxHEIGHT in pixels (each at most 16384)"));
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite")) << "nothing saved";
    fs::remove_all(dir);
}

}  // namespace
