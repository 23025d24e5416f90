/*
 * Checks an audio output that takes orders before its device is open. The output's opener blocks
 * on a future until the test supplies a device or an error text through the matching promise.
 * Sounds started before that run on the game's clock, which Player::Step moves, and are then
 * handed to a recording output or carried on silently. What reached the device is read back as a
 * log of strings.
 */
#include "engine/audio/OpeningAudioOutput.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/platform/Player.h"
#include "support/RecordingOutput.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Clip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->length = seconds;
    return clip;
}

// An output whose device opens only when the test lets it, with what the test hands it.
struct Opening {
    std::promise<OpeningAudioOutput::Opened> device;
    bool given = false;
    // A future can only be moved, so the shared pointer keeps the lambda copyable. This
    // initializer reads device, which must therefore stay declared above it.
    OpeningAudioOutput output{[future = std::make_shared<std::future<OpeningAudioOutput::Opened>>(
                                   device.get_future())] { return future->get(); }};
    ~Opening() {
        // Runs before the members are destroyed, so get() can return by the time output goes. The
        // flag prevents a second set_value, which would throw.
        if (!given) device.set_value({});  // a failed test still ends the opening
    }

    // Lets the opening end and waits until the output has taken the device over (looking at a voice).
    void Open(OpeningAudioOutput::Opened opened) {
        given = true;
        device.set_value(std::move(opened));
        while (!output.opened()) {
            output.IsPlaying(0);
            std::this_thread::yield();
        }
    }
};

TEST(OpeningAudioOutputTest, SoundsAskedForBeforeTheDeviceIsOpenGoOnOnItFromWhereTheyHaveGot) {
    Player player;
    // Outlives opening, whose output comes to own the recorder that writes here.
    std::vector<std::string> log;
    Opening opening;
    OpeningAudioOutput& out = opening.output;
    const VoiceId click = out.Start(Clip(0.5f), 0, 0.5f, false);
    const VoiceId music = out.Start(Clip(2), 1.5, 1, true);
    const VoiceId held = out.Start(Clip(1), 0.25, 1, false);
    const VoiceId stopped = out.Start(Clip(1), 0, 1, false);
    const VoiceId over = out.Start(Clip(0.05f), 0, 1, false);
    out.SetPaused(held, true);
    out.Stop(stopped);
    player.Step(6);  // 0.1 s on the game's clock
    EXPECT_TRUE(out.IsPlaying(click));
    EXPECT_FALSE(out.IsPlaying(over));
    opening.Open({std::make_unique<test::RecordingOutput>(log), ""});
    // Later orders reach the device under the device's ids.
    out.SetVolume(click, 0.25f);
    out.Stop(music);
    out.Start(Clip(1), 0, 1, false);
    // Device ids count only the sounds handed over: the stopped one and the 0.05 s one, over after
    // 0.1 s, get none. The click moves from 0 to 0.1 and the music from 1.5 to 1.6, while the
    // paused voice stays at 0.25.
    EXPECT_EQ(log, (std::vector<std::string>{"start 1 at 0.1 volume 0.5", "start 2 at 1.6 volume 1 loop",
                                             "start 3 at 0.25 volume 1", "paused 3 1", "volume 1 0.25",
                                             "stop 2", "start 4 at 0 volume 1"}));
}

TEST(OpeningAudioOutputTest, EverythingHeldBeforeTheDeviceIsOpenIsHeldOnIt) {
    Player player;
    std::vector<std::string> log;
    Opening opening;
    opening.output.PauseAll();
    opening.output.Start(Clip(1), 0, 1, false);
    player.Step(6);
    opening.Open({std::make_unique<test::RecordingOutput>(log), ""});
    opening.output.ResumeAll();
    // The pause goes to the device ahead of the voice, and the six frames have not moved the voice
    // from 0.
    EXPECT_EQ(log, (std::vector<std::string>{"pause all", "start 1 at 0 volume 1", "resume all"}));
}

TEST(OpeningAudioOutputTest, WithoutADeviceTheGamePlaysOnSilentlyOnTheSameClock) {
    Player player;
    std::vector<std::string> warnings;
    auto sink = Debug::AddSink([&](const LogLine& line) {
        if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    });
    Opening opening;
    const VoiceId early = opening.output.Start(Clip(0.5f), 0, 1, false);
    opening.Open({nullptr, "audio: no sound device"});
    const VoiceId late = opening.output.Start(Clip(0.25f), 0, 1, false);
    player.Step(18);  // 0.3 s
    // At 0.3 s the early 0.5 s clip still runs and the late 0.25 s clip is over; twelve more
    // frames bring the early one to exactly 0.5 s, which counts as ended.
    EXPECT_TRUE(opening.output.IsPlaying(early));
    EXPECT_FALSE(opening.output.IsPlaying(late));
    player.Step(12);
    EXPECT_FALSE(opening.output.IsPlaying(early));
    Debug::RemoveSink(sink);
    EXPECT_EQ(warnings, (std::vector<std::string>{"audio: no sound device; playing silently"}));
}

}  // namespace
}  // namespace engine
