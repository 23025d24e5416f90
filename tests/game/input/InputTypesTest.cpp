/*
 * Loads a small scene from text and checks that a touch holder and its relay, both listed on one
 * object, find each other and work. The types are registered, the scene is parsed and added, and
 * then a pointer drag runs through the collider, the relay and the holder's callback.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/platform/Player.h"
#include "game/GameTypes.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/TouchInput.h"
#include "tests/game/input/TouchFixture.h"

namespace game::input_test {
namespace {

// The stage camera shows 21.6 units over 1080 pixels: 0.02 units a pixel, so screen (500, 500) is world
// (-9.2, -0.8). The ball lists its TouchInput before its relay.
constexpr const char* kScene = R"(objects:
  - name: Stage Camera
    transform: {pos: [0, 0, -10]}
    components:
      - Camera: {orthographicSize: 10.8}
  - name: GameSetting
    components:
      - GameSetting: {camera: /Stage Camera}
  - name: Ball
    transform: {pos: [-9.2, -0.8, 0]}
    components:
      - BoxCollider2D: {size: [2, 2]}
      - TouchInput: {}
      - BaseTouchMove: {useMove: true}
)";

TEST(InputTypesTest, ASceneFileSetsUpTheRelayAndItsHolder) {
    engine::Player player;
    game::RegisterTypes();
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(kScene, "scenes/input.yaml", errors);
    // The first load error is shown on failure; the empty check keeps errors[0] from being read
    // when there is none.
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    engine::SceneManager::AddLoadedScene(std::move(scene));

    GameObject* ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    // The holder comes first in the scene, so one that added a relay without waiting for the
    // listed one would leave two here, and useMove could be lost.
    auto relays = ball->GetComponents<BaseTouchMove>();
    ASSERT_EQ(relays.size(), 1u) << "the holder takes the relay the scene gives";
    EXPECT_TRUE(relays[0]->useMove);
    auto* input = ball->GetComponent<TouchInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->touchMove.get(), relays[0]);

    std::vector<Vector3> drags;
    input->touchDragCallback = [&](Vector3 delta) { drags.push_back(delta); };
    player.Press({500, 500});
    player.Step();
    player.MoveTo({510, 500});
    player.Step();
    player.Release();
    player.Step();
    ASSERT_EQ(drags.size(), 1u);
    // 10 pixels × 0.02 units is 0.2; the callback gets the movement in world units, not a
    // position.
    EXPECT_TRUE(Near(drags[0], {0.2f, 0, 0}));
    // With useMove the relay also moves the object by the drag: -9.2 + 0.2 = -9.0.
    EXPECT_TRUE(Near(ball->transform()->position(), {-9.0f, -0.8f, 0}));
}

}  // namespace
}  // namespace game::input_test
