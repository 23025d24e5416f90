#pragma once
// Sits on the target object of drag, collision and fade events: when such an event completes on it, it
// shows, hides or animates its objects and plays its completion sounds.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"
#include "game/stage/TouchTargetEvent.h"

namespace game {

class TouchTarget : public engine::Behaviour {
  public:
    TargetAction action = TargetAction::none;
    /// The main object acted on; without it the target does nothing at all.
    engine::Ref<engine::GameObject> target;
    /// Further actions.
    std::vector<TouchTargetEvent> eventList;

    /// Performs the actions; `trigger` is the object that reached the target.
    void FinishTarget(engine::GameObject* trigger);

    static void Reflect(engine::Fields<TouchTarget>& f);

  protected:
    void Awake() override;
};

}  // namespace game
