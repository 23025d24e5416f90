#include "game/input/BaseTouchMove.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
Vector3 ScreenPoint(const PointerEventData& e) { return {e.position.x, e.position.y, 0}; }

// Through the stage camera, at depth 0 from it; the default view when the stage has no camera.
Vector3 WorldPoint(const PointerEventData& e) {
    GameSetting* setting = GameSetting::instance();
    Camera* camera = setting ? setting->GetCamera() : nullptr;
    return Camera::ScreenToWorld(camera, ScreenPoint(e));
}

// Over a copy: a callback may register more callbacks or destroy the relay.
void CallAll(std::vector<Callback1<Vector3>> callbacks, Vector3 value) {
    for (const auto& callback : callbacks)
        if (callback) callback(value);
}
}  // namespace

void BaseTouchMove::Reflect(Fields<BaseTouchMove>& f) {
    f("prevPos", &BaseTouchMove::prevPos);
    f("useMove", &BaseTouchMove::useMove);
}

void BaseTouchMove::SetCallback(Callback1<Vector3> down, Callback1<Vector3> drag, Callback1<Vector3> up) {
    if (down) touchDownCallback.push_back(std::move(down));
    if (drag) touchDragCallback.push_back(std::move(drag));
    if (up) touchUpCallback.push_back(std::move(up));
}

void BaseTouchMove::SetUseMove() { useMove = true; }

void BaseTouchMove::OnPointerDown(PointerEventData& eventData) {
    prevPos = WorldPoint(eventData);
    CallAll(touchDownCallback, ScreenPoint(eventData));
}

void BaseTouchMove::OnDrag(PointerEventData& eventData) {
    Vector3 world = WorldPoint(eventData);
    Vector3 delta = world - prevPos;
    // The object keeps its offset from the finger.
    if (useMove) transform()->SetPosition(transform()->position() + delta);
    prevPos = world;
    CallAll(touchDragCallback, delta);
}

void BaseTouchMove::OnPointerUp(PointerEventData& eventData) {
    CallAll(touchUpCallback, ScreenPoint(eventData));
}

}  // namespace game
