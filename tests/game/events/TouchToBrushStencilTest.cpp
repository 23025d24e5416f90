/*
 * Checks that brush events get their own stencil materials when a stage scene starts, and that a
 * scene file can set the brush fields by name. The fixture builds an inactive canvas with a
 * setting, two stages and three steps, and a test adds events before switching the canvas on. At
 * start the events are numbered through stages and steps in order, and a brush using the stencil
 * shares its number with its target images through copies of the setting's two materials. The
 * second test leaves that hierarchy off and parses a scene of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Player.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Settings.h"
#include "engine/ui/RawImage.h"
#include "game/GameTypes.h"
#include "game/events/ButtonToFill.h"
#include "game/events/TouchToBrush.h"
#include "game/stage/GameSetting.h"
#include "game/stage/GameStage.h"
#include "game/stage/GameStep.h"

namespace game {
namespace {
using namespace engine;

std::shared_ptr<Material> StencilMaterial(StencilMode mode) {
    auto m = std::make_shared<Material>();
    m->stencil.mode = mode;
    // Zero is a number no brush receives, since they count from 1, so a write to the shared
    // material instead of a copy would show.
    m->SetFloat("_Stencil", 0);
    return m;
}

// A stage scene built in code (two stages: two steps and one step), switched on as after a scene load.
struct TouchToBrushStencilTest : testing::Test {
    Player player;
    GameObject* root = nullptr;
    GameSetting* setting = nullptr;
    std::vector<GameStep*> steps;

    TouchToBrushStencilTest() {
        Settings::Reset();
        RegisterTypes();
        root = GameObject::Create("Canvas", nullptr, true);
        // The canvas is off while it is being built, so stages, steps and events start together
        // once the test switches it on, with their lists and fields complete.
        root->SetActive(false);
        setting = root->AddComponent<GameSetting>();
        setting->brush = StencilMaterial(StencilMode::Write);
        setting->brushTarget = StencilMaterial(StencilMode::Test);
        // Gives steps[0] and steps[1] in the first stage and steps[2] in the second.
        for (int stepCount : {2, 1}) {
            auto* go = GameObject::Create("Stage", root, true);
            auto* stage = go->AddComponent<GameStage>();
            for (int i = 0; i < stepCount; ++i) {
                auto* step = GameObject::Create("Step", go, true)->AddComponent<GameStep>();
                // The stage's own list is filled as well as the hierarchy, as is the setting's
                // list of stages below.
                stage->steps.emplace_back(step);
                steps.push_back(step);
            }
            setting->stage.emplace_back(stage);
        }
    }
    // A brush picture in `step` with one stencil target image that has a collider.
    TouchToBrush* Brush(GameStep* step, bool useStencil) {
        GameObject* go = GameObject::Create("Brush", step->gameObject(), true);
        go->AddComponent<RawImage>()->texture = std::make_shared<Texture2D>(2, 2);
        auto* b = go->AddComponent<TouchToBrush>();
        // Set while the canvas is inactive, so the choice is known before the brush receives its
        // number.
        b->useStencil = useStencil;
        GameObject* target = GameObject::Create("Target", step->gameObject(), true);
        target->AddComponent<BoxCollider2D>();
        b->stencilTarget.emplace_back(target->AddComponent<Image>());
        return b;
    }
};

TEST_F(TouchToBrushStencilTest, EachBrushEventsNumberReachesItsOwnCopiesInStageAndStepOrder) {
    // Made before the brushes and yet expected last in the step's eventList, which shows that the
    // list is not in creation order.
    auto* fill = GameObject::Create("Fill", steps[0]->gameObject(), true)->AddComponent<ButtonToFill>();
    // The expected numbers are 1 and 2 in steps[0], 3 in steps[1], and 4 and 5 in steps[2]. The
    // fifth brush uses no stencil, so the loop below stops after four.
    TouchToBrush* brushes[] = {Brush(steps[0], true), Brush(steps[0], true), Brush(steps[1], true),
                               Brush(steps[2], true), Brush(steps[2], false)};
    root->SetActive(true);
    player.Step(2);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("brush " + std::to_string(i + 1));
        Material* own = brushes[i]->GetComponent<RawImage>()->material.get();
        Image* target = brushes[i]->stencilTarget[0].get();
        ASSERT_NE(own, nullptr);
        ASSERT_NE(target->material, nullptr);
        EXPECT_NE(own, setting->brush.get()) << "a copy";
        EXPECT_NE(target->material, setting->brushTarget) << "a copy";
        EXPECT_EQ(own->stencil.mode, StencilMode::Write);
        EXPECT_EQ(target->material->stencil.mode, StencilMode::Test);
        // Picture and target must hold the same number: one material writes it and the other tests
        // against it, so a mismatch would tie the target to another brush's area.
        EXPECT_EQ(own->GetFloat("_Stencil"), static_cast<float>(i + 1));
        EXPECT_EQ(target->material->GetFloat("_Stencil"), static_cast<float>(i + 1));
        EXPECT_EQ(target->GetComponent<BoxCollider2D>(), nullptr) << "the target takes no contacts";
    }
    EXPECT_EQ(setting->brush->GetFloat("_Stencil"), 0) << "the setting's own materials stay";
    EXPECT_EQ(setting->brushTarget->GetFloat("_Stencil"), 0);
    TouchToBrush* plain = brushes[4];
    // Without useStencil neither material is assigned and the target keeps its collider, so it can
    // still take contacts.
    EXPECT_EQ(plain->GetComponent<RawImage>()->material, nullptr);
    EXPECT_EQ(plain->stencilTarget[0]->material, nullptr);
    EXPECT_NE(plain->stencilTarget[0]->GetComponent<BoxCollider2D>(), nullptr);
    // Five brushes took 1 to 5, so the next number handed out is 6.
    EXPECT_EQ(setting->GetStencilIndex(), 6) << "a brush without a stencil takes a number all the same";

    ASSERT_EQ(steps[0]->eventList.size(), 3u);
    EXPECT_EQ(steps[0]->eventList[0].get(), brushes[0]) << "brushes are collected before fills";
    EXPECT_EQ(steps[0]->eventList[2].get(), fill);
}

TEST_F(TouchToBrushStencilTest, ASceneFileSetsTheFieldsByName) {
    std::vector<LoadError> errors;
    // Painted refers to Mask, which is declared after it, so the reference has to be resolved once
    // the objects exist. Plain sets nothing and shows the defaults.
    auto scene = SceneFile::Parse(R"(scene: brushes
objects:
  - name: Painted
    components:
      - TouchToBrush: {brushType: Appear, useStencil: true, stencilTarget: [/Mask], setColor: [1, 0, 0, 1],
                       clearRatio: 0.5}
  - name: Mask
    components:
      - Image: {}
  - name: Plain
    components:
      - TouchToBrush: {}
)",
                                  "scenes/brushes.yaml", errors);
    // The message is guarded because a null scene might come with an empty error list. The next
    // check needs no guard: its message is evaluated only on failure, when there is at least one
    // error.
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    EXPECT_TRUE(errors.empty()) << errors[0].message;
    // The parsed scene is handed over first so that GameObject::Find can see its objects.
    SceneManager::AddLoadedScene(std::move(scene));
    auto* painted = GameObject::Find("Painted")->GetComponent<TouchToBrush>();
    EXPECT_EQ(painted->brushType, BrushType::Appear);
    EXPECT_TRUE(painted->useStencil);
    ASSERT_EQ(painted->stencilTarget.size(), 1u);
    EXPECT_EQ(painted->stencilTarget[0].get(), GameObject::Find("Mask")->GetComponent<Image>());
    EXPECT_EQ(painted->setColor, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(painted->clearRatio, 0.5f);
    auto* plain = GameObject::Find("Plain")->GetComponent<TouchToBrush>();
    EXPECT_EQ(plain->brushType, BrushType::Erase);
    EXPECT_FLOAT_EQ(plain->clearRatio, 0.1f);
}

}  // namespace
}  // namespace game
