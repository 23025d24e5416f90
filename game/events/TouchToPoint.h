#pragma once
// Drag an object onto its target and let go: over the target both may swell; dropped there the object
// snaps onto it and the event is complete, dropped anywhere else it jumps back to its start.
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/EventBase.h"

namespace game {

class BaseTouchMove;

class TouchToPoint : public EventBase {
  public:
    /// Where the object must be dropped (required).
    engine::Ref<engine::GameObject> target;
    /// Factor on the object's own scale while it overlaps the target.
    float selfScaleValue = 1;
    /// Factor on the target's scale while the object overlaps it.
    float targetScaleValue = 1;
    /// Hide the object once it has been dropped on the target.
    bool finishHide = true;
    /// Ignore the horizontal part of drags.
    bool moveLockX = false;
    /// Ignore the vertical part of drags.
    bool moveLockY = false;
    /// Template of the success effect (holds an Effect); may be absent.
    engine::Ref<engine::GameObject> successEffect;

    /// Own local position, own local scale and the target's local scale at creation.
    engine::Vector3 initPos;
    engine::Vector3 initScale;
    engine::Vector3 initTargetScale;
    /// The object currently overlaps the target.
    bool isCollision = false;
    /// The copy of the success effect.
    engine::Ref<engine::GameObject> effectCreate;
    engine::Ref<BaseTouchMove> touchMove;

    static void Reflect(engine::Fields<TouchToPoint>& f);

  protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

  private:
    void OnTouchDown(engine::Vector3 screen);
    void OnTouchDrag(engine::Vector3 delta);
    void OnTouchUp(engine::Vector3 screen);
};

}  // namespace game
