#pragma once
// Turns a scene object's local rotation from the Euler angles `From` to `To` (degrees).
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/TweenCurve.h"

namespace game {

class TweenCurveRotation : public TweenCurve {
  public:
    /// What turns; its own object when none is set at creation.
    engine::Ref<engine::GameObject> target;
    /// Euler angles in degrees.
    engine::Vector3 From;
    engine::Vector3 To;
    /// The local rotation captured at play.
    engine::Quaternion origin;

    static void Reflect(engine::Fields<TweenCurveRotation>& f);

  protected:
    void Awake() override;
    void Rollback() override;
    /// Normalised linear blend of the two rotations, the factor clamped to 0 … 1.
    void OnUpdate(float factor) override;
    bool OnPlay() override;
};

}  // namespace game
