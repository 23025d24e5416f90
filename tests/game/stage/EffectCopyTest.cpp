/*
 * Checks how a hidden copy of an effect is made from a template and later played at a given point.
 * Creating the copy also switches the template off, and playing moves the copy, shows it and lets
 * it hide itself when its particles are done.
 */
#include "game/stage/EffectCopy.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameTypes.h"
#include "game/foundation/Effect.h"
#include "game/stage/GameSetting.h"

using namespace engine;

namespace {

struct EffectCopyTest : testing::Test {
    Player player;
    EffectCopyTest() { game::RegisterTypes(); }
    static GameObject* Template(GameObject* parent) {
        auto* go = GameObject::Create("Sparkles", parent);
        go->AddComponent<game::Effect>();
        // The short duration lets the 0.6 s run below outlast one play of 0.5 s.
        GameObject::Create("Burst", go)->AddComponent<ParticleSystem>()->duration = 0.5f;
        go->transform()->SetLocalScale({2, 2, 1});
        return go;
    }
};

TEST_F(EffectCopyTest, AHiddenCopyWaitsBesideTheTemplateNearerTheCamera) {
    auto* holder = GameObject::Create("Holder");
    holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* effect = Template(holder);
    GameObject* copy = game::CreateEffectCopy(effect, {3, 1, 0});
    ASSERT_TRUE(copy);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), holder);
    // The point is in world space, so the holder's 0.5 scale does not shrink it, while z goes from
    // the requested 0 to -5.
    EXPECT_EQ(copy->transform()->position(), (Vector3{3, 1, -5}));
    EXPECT_EQ(copy->transform()->localScale(), (Vector3{2, 2, 1}));
    game::PlayEffectCopy(copy, {-1, 2, 0});
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->position(), (Vector3{-1, 2, -5}));
    player.RunSeconds(0.6f);
    EXPECT_FALSE(copy->activeSelf()) << "played once, then hidden";
}

TEST_F(EffectCopyTest, ATemplateWithoutParentCopiesUnderTheStageSetting) {
    auto* setting = GameObject::Create("Canvas")->AddComponent<game::GameSetting>();
    GameObject* copy = game::CreateEffectCopy(Template(nullptr), {});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), setting->gameObject());
    // A null template gives back null and no copy.
    EXPECT_EQ(game::CreateEffectCopy(nullptr, {}), nullptr);
}

}  // namespace
