#include "game/foundation/TweenCurveScreenPositionWorld.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"

namespace game {
using namespace engine;

void TweenCurveScreenPositionWorld::Reflect(Fields<TweenCurveScreenPositionWorld>& f) {
    f("target", &TweenCurveScreenPositionWorld::target);
    f("mainCamera", &TweenCurveScreenPositionWorld::mainCamera);
    f("uiCamera", &TweenCurveScreenPositionWorld::uiCamera);
    f("From", &TweenCurveScreenPositionWorld::From);
    f("To", &TweenCurveScreenPositionWorld::To);
}

void TweenCurveScreenPositionWorld::SetTarget(GameObject* go) { target = go; }

void TweenCurveScreenPositionWorld::SetCamera(Camera* ui, Camera* main) {
    uiCamera = ui;
    mainCamera = main;
}

bool TweenCurveScreenPositionWorld::OnPlay() {
    if (!target) return false;
    origin = target;
    return true;
}

void TweenCurveScreenPositionWorld::OnUpdate(float factor) {
    // Without a camera there is no screen to follow: nothing moves, the clock still runs to the end.
    if (!target || !mainCamera) return;
    const Vector3 s = Vector3::Lerp(From, To, Mathf::Clamp01(factor));
    // The distance from the camera to the plane z = 0.
    const float depth = -mainCamera->transform()->position().z;
    target->transform()->SetPosition(mainCamera->ScreenToWorldPoint({s.x, s.y, depth}));
}

void TweenCurveScreenPositionWorld::Rollback() { target = origin; }

}  // namespace game
