/*
 * Checks the controller that turns first-player touches into a selected object. A press goes
 * through the input manager and the camera to a world point, and a collider on the Select layer
 * under that point becomes the selection. How long the press lasts decides whether the selection
 * survives the release. The setup tests cover where the manager, the camera and the item list come
 * from.
 */
#include "game/input/TouchMoveController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/system/Settings.h"
#include "game/GameTypes.h"
#include "game/events/TouchToPoint.h"
#include "game/input/InputManager.h"
#include "tests/game/input/InputChainFixture.h"

namespace game::input_test {
namespace {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The stage camera shows 21.6 units over 1080 pixels, centred on the origin: screen (960, 540) is world
// (0, 0) and 10 pixels are 0.2 units.
class TouchMoveControllerTest : public testing::Test {
  protected:
    // The controller already exists here, made by its member initialiser, so the camera is handed
    // over with SetCamera instead of being there from the start.
    TouchMoveControllerTest() {
        camera = GameObject::Create("Stage Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 10.8f;
        controller->SetCamera(camera);
    }

    /// A 2 × 2 box at world `at` on `layer`.
    GameObject* Box(const char* name, Vector3 at, const char* layer = "Select") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->layer = engine::Settings::LayerIndex(layer);
        go->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        return go;
    }

    /// Presses at `screen`, holds for `seconds`, lets go.
    void Hold(Vector2 screen, float seconds) {
        player.Press(screen);
        player.Step();
        player.RunSeconds(seconds);
        player.Release();
        player.Step();
    }

    engine::Player player;
    TouchMoveController* controller = GameObject::Create("Controller")->AddComponent<TouchMoveController>();
    engine::Camera* camera = nullptr;
};

TEST_F(TouchMoveControllerTest, ATapKeepsTheSelectionALongerPressLetsItGo) {
    struct Case {
        float holdSeconds;
        bool kept;
    };
    // World (4, 2) is 200 pixels right of and 100 above the centre, hence the press at (1160,
    // 640). The limit between tap and long press lies somewhere between 0.1 s and 0.3 s.
    for (Case c : {Case{0.1f, true}, Case{0.3f, false}}) {
        SCOPED_TRACE(c.holdSeconds);
        GameObject* box = Box("Selectable", {4, 2, 0});
        player.Step();
        Hold({1160, 640}, c.holdSeconds);
        EXPECT_EQ(controller->currentSelectObject.get(), c.kept ? box : nullptr);
        EXPECT_FALSE(controller->touchSelect);
        EXPECT_FALSE(controller->UISelect);
        // Removed at once, and the selection cleared, because the next case puts its box at the
        // same place and must start with nothing selected.
        GameObject::DestroyImmediate(box);
        controller->currentSelectObject = nullptr;
    }
}

TEST_F(TouchMoveControllerTest, OnlyTheSelectLayerIsPickedAndAMissKeepsTheSelection) {
    GameObject* selectable = Box("Selectable", {4, 2, 0});
    // World (-4, 2) is screen (760, 640), where the second press goes. It has the same kind of
    // collider, so the layer is all that sets it apart.
    Box("Target", {-4, 2, 0}, "Target");
    player.Step();
    player.Press({1160, 640});  // over the selectable box
    player.Step();
    EXPECT_EQ(controller->currentSelectObject.get(), selectable);
    // Compared before another frame runs, since the clock would then have moved past the moment of
    // the press.
    EXPECT_FLOAT_EQ(controller->touchDownTime, engine::Time::realtimeSinceStartup);
    // Let go after a frame, so this counts as a tap and the selection is still there for the
    // second press.
    player.Release();
    player.Step();
    player.Press({760, 640});  // over the box on another layer
    player.Step();
    // A press that finds nothing to select leaves the old selection alone; it does not clear it.
    EXPECT_EQ(controller->currentSelectObject.get(), selectable);
}

TEST_F(TouchMoveControllerTest, TheFingersWorldPositionFollowsDownAndMove) {
    player.Step();
    player.Press({960, 540});
    player.Step();
    EXPECT_NEAR(controller->prevTouchPos.x, 0, 1e-4f);
    EXPECT_NEAR(controller->prevTouchPos.y, 0, 1e-4f);
    player.MoveTo({970, 520});
    player.Step();
    // 10 pixels right is 10 × 0.02 = 0.2, and 20 pixels down is -20 × 0.02 = -0.4. The field holds
    // the latest position, not the movement.
    EXPECT_NEAR(controller->prevTouchPos.x, 0.2f, 1e-4f);
    EXPECT_NEAR(controller->prevTouchPos.y, -0.4f, 1e-4f);
}

// Does without the fixture, because there the controller is created before any item and always
// gets a camera.
TEST(TouchMoveControllerSetupTest, WithoutAManagerItAddsOneAndListsTheActiveItems) {
    engine::Player player;
    GameObject* root = GameObject::Create("Root");
    GameObject* active = GameObject::Create("Item", root);
    active->AddComponent<TouchToPoint>();
    GameObject* hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    hidden->AddComponent<TouchToPoint>();
    // Added after the items and checked without a frame in between: the manager, its callbacks and
    // the list are all set up while the component is being added.
    auto* controller = root->AddComponent<TouchMoveController>();
    ASSERT_TRUE(controller->inputManager);
    EXPECT_EQ(controller->inputManager->gameObject(), root);
    EXPECT_TRUE(controller->inputManager->touchDown && controller->inputManager->touchUp &&
                controller->inputManager->touchMove);
    // The hidden object carries the same component, so being inactive is what keeps it off the
    // list.
    ASSERT_EQ(controller->itemList.size(), 1u);
    EXPECT_EQ(controller->itemList[0]->gameObject(), active);
}

// The controller is given the manager and the camera of other objects; the manager splits nothing.
constexpr const char* kScene = R"(objects:
  - name: Stage Camera
    components:
      - Camera: {orthographicSize: 10.8}
  - name: Input
    components:
      - InputManager: {}
  - name: Controller
    components:
      - TouchMoveController: {uiCamera: /Stage Camera, inputManager: /Input}
)";

TEST(TouchMoveControllerSetupTest, ASceneGivesItsManagerAndCamera) {
    engine::Player player;
    game::RegisterTypes();
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(kScene, "scenes/select.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    engine::SceneManager::AddLoadedScene(std::move(scene));
    auto* controller = GameObject::Find("Controller")->GetComponent<TouchMoveController>();
    ASSERT_NE(controller, nullptr);
    // The scene's reference is kept, even though that manager sits on another object.
    EXPECT_EQ(controller->inputManager->gameObject(), GameObject::Find("Input"));
    EXPECT_EQ(controller->GetComponent<InputManager>(), nullptr) << "no second manager";
    player.Step();
    player.Press({1160, 640});
    player.Step();
    // Screen (1160, 640) gives (4, 2) at 0.02 units a pixel, so the point was worked out with the
    // camera the scene names.
    EXPECT_NEAR(controller->prevTouchPos.x, 4, 1e-4f) << "through the given camera";
    EXPECT_NEAR(controller->prevTouchPos.y, 2, 1e-4f);
}

}  // namespace
}  // namespace game::input_test
