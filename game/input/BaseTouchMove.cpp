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

// Drops the callbacks of destroyed holders, then calls the rest over a copy: a callback may register more
// callbacks, destroy the relay or destroy a later holder, which is therefore tested again before its call.
void CallAll(std::vector<TouchCallback>& callbacks, Vector3 value) {
    std::erase_if(callbacks, [](const TouchCallback& c) { return c.HolderGone(); });
    const std::vector<TouchCallback> now = callbacks;
    for (const auto& c : now)
        if (c.callback && !c.HolderGone()) c.callback(value);
}
}  // namespace

void BaseTouchMove::Reflect(Fields<BaseTouchMove>& f) {
    f("prevPos", &BaseTouchMove::prevPos);
    f("useMove", &BaseTouchMove::useMove);
}

void BaseTouchMove::SetCallback(Object* holder, Callback1<Vector3> down, Callback1<Vector3> drag,
                                Callback1<Vector3> up) {
    Ref<Object> owner(holder);
    if (down) touchDownCallback.push_back({owner, std::move(down)});
    if (drag) touchDragCallback.push_back({owner, std::move(drag)});
    if (up) touchUpCallback.push_back({owner, std::move(up)});
}

void BaseTouchMove::SetCallback(Callback1<Vector3> down, Callback1<Vector3> drag, Callback1<Vector3> up) {
    SetCallback(nullptr, std::move(down), std::move(drag), std::move(up));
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
