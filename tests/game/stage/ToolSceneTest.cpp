/*
 * Loads a scene from YAML text and checks that the tools and drag events end up with the values
 * written there. The text is parsed, the scene is handed to the scene manager, and the components
 * are then fetched by object name and compared field by field. Object paths must have become
 * references to the loaded objects, and some fields that the text leaves out must have been filled
 * by the components' own set-up. At the end base types and a message are reached by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeLookup.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"
#include "game/events/TouchToAttach.h"
#include "game/events/TouchToCollision.h"
#include "game/events/TouchToPoint.h"
#include "game/events/TouchToPoints.h"
#include "game/stage/GameSetting.h"
#include "game/stage/ToolAnim.h"
#include "game/stage/ToolBrush.h"
#include "game/stage/ToolTouch.h"

namespace game {
namespace {
using engine::GameObject;

// Every field of the tools and drag events written by name, enums by their names.
constexpr const char* kScene = R"(objects:
  - name: GameSetting
    components:
      - GameSetting: {}
  - name: Tree
  - name: Nest
  - name: A
  - name: B
  - name: Sparkles
  - name: Dance
    components:
      - Animation: {}
  - name: Wand
    components:
      - ToolAnim: {hide: true, target: /Tree, triggerType: collisionStay, playTime: 0.5, skipTime: 2}
  - name: Brush
    components:
      - ToolBrush: {collider: /Brush/Tip}
    children:
      - name: Tip
  - name: Hand
    components:
      - ToolTouch: {successEffect: /Sparkles}
  - name: Apple
    components:
      - TouchToPoint: {target: /Tree, selfScaleValue: 1.2, targetScaleValue: 1.4, finishHide: false,
                       moveLockX: true, moveLockY: true, successEffect: /Sparkles}
  - name: Seed
    components:
      - TouchToPoints: {target: [/A, /B], destroyDistance: 2, useSuccessScale: false, successScaleValue: 3}
  - name: Bee
    components:
      - TouchToCollision: {target: /Tree, finishHide: false, moveLockX: true, moveLockY: true,
                           finishAnimation: /Dance, successEffect: /Sparkles}
  - name: Acorn
    components:
      - TouchToAttach: {target: /Nest, destroyDistance: 0.5, finishHide: false}
)";

// Gives null when the object or the component is missing, so the ASSERT after a call stops the
// test before the pointer is used.
template <class T>
T* On(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}

TEST(ToolSceneTest, ASceneFileConfiguresTheToolsAndTheDragEvents) {
    engine::Player player;
    // Comes before Parse, since the text names component types such as ToolAnim that must be known
    // by then.
    RegisterTypes();
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(kScene, "scenes/tools.yaml", errors);
    // The first error is read only if there is one, as a failed parse might leave the list empty.
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    // The scene is given away here and `scene` is not used again; from now on objects are reached
    // through GameObject::Find.
    engine::SceneManager::AddLoadedScene(std::move(scene));
    GameObject* tree = GameObject::Find("Tree");

    auto* wand = On<ToolAnim>("Wand");
    ASSERT_TRUE(wand);
    EXPECT_TRUE(wand->hide);
    EXPECT_EQ(wand->target.get(), tree);
    EXPECT_EQ(wand->triggerType, AnimTriggerType::collisionStay);
    EXPECT_EQ(wand->playTime, 0.5f);
    EXPECT_EQ(wand->skipTime, 2);
    auto* brush = On<ToolBrush>("Brush");
    // The text gives Tip no components and does not mention brushCollider, so a value here shows
    // that the brush's set-up ran on loading and put the component on the tip.
    ASSERT_TRUE(brush && brush->brushCollider);
    EXPECT_EQ(brush->collider.get(), GameObject::Find("Brush/Tip"));
    auto* hand = On<ToolTouch>("Hand");
    ASSERT_TRUE(hand);
    ASSERT_TRUE(hand->successEffect);
    EXPECT_EQ(hand->successEffect->name, "Sparkles");
    EXPECT_FALSE(hand->successEffect->activeSelf()) << "the template hides; its copy waits";
    EXPECT_TRUE(hand->effectCreate);

    auto* apple = On<TouchToPoint>("Apple");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->target.get(), tree);
    // 1.2 has no exact float, so equality needs the parsed number to round to the same float as
    // the literal.
    EXPECT_EQ(apple->selfScaleValue, 1.2f);
    EXPECT_EQ(apple->targetScaleValue, 1.4f);
    EXPECT_FALSE(apple->finishHide);
    EXPECT_TRUE(apple->moveLockX && apple->moveLockY);
    EXPECT_TRUE(apple->successEffect);
    auto* seed = On<TouchToPoints>("Seed");
    ASSERT_TRUE(seed);
    // The size is asserted first because the next line reads index 1, which also checks that the
    // list keeps its written order.
    ASSERT_EQ(seed->target.size(), 2u);
    EXPECT_EQ(seed->target[1].get(), GameObject::Find("B"));
    EXPECT_EQ(seed->destroyDistance, 2);
    EXPECT_FALSE(seed->useSuccessScale);
    EXPECT_EQ(seed->successScaleValue, 3);
    auto* bee = On<TouchToCollision>("Bee");
    ASSERT_TRUE(bee);
    EXPECT_EQ(bee->target.get(), tree);
    EXPECT_FALSE(bee->finishHide);
    EXPECT_TRUE(bee->moveLockX && bee->moveLockY);
    // The path names the object Dance, but the field refers to a component, so it must resolve to
    // the Animation on that object.
    EXPECT_EQ(bee->finishAnimation.get(), On<engine::Animation>("Dance"));
    EXPECT_TRUE(bee->successEffect);
    auto* acorn = On<TouchToAttach>("Acorn");
    ASSERT_TRUE(acorn);
    EXPECT_EQ(acorn->target.get(), GameObject::Find("Nest"));
    EXPECT_EQ(acorn->destroyDistance, 0.5f);
    EXPECT_FALSE(acorn->finishHide);

    // The step reaches the tools by name.
    EXPECT_TRUE(engine::IsOfType(*wand, "Tool"));
    EXPECT_TRUE(engine::IsOfType(*apple, "EventBase"));
    // The result says that a receiver was found by name; `finish` on the next line shows that the
    // call took effect.
    EXPECT_TRUE(engine::SendMessage(*hand, "FinishStep"));
    EXPECT_TRUE(hand->finish);
}

}  // namespace
}  // namespace game
