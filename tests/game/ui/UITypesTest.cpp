// The overlay, the coin throw and a reward set up from a scene file, as the start-up and stage scenes hold
// them, and reached by the names a step or a button binding uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeLookup.h"
#include "game/GameTypes.h"
#include "game/ui/RewardGold.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINumericChange.h"
#include "tests/game/ui/UIFixture.h"

namespace game::ui_test {
namespace {

// Adds nothing to the base fixture; it only gives the test a suite name of its own.
class UIRegisteredTypesTest : public UIFixture {};

TEST_F(UIRegisteredTypesTest, ASceneFileWiresTheOverlayTheThrowAndARewardReachedByName) {
    // The parser finds component types by name, so they have to be registered before the scene is
    // read.
    game::RegisterTypes();
    Purse();
    std::vector<engine::LoadError> errors;
    // A path starting with ./ is looked up from the object holding the component, so ./Gold/Amount
    // is a grandchild of Global, and the lobby's ./Audio is its own child, not the overlay's.
    auto scene = engine::SceneFile::Parse(R"(scene: global
objects:
  - name: Global
    components:
      - UIGlobal: {camera: ./Camera, goldPart: ./Gold, goldAmount: ./Gold/Amount, loading: ./Loading,
                   noticeAdsNotReady: ./Notice, buttonAudio: ./Audio, audioOn: ./Audio/On, audioOff: ./Audio/Off}
    children:
      - name: Camera
        components:
          - Camera: {}
      - name: Gold
        children:
          - name: Amount
            components:
              - Text: {text: "0"}
      - name: Loading
      - name: Notice
      - name: Audio
        children:
          - name: On
          - name: Off
  - name: GoldThrow
    components:
      - UIGoldThrow: {uiGoldIcon: ./Coin, goldAddSound: gold.wav, curve: ./Curve}
    children:
      - name: Coin
      - name: Curve
        components:
          - TweenCurveScreenPositionUI: {curveSpeed: 4}
  - name: Lobby
    components:
      - UIManager: {buttonAudio: ./Audio}
    children:
      - name: Audio
  - name: Reward
    components:
      - RewardGold: {rewardAmount: 20, goldStartPos: ./From}
    children:
      - name: From
)",
                                          "scenes/global.yaml", errors);
    // The parser reports problems through the error list, so the first message is shown if there
    // is no scene.
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    // Ownership passes to the scene manager here. From now on the objects are reached through
    // their instances or by name.
    engine::SceneManager::AddLoadedScene(std::move(scene));
    player.Step();

    ASSERT_TRUE(UIGlobal::IsInstance());
    ASSERT_TRUE(UIGoldThrow::IsInstance());
    ASSERT_TRUE(UIManager::IsInstance());
    // The base fixture's pointer is filled from the scene, as this test doesn't build an overlay
    // in code.
    overlay = UIGlobal::instance();
    EXPECT_FALSE(overlay->noticeAdsNotReady->activeSelf());
    EXPECT_FALSE(overlay->loading->activeSelf());
    // The scene gives the amount only a Text, so the counting component must have been added
    // during set-up.
    EXPECT_NE(overlay->goldAmount->GetComponent<UINumericChange>(), nullptr);
    UIGoldThrow* throw_ = UIGoldThrow::instance();
    // The scene holds a single coin, yet the throw has ten effects ready after waking.
    EXPECT_EQ(throw_->effectList.size(), 10u);
    EXPECT_EQ(throw_->goldAddSound->path, "gold.wav");
    EXPECT_EQ(UIManager::instance()->buttonAudio->name, "Audio");

    engine::Component* reward = engine::GetComponentOfType(*engine::GameObject::Find("Reward"), "RewardGold");
    ASSERT_NE(reward, nullptr);
    // Called by name, as a button binding would. The purse holds the 20 at once, before any frame
    // runs; the flying coins and the counter only show it afterwards.
    EXPECT_TRUE(engine::SendMessage(*reward, "AddGold"));
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 20);
    player.RunSeconds(1);  // a quarter-second flight, then the count
    // The text began as 0 in the scene, so 20 here means the reward reached the counter through
    // the wired fields.
    EXPECT_EQ(overlay->goldAmount->text, "20");

    // The same call by name on the overlay; the stored state of 1 shows that the method really
    // ran.
    EXPECT_TRUE(engine::SendMessage(*overlay, "OnAudioChange"));
    EXPECT_EQ(UserDataManager::instance()->GetAudioState(), 1);
}

}  // namespace
}  // namespace game::ui_test
