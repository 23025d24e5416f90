#pragma once
// Scales a scene object's local scale from `From` to `To`.
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/TweenCurve.h"

namespace game {

class TweenCurveScale : public TweenCurve {
  public:
    /// What is scaled; its own object when none is set at creation.
    engine::Ref<engine::GameObject> target;
    engine::Vector3 From;
    engine::Vector3 To;
    /// The local scale captured at play.
    engine::Vector3 origin;

    /// Sets what is scaled.
    void SetTarget(engine::GameObject* go);

    static void Reflect(engine::Fields<TweenCurveScale>& f);

  protected:
    void Awake() override;
    void Rollback() override;
    /// The factor is clamped to 0 … 1.
    void OnUpdate(float factor) override;
    bool OnPlay() override;
};

}  // namespace game
