/*
 * Turns the finger events of an InputManager into a selected object. A down looks for a collider
 * on the "Select" layer at the finger's world point and stores its object, a move only updates the
 * last position, and an up ends the selection if the press was too long for a tap. Awake has to
 * wire the handlers before any of this happens.
 */
#include "game/input/TouchMoveController.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "game/events/TouchToPoint.h"
#include "game/input/InputManager.h"

namespace game {
using namespace engine;

namespace {
// A press up to this long is a tap and keeps the selection.
constexpr float kTapSeconds = 0.2f;
constexpr float kRayLength = 1000;
}  // namespace

void TouchMoveController::Reflect(Fields<TouchMoveController>& f) {
    f("uiCamera", &TouchMoveController::uiCamera);
    f("inputManager", &TouchMoveController::inputManager);
    f("UISelect", &TouchMoveController::UISelect);
    f("touchDownTime", &TouchMoveController::touchDownTime);
    f("prevTouchPos", &TouchMoveController::prevTouchPos);
    f("currentSelectObject", &TouchMoveController::currentSelectObject);
    f("touchSelect", &TouchMoveController::touchSelect);
    f("itemList", &TouchMoveController::itemList);
}

void TouchMoveController::Awake() {
    // A manager already set, for instance from loaded fields, is kept and has its callbacks set
    // here.
    if (!inputManager) inputManager = gameObject()->AddComponent<InputManager>();
    // The manager may outlive this component: its callbacks then do nothing.
    Ref<TouchMoveController> self(this);
    inputManager->SetCallback(
        [self](Vector2 p) {
            if (self) self->OnTouch1Down(p);
        },
        [self](Vector2 p) {
            if (self) self->OnTouch1Up(p);
        },
        [self](Vector2 p) {
            if (self) self->OnTouch1Move(p);
        });
    // The list is also a reflected field, so entries may have been loaded already; clearing it
    // first avoids keeping them beside the ones found now.
    itemList.clear();
    for (TouchToPoint* item : gameObject()->GetComponentsInChildren<TouchToPoint>())
        itemList.emplace_back(item);
}

void TouchMoveController::SetCallback(Callback finish) { clearCallbck = std::move(finish); }

void TouchMoveController::SetCamera(Camera* cam) { uiCamera = cam; }

Vector3 TouchMoveController::WorldPoint(Vector2 p) const {
    return Camera::ScreenToWorld(uiCamera.get(), {p.x, p.y, 0});
}

void TouchMoveController::TestUI() {
    // Only raises the flag, so a later call in the same press cannot undo it; OnTouch1Up lowers
    // it.
    if (EventSystem::IsPointerOverUI()) UISelect = true;
}

void TouchMoveController::OnTouch1Down(Vector2 p) {
    TestUI();
    prevTouchPos = WorldPoint(p);
    touchDownTime = Time::realtimeSinceStartup;
    // The direction is zero, so the cast tests the point under the finger and not a line across
    // the scene.
    RaycastHit2D hit = Physics2D::Raycast({prevTouchPos.x, prevTouchPos.y}, {0, 0}, kRayLength,
                                          LayerMask::GetMask({"Select"}));
    // A press that hits nothing leaves the earlier selection in place.
    if (hit.collider) currentSelectObject = hit.collider->gameObject();
}

void TouchMoveController::OnTouch1Up(Vector2) {
    TestUI();
    // Down at 10.0 s and up at 10.15 s keeps the selection; up at 10.3 s drops it. This also holds
    // for an object chosen by an earlier press, so a long press on empty space deselects.
    if (currentSelectObject && Time::realtimeSinceStartup - touchDownTime > kTapSeconds) {
        touchSelect = false;
        currentSelectObject = nullptr;
    }
    UISelect = false;
    touchSelect = false;
}

void TouchMoveController::OnTouch1Move(Vector2 p) { prevTouchPos = WorldPoint(p); }

}  // namespace game
