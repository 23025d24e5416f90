/*
 * Checks that loading a sound file yields its name, paths, rate, channels, frame count and length,
 * and that a bad path or file yields null with a message. The fixture makes a temporary content
 * directory, points Paths at it and removes both afterwards, so paths given to Load are relative
 * to that directory. Failures go to the caller's error string when there is one, and to the log
 * otherwise.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/system/Paths.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

using test::WriteWav;

class AudioClipTest : public testing::Test {
  protected:
    void SetUp() override {
        m_dir = test::FreshTempDir("meadow-audio");
        fs::create_directories(m_dir / "sounds");
        Paths::SetContent(m_dir);
    }
    void TearDown() override {
        // The content root is shared state outside the fixture, so it is cleared before the
        // directory it names is deleted.
        Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
};

TEST_F(AudioClipTest, ReadsTheFactsOfAWav) {
    WriteWav(m_dir / "sounds" / "pop.wav", 22050, 1, 11025);
    // Starts non-empty to show that a successful load clears it.
    std::string error = "stale";
    auto clip = AudioClip::Load("sounds/pop.wav", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(clip->name, "pop");
    EXPECT_EQ(clip->path, "sounds/pop.wav");
    EXPECT_EQ(fs::path(clip->fullPath), m_dir / "sounds" / "pop.wav");
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->samples, 11025);
    // 11025 frames / 22050 per second = 0.5 s.
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
}

TEST_F(AudioClipTest, ReadsTheFactsOfAnOggVorbis) {
    const fs::path file = m_dir / "sounds" / "bird song.ogg";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    // Samples of the two channels are interleaved, so 33075 frames need twice as many floats.
    // `samples` below counts frames, not floats, and 33075 / 44100 gives 0.75 s.
    std::vector<float> frames(2 * 33075);
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = (i % 100) / 200.0f;
    ASSERT_EQ(sf_writef_float(out, frames.data(), 33075), 33075);
    // Closing finishes the file; it has to happen before Load reads it.
    sf_close(out);

    auto clip = AudioClip::Load("sounds/bird song.ogg", nullptr);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "bird song");
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->samples, 33075);
    EXPECT_FLOAT_EQ(clip->length, 0.75f);
}

TEST_F(AudioClipTest, MissingBrokenAndEscapingFilesGiveNullAndNameThePath) {
    std::ofstream(m_dir / "sounds" / "garbage.wav") << "this is not a sound at all, only words";
    std::ofstream(m_dir / "sounds" / "empty.ogg");
    fs::create_directories(m_dir / "sounds" / "folder.wav");
    // A valid sound placed above the content root, so that its location is the one reason for Load
    // to refuse it.
    WriteWav(m_dir / "outside.wav", 22050, 1, 10);
    for (const char* path : {"sounds/missing.wav", "sounds/garbage.wav", "sounds/empty.ogg",
                             "sounds/folder.wav", "../outside.wav", "/etc/hostname"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(AudioClip::Load(path, &error), nullptr);
        EXPECT_EQ(error.rfind(std::string(path) + ": ", 0), 0u) << error;  // the message starts with the path
    }
}

TEST_F(AudioClipTest, WithoutAnErrorTextTheFailureIsLogged) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("sounds/missing.wav", nullptr), nullptr);
    // One failure must give exactly one log line; the assertion also guards the index below.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("sounds/missing.wav"));
}

}  // namespace
}  // namespace engine
