/*
 * Moves a world object along a path given in screen points. Each update blends From and To, then
 * converts the result through the camera as it stands that frame, so a moving camera does not pull
 * the object off its screen path.
 */
#include "game/foundation/TweenCurveScreenPositionUI.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"

namespace game {
using namespace engine;

void TweenCurveScreenPositionUI::Reflect(Fields<TweenCurveScreenPositionUI>& f) {
    f("target", &TweenCurveScreenPositionUI::target);
    f("camera", &TweenCurveScreenPositionUI::camera);
    f("From", &TweenCurveScreenPositionUI::From);
    f("To", &TweenCurveScreenPositionUI::To);
}

void TweenCurveScreenPositionUI::SetTarget(GameObject* go) { target = go; }

void TweenCurveScreenPositionUI::SetCamera(Camera* cam) { camera = cam; }

bool TweenCurveScreenPositionUI::OnPlay() {
    // Only the target is needed to start; a missing camera does not refuse play.
    if (!target) return false;
    origin = target;
    return true;
}

void TweenCurveScreenPositionUI::OnUpdate(float factor) {
    // Without a camera there is no screen to follow: nothing moves, the clock still runs to the end.
    if (!target || !camera) return;
    // Blending before the conversion keeps the path straight on screen; z is blended as well and
    // passed on.
    const Vector3 screen = Vector3::Lerp(From, To, Mathf::Clamp01(factor));
    target->transform()->SetPosition(camera->ScreenToWorldPoint(screen));
}

void TweenCurveScreenPositionUI::Rollback() { target = origin; }

}  // namespace game
