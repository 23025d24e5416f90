#include "game/input/BaseTouchMove.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
Vector3 ScreenPoint(const PointerEventData& e) { return {e.position.x, e.position.y, 0}; }

// The stage camera; nullptr (the default view) when the stage has none.
Camera* StageCamera() {
    GameSetting* setting = GameSetting::instance();
    return setting ? setting->GetCamera() : nullptr;
}

// Through the stage camera, at depth 0 from it.
Vector3 WorldPoint(const PointerEventData& e) { return Camera::ScreenToWorld(StageCamera(), ScreenPoint(e)); }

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
    m_held = true;
    CallAll(touchDownCallback, ScreenPoint(eventData));
}

void BaseTouchMove::OnDrag(PointerEventData& eventData) {
    Vector3 world = WorldPoint(eventData);
    Vector3 delta = world - prevPos;
    // The object keeps its offset from the finger, but at least its centre stays on screen: an object
    // dragged out of sight could never be picked up again.
    if (useMove)
        transform()->SetPosition(Camera::ClampToView(StageCamera(), transform()->position() + delta));
    prevPos = world;
    CallAll(touchDragCallback, delta);
}

void BaseTouchMove::OnPointerUp(PointerEventData& eventData) {
    m_held = false;
    CallAll(touchUpCallback, ScreenPoint(eventData));
}

void BaseTouchMove::Update() {
    // A window resized (or turned) under the finger shrinks the view without any pointer movement.
    if (useMove && m_held) Camera::KeepInView(StageCamera(), *transform());
}

// A gesture cut off by hiding the object gets no pointer up.
void BaseTouchMove::OnDisable() { m_held = false; }

}  // namespace game
