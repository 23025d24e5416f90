/*
 * Checks the sound track of a video, first the decoder alone and then the player driving an audio
 * output. The decoder test reads the file's index, decodes from it and judges the tone by counting
 * sign changes. The player tests replace the current audio output with one that writes each
 * request down as text. The list of those texts shows whether the sound starts, holds and jumps
 * together with the pictures.
 */
#include "engine/video/VideoSound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Player.h"
#include "engine/render/Texture2D.h"
#include "engine/video/ByteSource.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/VideoFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Sign changes of channel 0: twice the frequency per second of sound.
int Crossings(const DecodedSound& s) {
    int n = 0;
    // Samples are interleaved, so i * channels is channel 0 of frame i. Starting at 1 leaves a
    // pair to compare, and a sound of no frames gives 0.
    for (std::int64_t i = 1; i < s.frames(); ++i)
        n += (s.samples[static_cast<size_t>((i - 1) * s.channels)] < 0) !=
             (s.samples[static_cast<size_t>(i * s.channels)] < 0);
    return n;
}

TEST(VideoSoundTest, DecodesTheToneOfEachFormat) {
    struct Case {
        const char* file;
        SoundCodec codec;
        int rate, channels;
    };
    for (Case c : {Case{"tone-vorbis.webm", SoundCodec::Vorbis, 44100, 1},
                   Case{"tone-opus.webm", SoundCodec::Opus, 48000, 2}}) {
        SCOPED_TRACE(c.file);
        FileSource file;
        ASSERT_TRUE(file.Open((test::video::ClipFolder() / "video" / c.file).string()));
        VideoIndex index;
        std::string error;
        ASSERT_EQ(ReadVideoIndex(file, &index, &error), VideoIndex::Failure::None) << error;
        EXPECT_EQ(index.sound.codec, c.codec);
        EXPECT_EQ(index.packets.size(), 5u) << "the pictures are all there beside the sound";
        DecodedSound sound;
        // The 10 is a limit in seconds far beyond the clip, so the whole track is decoded.
        ASSERT_TRUE(DecodeSound(file, index, 10, &sound, &error)) << error;
        EXPECT_EQ(sound.rate, c.rate);
        EXPECT_EQ(sound.channels, c.channels);
        EXPECT_NEAR(static_cast<double>(sound.frames()) / c.rate, 0.5, 0.03);
        // A 440 Hz tone changes sign 880 times a second, hence 440 times in 0.5 s.
        EXPECT_NEAR(Crossings(sound), 440, 12) << "a 440 Hz tone for half a second";
        // Reuses the same sound object, so its old samples must be replaced and not added to. A
        // quarter second is exactly 11025 frames at 44100 and 12000 at 48000.
        ASSERT_TRUE(DecodeSound(file, index, 0.25, &sound, &error));
        EXPECT_EQ(sound.frames(), c.rate / 4) << "decoded only as far as asked";
    }
}

// Remembers what the player asks of the audio output.
class RecordingOutput final : public AudioOutput {
  public:
    std::vector<std::string> calls;
    std::shared_ptr<AudioClip> started;
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset, float volume, bool loop) override {
        started = clip;
        calls.push_back("start " + Num(offset) + " " + Num(volume) + (loop ? " loop" : ""));
        // A fixed voice number, which the recorded stop must name again.
        return 7;
    }
    void Stop(VoiceId v) override { calls.push_back("stop " + std::to_string(v)); }
    void Seek(VoiceId, double offset) override { calls.push_back("seek " + Num(offset)); }
    void SetVolume(VoiceId, float volume) override { calls.push_back("volume " + Num(volume)); }
    // Left out of the record, like PauseAll and ResumeAll, so calls to them do not show in the
    // expected list.
    void SetLoop(VoiceId, bool) override {}
    void SetPaused(VoiceId, bool paused) override { calls.push_back(paused ? "hold" : "go on"); }
    void PauseAll() override {}
    void ResumeAll() override {}
    // Voice 7 counts as playing even after Stop, so the player never sees its sound end by itself.
    bool IsPlaying(VoiceId v) const override { return v == 7; }
    // Two decimals hide the rounding of summed frame times, so the requests can be compared as
    // text.
    static std::string Num(double v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }
};

class VideoSoundPlayerTest : public test::video::VideoTest {
  protected:
    void SetUp() override {
        VideoTest::SetUp();
        // Steps of 0.05 s make two game frames for each picture of the 10 fps clips.
        m_player.emplace(Player::Options{0.05f});
        auto out = std::make_unique<RecordingOutput>();
        // The output is handed over below, so this pointer is only for looking and is dead once
        // TearDown replaces the output.
        m_out = out.get();
        AudioOutput::SetCurrent(std::move(out));
    }
    void TearDown() override {
        // The player goes while the recording output is still the current one, so what it asks on
        // its way out has somewhere to go.
        m_player.reset();
        AudioOutput::SetCurrent(nullptr);
        VideoTest::TearDown();
    }
    VideoPlayer* Screen(const std::string& path) {
        auto* video = GameObject::Create("Screen", nullptr, true)->AddComponent<VideoPlayer>();
        std::string error;
        video->clip = VideoClip::Load(path, &error);
        EXPECT_NE(video->clip, nullptr) << error;
        return video;
    }
    std::optional<Player> m_player;
    RecordingOutput* m_out = nullptr;
};

TEST_F(VideoSoundPlayerTest, TheSoundTrackGoesWithThePictures) {
    VideoPlayer* video = Screen("video/tone-opus.webm");
    m_player->Step();  // Start plays
    ASSERT_EQ(m_out->calls, std::vector<std::string>{"start 0.00 1.00"});
    ASSERT_NE(m_out->started, nullptr);
    EXPECT_EQ(m_out->started->frequency, 48000);
    EXPECT_EQ(m_out->started->channels, 2);
    EXPECT_NEAR(m_out->started->length, video->length(), 0.03);
    // The clip handed to the output names a file that exists on disk, as a clip loaded from a
    // sound file would.
    EXPECT_TRUE(fs::exists(m_out->started->fullPath));
    m_player->Step(3);
    ASSERT_EQ(video->frame(), 1) << "VP9 pictures beside Opus sound";
    const Color32 low = video->texture()->GetPixel32(32, 4);
    EXPECT_TRUE(test::video::Near(low, test::video::FrameColor(1))) << test::video::Describe(low);
    // The clip stands at 0.15 s here, and the two steps that follow must not move it. That is why
    // playing again seeks to 0.15.
    video->Pause();
    m_player->Step(2);
    video->Play();
    AudioListener::SetVolume(0.5f);
    Time::timeScale = 0;
    m_player->Step(2);
    Time::timeScale = 1;
    m_player->Step(1);              // the pictures at 0.20 s, the sound with them
    // Unlike the time scale, this stops only the sound. The pictures go on from 0.20 s for two
    // steps, and for one more after it is lifted, to 0.35 s.
    AudioListener::SetPause(true);  // the sound switched off
    m_player->Step(2);
    AudioListener::SetPause(false);
    m_player->Step(1);   // the pictures at 0.35 s
    m_player->Step(10);  // past the end
    EXPECT_FALSE(video->isPlaying());
    // The first hold is the pause and the second the time scale of zero; each is followed by a
    // seek to the picture's time before the sound goes on. The listener's pause leaves no hold,
    // only the seek to 0.35 that catches up with the pictures. The stop comes with the end of the
    // clip.
    EXPECT_EQ(m_out->calls,
              (std::vector<std::string>{"start 0.00 1.00", "hold", "seek 0.15", "go on", "volume 1.00",
                                        "hold", "volume 0.50", "seek 0.20", "go on", "seek 0.35", "stop 7"}));
}

TEST_F(VideoSoundPlayerTest, AClipWithoutSoundOrWithABrokenOneStillShowsItsPictures) {
    // The Vorbis set-up headers garbled: the pictures play, the sound is named once as not played.
    std::ifstream in(m_dir / "video/tone-vorbis.webm", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Closed before the same file is opened for writing below.
    in.close();
    const size_t setup = bytes.find("\x01vorbis");
    ASSERT_NE(setup, std::string::npos);
    // Changes one letter and keeps the length, so everything else in the file stays where it was.
    bytes[setup + 1] = 'X';
    std::ofstream(m_dir / "video/tone-vorbis.webm", std::ios::binary) << bytes;
    for (const char* path : {"video/colors.webm", "video/tone-vorbis.webm"}) {
        SCOPED_TRACE(path);
        // Both passes share one recorder, so the calls of the first must not count for the second.
        m_out->calls.clear();
        // Begins before the clip is loaded, so a line logged by the load would count too.
        LogCapture capture;
        VideoPlayer* video = Screen(path);
        m_player->Step(3);
        EXPECT_TRUE(video->isPlaying());
        // Three steps reach 0.10 s, where frame 1 is due: the broken sound must not hold up the
        // pictures.
        EXPECT_EQ(video->frame(), 1);
        EXPECT_TRUE(m_out->calls.empty());
        if (std::string(path) == "video/colors.webm") {
            EXPECT_TRUE(capture.lines.empty());
        } else {
            ASSERT_EQ(capture.lines.size(), 1u);
            // A warning and not an error, because the clip still plays.
            EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);
            EXPECT_TRUE(
                capture.Contains("video/tone-vorbis.webm: its sound is not played (a damaged Vorbis header)"))
                << capture.lines[0].text;
        }
        GameObject::Destroy(video->gameObject());
        // One more step after the destroy, so the old screen is dealt with before the next pass
        // makes its own.
        m_player->Step();
    }
}

}  // namespace
}  // namespace engine
