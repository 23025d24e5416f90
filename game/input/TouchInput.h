#pragma once
// One callback per pointer event, fed by the object's BaseTouchMove, muted while the component is disabled.
// Pointer up is held but not passed on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"

namespace game {

class BaseTouchMove;

class TouchInput : public engine::Behaviour {
  public:
    /// Called on pointer down with the screen position (x, y, 0) while enabled.
    Callback1<engine::Vector3> touchDownCallback;
    /// Called on pointer drag with the world movement while enabled.
    Callback1<engine::Vector3> touchDragCallback;
    /// Held for the holder; never called.
    Callback1<engine::Vector3> touchUpCallback;
    /// The relay this input feeds from (found or added on its own object at creation).
    engine::Ref<BaseTouchMove> touchMove;

    /// Replaces the three callbacks (none is allowed).
    void SetCallback(Callback1<engine::Vector3> down, Callback1<engine::Vector3> drag,
                     Callback1<engine::Vector3> up);

    static void Reflect(engine::Fields<TouchInput>& f);

  protected:
    /// Finds or adds the object's BaseTouchMove and registers the three relays on it.
    void Awake() override;

  private:
    void OnTouchDown(engine::Vector3 pos);
    void OnTouchDrag(engine::Vector3 delta);
    void OnTouchUp(engine::Vector3 pos);
};

}  // namespace game
