// The lobby's manager: its sound switch shares the saved state with the overlay's, and the home button
// clicks before it asks for the intro.
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "tests/game/ui/UIFixture.h"

namespace game::ui_test {
namespace {
using engine::GameObject;

class UIManagerTest : public UIFixture {
  protected:
    UIManagerTest() {
        Purse();
        MakeOverlay();
        GameObject* go = GameObject::Create("UIManager");
        lobby = go->AddComponent<UIManager>();
        lobby->buttonAudio = GameObject::Create("Audio", go);
        lobby->audioOn = GameObject::Create("On", lobby->buttonAudio.get());
        lobby->audioOff = GameObject::Create("Off", lobby->buttonAudio.get());
    }
    // Both switches show the same state: the overlay's pictures and the lobby's.
    void ExpectBothShow(int state) const {
        EXPECT_EQ(on->activeSelf(), state == 0);
        EXPECT_EQ(off->activeSelf(), state != 0);
        EXPECT_EQ(lobby->audioOn->activeSelf(), state == 0);
        EXPECT_EQ(lobby->audioOff->activeSelf(), state != 0);
    }
    UIManager* lobby = nullptr;
};

TEST_F(UIManagerTest, TogglingFromTheOverlayThenTheLobbyLeavesBothShowingTheStoredState) {
    overlay->OnAudioChange();
    lobby->SetAudioState();
    ExpectBothShow(1);
    EXPECT_TRUE(engine::AudioListener::pause());
    lobby->OnAudioChange();
    overlay->SetAudioState();
    ExpectBothShow(0);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(UserDataManager::instance()->GetAudioState(), 0);
}

TEST_F(UIManagerTest, TheSoundButtonShowsAndHides) {
    lobby->ShowAudioButton(false);
    EXPECT_FALSE(lobby->buttonAudio->activeSelf());
    lobby->ShowAudioButton(true);
    EXPECT_TRUE(lobby->buttonAudio->activeSelf());
}

TEST_F(UIManagerTest, TheHomeButtonPlaysTheClickEvenWithoutAGameManager) {
    SoundManager* sound = MakeSound();
    sound->ButtonClick = goldSound;
    lobby->OnGoIntro();
    EXPECT_TRUE(sound->ButtonPlayer->isPlaying());
}

}  // namespace
}  // namespace game::ui_test
