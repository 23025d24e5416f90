#pragma once
// Tiny clips made by the ffmpeg tool once per test run, and a per-test content folder holding copies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/system/Paths.h"
#include "engine/video/VideoClip.h"
#include "support/TempDir.h"

namespace test::video {
using engine::Color32;
using engine::Paths;
using engine::VideoClip;

/// The colour of frame `index` of the clips below (below the white band at the top).
inline Color32 FrameColor(int index) {
    static const Color32 colors[] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}};
    return colors[index];
}

/// Whether two colours are alike after lossy coding.
inline bool Near(Color32 a, Color32 b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 48; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

/// "(r,g,b,a)", for failure messages.
inline std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

/// video/colors.webm (VP8), video/colors.mp4 (H.264, else MPEG-4 part 2) and video/piped.webm (written to a
/// pipe, so its header gives no duration): 64×36, 10 fps, 0.5 s; frame k is FrameColor(k) with the top 10
/// rows white. Empty when the ffmpeg tool is missing or failed.
inline const std::filesystem::path& ClipFolder() {
    struct Folder {
        std::filesystem::path dir;
        Folder() {
            if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) return;
            auto made =
                std::filesystem::temp_directory_path() / ("meadow-video-clips-" + std::to_string(getpid()));
            std::filesystem::create_directories(made / "video");
            const std::string v = (made / "video").string();
            const std::string frames =
                "nullsrc=s=64x36:r=10:d=0.5,format=rgb24,"
                "geq=r='255*(lt(Y,10)+eq(N,0)+eq(N,3)+eq(N,4))':g='255*(lt(Y,10)+eq(N,1)+eq(N,3))':"
                "b='255*(lt(Y,10)+eq(N,2)+eq(N,4))',format=yuv420p";
            const std::string ff = "ffmpeg -nostdin -v error -y -filter_complex \"" + frames + "\" ";
            bool ok =
                std::system((ff + "-c:v libvpx -crf 4 -b:v 1M '" + v + "/colors.webm'").c_str()) == 0 &&
                std::system((ff + "-c:v libvpx -crf 4 -b:v 1M -f webm - > '" + v + "/piped.webm'").c_str()) ==
                    0;
            ok =
                ok &&
                (std::system((ff + "-c:v libx264 -crf 10 '" + v + "/colors.mp4' 2>/dev/null").c_str()) == 0 ||
                 std::system((ff + "-c:v mpeg4 -q:v 2 '" + v + "/colors.mp4'").c_str()) == 0);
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

/// A fresh content folder per test with copies of the clips (tests may break them).
class VideoTest : public testing::Test {
  protected:
    void SetUp() override {
        if (ClipFolder().empty())
            GTEST_SKIP() << "the ffmpeg tool is missing or failed (scripts/install-deps)";
        m_dir = ::test::FreshTempDir("meadow-video");
        std::filesystem::copy(ClipFolder() / "video", m_dir / "video");
        Paths::SetContent(m_dir);
        VideoClip::ClearCache();
    }
    void TearDown() override {
        VideoClip::ClearCache();
        Paths::SetContent({});
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
};

}  // namespace test::video
