/*
 * Turns world positions into screen pixels through the main camera, and drives pointer 0 of the
 * engine's input as a single finger. ScreenOf, ScreenRect and Grip measure through ScreenPoint, so
 * their answers hold only until the camera or the object moves. The finger's state is shared by
 * its callers: Press puts it down, MoveTo carries it along and Release lifts it where it last was.
 */
#include "game/autoplay/Touch.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Input.h"
#include "engine/system/Screen.h"
#include "game/app/SceneLoader.h"
#include "game/stage/Tool.h"
#include "game/stage/ToolBrush.h"
#include "game/ui/UIGlobal.h"

namespace game::autoplay {
using engine::Vector2;
using engine::Vector3;

// Without a main camera the answer is (0, 0), which is also a real point, the bottom left corner.
Vector2 ScreenPoint(Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const Vector3 at = camera->WorldToScreenPoint(world);
    return {at.x, at.y};
}

Vector2 ScreenOf(const engine::GameObject* go) {
    return go ? ScreenPoint(go->transform()->position()) : Vector2{};
}

engine::Rect ScreenRect(const engine::GameObject* go) {
    const Vector2 at = ScreenOf(go);
    auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
    Vector3 corners[4];
    if (rect) {
        rect->GetWorldCorners(corners);
    } else if (auto* sprite = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr) {
        // A world picture: its bounds' corners.
        const engine::Bounds b = sprite->bounds();
        const Vector3 low = b.min(), high = b.max();
        corners[0] = low;
        corners[1] = {low.x, high.y, low.z};
        corners[2] = high;
        corners[3] = {high.x, low.y, low.z};
    } else {
        // With neither a RectTransform nor a sprite, or with a null object, the rectangle has no
        // size.
        return {at.x, at.y, 0, 0};
    }
    // A turned or mirrored object can project its first corner anywhere, so the extremes come from
    // all the corners: x values of 300 and 100 give x 100 and width 200.
    Vector2 low = ScreenPoint(corners[0]), high = low;
    for (const Vector3& c : corners) {
        const Vector2 p = ScreenPoint(c);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool OnScreen(Vector2 at, float margin) {
    return at.x >= margin && at.y >= margin && at.x <= static_cast<float>(engine::Screen::width()) - margin &&
           at.y <= static_cast<float>(engine::Screen::height()) - margin;
}

// Add the result to a target to get the finger's place: with the object at (100, 100) and its tip
// at (80, 140) the grip is (20, -40), and a finger at target + grip puts the tip on the target.
Vector2 Grip(const Tool* tool) {
    if (!tool) return {};
    const engine::GameObject* go = tool->gameObject();
    Vector3 tip = go->transform()->position();
    auto* brush = dynamic_cast<const ToolBrush*>(tool);
    if (brush && brush->collider) {
        tip = brush->collider->transform()->position();
    } else if (auto* circle = go->GetComponent<engine::CircleCollider2D>()) {
        tip = go->transform()->TransformPoint(Vector3{circle->offset.x, circle->offset.y, 0});
    }
    return ScreenOf(go) - ScreenPoint(tip);
}

bool SceneShown(const std::string& name) {
    if (engine::SceneManager::GetActiveScene()->name() != name) return false;
    if (SceneLoader::IsInstance() && SceneLoader::instance()->loading) return false;
    return !UIGlobal::IsInstance() || !UIGlobal::instance()->loading ||
           !UIGlobal::instance()->loading->activeSelf();
}

namespace {
bool s_down = false;
Vector2 s_at;
}  // namespace

void Finger::Press(Vector2 at) {
    s_down = true;
    s_at = at;
    engine::Input::SetPointerState(0, true, at);
}

void Finger::MoveTo(Vector2 at) {
    s_at = at;
    // The pressed state is passed on unchanged, so a move with the finger lifted does not press.
    engine::Input::SetPointerState(0, s_down, at);
}

void Finger::Release() {
    s_down = false;
    engine::Input::SetPointerState(0, false, s_at);
}

bool Finger::down() { return s_down; }

Vector2 Finger::at() { return s_at; }

}  // namespace game::autoplay
