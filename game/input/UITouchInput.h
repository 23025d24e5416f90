#pragma once
// One callback per pointer event for a screen-space UI element, with screen positions only (no world
// conversion), muted while the component is disabled. Pointer up is held but not passed on.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "game/foundation/Callback.h"

namespace game {

class UITouchInput : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
  public:
    /// Called on pointer down with the screen position (x, y, 0) while enabled.
    Callback1<engine::Vector3> touchDownCallback;
    /// Called on pointer drag with the screen position (x, y, 0), not a movement, while enabled.
    Callback1<engine::Vector3> touchDragCallback;
    /// Held for the holder; never called.
    Callback1<engine::Vector3> touchUpCallback;

    /// Replaces the three callbacks (none is allowed).
    void SetCallback(Callback1<engine::Vector3> down, Callback1<engine::Vector3> drag,
                     Callback1<engine::Vector3> up);

    /// Passes the screen position to touchDownCallback.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// Passes the screen position to touchDragCallback.
    void OnDrag(engine::PointerEventData& eventData) override;
    /// Not passed on.
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace game
