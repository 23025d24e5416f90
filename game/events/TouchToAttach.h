#pragma once
// An item that a carrying tool picks up on contact; complete once it has been carried close enough to its
// target.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/EventBase.h"

namespace game {

class ToolTouch;

class TouchToAttach : public EventBase {
  public:
    /// Where the item must be carried (required).
    engine::Ref<engine::GameObject> target;
    /// Delivered when the planar distance to the target is below this, world units.
    float destroyDistance = 1;
    /// Hide the item once delivered.
    bool finishHide = true;

    /// The tool carrying it, or none.
    engine::Ref<ToolTouch> tool;
    /// Being carried.
    bool attachStart = false;
    /// Its parent when it first started.
    engine::Ref<engine::Transform> initTr;

    /// Called by the tool that touches it: carried from now on; plays the start sound.
    void SetToolGlue(ToolTouch* tool);
    /// Each frame while carried: delivers the item once it is close enough to its target.
    void CheckToPoint();

    static void Reflect(engine::Fields<TouchToAttach>& f);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
