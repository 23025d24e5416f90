// The game's command line as a parent or developer types it: a window size that cannot be made is refused
// with a line saying what it takes, before any window or save is touched; a headless screenshot is taken
// at the size asked for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

TEST(CommandLine, AWindowSizeThatCannotBeMadeIsRefused) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-size");
    for (const char* mode : {"", "--headless "})
        for (const char* size : {"0x720", "1280x0", "-5x5", "99999999999x720", "16385x100", "1280x", "x720",
                                 "abc", "1280x720x3", "12 x 12"}) {
            SCOPED_TRACE(std::string(mode) + size);
            std::string out;
            EXPECT_EQ(test::RunGame(
                          std::string(mode) + "--size '" + size + "' --user-dir '" + dir.string() + "'", out),
                      2);
            EXPECT_THAT(out, testing::HasSubstr("--size takes WIDTHxHEIGHT in pixels (each at most 16384)"));
        }
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite")) << "nothing saved";
    fs::remove_all(dir);
}

// The width and height in a PNG file's header; 0 × 0 when it is none.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto word = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        return static_cast<int>(v);
    };
    return {word(16), word(20)};
}

TEST(CommandLine, AHeadlessScreenshotHasTheSizeAskedFor) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-shot-size");
    struct Case {
        const char* option;
        std::pair<int, int> size;
    };
    for (const Case& c : {Case{"--size 1024x768", {1024, 768}}, Case{"--size 2400x1080", {2400, 1080}},
                          Case{"", {1920, 1080}}}) {
        SCOPED_TRACE(c.option);
        const fs::path png = dir / "shot.png";
        std::string out;
        EXPECT_EQ(
            test::RunGame("--headless --scene demo --seconds 0.1 " + std::string(c.option) + " --user-dir '" +
                              (dir / "user").string() + "' --screenshot '" + png.string() + "'",
                          out),
            0)
            << out;
        EXPECT_EQ(PngSize(png), c.size);
        fs::remove(png);
    }
    fs::remove_all(dir);
}

}  // namespace
