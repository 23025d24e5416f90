#pragma once
// Moves a scene object along a path given in screen pixels (x, y and depth z, the distance in front of the
// camera), converted to world points through a camera: a coin following a line across the screen towards the
// gold counter.
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/TweenCurve.h"

namespace engine {
class Camera;
}

namespace game {

class TweenCurveScreenPositionUI : public TweenCurve {
  public:
    /// What moves; none by default.
    engine::Ref<engine::GameObject> target;
    /// Converts the screen points to world points.
    engine::Ref<engine::Camera> camera;
    /// Screen positions: pixels x, y (origin bottom left) and the depth z in front of the camera.
    engine::Vector3 From;
    engine::Vector3 To;
    /// The target remembered at play.
    engine::Ref<engine::GameObject> origin;

    /// Sets what moves.
    void SetTarget(engine::GameObject* go);
    /// Sets the camera that converts the screen points.
    void SetCamera(engine::Camera* cam);

    static void Reflect(engine::Fields<TweenCurveScreenPositionUI>& f);

  protected:
    /// Puts back the remembered target; nothing moves.
    void Rollback() override;
    /// The factor is clamped to 0 … 1; the interpolated z is the world point's distance from the camera.
    void OnUpdate(float factor) override;
    bool OnPlay() override;
};

}  // namespace game
