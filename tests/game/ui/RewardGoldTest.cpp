// A gold reward: stored in the purse at once, then thrown as coins from the reward (or its start object,
// at depth 0) to the counter, which ends at the amount held.
#include "game/ui/RewardGold.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/ui/UIFixture.h"

namespace game::ui_test {
namespace {
using engine::GameObject;
using engine::Vector3;

class RewardGoldTest : public UIFixture {
  protected:
    // The overlay and the throw get one frame before the reward exists, which fills the coin pool.
    // The reward sits at depth 3 so that coins starting at depth 0 show the depth was replaced and
    // not copied. Its 15 gold make a throw of 11 coins.
    RewardGoldTest() {
        MakeSound();
        MakeOverlay();
        MakeThrow();
        player.Step();
        GameObject* go = GameObject::Create("Reward");
        go->transform()->SetPosition({-4, 1, 3});
        reward = go->AddComponent<RewardGold>();
        reward->rewardAmount = 15;
    }
    // Where the first coin of the throw is, right after it was thrown.
    Vector3 FirstCoin() const {
        // Flying coins are children of the overlay's object, so the search runs there. It must
        // come before the next frame, while the coin is still at its start.
        for (int i = 0; i < overlay->gameObject()->childCount(); ++i) {
            GameObject* child = overlay->gameObject()->GetChild(i);
            if (child->activeSelf() && child->GetComponent<TweenCurveScreenPositionUI>())
                return child->transform()->position();
        }
        // This failure does not stop the test: the caller goes on with the origin as the position.
        ADD_FAILURE() << "no coin flies";
        return {};
    }
    RewardGold* reward = nullptr;
};

TEST_F(RewardGoldTest, TheGoldIsStoredBeforeTheCoinsFlyAndTheCounterCatchesUp) {
    Purse()->AddGold(30);
    reward->AddGold();
    // 30 held plus 15 won is 45, read before a single frame has run, so the purse does not wait
    // for the coins.
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 45);
    EXPECT_EQ(Flying(), 11);
    // 0.6 seconds outlast the half-second flight, and the 0.3 after them give the counter time to
    // reach its value.
    player.RunSeconds(0.6f);
    EXPECT_EQ(Plays(), 1);
    player.RunSeconds(0.3f);
    EXPECT_EQ(counter->text, "45");
    // Closing the preferences and loading again makes the purse take its amount from the store,
    // not from memory.
    engine::PlayerPrefs::Close();
    UserDataManager::instance()->Load();
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 45) << "stored at once";
}

struct Start {
    const char* name;
    bool startObject;
    Vector3 expected;
};

class RewardGoldStartTest : public RewardGoldTest, public testing::WithParamInterface<Start> {};

TEST_P(RewardGoldStartTest, CoinsStartAtTheRewardOrItsStartObjectAtDepthZero) {
    if (GetParam().startObject) {
        GameObject* from = GameObject::Create("From");
        from->transform()->SetPosition({2, -3, 8});
        reward->goldStartPos = from;
    }
    // Called for its effect only: it creates the purse and loads it.
    Purse();
    reward->AddGold();
    const Vector3 at = FirstCoin();
    EXPECT_NEAR(at.x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(at.y, GetParam().expected.y, 1e-3f);
    EXPECT_NEAR(at.z, GetParam().expected.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Positions, RewardGoldStartTest,
                         testing::Values(Start{"Own", false, {-4, 1, 0}},
                                         Start{"StartObject", true, {2, -3, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardGoldTest, WithoutAPurseTheCoinsStillFlyAndTheCounterEndsAtZero) {
    // IsInstance asks without creating. A call to instance() here would make the very purse this
    // test has to do without.
    ASSERT_FALSE(UserDataManager::IsInstance());
    // The text starts at 9 so that the final 0 must have been written by the count.
    counter->text = "9";
    reward->AddGold();
    EXPECT_EQ(Flying(), 11);
    player.RunSeconds(1);
    EXPECT_EQ(counter->text, "0");
}

TEST_F(RewardGoldTest, ARewardOfNothingStoresNothingThrowsNothingAndIsSilent) {
    Purse()->AddGold(30);
    reward->rewardAmount = 0;
    reward->AddGold();
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 30);
    EXPECT_EQ(Flying(), 0);
    player.RunSeconds(1);
    EXPECT_EQ(Plays(), 0);
    // The purse holds 30 but the text stays at 0, because without a throw no coin lands to start
    // the count.
    EXPECT_EQ(counter->text, "0");
}

TEST_F(RewardGoldTest, WithoutACoinThrowOnlyThePurseChanges) {
    Purse();
    GameObject::Destroy(thrower->gameObject());
    // Destroy takes effect at the end of the frame, so the throw is gone only after this step.
    player.Step();
    ASSERT_FALSE(UIGoldThrow::IsInstance());
    reward->AddGold();
    EXPECT_EQ(UserDataManager::instance()->GetGold(), 15);
    player.RunSeconds(1);
    EXPECT_EQ(counter->text, "0");
}

}  // namespace
}  // namespace game::ui_test
