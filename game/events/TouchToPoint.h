#pragma once
// Drag an object onto its target and let go: over the target both may swell; dropped there the object
// snaps onto it and the event is complete, dropped anywhere else it jumps back to its start (shaking its
// head, with a sound, when it has a miss sound). It may also have further places to go, any free one of
// them: a place that has taken one thing takes no other.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FrameTask.h"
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
    /// Further places it may be dropped on instead of `target`, each taking one thing (their colliders go
    /// off once taken). They do not swell.
    std::vector<engine::Ref<engine::GameObject>> moreTargets;
    /// Sounds when it is let go short of any place; with it the object shakes as it jumps back.
    std::shared_ptr<engine::AudioClip> missClip;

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
    bool IsPlace(const engine::GameObject* go) const;
    engine::FrameTask Shake();
    /// The place it overlaps now.
    engine::Ref<engine::GameObject> m_over;
    void OnTouchDown(engine::Vector3 screen);
    void OnTouchDrag(engine::Vector3 delta);
    void OnTouchUp(engine::Vector3 screen);
};

}  // namespace game
