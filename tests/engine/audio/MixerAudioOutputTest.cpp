/*
 * Runs the SDL-based mixer output against SDL's dummy driver, which needs no sound card but mixes
 * in real time. Tests therefore poll with a time limit or allow wide margins instead of counting
 * frames, and pause the output where they need a position that stands still. The fixture writes
 * short, tick and long tones, loads them as clips and opens one output for the test. Starting a
 * clip yields a voice id, through which position, channel, volume, loop and pause are then read or
 * changed.
 */
#include "engine/audio/MixerAudioOutput.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpeningAudioOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Player.h"
#include "engine/system/Paths.h"
#include "support/TempDir.h"
#include "support/WavFile.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A quiet mono tone of `seconds`, 22050 frames a second.
void WriteWav(const fs::path& file, double seconds) {
    // Rounds because a product such as 0.1 * 22050 need not be a whole number in floating point,
    // and truncation could drop a frame. The last argument asks for a tone instead of silence.
    test::WriteWav(file, 22050, 1, static_cast<int>(std::lround(seconds * 22050)), true);
}

// Polls until `done` holds or `seconds` of real time pass; the dummy driver mixes in real time.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    // A steady clock is not moved by changes to the system time, so the limit holds.
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that comes true during the last sleep
    // still counts.
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class MixerAudioOutputTest : public testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the variable when audio is opened, so it has to be set before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed
        m_dir = test::FreshTempDir("meadow-mixer");
        WriteWav(m_dir / "short.wav", 0.2);
        WriteWav(m_dir / "tick.wav", 0.1);
        WriteWav(m_dir / "long.wav", 2.0);
        Paths::SetContent(m_dir);
        m_short = AudioClip::Load("short.wav", nullptr);
        m_tick = AudioClip::Load("tick.wav", nullptr);
        m_long = AudioClip::Load("long.wav", nullptr);
        ASSERT_TRUE(m_short && m_tick && m_long);
        std::string error;
        m_out = MixerAudioOutput::Open(&error);
        // A machine where even the dummy driver fails skips the test body instead of failing it;
        // TearDown still runs.
        if (!m_out) GTEST_SKIP() << "SDL's dummy audio driver could not open here: " << error;
        m_mixer = static_cast<MixerAudioOutput*>(m_out.get());
    }
    void TearDown() override {
        m_player.reset();
        // The output is owned either by AudioOutput, once a test has handed it over, or by m_out.
        // Both are cleared, because the next test's Open fails while one is still open.
        AudioOutput::SetCurrent(nullptr);
        m_out.reset();
        // The next test writes files of the same names in a new directory, so clips kept from this
        // one are dropped.
        AudioClip::ClearCache();
        Paths::SetContent({});
        fs::remove_all(m_dir);
    }

    fs::path m_dir;
    std::shared_ptr<AudioClip> m_short, m_tick, m_long;
    std::unique_ptr<AudioOutput> m_out;
    MixerAudioOutput* m_mixer = nullptr;
    std::optional<Player> m_player;
};

TEST_F(MixerAudioOutputTest, PlaysAWavToItsEndInRealTime) {
    const auto begun = Clock::now();
    VoiceId voice = m_mixer->Start(m_short, 0, 1, false);
    // 0 is the id for "no voice", as a failed Start returns it.
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(m_mixer->IsPlaying(voice));
    EXPECT_GE(m_mixer->ChannelOf(voice), 0);
    ASSERT_TRUE(WaitFor([&] { return !m_mixer->IsPlaying(voice); }, 3));
    // Half the clip's length as a loose lower bound: it shows that playback took real time without
    // depending on exact timing.
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - begun).count(), 0.1);
    // A finished voice can still be asked for its position, which stays at the clip's end,
    // although it has no channel and is no longer counted.
    EXPECT_NEAR(m_mixer->PositionOf(voice), 0.2, 1e-3);
    EXPECT_EQ(m_mixer->ChannelOf(voice), -1);
    EXPECT_EQ(m_mixer->voiceCount(), 0);
}

TEST_F(MixerAudioOutputTest, OnlyOneIsOpenAtATimeAndItOpensAgainOnceClosed) {
    std::string error;
    // The fixture's output is still open, so a second one is refused with a reason.
    EXPECT_EQ(MixerAudioOutput::Open(&error), nullptr);
    EXPECT_NE(error.find("open already"), std::string::npos) << error;
    m_out.reset();
    m_out = MixerAudioOutput::Open(&error);
    ASSERT_NE(m_out, nullptr) << error;
    // The string still held the refusal's message, so a successful Open must have cleared it.
    EXPECT_EQ(error, "");
    // The old pointer went with the old output and has to be taken again.
    m_mixer = static_cast<MixerAudioOutput*>(m_out.get());
    EXPECT_TRUE(m_mixer->IsPlaying(m_mixer->Start(m_short, 0, 1, false)));
}

TEST_F(MixerAudioOutputTest, OpenedOnAThreadItPlaysASoundAskedForBeforeItWasOpen) {
    // Closes the fixture's output first, since the opener below could not open a second one.
    // m_mixer must not be used in the rest of this test.
    m_out.reset();  // the device opens again, beside the game
    OpeningAudioOutput out([] {
        OpeningAudioOutput::Opened opened;
        opened.output = MixerAudioOutput::Open(&opened.error);
        return opened;
    });
    // The id is handed out whether or not the device is ready, and must stay valid once it is.
    const VoiceId voice = out.Start(m_long, 0, 1, false);
    ASSERT_NE(voice, 0u);
    ASSERT_TRUE(WaitFor([&] { return out.IsPlaying(voice) && out.opened(); }, 3));
    ASSERT_TRUE(WaitFor([&] { return !out.IsPlaying(voice); }, 5));  // to its end on the device
}

TEST_F(MixerAudioOutputTest, DecodesOggVorbis) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open((m_dir / "song.ogg").c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> frames(2 * 22050);
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = 0.2f * std::sin(i * 0.05f);
    ASSERT_EQ(sf_writef_float(file, frames.data(), 22050), 22050);
    sf_close(file);
    auto clip = AudioClip::Load("song.ogg", nullptr);
    ASSERT_NE(clip, nullptr);

    LogCapture log;
    VoiceId voice = m_mixer->Start(clip, 0.25, 1, false);
    EXPECT_TRUE(m_mixer->IsPlaying(voice));
    // Starts halfway into a 0.5 s song. Time already passing on the device can only add to the
    // offset, hence the lower bound.
    EXPECT_GE(m_mixer->PositionOf(voice), 0.25);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MixerAudioOutputTest, TheGamesSoundsDecodeAndStaySmall) {
    struct Case {
        const char* path;
        double minLength, maxLength;
    };
    // Drops the temporary directory as content root, so that the paths below lead to the game's
    // own sounds.
    Paths::SetContent({});
    std::uintmax_t bytes = 0;
    for (Case c : {Case{"sounds/click.ogg", 0.02, 0.15}, Case{"sounds/pop.ogg", 0.05, 0.4},
                   Case{"sounds/sparkle.ogg", 0.2, 1.2}, Case{"sounds/coin.ogg", 0.2, 0.8},
                   Case{"sounds/music_loop.ogg", 8, 10}}) {
        SCOPED_TRACE(c.path);
        auto clip = AudioClip::Load(c.path, nullptr);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length, c.minLength);
        EXPECT_LE(clip->length, c.maxLength);
        // Volume 0 keeps the voice silent while the clip is still decoded and started.
        VoiceId voice = m_mixer->Start(clip, 0, 0, false);
        EXPECT_TRUE(m_mixer->IsPlaying(voice));
        bytes += fs::file_size(clip->fullPath);
    }
    EXPECT_LT(bytes, 300u * 1024);
}

// Past the budget, the decoded clips no voice plays go, the longest unplayed first; one still sounding
// stays, and one that went is decoded again when it plays again.
TEST_F(MixerAudioOutputTest, DecodedClipsPastTheBudgetGoUnlessAVoicePlaysThem) {
    // About 0.4 of the budget each at 44100 stereo frames of 16 bits.
    const double seconds = 0.4 * static_cast<double>(MixerAudioOutput::kKeptBytes) / (44100.0 * 4);
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) WriteWav(m_dir / name, seconds);
    auto a = AudioClip::Load("a.wav", nullptr), b = AudioClip::Load("b.wav", nullptr),
         c = AudioClip::Load("c.wav", nullptr);
    ASSERT_TRUE(a && b && c);
    const VoiceId looping = m_mixer->Start(a, 0, 0, true);
    const std::size_t one = m_mixer->decodedBytes();
    // The decoded size depends on the format the device opened with, so the premise is checked:
    // two clips fit and three do not.
    ASSERT_LE(2 * one, MixerAudioOutput::kKeptBytes);
    ASSERT_GT(3 * one, MixerAudioOutput::kKeptBytes);
    // Stopped straight away, b stays decoded but has no voice, which makes it the one that may go.
    m_mixer->Stop(m_mixer->Start(b, 0, 0, false));
    EXPECT_EQ(m_mixer->decodedBytes(), 2 * one);

    m_mixer->Stop(m_mixer->Start(c, 0, 0, false));  // b goes: a still plays
    EXPECT_EQ(m_mixer->decodedBytes(), 2 * one);
    EXPECT_TRUE(m_mixer->IsPlaying(looping));

    const VoiceId again = m_mixer->Start(b, 0, 0, false);  // c goes now
    EXPECT_TRUE(m_mixer->IsPlaying(again));
    // c has no voice and makes room for b, while a is kept by its loop. The total stays at two
    // clips.
    EXPECT_EQ(m_mixer->decodedBytes(), 2 * one);
    EXPECT_TRUE(m_mixer->IsPlaying(looping));
}

TEST_F(MixerAudioOutputTest, OneShotsOverlapOnTheirOwnChannels) {
    VoiceId a = m_mixer->Start(m_short, 0, 1, false);
    VoiceId b = m_mixer->Start(m_short, 0, 1, false);
    EXPECT_NE(a, b);
    EXPECT_TRUE(m_mixer->IsPlaying(a));
    EXPECT_TRUE(m_mixer->IsPlaying(b));
    EXPECT_NE(m_mixer->ChannelOf(a), m_mixer->ChannelOf(b));
    EXPECT_EQ(m_mixer->voiceCount(), 2);
}

TEST_F(MixerAudioOutputTest, GrowsItsChannelsWhenEveryOneIsBusy) {
    const int first = m_mixer->channelCount();
    std::set<int> channels;
    std::vector<VoiceId> voices;
    // The inclusive bound starts one voice more than there are channels. The 2 s clip keeps the
    // earlier ones busy meanwhile.
    for (int i = 0; i <= first; ++i) voices.push_back(m_mixer->Start(m_long, 0, 0.1f, false));
    for (VoiceId v : voices) {
        EXPECT_TRUE(m_mixer->IsPlaying(v));
        channels.insert(m_mixer->ChannelOf(v));
    }
    EXPECT_GT(m_mixer->channelCount(), first);
    // The set holds as many channels as there are voices, so no two voices share one.
    EXPECT_EQ(channels.size(), voices.size());
    EXPECT_FALSE(channels.contains(-1));
}

TEST_F(MixerAudioOutputTest, StopEndsOnlyThatVoice) {
    VoiceId a = m_mixer->Start(m_long, 0, 1, false);
    VoiceId b = m_mixer->Start(m_long, 0, 1, true);
    m_mixer->Stop(a);
    // Stopping a voice twice, or an id that was not handed out here, must do nothing and leave b
    // playing.
    m_mixer->Stop(a);
    m_mixer->Stop(12345);
    EXPECT_FALSE(m_mixer->IsPlaying(a));
    EXPECT_TRUE(m_mixer->IsPlaying(b));
    m_mixer->Stop(b);
    EXPECT_FALSE(m_mixer->IsPlaying(b));
    EXPECT_EQ(m_mixer->voiceCount(), 0);
}

TEST_F(MixerAudioOutputTest, ALoopGoesOnAndTurnedOffFinishesTheRoundUnderWay) {
    VoiceId voice = m_mixer->Start(m_tick, 0, 1, true);
    Sleep(350);  // three and a half rounds
    EXPECT_TRUE(m_mixer->IsPlaying(voice));
    // The position is counted within the round: after 0.35 s of a 0.1 s clip it must still be
    // below 0.1.
    EXPECT_LT(m_mixer->PositionOf(voice), 0.1);
    // Holds the device so that the position before and after SetLoop can be compared exactly.
    m_mixer->PauseAll();
    const double at = m_mixer->PositionOf(voice);
    m_mixer->SetLoop(voice, false);
    EXPECT_DOUBLE_EQ(m_mixer->PositionOf(voice), at);
    m_mixer->ResumeAll();
    EXPECT_TRUE(m_mixer->IsPlaying(voice));
    ASSERT_TRUE(WaitFor([&] { return !m_mixer->IsPlaying(voice); }, 2));
    // The voice ends at the clip's length, not back at 0 and not one round later.
    EXPECT_NEAR(m_mixer->PositionOf(voice), 0.1, 1e-3);
}

TEST_F(MixerAudioOutputTest, VolumeMapsOntoTheMixersScale) {
    struct Case {
        float volume;
        int mixer;
    };
    for (Case c : {Case{0, 0}, Case{0.25f, 32}, Case{0.5f, 64}, Case{1, 128}, Case{-1, 0}, Case{3, 128},
                   Case{std::nanf(""), 0}}) {
        SCOPED_TRACE(c.volume);
        // The range 0 to 1 maps onto 0 to 128, so 0.25 gives 32. Values outside it are clamped,
        // and NaN counts as silence.
        EXPECT_EQ(MixerAudioOutput::MixerVolume(c.volume), c.mixer);
    }
    VoiceId voice = m_mixer->Start(m_long, 0, 0.25f, false);
    EXPECT_EQ(m_mixer->ChannelVolumeOf(voice), 32);
    m_mixer->SetVolume(voice, 0.75f);
    EXPECT_EQ(m_mixer->ChannelVolumeOf(voice), 96);
    m_mixer->SetPaused(voice, true);
    // Set while the voice is held; the new value must be on its channel after it resumes, 0.5 *
    // 128 = 64.
    m_mixer->SetVolume(voice, 0.5f);
    m_mixer->SetPaused(voice, false);
    EXPECT_EQ(m_mixer->ChannelVolumeOf(voice), 64);
}

TEST_F(MixerAudioOutputTest, PauseAllHoldsEveryVoiceNewOnesIncluded) {
    VoiceId a = m_mixer->Start(m_long, 0, 1, false);
    // Waits until the voice has moved, so that the pause is taken in the middle of playing.
    ASSERT_TRUE(WaitFor([&] { return m_mixer->PositionOf(a) > 0; }, 2));
    m_mixer->PauseAll();
    const double at = m_mixer->PositionOf(a);
    VoiceId b = m_mixer->Start(m_long, 0.5, 1, false);
    Sleep(100);
    for (VoiceId v : {a, b}) {
        EXPECT_TRUE(m_mixer->IsPlaying(v));
        // A held voice still counts as playing but gives up its mixer channel.
        EXPECT_EQ(m_mixer->ChannelOf(v), -1);
    }
    EXPECT_DOUBLE_EQ(m_mixer->PositionOf(a), at);
    // Started during the pause, b must wait at its offset without moving.
    EXPECT_DOUBLE_EQ(m_mixer->PositionOf(b), 0.5);
    m_mixer->ResumeAll();
    EXPECT_TRUE(WaitFor([&] { return m_mixer->PositionOf(a) > at && m_mixer->PositionOf(b) > 0.5; }, 2));
}

TEST_F(MixerAudioOutputTest, AVoicePausedByItselfStaysHeldThroughResumeAll) {
    VoiceId a = m_mixer->Start(m_long, 0, 1, false);
    VoiceId b = m_mixer->Start(m_long, 0, 1, false);
    m_mixer->SetPaused(a, true);
    const double at = m_mixer->PositionOf(a);
    m_mixer->PauseAll();
    m_mixer->ResumeAll();
    const double bAt = m_mixer->PositionOf(b);
    // Progress of b proves that the device is running again, so an unchanged position of a means
    // that it is held and not that too little time has passed.
    ASSERT_TRUE(WaitFor([&] { return m_mixer->PositionOf(b) > bAt; }, 2));
    EXPECT_DOUBLE_EQ(m_mixer->PositionOf(a), at);
    EXPECT_TRUE(m_mixer->IsPlaying(a));
    m_mixer->SetPaused(a, false);
    EXPECT_TRUE(WaitFor([&] { return m_mixer->PositionOf(a) > at; }, 2));
}

TEST_F(MixerAudioOutputTest, SeekRestartsTheVoiceFromTheOffset) {
    VoiceId voice = m_mixer->Start(m_long, 1.0, 1, false);
    EXPECT_GE(m_mixer->PositionOf(voice), 1.0);
    // Half a second of slack covers the real time that passes between Start and this check.
    EXPECT_LT(m_mixer->PositionOf(voice), 1.5);
    m_mixer->Seek(voice, 0.25);
    EXPECT_GE(m_mixer->PositionOf(voice), 0.25);
    EXPECT_LT(m_mixer->PositionOf(voice), 0.75);
    m_mixer->SetPaused(voice, true);
    m_mixer->Seek(voice, 1.5);
    // Held voices do not move, so here the position must match the offset exactly.
    EXPECT_DOUBLE_EQ(m_mixer->PositionOf(voice), 1.5);
    m_mixer->SetPaused(voice, false);
    EXPECT_TRUE(WaitFor([&] { return m_mixer->PositionOf(voice) > 1.5; }, 2));
    m_mixer->Seek(voice, 5);  // past the end of a clip that does not loop: it is over
    EXPECT_FALSE(m_mixer->IsPlaying(voice));

    VoiceId loop = m_mixer->Start(m_tick, 0, 1, true);
    // Pausing first keeps the loop from moving on between Seek and the reading: 0.25 s is two
    // rounds of 0.1 s and 0.05 s into the third.
    m_mixer->PauseAll();
    m_mixer->Seek(loop, 0.25);  // two and a half rounds in: the middle of a round
    EXPECT_NEAR(m_mixer->PositionOf(loop), 0.05, 1e-4);
}

TEST_F(MixerAudioOutputTest, AClipThatCannotBeDecodedStartsNothingAndLogsOnce) {
    std::ofstream(m_dir / "noise.wav") << "RIFF but not a sound at all";
    // Built by hand because Load returns null for a broken file; the length keeps it from looking
    // like an empty clip. The failure thus comes up when Start decodes it.
    auto clip = std::make_shared<AudioClip>();
    clip->path = "noise.wav";
    clip->fullPath = (m_dir / "noise.wav").string();
    clip->length = 1;
    LogCapture log;
    EXPECT_EQ(m_mixer->Start(clip, 0, 1, false), 0u);
    EXPECT_EQ(m_mixer->Start(clip, 0, 1, false), 0u);
    // Two failed starts, one message: a clip that fails again must not fill the log.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("noise.wav"));
}

TEST_F(MixerAudioOutputTest, AnAudioSourcePlaysThroughItForTheClipsLength) {
    // Ownership moves to AudioOutput and m_out becomes empty; m_mixer still points at the same
    // object until TearDown clears the current output.
    AudioOutput::SetCurrent(std::move(m_out));
    m_player.emplace();
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = m_short;  // 0.2 s: 12 frames of 1/60 s
    source->Play();
    m_player->Step(11);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(m_mixer->voiceCount(), 1);
    m_player->Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(m_mixer->voiceCount(),
              0);  // the source stopped its voice: the headless frames outran the device
}

}  // namespace
}  // namespace engine
