#pragma once
// Moves a world object along a path given in screen pixels, converted through the main camera at the
// distance that brings it to the world's plane z = 0.
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/TweenCurve.h"

namespace engine {
class Camera;
}

namespace game {

class TweenCurveScreenPositionWorld : public TweenCurve {
  public:
    /// What moves; none by default.
    engine::Ref<engine::GameObject> target;
    /// Converts the screen points to world points.
    engine::Ref<engine::Camera> mainCamera;
    /// Kept for scene data; the conversion does not use it.
    engine::Ref<engine::Camera> uiCamera;
    /// Screen positions: pixels x, y (origin bottom left) and z.
    engine::Vector3 From;
    engine::Vector3 To;
    /// The target remembered at play.
    engine::Ref<engine::GameObject> origin;

    /// Sets what moves.
    void SetTarget(engine::GameObject* go);
    /// Sets both cameras.
    void SetCamera(engine::Camera* ui, engine::Camera* main);

    static void Reflect(engine::Fields<TweenCurveScreenPositionWorld>& f);

  protected:
    /// Puts back the remembered target; nothing moves.
    void Rollback() override;
    /// The factor is clamped to 0 … 1; the distance from the camera is minus the main camera's world z.
    void OnUpdate(float factor) override;
    bool OnPlay() override;
};

}  // namespace game
