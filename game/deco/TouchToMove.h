#pragma once
// A draggable decoration item: lifts and comes to the front when touched, follows the finger, and when let
// go outside its drop area goes back to where it last lay.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"

namespace game {

class BaseTouchMove;

class TouchToMove : public engine::Behaviour {
  public:
    /// Where the item may be dropped; none: anywhere.
    engine::Ref<engine::GameObject> moveCheckArea;
    /// When false the drag callback is silent (the item still follows the finger).
    bool moveEnable = true;
    Callback1<TouchToMove*> touchDownCallback;
    Callback1<TouchToMove*> touchDragCallback;
    Callback1<TouchToMove*> touchUpCallback;
    /// The last accepted drop position (world); before the first one, where the item was picked up.
    engine::Vector3 lastPos;
    engine::Ref<BaseTouchMove> touchMove;

    void SetCallback(Callback1<TouchToMove*> down, Callback1<TouchToMove*> drag, Callback1<TouchToMove*> up);
    void SetMoveEnable(bool enable);

    /// `pos`: the pointer's screen position.
    void OnPointerDown(engine::Vector3 pos);
    /// `move`: the pointer's movement in world units.
    void OnDrag(engine::Vector3 move);
    /// `pos`: the pointer's screen position.
    void OnPointerUp(engine::Vector3 pos);

    static void Reflect(engine::Fields<TouchToMove>& f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool m_dropped = false;  // lastPos holds an accepted drop
};

}  // namespace game
