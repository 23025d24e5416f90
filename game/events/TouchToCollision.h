#pragma once
// Drag an object until it touches its target: the touch alone completes the event, once.
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/EventBase.h"

namespace game {

class BaseTouchMove;

class TouchToCollision : public EventBase {
  public:
    /// The object to touch (required).
    engine::Ref<engine::GameObject> target;
    /// Hide the object at completion.
    bool finishHide = true;
    /// Ignore the horizontal part of drags.
    bool moveLockX = false;
    /// Ignore the vertical part of drags.
    bool moveLockY = false;
    /// Its default clip plays at completion; may be absent.
    engine::Ref<engine::Animation> finishAnimation;
    /// Template of the success effect; may be absent.
    engine::Ref<engine::GameObject> successEffect;

    /// False until completion; blocks every later contact.
    bool complete = false;
    /// The copy of the success effect.
    engine::Ref<engine::GameObject> effectCreate;
    engine::Ref<BaseTouchMove> touchMove;

    /// Targets finished, sounds, reward, effect, hide, animation, clear callback.
    void Complete();

    static void Reflect(engine::Fields<TouchToCollision>& f);

  protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void OnTouchDown(engine::Vector3 screen);
    void OnTouchDrag(engine::Vector3 delta);
    void OnTouchUp(engine::Vector3 screen);
};

}  // namespace game
