// The game's command line as a parent or developer types it: a window size that cannot be made is refused
// with a line saying what it takes, before any window or save is touched; a headless screenshot is taken
// at the size asked for; the terminal stays quiet but for warnings and errors while the log file gets every
// line; without a display the game says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Paths.h"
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

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CommandLine, TheTerminalShowsWarningsTheLogEveryLineAndVerboseAll) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-log");
    const std::string run = "--headless --seconds 0.2 --user-dir '" + dir.string() + "'";
    std::string out;
    ASSERT_EQ(test::RunGame(run + " --loops 2", out), 0) << out;
    EXPECT_THAT(out, testing::Not(testing::HasSubstr("played intro")));
    EXPECT_THAT(out, testing::HasSubstr("warning: --loops"));
    const std::string logged = ReadFile(dir / "meadow.log");
    EXPECT_THAT(logged, testing::ContainsRegex("[0-9-]+ [0-9:]+ played intro for 12 frames"));
    EXPECT_THAT(logged, testing::HasSubstr("warning: --loops"));

    ASSERT_EQ(test::RunGame(run + " --verbose", out), 0) << out;
    EXPECT_THAT(out, testing::HasSubstr("played intro for 12 frames"));
    fs::remove_all(dir);
}

TEST(CommandLine, VersionAndHelpForPlayersAndDevelopers) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    std::string out;
    EXPECT_EQ(test::RunGame("--version", out), 0);
    EXPECT_THAT(out, testing::MatchesRegex("meadow [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    EXPECT_EQ(test::RunGame("--help", out), 0);
    EXPECT_THAT(out,
                testing::ContainsRegex("Playing:(.|\n)*--fullscreen(.|\n)*For developers:(.|\n)*--headless"));
}

TEST(CommandLine, WithoutADisplayTheGameSaysSoAndEnds) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    const fs::path dir = test::FreshTempDir("meadow-nodisplay");
    std::string out;
    EXPECT_EQ(test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                   std::string(test::GameBinary()) + " --mute --seconds 0.5 --user-dir '" +
                                   dir.string() + "'",
                               out),
              1);
    EXPECT_THAT(out, testing::HasSubstr("no display found"));
    EXPECT_THAT(out, testing::HasSubstr("--headless plays without one"));
    fs::remove_all(dir);
}

// The window opens where and as big as the last run left it; a place on no display is not taken.
TEST(CommandLine, TheWindowComesBackWhereItWas) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    using engine::PlayerPrefs;
    const fs::path dir = test::FreshTempDir("meadow-place");
    engine::Paths::SetUserData(dir);
    auto store = [&](int x, int y, int w, int h) {
        PlayerPrefs::Close();
        PlayerPrefs::SetInt("WindowX", x);
        PlayerPrefs::SetInt("WindowY", y);
        PlayerPrefs::SetInt("WindowWidth", w);
        PlayerPrefs::SetInt("WindowHeight", h);
        PlayerPrefs::Close();
    };
    auto stored = [&](const char* key) {
        PlayerPrefs::Close();
        const int value = PlayerPrefs::GetInt(key, -1);
        PlayerPrefs::Close();
        return value;
    };
    // SDL's offscreen driver loads Mesa's GL drivers and unloads them at exit, so that what they hold
    // shows as leaks to a sanitized build: those are not the game's.
    const std::string run = "env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " +
                            std::string(test::GameBinary()) + " --mute --verbose --seconds 0.3 --user-dir '" +
                            dir.string() + "'";
    std::string out;
    ASSERT_EQ(test::RunCommand(run + " --size 900x500", out), 0) << out;
    EXPECT_EQ(stored("WindowWidth"), 900);
    EXPECT_EQ(stored("WindowHeight"), 500);

    store(40, 30, 640, 360);
    ASSERT_EQ(test::RunCommand(run, out), 0) << out;
    EXPECT_THAT(out, testing::HasSubstr("window 640x360"));
    EXPECT_EQ(stored("WindowX"), 40);
    EXPECT_EQ(stored("WindowY"), 30);

    store(50000, 30, 640, 360);
    ASSERT_EQ(test::RunCommand(run, out), 0) << out;
    EXPECT_NE(stored("WindowX"), 50000);
    engine::Paths::SetUserData({});
    fs::remove_all(dir);
}

// Fullscreen on a bare X server, with no window manager to make the window so: it still covers the whole
// screen from its corner (the window manager's fullscreen request alone leaves it at its window size).
TEST(CommandLine, FullscreenFillsAScreenWithoutAWindowManager) {
    if (!test::GameBinary()) GTEST_SKIP() << "run through ctest, which names the game binary";
    std::string out;
    if (test::RunCommand("command -v Xvfb && command -v xwininfo", out) != 0)
        GTEST_SKIP() << "needs Xvfb and xwininfo";
    const fs::path dir = test::FreshTempDir("meadow-fullscreen");
    // Xvfb picks a free display and names it; the window is looked at once the log says it is drawn to
    // (SDL may make it again for its renderer). Leaks: as in TheWindowComesBackWhereItWas.
    std::ofstream(dir / "run.sh") << R"(dir=$1; game=$2
Xvfb -displayfd 3 -screen 0 1600x900x24 3>"$dir/display" 2>/dev/null & x=$!
for i in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$dir/display")
ASAN_OPTIONS=detect_leaks=0 "$game" --fullscreen --mute --seconds 10 --user-dir "$dir/user" & g=$!
for i in $(seq 100); do grep -qs "drawn by" "$dir/user/meadow.log" && break; sleep 0.1; done
xwininfo -root -tree | grep '"Meadow"'
kill $g; wait $g; kill $x; wait $x
)";
    test::RunCommand(
        "bash '" + (dir / "run.sh").string() + "' '" + dir.string() + "' '" + test::GameBinary() + "'", out);
    EXPECT_THAT(out, testing::HasSubstr("1600x900+0+0")) << out;
    fs::remove_all(dir);
}

}  // namespace
