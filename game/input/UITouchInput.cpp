/*
 * Hands the pointer's down and drag positions on a UI element straight to the holder's callbacks,
 * dropping events while the component is disabled or the matching callback is unset.
 */
#include "game/input/UITouchInput.h"

namespace game {
using namespace engine;

namespace {
// The added z is a constant 0, there to fit the Vector3 callbacks.
Vector3 ScreenPoint(const PointerEventData& e) { return {e.position.x, e.position.y, 0}; }
}  // namespace

void UITouchInput::SetCallback(Callback1<Vector3> down, Callback1<Vector3> drag, Callback1<Vector3> up) {
    touchDownCallback = std::move(down);
    touchDragCallback = std::move(drag);
    touchUpCallback = std::move(up);
}

void UITouchInput::OnPointerDown(PointerEventData& eventData) {
    if (enabled() && touchDownCallback) touchDownCallback(ScreenPoint(eventData));
}

void UITouchInput::OnDrag(PointerEventData& eventData) {
    if (enabled() && touchDragCallback) touchDragCallback(ScreenPoint(eventData));
}

// Pointer up is not passed on.
void UITouchInput::OnPointerUp(PointerEventData&) {}

}  // namespace game
