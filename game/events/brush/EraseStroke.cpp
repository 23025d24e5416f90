/*
 * Turns the held pointer into a hit and a hit point into a texture pixel. PointerOn first lets
 * PointerHit read the touch or mouse and cast at its world point, then compares the hit object
 * with the picture's own.
 */
#include "game/events/brush/EraseStroke.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Camera.h"
#include "engine/system/Input.h"

namespace game {
using namespace engine;

Vector2Int EraseStroke::PixelAt(const Collider2D& collider, Vector2 point, int width, int height) {
    const Bounds b = collider.bounds();
    const Vector3 min = b.min(), size = b.size();
    const float ux = point.x - min.x, uy = point.y - min.y;
    // On a collider 4 units wide with 200 pixels, a point 1 unit from the left gives 50. The right
    // edge gives 200, one past the last column, so the result is not clamped.
    return {static_cast<int>(ux * static_cast<float>(width) / size.x),
            static_cast<int>(uy * static_cast<float>(height) / size.y)};
}

bool EraseStroke::PointerOn(const GameObject* self, RaycastHit2D& hit, bool& drawing) {
    // Only a release clears `drawing`; a held pointer that slides off the picture returns false
    // but leaves the stroke open.
    if (!PointerHit(hit)) {
        drawing = false;
        return false;
    }
    return hit && hit.collider->gameObject() == self;
}

bool EraseStroke::PointerHit(RaycastHit2D& hit) {
    Vector2 screen;
    if (Input::touchCount() > 0) {
        // A touch lifted this frame is still listed, but no longer held.
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) return false;
        screen = touch.position;
    } else if (Input::GetMouseButton(0))
        screen = {Input::mousePosition().x, Input::mousePosition().y};
    else
        return false;
    const Vector3 world = Camera::ScreenToWorld(Camera::main(), {screen.x, screen.y, 0});
    // True is returned even when the ray meets nothing, so `hit` needs its own test.
    hit = Physics2D::Raycast({world.x, world.y}, {0, 0}, 0);
    return true;
}

}  // namespace game
