// The step decoration: its animation stands still from creation, whichever component comes first, and
// plays its default clip from the start only when switched on.
#include "game/foundation/ActivePlayAnim.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"

namespace {
using engine::Animation;
using engine::GameObject;

// x goes from 0 to 4 over one second.
std::shared_ptr<engine::AnimationClip> Slide() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Slide";
    clip->length = 1;
    clip->tracks = {{"", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 4)}};
    return clip;
}

struct Order {
    const char* name;
    bool animationFirst;
};

class ActivePlayAnimTest : public testing::TestWithParam<Order> {
  protected:
    // Quarter-second frames land the clip on exact times.
    engine::Player player{engine::Player::Options{0.25f}};
    GameObject* go = GameObject::Create("Flower");
    Animation* anim = nullptr;
    game::ActivePlayAnim* active = nullptr;

    // Components are set up while inactive, as a scene load does, so the hooks run in component order.
    void SetUp() override {
        go->SetActive(false);
        if (GetParam().animationFirst) anim = go->AddComponent<Animation>();
        active = go->AddComponent<game::ActivePlayAnim>();
        if (!GetParam().animationFirst) anim = go->AddComponent<Animation>();
        anim->clip = Slide();
        anim->playAutomatically = true;
        go->SetActive(true);
    }
    float X() const { return go->transform()->localPosition().x; }
};

TEST_P(ActivePlayAnimTest, StandsStillFromCreationUntilSwitchedOn) {
    EXPECT_FALSE(anim->playAutomatically);
    player.Step(2);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(X(), 0);
}

TEST_P(ActivePlayAnimTest, OnPlaysTheDefaultClipFromItsStartAndOffStopsIt) {
    active->StartActive(true);
    player.Step(2);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), 1.f);  // sampled at 0, then 0.25
    active->StartActive(true);
    player.Step();
    EXPECT_FLOAT_EQ(X(), 0.f) << "from the start again";
    active->StartActive(false);
    EXPECT_FALSE(anim->isPlaying());
    player.Step(2);
    EXPECT_FLOAT_EQ(X(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(ComponentOrder, ActivePlayAnimTest,
                         testing::Values(Order{"AnimationFirst", true}, Order{"AnimationSecond", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
