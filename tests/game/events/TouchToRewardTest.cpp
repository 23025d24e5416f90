/*
 * Builds a tappable gold reward, taps it through simulated input and checks what it pays, when it
 * refuses a tap and when it reports itself cleared. Each test makes the reward through one
 * factory, taps it, then steps the player past the one-second disappear clip. The inherited clear
 * counter, tap time and clear time tie the callback back to the tap. Tests that check gold load
 * the user data before they build the reward, while one leaves it out on purpose.
 */
#include "game/events/TouchToReward.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/PlayerPrefs.h"
#include "engine/system/Paths.h"
#include "game/GameTypes.h"
#include "game/data/UserDataManager.h"
#include "game/foundation/SingleInstances.h"
#include "game/stage/GameSetting.h"
#include "support/TempDir.h"
#include "tests/game/events/FillAnimFixture.h"

namespace game::events_test {
namespace {

class TouchToRewardTest : public FillAnimFixture {
  protected:
    TouchToRewardTest() {
        RegisterTypes();  // the coin throw is looked up by name
        // A fresh directory keeps saved gold from one test out of the next; the exact totals of
        // 30, 60 and 0 below rely on it.
        m_dir = test::FreshTempDir("meadow-reward");
        engine::Paths::SetUserData(m_dir);
    }
    ~TouchToRewardTest() override {
        // The prefs are closed while the user data path still points at the directory, and the
        // directory is removed last.
        engine::PlayerPrefs::Close();
        engine::Paths::SetUserData({});
        std::filesystem::remove_all(m_dir);
    }

    /// A reward image of 30 gold whose disappear clip lasts 1 s, with a start sound.
    TouchToReward* Make() {
        clears = 0;
        GameObject* go = ImageObject("Reward");
        disappear = AddAnimation(go, Clip(TouchToReward::kDisappearClip, 1));
        auto* reward = go->AddComponent<TouchToReward>();
        reward->rewardAmount = 30;
        reward->SetClearCallback(CountClears(reward));
        startSound = AddSound(go, SoundType::start);
        // Activated only once the amount, the callback and the sound are in place; the single
        // frame after it lets the reward get ready before a test taps it.
        go->SetActive(true);
        player.Step();
        return reward;
    }
    static bool TakesTaps(const TouchToReward* reward) {
        return reward->GetComponent<engine::Image>()->raycastTarget;
    }

    engine::Animation* disappear = nullptr;
    SoundEvent* startSound = nullptr;

  private:
    std::filesystem::path m_dir;
};

TEST_F(TouchToRewardTest, ATapTakesTheGoldOnceAndClearsOnceWhenTheDisappearClipIsOver) {
    UserDataManager* user = UserDataManager::instance();
    user->Load();
    TouchToReward* reward = Make();
    EXPECT_TRUE(TakesTaps(reward));
    const int playsBefore = Plays();

    Tap();
    // Copied before the second tap, so that the clip's second is measured from the tap that took
    // the gold.
    const float tapped = tapTime;
    EXPECT_EQ(user->GetGold(), 30);
    EXPECT_TRUE(reward->complete);
    EXPECT_FALSE(TakesTaps(reward));
    EXPECT_TRUE(disappear->IsPlaying(TouchToReward::kDisappearClip));
    EXPECT_EQ(Plays() - playsBefore, 1) << "the start sound";
    EXPECT_EQ(clears, 0);

    // Two ways to try again: a tap through the input, which the switched-off raycast target keeps
    // away, and a direct OnPointerDown call, which goes round that check and needs the reward's
    // own refusal.
    Tap();
    engine::PointerEventData press;
    reward->OnPointerDown(press);  // even a press that reaches it is refused once taken
    EXPECT_EQ(user->GetGold(), 30);
    EXPECT_EQ(Plays() - playsBefore, 1);

    RunUntil(tapped, 1.2f);
    EXPECT_EQ(clears, 1);
    // The callback can only come on a frame, so it may miss the exact second by a little.
    EXPECT_NEAR(clearTime - tapped, 1, 0.03f);
    EXPECT_FALSE(SingleInstances::IsInstance("UIGoldThrow")) << "no coin throw in this scene: skipped";
}

TEST_F(TouchToRewardTest, InitStateMakesItReadyToBeTakenAgain) {
    UserDataManager* user = UserDataManager::instance();
    user->Load();
    TouchToReward* reward = Make();
    Tap();
    player.Step(60);
    // Stops here unless the first round has fully ended, since the reset is tested on a finished
    // reward.
    ASSERT_EQ(clears, 1);

    reward->InitState();
    EXPECT_FALSE(reward->complete);
    EXPECT_TRUE(TakesTaps(reward));
    // An enabled state with speed 0 still applies its pose without advancing, which is why the
    // pose is still 0 after ten frames.
    engine::AnimationState* state = disappear->GetState(TouchToReward::kDisappearClip);
    EXPECT_TRUE(state->enabled);
    EXPECT_EQ(state->speed, 0) << "held at its first frame";
    player.Step(10);
    EXPECT_EQ(Pose(disappear), 0);

    Tap();
    player.Step(60);
    EXPECT_EQ(user->GetGold(), 60);
    EXPECT_EQ(clears, 2);
}

// UserDataManager::instance() is not called here, unlike in the other tests, so the closing checks
// show that the tap itself created neither manager.
TEST_F(TouchToRewardTest, WithoutUserDataOrStageSettingATapStillClearsAfterTheClip) {
    TouchToReward* reward = Make();
    Tap();
    const float tapped = tapTime;
    RunUntil(tapped, 1.2f);
    EXPECT_TRUE(reward->complete);
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(UserDataManager::IsInstance()) << "not made by a reward";
    EXPECT_FALSE(GameSetting::IsInstance());
}

TEST_F(TouchToRewardTest, BeforeItsStepStartsATapDoesNothing) {
    UserDataManager* user = UserDataManager::instance();
    user->Load();
    TouchToReward* reward = Make();
    // Only the component is switched off; its object stays active. The 60 frames that follow would
    // be enough for a taken reward to clear.
    reward->SetEnabled(false);
    Tap();
    player.Step(60);
    EXPECT_FALSE(reward->complete);
    EXPECT_EQ(user->GetGold(), 0);
    EXPECT_EQ(clears, 0);
}

}  // namespace
}  // namespace game::events_test
