/*
 * Checks that scene text can set up four touch events by type and field name. The text is parsed
 * and added as a loaded scene; each object is then found by its name and its event by the type's
 * name. After the checks common to all four come the fields: values the text gives, and defaults
 * of some it leaves out.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeLookup.h"
#include "game/GameTypes.h"
#include "game/events/TouchToAlpha.h"
#include "game/events/TouchToAnim.h"
#include "game/events/TouchToFill.h"
#include "game/events/TouchToReward.h"
#include "tests/game/events/FillAnimFixture.h"

namespace game::events_test {
namespace {

class FillAnimTypesTest : public FillAnimFixture {};

TEST_F(FillAnimTypesTest, SceneDataNamesTheEventsAndTheirFieldsAndKeepsTheDefaultsItLeavesOut) {
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(R"(scene: events
objects:
  - name: Fill
    components:
      - TouchToFill: {targetImage: ./Picture, triggerType: collisionStay, fillType: continuous, runByTool: true,
                      endFillAmount: 1}
    children:
      - name: Picture
        components:
          - Image: {}
  - name: Anim
    components:
      - TouchToAnim: {runByTool: true}
  - name: Alpha
    components:
      - TouchToAlpha: {changeTime: 2}
  - name: Reward
    components:
      - TouchToReward: {rewardAmount: 30}
)",
                                          "scenes/events.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    engine::SceneManager::AddLoadedScene(std::move(scene));

    // Object name and type name. The type is looked up by string, so one that cannot be found
    // under its name fails here, which the build alone would not show.
    const std::pair<const char*, const char*> events[] = {{"Fill", "TouchToFill"},
                                                          {"Anim", "TouchToAnim"},
                                                          {"Alpha", "TouchToAlpha"},
                                                          {"Reward", "TouchToReward"}};
    for (auto [object, type] : events) {
        GameObject* go = GameObject::Find(object);
        ASSERT_NE(go, nullptr) << object;
        engine::Component* event = engine::GetComponentOfType(*go, type);
        ASSERT_NE(event, nullptr) << type;
        EXPECT_TRUE(engine::IsOfType(*event, "EventBase")) << type << ": collected by the steps as an event";
        // The text names no layer, so "Target" has to come with the event; tools on the "Trigger"
        // layer touch that layer.
        EXPECT_EQ(go->layer, engine::Settings::LayerIndex("Target")) << type;
    }
    auto* fill = GameObject::Find("Fill")->GetComponent<TouchToFill>();
    EXPECT_EQ(fill->triggerType, FillTriggerType::collisionStay);
    EXPECT_EQ(fill->fillType, FillType::continuous);
    EXPECT_TRUE(fill->runByTool);
    // The text gives ./Picture, a path that starts at the object holding the event, so it has to
    // lead to the child of Fill.
    EXPECT_EQ(fill->targetImage.get(), GameObject::Find("Fill/Picture")->GetComponent<engine::Image>());
    EXPECT_EQ(fill->fillAmount, 0.2f);
    auto* anim = GameObject::Find("Anim")->GetComponent<TouchToAnim>();
    EXPECT_EQ(anim->playCount, 1);
    EXPECT_EQ(anim->playTime, -1);
    EXPECT_TRUE(anim->effectAtAnimFinish);
    EXPECT_FALSE(anim->touchMove) << "runByTool: no pointer relay";
    EXPECT_EQ(GameObject::Find("Alpha")->GetComponent<TouchToAlpha>()->changeTime, 2);
    auto* reward = GameObject::Find("Reward")->GetComponent<TouchToReward>();
    EXPECT_EQ(reward->rewardAmount, 30);
    // The method is named by a string, so the build cannot notice a renamed InitState; this check
    // does.
    EXPECT_TRUE(engine::SendMessage(*reward, "InitState")) << "the reward-video page calls it by name";
}

}  // namespace
}  // namespace game::events_test
