#pragma once
// A content folder of reward cartoons for one test: tiny clips made by the ffmpeg tool once per run, copied
// into video/rewards/ of a fresh folder, with a settings file for the service's timings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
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

/// long.webm (7 s) with its sound long.ogg, and short.webm (1 s) without: 64×36 VP8 at 10 fps. Empty when
/// the ffmpeg tool is missing or failed.
inline const std::filesystem::path& MadeCartoons() {
    struct Folder {
        std::filesystem::path dir;
        Folder() {
            if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) return;
            auto made =
                std::filesystem::temp_directory_path() / ("meadow-cartoons-" + std::to_string(getpid()));
            std::filesystem::create_directories(made);
            const std::string d = made.string();
            const std::string ff = "ffmpeg -nostdin -v error -y ";
            const bool ok =
                std::system(
                    (ff + "-f lavfi -i testsrc=s=64x36:r=10:d=7 -c:v libvpx -b:v 200k '" + d + "/long.webm'")
                        .c_str()) == 0 &&
                std::system(
                    (ff + "-f lavfi -i testsrc=s=64x36:r=10:d=1 -c:v libvpx -b:v 200k '" + d + "/short.webm'")
                        .c_str()) == 0 &&
                std::system(
                    (ff + "-f lavfi -i sine=d=7 -ac 1 -c:a libvorbis '" + d + "/long.ogg'").c_str()) == 0;
            if (ok)
                dir = made;
            else
                std::filesystem::remove_all(made);
        }
        ~Folder() {
            if (!dir.empty()) std::filesystem::remove_all(dir);
        }
    };
    static Folder folder;
    return folder.dir;
}

/// A fresh content and user folder for the running test with the cartoons named (their .ogg too) and the
/// service's settings; gone again at the end of the test.
class CartoonFolder {
  public:
    CartoonFolder(std::initializer_list<const char*> cartoons, const std::string& rewardVideos)
        : dir(FreshTempDir("meadow-cartoons")) {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "video/rewards");
        fs::create_directories(dir / "user");
        for (const char* name : cartoons)
            for (const char* ext : {".webm", ".ogg"})
                if (fs::exists(MadeCartoons() / (std::string(name) + ext)))
                    fs::copy_file(MadeCartoons() / (std::string(name) + ext),
                                  dir / "video/rewards" / (std::string(name) + ext));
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
