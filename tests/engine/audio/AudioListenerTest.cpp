/*
 * Checks how the listener's global pause, volume and clock act on sources, and what reaches the
 * audio output as a result. The fixture installs a SilentAudioOutput, then a Player whose frames
 * last 1/60 s, then a listener, and takes them down in reverse. Clips here are half a second long,
 * so a source ends on the 30th frame it really plays, and most checks count played frames against
 * held ones.
 */
#include "engine/audio/AudioListener.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Player.h"
#include "support/RecordingOutput.h"

namespace engine {
namespace {

// A clip with a length and no sound data is enough here, since the silent output keeps time
// without decoding.
std::shared_ptr<AudioClip> HalfSecond() {
    auto clip = std::make_shared<AudioClip>();
    clip->length = 0.5f;
    return clip;
}

class AudioListenerTest : public testing::Test {
  protected:
    void SetUp() override {
        auto out = std::make_unique<SilentAudioOutput>();
        // SetCurrent takes ownership, so m_out is just a view of the output and is valid while
        // that output stays current.
        m_out = out.get();
        AudioOutput::SetCurrent(std::move(out));
        m_player.emplace();
        GameObject::Create("Camera")->AddComponent<AudioListener>();
    }
    void TearDown() override {
        // The player goes first, so its sources end while the output they use still exists.
        m_player.reset();
        AudioOutput::SetCurrent(nullptr);
    }
    AudioSource* Source() {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = m_clip;
        return source;
    }

    std::shared_ptr<AudioClip> m_clip = HalfSecond();
    std::optional<Player> m_player;
    SilentAudioOutput* m_out = nullptr;
};

TEST_F(AudioListenerTest, PauseHoldsEverySourceEvenOnesStartedDuringIt) {
    AudioSource* early = Source();
    early->Play();
    m_player->Step(10);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    AudioSource* late = Source();
    late->Play();
    // 50 frames would outlast the 30-frame clip, so both sources can survive them just because
    // their clocks stand still.
    m_player->Step(50);
    EXPECT_TRUE(early->isPlaying());
    EXPECT_TRUE(late->isPlaying());
    EXPECT_NEAR(early->time(), 10 / 60.f, 1e-5f);
    EXPECT_FLOAT_EQ(late->time(), 0);
    AudioListener::SetPause(false);
    m_player->Step(20);  // early has played 30 frames, late 20
    EXPECT_FALSE(early->isPlaying());
    EXPECT_TRUE(late->isPlaying());
    m_player->Step(10);
    EXPECT_FALSE(late->isPlaying());
}

TEST_F(AudioListenerTest, ASourcePausedByItselfStaysPausedWhenTheListenerResumes) {
    AudioSource* source = Source();
    source->Play();
    m_player->Step(10);
    AudioListener::SetPause(true);
    // The source's own pause is set while the listener's is on; the two are kept apart, so lifting
    // the listener's must not lift this one.
    source->Pause();
    m_player->Step(10);
    AudioListener::SetPause(false);
    m_player->Step(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 10 / 60.f, 1e-5f);
    source->UnPause();
    // 10 frames were played before the pause, so 19 more make 29, one short of the end.
    m_player->Step(19);
    EXPECT_TRUE(source->isPlaying());
    m_player->Step();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioListenerTest, VolumeIsClampedAndResetRestoresEverything) {
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-0.5f, 0.f}, {3.f, 1.f}}) {
        AudioListener::SetVolume(in);
        EXPECT_FLOAT_EQ(AudioListener::volume(), out) << in;
    }
    m_player->Step(5);
    AudioListener::SetPause(true);
    m_player->Step(5);
    // The clock stood still for the 5 paused frames and so lags behind real time; Reset drops that
    // lag and the two are equal again.
    EXPECT_LT(AudioListener::clock(), Time::realtimeExact);
    AudioListener::Reset();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(AudioListener::clock(), Time::realtimeExact);
}

// The headless output keeps the same time as the sources on its own: paused spans do not count.
TEST_F(AudioListenerTest, SilentVoicesEndOnTheirOwnClock) {
    // Starting 0.1 s in leaves 0.4 s, or 24 frames. The voice plays 6 + 17 = 23 of them before the
    // first check and ends with the next; the two held spans of 30 frames add nothing.
    VoiceId voice = m_out->Start(m_clip, 0.1, 1, false);
    VoiceId looped = m_out->Start(m_clip, 0, 1, true);
    m_player->Step(6);  // 0.1 s + 6 frames
    m_out->PauseAll();
    m_player->Step(30);
    m_out->ResumeAll();
    m_out->SetPaused(voice, true);
    m_player->Step(30);
    m_out->SetPaused(voice, false);
    m_player->Step(17);  // 0.1 s + 23 frames
    EXPECT_TRUE(m_out->IsPlaying(voice));
    m_player->Step();
    EXPECT_FALSE(m_out->IsPlaying(voice));
    EXPECT_TRUE(m_out->IsPlaying(looped));
    EXPECT_EQ(m_out->voiceCount(), 1);
    m_out->Stop(looped);
    EXPECT_EQ(m_out->voiceCount(), 0);
}

TEST_F(AudioListenerTest, TheOutputIsToldWhatToPlayOnlyWhenSomethingChanges) {
    std::vector<std::string> log;
    AudioOutput::SetCurrent(std::make_unique<test::RecordingOutput>(log));
    AudioSource* source = Source();
    source->SetVolume(0.5f);
    source->Play();
    m_player->Step(2);
    // mute, loop and the listener's volume reach the output during a Step, whereas Pause, SetTime
    // and Stop reach it at once.
    source->mute = true;
    m_player->Step();
    source->mute = false;
    AudioListener::SetVolume(0.5f);
    source->loop = true;
    // Two frames but one "loop" and one "volume" entry: the second frame finds nothing new. The
    // volume is 0.5 of the source * 0.5 of the listener = 0.25.
    m_player->Step(2);
    source->Pause();
    source->UnPause();
    source->SetTime(0.25f);
    AudioListener::SetPause(true);
    AudioListener::SetPause(false);
    // Source 0.5 * listener 0.5 * scale 2 gives the logged volume 0.5, on a voice of its own.
    source->PlayOneShot(m_clip, 2);
    source->Stop();
    EXPECT_EQ(log,
              (std::vector<std::string>{"start 1 at 0 volume 0.5", "volume 1 0", "loop 1 1", "volume 1 0.25",
                                        "paused 1 1", "paused 1 0", "seek 1 0.25", "pause all", "resume all",
                                        "start 2 at 0 volume 0.5", "stop 1", "stop 2"}));
    AudioOutput::SetCurrent(nullptr);  // before `log` goes
}

}  // namespace
}  // namespace engine
