#pragma once
// Moves a scene object from `From` to `To`, in world space or in its parent's space.
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/TweenCurve.h"

namespace game {

class TweenCurvePosition : public TweenCurve {
  public:
    /// What moves; its own object when none is set at creation.
    engine::Ref<engine::GameObject> target;
    /// Move the local position instead of the world position.
    bool isLocal = false;
    engine::Vector3 From;
    engine::Vector3 To;
    /// The position captured at play.
    engine::Vector3 origin;

    /// Sets what moves.
    void SetTarget(engine::GameObject* go);

    static void Reflect(engine::Fields<TweenCurvePosition>& f);

  protected:
    void Awake() override;
    void Rollback() override;
    /// The factor is clamped to 0 … 1: a curve that overshoots does not move past `To`.
    void OnUpdate(float factor) override;
    bool OnPlay() override;

  private:
    engine::Vector3 Current() const;
    void Place(engine::Vector3 p);
};

}  // namespace game
