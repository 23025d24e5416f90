// The coin throw: coins fly from where the gold was earned to the gold display, return to the pool on
// arrival, and the last one plays the gold sound and makes the counter count up to the amount now held.
#include "game/ui/UIGoldThrow.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/game/ui/UIFixture.h"

namespace game::ui_test {
namespace {
using engine::Camera;
using engine::Vector3;

struct Coins {
    int amount;
    int coins;
};

class CoinCountTest : public testing::TestWithParam<Coins> {};

TEST_P(CoinCountTest, FewerCoinsPerGoldAsTheAmountGrows) {
    EXPECT_EQ(UIGoldThrow::CoinCount(GetParam().amount), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Amounts, CoinCountTest,
                         testing::Values(Coins{0, 0}, Coins{5, 5}, Coins{9, 9}, Coins{10, 10}, Coins{11, 11},
                                         Coins{15, 11}, Coins{16, 12}, Coins{50, 18}, Coins{99, 28},
                                         Coins{100, 9}, Coins{150, 24}, Coins{250, 34}));

class UIGoldThrowTest : public UIFixture {
  protected:
    UIGoldThrowTest() {
        MakeSound();
        MakeOverlay();
        MakeThrow();
        player.Step();  // first frame: the pool is filled
    }
    const Vector3 kStart{-3, -2, 0};
};

TEST_F(UIGoldThrowTest, BeforeTheFirstFrameTenHiddenCoinsWaitUnderTheThrowAndItSurvivesSceneChanges) {
    ASSERT_EQ(thrower->effectList.size(), 10u);
    for (auto& pooled : thrower->effectList) {
        EXPECT_FALSE(pooled->activeSelf());
        EXPECT_EQ(pooled->transform()->parent(), thrower->transform());
        EXPECT_EQ(pooled->transform()->localScale(), coin->transform()->localScale());
    }
    const engine::Scene* survivors = engine::SceneManager::loadedScenes().back().get();
    EXPECT_EQ(thrower->gameObject()->scene(), survivors);
    EXPECT_NE(overlay->gameObject()->scene(), survivors);
}

TEST_F(UIGoldThrowTest, CoinsFlyFromTheRewardToTheCounterWhichCountsUpWhenTheLastArrives) {
    thrower->AccuireItem(16, 40, kStart);
    EXPECT_EQ(Flying(), 12);
    player.Step();
    EXPECT_EQ(Flying(), 12);
    EXPECT_EQ(counter->text, "0") << "the counter waits for the coins";
    EXPECT_EQ(Plays(), 0);
    player.RunSeconds(0.6f);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Plays(), 1) << "one gold sound for the whole throw";
    EXPECT_EQ(thrower->effectList.size(), 12u) << "the pool grew by the two extra coins";
    // Every coin ended under the gold display.
    const Vector3 counterAt = overlay->GetGoldIconScreenPos();
    for (auto& pooled : thrower->effectList) {
        const Vector3 at = Camera::WorldToScreen(overlay->camera.get(), pooled->transform()->position());
        EXPECT_NEAR(at.x, counterAt.x, 0.5f);
        EXPECT_NEAR(at.y, counterAt.y, 0.5f);
    }
    player.RunSeconds(0.3f);
    EXPECT_EQ(counter->text, "40");
}

TEST_F(UIGoldThrowTest, EveryCoinStartsAtTheRewardsPositionWithTheTemplatesScale) {
    thrower->AccuireItem(3, 3, kStart);
    engine::GameObject* go = overlay->gameObject();
    int seen = 0;
    for (int i = 0; i < go->childCount(); ++i) {
        engine::GameObject* child = go->GetChild(i);
        if (!child->GetComponent<TweenCurveScreenPositionUI>()) continue;
        ++seen;
        EXPECT_NEAR(child->transform()->position().x, kStart.x, 1e-3f);
        EXPECT_NEAR(child->transform()->position().y, kStart.y, 1e-3f);
        EXPECT_EQ(child->transform()->localScale(), coin->transform()->localScale());
    }
    EXPECT_EQ(seen, 3);
}

TEST_F(UIGoldThrowTest, AThrowOfNoGoldThrowsNoCoinAndPlaysNoSound) {
    thrower->AccuireItem(0, 25, kStart);
    EXPECT_EQ(Flying(), 0);
    player.RunSeconds(1);
    EXPECT_EQ(Plays(), 0);
    EXPECT_EQ(counter->text, "0");
}

TEST_F(UIGoldThrowTest, TwoThrowsAtOnceEachCountTheirOwnCoinsAndTheLaterArrivalSetsTheCounter) {
    thrower->AccuireItem(5, 105, kStart);
    player.RunSeconds(0.25f);
    thrower->AccuireItem(3, 108, kStart);
    EXPECT_EQ(Flying(), 8);
    player.RunSeconds(0.3f);  // the first throw has landed
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(Flying(), 3);
    player.RunSeconds(0.6f);
    EXPECT_EQ(Plays(), 2);
    EXPECT_EQ(counter->text, "108");
}

// The coins fly under the overlay, so they outlive a thrower destroyed mid-flight: they still land and the
// counter still counts up, but nothing of the gone thrower (its pool, its sound) is touched.
class UIGoldThrowDestroyedTest : public UIGoldThrowTest, public testing::WithParamInterface<bool> {};

TEST_P(UIGoldThrowDestroyedTest, CoinsOfAThrowerDestroyedInFlightLandWithoutIt) {
    thrower->AccuireItem(16, 40, kStart);
    player.Step();
    ASSERT_EQ(Flying(), 12);
    if (GetParam())
        engine::Object::DestroyImmediate(thrower->gameObject());
    else
        engine::Object::Destroy(thrower->gameObject());
    player.RunSeconds(0.6f);
    EXPECT_FALSE(UIGoldThrow::IsInstance());
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(Plays(), 0) << "the gold sound was the thrower's";
    player.Step();  // landed coins with no pool to go back to are gone at the frame's end
    engine::GameObject* global = overlay->gameObject();
    for (int i = 0; i < global->childCount(); ++i)
        EXPECT_FALSE(global->GetChild(i)->GetComponent<TweenCurveScreenPositionUI>()) << i;
    player.RunSeconds(0.3f);
    EXPECT_EQ(counter->text, "40");
}

INSTANTIATE_TEST_SUITE_P(Destroys, UIGoldThrowDestroyedTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Immediate" : "AtFrameEnd"; });

TEST_F(UIGoldThrowTest, AnEmptyPoolMakesANewHiddenCoinOutsideTheThrow) {
    thrower->effectList.clear();
    engine::GameObject* made = thrower->GetGoldUI();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->activeSelf());
    EXPECT_NE(made->transform()->parent(), thrower->transform());
    thrower->ReturnGoldUI(made);
    ASSERT_EQ(thrower->effectList.size(), 1u);
    EXPECT_EQ(thrower->effectList.back().get(), made);
}

}  // namespace
}  // namespace game::ui_test
