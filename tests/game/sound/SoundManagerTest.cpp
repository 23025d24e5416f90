/*
 * Checks the manager that lends five pooled audio sources to effects and keeps separate ones for
 * music and button clicks. A play takes the front source and returns an index, or 0 when none is
 * free. A one-shot gives its source back, at the rear, one clip length later, and a loop does so
 * on StopLoop. The tests follow pool order, the index maps and finish calls frame by frame, so
 * rounds that share a manager must hand all sources back before the next begins.
 */
#include "game/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/sound/SoundSettings.h"
#include "tests/game/sound/SoundFixture.h"

namespace game::sound_test {
namespace {
using engine::AudioSource;
using Sources = std::vector<AudioSource*>;

class SoundManagerTest : public SoundFixture {
  protected:
    SoundManager* m = MakeManager();
    int finished = 0;
    // The callback adds to the fixture's counter, so a test that runs several rounds sets it to
    // zero at the start of each.
    Callback Count() {
        return [this] { ++finished; };
    }
};

TEST_F(SoundManagerTest, SixEffectsInOneFrameTakeTheFiveSourcesAndTheSixthIsRefused) {
    Sources start = Pool(m);
    ASSERT_EQ(start.size(), 5u);
    for (AudioSource* s : start) {
        EXPECT_EQ(s->gameObject(), m->gameObject());
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_FLOAT_EQ(s->volume(), 1.f);
    }

    std::vector<int> indices;
    // The sixth play finds the pool empty and returns 0, which is no valid index since numbering
    // starts at 1.
    for (int i = 0; i < 6; ++i) indices.push_back(m->PlayEffectSound(half, false, Count()));
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(capture.Count("No Sound Source"), 1);
    EXPECT_EQ(m->playIndex, 6) << "a refused play leaves the counter";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m->startPlayList.at(i + 1).get(), start[i]) << "sources are taken front first";
        EXPECT_TRUE(start[i]->isPlaying());
    }

    // Music and clicks have sources of their own, so they sound even with the pool used up.
    m->PlayBGM(music);
    m->PlayButtonClick();
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(button->isPlaying());

    player.Step(kHalfFrames);
    EXPECT_EQ(finished, 5) << "the refused play never calls its finish";
    EXPECT_EQ(Pool(m).size(), 5u);
}

TEST_F(SoundManagerTest, AOneShotsSourceReturnsToTheBackOneClipLengthLater) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::AudioClip> clip;
        int frames;
    };
    for (const Case& c : {Case{"quarter", quarter, kQuarterFrames}, Case{"half", half, kHalfFrames}}) {
        SCOPED_TRACE(c.name);
        // Read anew each round, because the plays of the round before have rotated the pool's
        // order.
        Sources before = Pool(m);
        finished = 0;
        m->PlayEffectSound(c.clip, false, Count());
        player.Step(c.frames - 1);
        EXPECT_FALSE(InPool(m, before[0]));
        EXPECT_EQ(finished, 0);
        player.Step();
        // Taken from the front and returned to the rear: the first source is now last and the
        // other four have moved up.
        EXPECT_EQ(Pool(m), (Sources{before[1], before[2], before[3], before[4], before[0]}));
        EXPECT_EQ(finished, 1);

        int next = m->PlayEffectSound(c.clip, false, nullptr);
        EXPECT_EQ(m->startPlayList.at(next).get(), before[1]) << "the oldest free source goes next";
        player.Step(c.frames);
    }
}

TEST_F(SoundManagerTest, LoopsKeepTheirSourcesUntilStopLoop) {
    Sources start = Pool(m);
    int first = m->PlayEffectSound(quarter, true, Count());
    int second = m->PlayEffectSound(quarter, true, Count());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(start[0]->loop);
    EXPECT_EQ(start[0]->clip, quarter);

    // Sixty frames are four lengths of the clip; a one-shot would long have given its source back.
    player.Step(4 * kQuarterFrames);
    EXPECT_TRUE(start[0]->isPlaying());
    EXPECT_TRUE(start[1]->isPlaying());
    EXPECT_EQ(Pool(m), (Sources{start[2], start[3], start[4]}));
    EXPECT_EQ(finished, 0) << "loops take no finish";

    m->StopLoop(first);
    EXPECT_FALSE(start[0]->isPlaying());
    EXPECT_TRUE(start[1]->isPlaying());
    EXPECT_EQ(Pool(m), (Sources{start[2], start[3], start[4], start[0]}));

    // An index already stopped, the 0 of a refused play and one never handed out are all ignored:
    // no source enters the pool twice and the other loop plays on.
    for (int index : {first, 0, 99}) m->StopLoop(index);
    EXPECT_TRUE(start[1]->isPlaying());
    EXPECT_EQ(Pool(m), (Sources{start[2], start[3], start[4], start[0]}));
    EXPECT_EQ(m->loopPlayList.count(second), 1u);
}

TEST_F(SoundManagerTest, StopReachesAOneShotOnlyInItsStartFrame) {
    struct Case {
        int framesBeforeStop;
        bool playsOn;
    };
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.framesBeforeStop);
        finished = 0;
        AudioSource* source = Pool(m).front();
        int index = m->PlayEffectSound(half, false, Count());
        player.Step(c.framesBeforeStop);
        // Stopped in the frame it started, the one-shot falls silent and its source returns at
        // once. One frame later the same call has no effect and the sound runs to its end.
        m->Stop(index);
        EXPECT_EQ(source->isPlaying(), c.playsOn);
        EXPECT_EQ(InPool(m, source), !c.playsOn);

        // Adds up to 30 frames since the play in both cases: 30 after no step, 29 after one.
        player.Step(kHalfFrames - c.framesBeforeStop);
        EXPECT_EQ(finished, 1) << "the wait still ends one clip length after the play";
        EXPECT_TRUE(InPool(m, source)) << "once, not twice";
        EXPECT_EQ(Pool(m).size(), 5u);
    }
}

// A one-shot stopped in its start frame has given its source back; when its wait ends later, another play
// that has taken the source since keeps it, and the source comes back once, when that play ends.
TEST_F(SoundManagerTest, AStoppedOneShotsWaitLeavesItsSourceToTheNextPlay) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "one-shot");
        finished = 0;
        Sources start = Pool(m);
        std::vector<int> others;  // every source but the last is held by a loop
        for (int i = 0; i < 4; ++i) others.push_back(m->PlayEffectSound(quarter, true, nullptr));
        AudioSource* source = start[4];
        int shot = m->PlayEffectSound(half, false, Count());
        m->Stop(shot);
        ASSERT_EQ(Pool(m), (Sources{source}));
        // Sets the two plays one frame apart, so the stopped shot's wait ends while the new holder
        // still has a frame left.
        player.Step();
        int holder = m->PlayEffectSound(half, loop, nullptr);
        ASSERT_EQ(Pool(m), Sources{});

        // With the step above this makes 30 frames since the stopped shot but only 29 since the
        // holder began.
        player.Step(kHalfFrames - 1);  // the stopped one-shot's wait has ended
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Pool(m), Sources{}) << "the source is still in use";
        EXPECT_TRUE(source->isPlaying());
        // Puts a source that is really free into the pool. Had the ended wait wrongly returned the
        // held one, that would stand in front and be taken by the next play.
        m->StopLoop(others[0]);
        int next = m->PlayEffectSound(music, true, nullptr);
        ASSERT_EQ(m->loopPlayList.count(next), 1u);
        EXPECT_EQ(m->loopPlayList.at(next).source.get(), start[0]) << "the next play takes a free source";

        if (loop) {
            m->StopLoop(holder);
            EXPECT_FALSE(source->isPlaying());
            EXPECT_TRUE(start[0]->isPlaying()) << "StopLoop stops its own loop only";
            EXPECT_EQ(m->loopPlayList.at(next).source->clip, music);
        } else {
            // This is the holder's 30th frame.
            player.Step();  // the second one-shot's wait ends
        }
        EXPECT_EQ(Pool(m), (Sources{source}));
        // A full clip length more, to show that no late wait adds the source a second time.
        player.Step(kHalfFrames);
        EXPECT_EQ(Pool(m), (Sources{source})) << "once per play";

        // Stops the loops that are left, so the next round begins with all five sources.
        for (int index : {others[1], others[2], others[3], next}) m->StopLoop(index);
        player.Step(kHalfFrames);
        ASSERT_EQ(Pool(m).size(), 5u);
    }
}

TEST_F(SoundManagerTest, PlayBGMWithTheHeldClipDoesNotRestart) {
    m->PlayBGM(music);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_TRUE(bgm->loop);
    player.Step(12);
    float time = bgm->time();
    ASSERT_GT(time, 0.f);
    // Asking for the clip already held changes nothing: the position stays where 12 frames of play
    // had brought it.
    m->PlayBGM(music);
    EXPECT_FLOAT_EQ(bgm->time(), time);

    m->StopBG();
    EXPECT_FALSE(bgm->isPlaying());
    // StopBG keeps the clip on the source, which is why the next request for the same music is
    // ignored and only a different clip starts.
    EXPECT_EQ(bgm->clip, music);
    m->PlayBGM(music);
    EXPECT_FALSE(bgm->isPlaying()) << "the same clip, even stopped, is left alone";

    m->PlayBGM(half);
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->clip, half);
}

TEST_F(SoundManagerTest, WhileAudioIsPausedSourcesStillReturnOnTime) {
    // Paused audio makes no progress, so a source that waited for its clip to play out would not
    // come back. The return and the finish go by the frames passed, 30 for this clip.
    engine::AudioListener::SetPause(true);
    AudioSource* source = Pool(m).front();
    EXPECT_EQ(m->PlayEffectSound(half, false, Count()), 1);
    player.Step(kHalfFrames - 1);
    EXPECT_FALSE(InPool(m, source));
    player.Step();
    EXPECT_EQ(Pool(m).back(), source);
    EXPECT_EQ(finished, 1);
}

TEST_F(SoundManagerTest, OnlyALoopWrapsThePlayIndexPastTenMillion) {
    struct Case {
        bool loop;
        int next;
    };
    for (Case c : {Case{true, 1}, Case{false, 10000001}}) {
        SCOPED_TRACE(c.loop);
        m->playIndex = 10000000;
        // The play itself still gets index 10000000 in both cases; only the counter after it
        // differs, going back to 1 for a loop and on to 10000001 for a one-shot.
        EXPECT_EQ(m->PlayEffectSound(quarter, c.loop, nullptr), 10000000);
        EXPECT_EQ(m->playIndex, c.next);
    }
}

// The parents' levels: the music at the music's, the click and every pooled source at the effects'; a
// stored volume out of 0..1 is held to it, one that is no number counts as full.
TEST_F(SoundManagerTest, SourcesPlayAtTheLevelsTheParentsChose) {
    struct Case {
        int effectsOn;
        float effectsVolume;
        int musicOn;
        float musicVolume;
        float effects, musicLevel;
    };
    // A switch that is off gives level 0 whatever volume is stored: effects off with 0.6 yields 0.
    // In the fourth row 7 is held to 1 and -2 to 0.
    const Case cases[] = {
        {1, 1.f, 1, 1.f, 1.f, 1.f},  {0, 0.6f, 1, 0.4f, 0.f, 0.4f},          {1, 0.6f, 0, 0.4f, 0.6f, 0.f},
        {1, 7.f, 1, -2.f, 1.f, 0.f}, {1, std::nanf(""), 1, 0.2f, 1.f, 0.2f},
    };
    // Held through all the cases, so the levels are also checked on a source that is out of the
    // pool.
    const int loop = m->PlayEffectSound(half, true, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.effectsOn << " " << c.effectsVolume << " " << c.musicOn << " " << c.musicVolume);
        engine::PlayerPrefs::SetInt(SoundSettings::kEffectsOn, c.effectsOn);
        engine::PlayerPrefs::SetFloat(SoundSettings::kEffectsVolume, c.effectsVolume);
        engine::PlayerPrefs::SetInt(SoundSettings::kMusicOn, c.musicOn);
        engine::PlayerPrefs::SetFloat(SoundSettings::kMusicVolume, c.musicVolume);
        // Reads the stored choices and passes them on to the music, the click, the pooled sources
        // and the running loop.
        m->ApplySoundSettings();
        EXPECT_FLOAT_EQ(bgm->volume(), c.musicLevel);
        EXPECT_FLOAT_EQ(button->volume(), c.effects);
        for (AudioSource* s : Pool(m)) EXPECT_FLOAT_EQ(s->volume(), c.effects);
        EXPECT_FLOAT_EQ(m->loopPlayList.at(loop).source->volume(), c.effects) << "a loop under way too";
    }
}

}  // namespace
}  // namespace game::sound_test
