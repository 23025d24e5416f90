#pragma once
// What a pointer handler is told: where the pointer is, where it was pressed, and who has the press.
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

/// A hit of a pointer raycast: the object and the world point under the pointer.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Vector3 worldPosition;
    /// True for a UI graphic, false for a 2D collider.
    bool isUI = false;
};

/// The object pointers here are valid during the handler call only; keep a Ref to hold on to one.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    /// Screen pixels, origin bottom left.
    Vector2 position;
    /// Movement since the last frame, in pixels.
    Vector2 delta;
    /// Where the press began.
    Vector2 pressPosition;
    /// Touch finger id, or -1 for the left mouse button.
    int pointerId = -1;
    /// The object that got OnPointerDown (or the click handler when none took the down).
    GameObject* pointerPress = nullptr;
    /// The object that gets the drag events.
    GameObject* pointerDrag = nullptr;
    /// The topmost hit under the pointer now, and the one under it at the press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    InputButton button = InputButton::Left;
    /// Clicks in quick succession on the same object (1 for a single click).
    int clickCount = 0;
    /// Time::unscaledTime of the last click.
    float clickTime = 0;
    /// Whether a drag has begun for this press.
    bool dragging = false;
    /// False once a drag took the press away: no click follows.
    bool eligibleForClick = false;
    /// Wheel movement for OnScroll.
    Vector2 scrollDelta;
};

}  // namespace engine
