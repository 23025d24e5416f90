#pragma once
// A one-shot visual effect made of particle systems (sparkles when something is completed): playing it
// shows it, restarts its systems above the surrounding drawing and hides it when the longest has run.
#include "engine/core/Behaviour.h"
#include "engine/core/FrameTask.h"
#include "engine/data/FieldsFwd.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Effect : public engine::Behaviour {
  public:
    /// Shows the effect and restarts the particle systems of its object and its direct children, each
    /// drawn 100 higher than before; with `destroyAuto` it hides again after the longest duration.
    void StartPlay(bool destroyAuto);

    static void Reflect(engine::Fields<Effect>& f);

  private:
    // Raises, stops and replays one system; its duration, or 0 when it has none worth waiting for.
    static float Restart(engine::ParticleSystem* system);
    engine::FrameTask HideAfter(float seconds);
};

}  // namespace game
