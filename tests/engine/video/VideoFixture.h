#pragma once
// Tiny clips in the fixtures folder, and a per-test content folder holding copies.
#include <gtest/gtest.h>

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

/// The folder holding video/colors.webm (VP8), video/colors.mp4 (VP9 in MP4) and video/piped.webm (written
/// to a pipe, so its header gives no duration): 64×36, 10 fps, 0.5 s; frame k is FrameColor(k) with the top
/// 10 rows white. scripts/make-test-clips makes them.
inline const std::filesystem::path& ClipFolder() {
    static const std::filesystem::path folder = MEADOW_FIXTURES_DIR;
    return folder;
}

/// A fresh content folder per test with copies of the clips (tests may break them).
class VideoTest : public testing::Test {
  protected:
    void SetUp() override {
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
