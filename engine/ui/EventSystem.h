#pragma once
// Pointer dispatch. Each frame, after Input::BeginFrame, every touch (or the left mouse button when there
// are no touches) is followed through press, drag and release:
// - Down: the topmost hit under the pointer (PointerRaycaster: UI graphics above 2D colliders) is found;
//   OnPointerDown goes to the nearest object from the hit upwards (the hit itself, then its ancestors) with
//   an enabled IPointerDownHandler. Only the topmost hit counts: a raycast-target graphic without handlers
//   blocks what lies below it (turn raycastTarget off to let presses through).
// - Drag: once the pointer has moved pixelDragThreshold (10) pixels from the press, the nearest
//   IDragHandler from the hit upwards gets OnBeginDrag, then OnDrag on each frame it moves. When that is
//   not the pressed object, the pressed object gets OnPointerUp at once and no click follows.
// - Up: OnPointerUp goes to the pressed object wherever the pointer is; OnPointerClick follows when the
//   release is over the same click handler as the press; then OnEndDrag.
// Dispatch works without any EventSystem component. A component in a loaded scene supplies the settings;
// when components exist but none is enabled, dispatch pauses (presses in progress end without a click).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class EventSystem : public Behaviour {
  public:
    static constexpr int kDefaultDragThreshold = 10;
    /// Pixels a press must move before it becomes a drag.
    int pixelDragThreshold = kDefaultDragThreshold;

    EventSystem();
    ~EventSystem() override;

    /// Dispatches this frame's pointer events; the player calls it after Input::BeginFrame.
    static void ProcessFrame();
    /// Whether a raycast-target UI graphic is under the current pointer (touch 0, else the mouse).
    static bool IsPointerOverUI();
    /// The same for one pointer: a touch finger id, or -1 for the mouse.
    static bool IsPointerOverUI(int pointerId);
    /// The first enabled EventSystem component, or nullptr.
    static EventSystem* current();
    /// Forgets every press without sending events (end of a run).
    static void Reset();

    static void Reflect(Fields<EventSystem>& f);
};

}  // namespace engine
