/*
 * Checks a sound tied to its object being shown: it starts 0.02 s after the object appears, and
 * hiding the object stops a loop but lets a one-shot finish. The tests show a prepared hidden
 * object, step the player by exact times, and watch which source leaves the manager's pool and
 * when it returns.
 */
#include "game/sound/SoundActive.h"

#include <gtest/gtest.h>

#include "tests/game/sound/SoundFixture.h"

namespace game::sound_test {
namespace {

class SoundActiveTest : public SoundFixture {
  protected:
    SoundManager* m = MakeManager();

    SoundActive* MakeHidden(bool loop) {
        engine::GameObject* go = engine::GameObject::Create("Active");
        // Hidden before the component is added, so clip and loop are set before the first showing
        // starts the wait.
        go->SetActive(false);
        auto* sound = go->AddComponent<SoundActive>();
        sound->clip = half;
        sound->loop = loop;
        return sound;
    }
};

TEST_F(SoundActiveTest, PlaysFromJustAfterShownAndHidingStopsOnlyALoop) {
    struct Case {
        bool loop;
        bool soundsAfterHide;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.loop);
        SoundActive* sound = MakeHidden(c.loop);
        engine::AudioSource* source = Pool(m).front();
        // The manager's counter holds the index the next play will get.
        int expectedIndex = m->playIndex;
        sound->gameObject()->SetActive(true);
        player.StepWith(0.019f);
        EXPECT_TRUE(InPool(m, source)) << "not before 0.02 s";
        player.StepWith(0.001f);
        EXPECT_FALSE(InPool(m, source));
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(sound->playIndex, expectedIndex);

        player.Step(kHalfFrames - 2);  // a loop outlasts its clip; a one-shot is about to end
        EXPECT_TRUE(source->isPlaying());
        sound->gameObject()->SetActive(false);
        EXPECT_EQ(source->isPlaying(), c.soundsAfterHide);
        EXPECT_EQ(InPool(m, source), !c.soundsAfterHide);

        player.Step(2);
        EXPECT_TRUE(InPool(m, source)) << "the one-shot's source is back after its clip";
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(SoundActiveTest, HiddenWithinTheFirstTwoHundredthsItNeverSounds) {
    SoundActive* sound = MakeHidden(true);
    sound->gameObject()->SetActive(true);
    player.StepWith(0.019f);
    sound->gameObject()->SetActive(false);
    // Five frames run well past 0.02 s, so a wait that survived the hiding would have played by
    // now. An index of 0 means no play, as the manager numbers plays from 1.
    player.Step(5);
    EXPECT_EQ(sound->playIndex, 0);
    EXPECT_EQ(Pool(m).size(), 5u);
}

}  // namespace
}  // namespace game::sound_test
