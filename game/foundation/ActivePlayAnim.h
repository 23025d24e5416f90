#pragma once
// An animated decoration of a step: it stands still until its step is ready, then plays its animation's
// default clip.
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class ActivePlayAnim : public engine::Behaviour {
  public:
    /// true plays the default clip of the object's animation from its start; false stops it.
    void StartActive(bool enable);

    static void Reflect(engine::Fields<ActivePlayAnim>& f);

  protected:
    /// Switches off the animation's automatic playing and stops it.
    void Awake() override;
};

}  // namespace game
