/*
 * Checks AudioSource frame by frame: when a voice starts and ends, what holds its clock, and how
 * the main voice and one-shots share a source. The fixture writes a real half-second WAV, loads it
 * through Paths and starts a run made of a SilentAudioOutput and a Player. Tests step the player
 * and compare isPlaying and time with the output's voiceCount, so the source's own view and the
 * output's must agree. At the default 1/60 s frame the clip lasts 30 frames.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"
#include "support/WavFile.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Mono silence, 22050 frames a second.
void WriteWav(const fs::path& file, int frames) { test::WriteWav(file, 22050, 1, frames); }

class AudioSourceTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp needs the six trailing X characters and overwrites them in place, hence the
        // writable string.
        std::string dir = (fs::temp_directory_path() / "meadow-audiosource-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        m_dir = dir;
        WriteWav(m_dir / "half.wav", 11025);
        Paths::SetContent(m_dir);
        m_clip = AudioClip::Load("half.wav", nullptr);
        ASSERT_NE(m_clip, nullptr);
        ASSERT_FLOAT_EQ(m_clip->length, 0.5f);
        // Comes after the clip is loaded; it sets up the output and player that the tests step.
        NewRun(1.f / 60.f);
    }
    void TearDown() override {
        m_player.reset();
        AudioOutput::SetCurrent(nullptr);
        Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    // Begins a fresh run with its own frame time. The old player goes before its output is
    // replaced, and the new output is installed before the new player. Sources and the m_out
    // pointer from an earlier run must not be used afterwards.
    void NewRun(float frameTime) {
        m_player.reset();
        auto out = std::make_unique<SilentAudioOutput>();
        m_out = out.get();
        AudioOutput::SetCurrent(std::move(out));
        m_player.emplace(Player::Options{frameTime});
    }
    // On an active object the component is enabled before its clip is set, so playOnAwake has
    // nothing to start. Passing false leaves the first enabling to the caller, after the fields
    // are set.
    AudioSource* Source(bool active = true) {
        GameObject* go = GameObject::Create("Speaker");
        go->SetActive(active);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = m_clip;
        return source;
    }
    void Step(int frames = 1) { m_player->Step(frames); }

    fs::path m_dir;
    std::shared_ptr<AudioClip> m_clip;
    std::optional<Player> m_player;
    SilentAudioOutput* m_out = nullptr;
};

TEST_F(AudioSourceTest, PlaysUntilTheFirstFrameAtOrAfterTheClipsLength) {
    struct Case {
        float frameTime;
        int endFrame;
    };
    // 1/60 and 0.1 round up as floats, so 30 and 5 frames pass 0.5 s; 4 frames of 0.125 s meet it exactly.
    for (Case c : {Case{1.f / 60.f, 30}, Case{0.1f, 5}, Case{0.125f, 4}}) {
        SCOPED_TRACE(c.frameTime);
        NewRun(c.frameTime);
        AudioSource* source = Source();
        // Idle frames before Play show that the end is counted from Play and not from the start of
        // the run.
        Step(3);
        source->Play();
        for (int frame = 1; frame <= c.endFrame; ++frame) {
            Step();
            EXPECT_EQ(source->isPlaying(), frame < c.endFrame) << "frame " << frame;
            // The voice must be released on the very frame on which the source stops playing.
            EXPECT_EQ(m_out->voiceCount(), frame < c.endFrame ? 1 : 0) << "frame " << frame;
        }
        // After the natural end the position reads 0, not the clip's length.
        EXPECT_FLOAT_EQ(source->time(), 0);
    }
}

TEST_F(AudioSourceTest, TimeFollowsRealTimeEvenAtTimeScaleZero) {
    // Game time stands still, yet the source must still end on its 30th frame, because sound runs
    // on real time.
    Time::timeScale = 0;
    AudioSource* source = Source();
    source->Play();
    Step(15);
    EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
    Step(14);
    EXPECT_TRUE(source->isPlaying());
    Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndTurningItOffFinishesTheRound) {
    AudioSource* source = Source();
    source->loop = true;
    source->Play();
    Step(100);  // 3 rounds and 10 frames
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 10 / 60.f, 1e-5f);
    // The round under way is 10 frames in, so 19 more reach 29 and the next one ends it.
    source->loop = false;
    Step(19);
    EXPECT_TRUE(source->isPlaying());
    Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(m_out->voiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheClipAndMainVoiceAlone) {
    AudioSource* source = Source();
    source->Play();
    Step(10);
    source->PlayOneShot(m_clip, 0.5f);
    source->PlayOneShot(m_clip);
    // A one-shot is given its clip directly and must not replace the source's own.
    EXPECT_EQ(source->clip, m_clip);
    EXPECT_EQ(m_out->voiceCount(), 3);
    EXPECT_NEAR(source->time(), 10 / 60.f, 1e-5f);
    Step(20);  // the main voice ends, the one-shots play on
    EXPECT_EQ(m_out->voiceCount(), 2);
    EXPECT_FLOAT_EQ(source->time(), 0);
    // The main voice is over, so isPlaying is true here on account of the one-shots alone. They
    // started 10 frames later and have 10 of their 30 frames left.
    EXPECT_TRUE(source->isPlaying());
    Step(9);
    EXPECT_TRUE(source->isPlaying());
    Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(m_out->voiceCount(), 0);

    source->clip = nullptr;  // a one-shot needs no clip of the source's
    source->PlayOneShot(m_clip);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheMainVoiceAndTheOneShots) {
    AudioSource* source = Source();
    source->loop = true;
    source->Play();
    source->PlayOneShot(m_clip);
    Step(5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(m_out->voiceCount(), 0);
}

TEST_F(AudioSourceTest, APauseHoldsTheClockAndResumingGoesOn) {
    struct Case {
        const char* name;
        void (*pause)(AudioSource*, bool);
        // The listener's pause leaves isPlaying true, while the source's own pause turns it false.
        bool playingWhilePaused;
    };
    const Case cases[] = {
        {"listener", [](AudioSource*, bool on) { AudioListener::SetPause(on); }, true},
        {"source", [](AudioSource* s, bool on) { on ? s->Pause() : s->UnPause(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = Source();
        source->Play();
        Step(10);
        c.pause(source, true);
        // More than three clip lengths, so a clock that ran on would have ended the source.
        Step(100);
        EXPECT_EQ(source->isPlaying(), c.playingWhilePaused);
        EXPECT_NEAR(source->time(), 10 / 60.f, 1e-5f);
        // Also lifts the listener's global pause before the next case starts its source.
        c.pause(source, false);
        Step(19);  // 29 frames played
        EXPECT_TRUE(source->isPlaying());
        Step();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, SettingTimeMovesTheMainVoice) {
    AudioSource* source = Source();
    source->Play();
    Step(5);
    source->SetTime(0.4f);
    EXPECT_NEAR(source->time(), 0.4f, 1e-6f);
    // Counting starts from the new position: 0.4 + 5/60 is about 0.483 s, still short of 0.5. The
    // 5 frames played before SetTime do not count.
    Step(5);
    EXPECT_TRUE(source->isPlaying());
    Step();  // 0.4 + 6/60 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStops) {
    struct Case {
        const char* name;
        void (*end)(AudioSource*);
        void (*back)(AudioSource*);
    };
    const Case cases[] = {
        {"disable", [](AudioSource* s) { s->SetEnabled(false); },
         [](AudioSource* s) { s->SetEnabled(true); }},
        {"deactivate", [](AudioSource* s) { s->gameObject()->SetActive(false); },
         [](AudioSource* s) { s->gameObject()->SetActive(true); }},
        {"destroy", [](AudioSource* s) { Object::Destroy(s->gameObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = Source();
        // A looping voice has no end of its own, so a count of 0 below can come just from the way
        // the case ended it.
        source->loop = true;
        source->Play();
        Step(5);
        c.end(source);
        Step();
        EXPECT_EQ(m_out->voiceCount(), 0);
        // The destroy case has no way back, and its source pointer must not be touched once the
        // object is destroyed.
        if (!c.back) continue;
        EXPECT_FALSE(source->isPlaying());
        c.back(source);  // playOnAwake plays the first enabling only
        Step();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenFirstEnabled) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        // Created inactive so that playOnAwake is set before the first enabling, which is the
        // moment it is read.
        AudioSource* source = Source(false);
        source->playOnAwake = playOnAwake;
        EXPECT_FALSE(source->isPlaying());
        source->gameObject()->SetActive(true);
        EXPECT_EQ(source->isPlaying(), playOnAwake);
        source->Stop();
    }
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWithAnEmptyOne) {
    // A default clip has no length; it must be refused like a null one and not leave a voice
    // behind.
    auto empty = std::make_shared<AudioClip>();
    for (const auto& clip : {std::shared_ptr<AudioClip>(), empty}) {
        AudioSource* source = Source();
        source->clip = clip;
        source->Play();
        source->PlayOneShot(clip);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(m_out->voiceCount(), 0);
    }
}

TEST_F(AudioSourceTest, PlayingAnInactiveSourceWarnsAndPlaysNothing) {
    AudioSource* source = Source();
    source->SetEnabled(false);
    LogCapture capture;
    source->Play();
    source->PlayOneShot(m_clip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(m_out->voiceCount(), 0);
    // One warning from Play and one from PlayOneShot.
    EXPECT_EQ(capture.lines.size(), 2u);
    EXPECT_TRUE(capture.Contains("AudioSource.Play: /Speaker is disabled or inactive"));
}

TEST_F(AudioSourceTest, VolumeIsClamped) {
    AudioSource* source = Source();
    // NaN needs care of its own: its comparisons are false, so a plain std::clamp would hand it
    // back unchanged. Here it must become 0.
    for (auto [in, out] : {std::pair{0.3f, 0.3f}, {-1.f, 0.f}, {2.f, 1.f}, {NAN, 0.f}}) {
        source->SetVolume(in);
        EXPECT_FLOAT_EQ(source->volume(), out) << in;
    }
}

TEST_F(AudioSourceTest, SceneFilesSeeItsFields) {
    const TypeInfo* type = TypeRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // Compares pointers, so the base must be the very TypeInfo that the registry returns for
    // Behaviour.
    EXPECT_EQ(type->base, TypeRegistry::Find("Behaviour"));
    for (const char* field : {"clip", "loop", "volume", "playOnAwake", "mute", "pitch", "enabled"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    ASSERT_NE(TypeRegistry::Find("AudioListener"), nullptr);
}

}  // namespace
}  // namespace engine
