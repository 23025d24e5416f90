/*
 * Checks the component that hands its clip to the manager as background music, either when its
 * object is shown or, with startManual set, only when PlayBGM is called. Without a clip it leaves
 * the current music alone.
 */
#include "game/sound/SoundBGM.h"

#include <gtest/gtest.h>

#include "tests/game/sound/SoundFixture.h"

namespace game::sound_test {
namespace {

class SoundBGMTest : public SoundFixture {
  protected:
    SoundManager* m = MakeManager();
};

TEST_F(SoundBGMTest, MusicStartsWhenShownUnlessStartedByHand) {
    struct Case {
        bool startManual;
        bool playsWhenShown;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.startManual);
        m->StopBG();
        // The manager ignores a clip it already holds, even a stopped one, so the second round
        // would stay silent without this.
        bgm->clip = nullptr;
        engine::GameObject* go = engine::GameObject::Create("Music");
        go->SetActive(false);
        auto* sound = go->AddComponent<SoundBGM>();
        sound->clip = music;
        sound->startManual = c.startManual;
        go->SetActive(true);
        EXPECT_EQ(bgm->isPlaying(), c.playsWhenShown);

        sound->PlayBGM();
        EXPECT_TRUE(bgm->isPlaying());
        EXPECT_EQ(bgm->clip, music);
        EXPECT_TRUE(bgm->loop);
    }
}

TEST_F(SoundBGMTest, WithoutAClipTheMusicIsLeftAlone) {
    m->PlayBGM(half);
    // The object is active from the start, so neither its showing nor the call below may replace
    // the music.
    auto* sound = engine::GameObject::Create("Music")->AddComponent<SoundBGM>();
    sound->PlayBGM();
    EXPECT_EQ(bgm->clip, half);
    EXPECT_TRUE(bgm->isPlaying());
}

}  // namespace
}  // namespace game::sound_test
