/*
 * Checks how a clip file becomes a clip object, and how a bad file turns into an error. The
 * fixture gives each test its own content folder, so the tests write broken files there, load by
 * relative path and compare the fields or the error text. A load reports through the string it is
 * given, or through the log when it is given null.
 */
#include "engine/video/VideoClip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "support/WavFile.h"
#include "tests/engine/video/VideoFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using VideoClipTest = test::video::VideoTest;

TEST_F(VideoClipTest, KnowsLengthSizeAndRateBeforePlaying) {
    // The MP4 says its length in the stream, the WebM in the container; the piped WebM says nothing.
    for (const char* path : {"video/colors.webm", "video/colors.mp4", "video/piped.webm"}) {
        SCOPED_TRACE(path);
        // Starts non-empty so that the check below proves a successful load clears the string.
        std::string error = "stale";
        auto clip = VideoClip::Load(path, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(clip->path, path);
        EXPECT_EQ(clip->name, fs::path(path).stem().string());
        EXPECT_EQ(fs::path(clip->fullPath), m_dir / path);
        EXPECT_NEAR(clip->length, 0.5f, 1e-4f);
        EXPECT_EQ(clip->width, 64);
        EXPECT_EQ(clip->height, 36);
        EXPECT_NEAR(clip->frameRate, 10.f, 1e-4f);
        // Compares the pointers, so the second load must hand back the same object and not an
        // equal one.
        EXPECT_EQ(VideoClip::Load(path, nullptr), clip) << "loaded once";
    }
}

TEST_F(VideoClipTest, MissingAndBrokenFilesGiveNoneAndAnErrorNamingThePath) {
    std::ofstream(m_dir / "video" / "garbage.webm") << "this is not a video at all, just words";
    // The unnamed stream creates the file and closes it at once, leaving zero bytes.
    std::ofstream(m_dir / "video" / "empty.mp4");
    test::WriteWav(m_dir / "video" / "tone.wav", 44100, 1, 8820, true);
    struct Case {
        const char* path;
        const char* why;
    };
    for (Case c :
         {Case{"video/none.webm", "no such file"}, Case{"video/garbage.webm", "not a readable video file"},
          Case{"video/empty.mp4", "not a readable video file"}, Case{"video/tone.wav", "no video stream"},
          Case{"../outside.webm", "not a path inside the content folder"}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(VideoClip::Load(c.path, &error), nullptr);
        // rfind from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind(std::string(c.path) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    LogCapture capture;
    EXPECT_EQ(VideoClip::Load("video/garbage.webm", nullptr), nullptr);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("video/garbage.webm: not a readable video file"));
}

}  // namespace
}  // namespace engine
