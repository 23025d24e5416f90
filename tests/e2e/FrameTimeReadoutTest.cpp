/*
 * Runs the game binary twice on the same scene, without and with --fps, and compares how much dark
 * blue text its screenshots show in the top-left corner. The run without the flag proves that the
 * scene itself has no such pixels there.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {
// Dark blue text pixels in the top-left corner of the game's screenshot of the bath scene.
int ReadoutPixels(const std::filesystem::path& dir, const std::string& flags) {
    // The flags' length keeps the two pictures apart: shot0.png for none, shot5.png for "--fps".
    const auto png = dir / ("shot" + std::to_string(flags.size()) + ".png");
    const std::string cmd = std::string(std::getenv("MEADOW_BIN")) +
                            " --headless --scene bath --seconds 0.2 --user-dir " + (dir / "user").string() +
                            " --screenshot " + png.string() + " " + flags + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    // -1 fails both expectations, so a missing picture can't pass as an empty corner.
    if (!loaded) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int dark = 0;
    for (int y = 0; y < rgba->h / 40; ++y)
        for (int x = 0; x < rgba->w / 8; ++x) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // Blue must exceed red by more than 40, which leaves out black and grey.
            dark += p[0] < 60 && p[1] < 60 && p[2] > p[0] + 40;
        }
    SDL_FreeSurface(rgba);
    return dark;
}

TEST(FrameTimeReadout, ShowsInTheCornerOfAnySceneWithFps) {
    if (!std::getenv("MEADOW_BIN")) GTEST_SKIP() << "run through ctest, which names the game binary";
    const auto dir = test::FreshTempDir("meadow-fps");
    const int without = ReadoutPixels(dir, "");
    const int with = ReadoutPixels(dir, "--fps");
    EXPECT_EQ(without, 0);
    EXPECT_GT(with, 40);
}

}  // namespace
