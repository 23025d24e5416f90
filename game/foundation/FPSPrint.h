#pragma once
// A frame-time and frame-rate read-out in the screen's top-left corner, for a stage scene opened on its
// own.
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"

namespace game {

class FPSPrint : public engine::Behaviour {
  public:
    /// The smoothed real frame time, seconds.
    float deltaTime = 0;

    static void Reflect(engine::Fields<FPSPrint>& f);

  protected:
    /// Smooths the unscaled frame time into `deltaTime`.
    void Update() override;
    /// Draws "<ms> ms (<rate> fps)" in dark blue, 2% of the screen's height.
    void OnGUI() override;
};

}  // namespace game
