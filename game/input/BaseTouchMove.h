#pragma once
// The pointer relay of a touchable object: takes its object's pointer down, drag and up, turns the pointer
// into the stage's world space, optionally moves the object with the finger (never out of the view), and
// passes each event on to every callback registered with it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "engine/ui/EventHandlers.h"
#include "game/foundation/Callback.h"

namespace game {

/// A callback on the relay and the component it belongs to; it goes with its holder.
struct TouchCallback {
    /// The component whose callback this is; none: kept for the relay's life.
    engine::Ref<engine::Object> holder;
    Callback1<engine::Vector3> callback;

    /// The holder has been destroyed: the callback must not run any more.
    bool HolderGone() const { return holder.handle() != engine::Handle{} && !holder; }
};

class BaseTouchMove : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
  public:
    /// The pointer's world position at the last pointer down or drag.
    engine::Vector3 prevPos;
    /// Called on pointer down with the screen position (x, y, 0), in registration order.
    std::vector<TouchCallback> touchDownCallback;
    /// Called on pointer drag with the world movement since the last down or drag.
    std::vector<TouchCallback> touchDragCallback;
    /// Called on pointer up with the screen position (x, y, 0).
    std::vector<TouchCallback> touchUpCallback;
    /// When true, the object follows the finger on drag.
    bool useMove = false;

    /// Appends each given (not none) callback to its list on behalf of `holder`: once the holder is
    /// destroyed its callbacks are skipped and dropped, so they may capture it. The others keep their order.
    void SetCallback(engine::Object* holder, Callback1<engine::Vector3> down, Callback1<engine::Vector3> drag,
                     Callback1<engine::Vector3> up);
    /// Appends callbacks that belong to no component; they stay for the relay's life.
    /// @warning A callback that captures a component must be registered with it as its holder.
    void SetCallback(Callback1<engine::Vector3> down, Callback1<engine::Vector3> drag,
                     Callback1<engine::Vector3> up);
    /// Makes the object follow the finger; there is no way back.
    void SetUseMove();

    /// Notes the pointer's world position, then calls the down callbacks with the screen position.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// Moves the object by the world movement when useMove is on, keeping its position inside the stage
    /// camera's view, then calls the drag callbacks with the movement.
    void OnDrag(engine::PointerEventData& eventData) override;
    /// Calls the up callbacks with the screen position; prevPos stays.
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::Fields<BaseTouchMove>& f);

  protected:
    /// While a finger holds an object that follows it, keeps it inside the view as the window changes.
    void Update() override;
    void OnDisable() override;

  private:
    // Between pointer down and up.
    bool m_held = false;
};

}  // namespace game
