#pragma once
// A content folder of reward cartoons for one test: the tiny test cartoons copied into video/rewards/ of a
// fresh folder, with a settings file for the service's timings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "engine/video/VideoClip.h"
#include "support/TempDir.h"

namespace test {

/// Seconds of the made cartoons.
inline constexpr float kLongCartoon = 7;
inline constexpr float kShortCartoon = 1;

/// long.webm (7 s, with its sound track) and short.webm (1 s, without): 64×36 VP8 at 10 fps, made by
/// scripts/make-test-clips.
inline std::filesystem::path MadeCartoons() {
    return std::filesystem::path(MEADOW_FIXTURES_DIR) / "video/cartoons";
}

/// A fresh content and user folder for the running test with the cartoons named and the
/// service's settings; gone again at the end of the test.
class CartoonFolder {
  public:
    CartoonFolder(std::initializer_list<const char*> cartoons, const std::string& rewardVideos)
        : dir(FreshTempDir("meadow-cartoons")) {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "video/rewards");
        fs::create_directories(dir / "user");
        for (const char* name : cartoons)
            fs::copy_file(MadeCartoons() / (std::string(name) + ".webm"),
                          dir / "video/rewards" / (std::string(name) + ".webm"));
        std::ofstream(dir / "settings.yaml") << "adUnitId: \"unit-1\"\ntestDeviceId: \"device-1\"\n"
                                             << "rewardVideos: " << rewardVideos << "\n";
        engine::Settings::Reset();
        engine::Paths::SetContent(dir);
        engine::Paths::SetUserData(dir / "user");
        engine::VideoClip::ClearCache();
    }
    ~CartoonFolder() {
        engine::PlayerPrefs::Close();
        engine::VideoClip::ClearCache();
        engine::Settings::Reset();
        engine::Paths::SetContent({});
        engine::Paths::SetUserData({});
        std::filesystem::remove_all(dir);
    }
    CartoonFolder(const CartoonFolder&) = delete;
    CartoonFolder& operator=(const CartoonFolder&) = delete;

    std::filesystem::path dir;
};

}  // namespace test
