// The one-shot effect: shown, its particle systems restarted 100 higher each time, and hidden again once
// the longest of them has run.
#include "game/foundation/Effect.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/ParticleSystem.h"

namespace {
using engine::GameObject;
using engine::ParticleSystem;

// The duration decides how long the effect stays shown, and the sorting order is the value that
// StartPlay raises.
ParticleSystem* AddSystem(GameObject* go, float duration, int sortingOrder = 0) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = duration;
    ps->sortingOrder = sortingOrder;
    return ps;
}

// Members are built in the order they are declared, so the player exists before the object and its
// effect.
class EffectTest : public testing::Test {
  protected:
    engine::Player player;
    GameObject* root = GameObject::Create("Sparkle");
    game::Effect* effect = root->AddComponent<game::Effect>();
};

TEST_F(EffectTest, ChildrenRestartAndTheEffectHidesWhenTheLongestHasRun) {
    auto* shortOne = AddSystem(GameObject::Create("Short", root), 1.0f);
    auto* longOne = AddSystem(GameObject::Create("Long", root), 2.5f);
    GameObject* grandchild = GameObject::Create("Deep", GameObject::Create("Plain", root));
    // Its 10 s would keep the effect shown far beyond the 2.6 s run below if grandchildren
    // counted.
    auto* deep = AddSystem(grandchild, 10.f, 7);
    // Runs the systems forward first, so that a time of 0 after StartPlay proves a restart and not
    // merely an untouched system.
    player.Step(30);
    ASSERT_GT(longOne->time(), 0.4f);
    root->SetActive(false);

    effect->StartPlay(true);
    EXPECT_TRUE(root->activeSelf());
    for (auto* ps : {shortOne, longOne}) {
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_EQ(ps->time(), 0) << "played again from the start";
    }
    EXPECT_EQ(deep->sortingOrder, 7) << "grandchildren are not looked at";
    // The two runs bracket the longest duration: still shown at 2.4 s, hidden by 2.6 s.
    player.RunSeconds(2.4f);
    EXPECT_TRUE(root->activeSelf()) << "the 2.5 s system still runs";
    player.RunSeconds(0.2f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(root) << "hidden, not destroyed";
}

// The raises add up from call to call: 5 becomes 105, 205 and 305, while -20 becomes 80, 180 and
// 280. No frame passes between the calls, so the 3 s are counted from the last one as well.
TEST_F(EffectTest, TheOwnSystemCountsAndEachCallRaisesEverySortingOrderBy100) {
    auto* own = AddSystem(root, 3.f, 5);
    auto* child = AddSystem(GameObject::Create("Child", root), 1.f, -20);
    for (int call = 1; call <= 3; ++call) {
        effect->StartPlay(true);
        EXPECT_EQ(own->sortingOrder, 5 + 100 * call);
        EXPECT_EQ(child->sortingOrder, -20 + 100 * call);
    }
    player.RunSeconds(2.9f);
    EXPECT_TRUE(root->activeSelf()) << "the own system's 3 s is the longest";
    player.RunSeconds(0.2f);
    EXPECT_FALSE(root->activeSelf());
}

// With a longest duration of 0 no hiding is scheduled, not even at once; ten seconds later the
// object is still shown.
TEST_F(EffectTest, WithEveryDurationZeroItPlaysButNeverHides) {
    AddSystem(root, 0.f);
    auto* child = AddSystem(GameObject::Create("Child", root), 0.f);
    root->SetActive(false);
    effect->StartPlay(true);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(child->isPlaying());
    player.RunSeconds(10.f);
    EXPECT_TRUE(root->activeSelf());
}

// The run is three times the child's duration, so hiding by the longest system would have happened
// by then.
TEST_F(EffectTest, WithoutDestroyAutoItStaysShown) {
    AddSystem(GameObject::Create("Child", root), 1.f);
    effect->StartPlay(false);
    player.RunSeconds(3.f);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(EffectTest, UnderAnInactiveParentItsOwnActiveFlagEndsFalse) {
    GameObject* parent = GameObject::Create("Hidden");
    root->transform()->SetParent(parent->transform());
    auto* child = AddSystem(GameObject::Create("Child", root), 1.f, 0);
    parent->SetActive(false);
    root->SetActive(false);
    effect->StartPlay(true);
    // No frame is stepped after StartPlay, so the flag is already false when the call returns,
    // although the call asked for the effect to be shown.
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(child->sortingOrder, 100) << "the systems were still restarted";
}

}  // namespace
