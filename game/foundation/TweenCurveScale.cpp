/*
 * Drives the target's local scale from the base tween's curve factor. OnPlay captures the scale,
 * updates overwrite it as a whole, and Rollback writes the captured value back.
 */
#include "game/foundation/TweenCurveScale.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace game {
using namespace engine;

void TweenCurveScale::Reflect(Fields<TweenCurveScale>& f) {
    f("target", &TweenCurveScale::target);
    f("From", &TweenCurveScale::From);
    f("To", &TweenCurveScale::To);
}

void TweenCurveScale::Awake() {
    if (!target) target = gameObject();
}

void TweenCurveScale::SetTarget(GameObject* go) { target = go; }

bool TweenCurveScale::OnPlay() {
    if (!target) return false;
    origin = target->transform()->localScale();
    return true;
}

void TweenCurveScale::OnUpdate(float factor) {
    if (!target) return;
    // From 1 to 3, factor 0.5 gives 2, and 1.3 is held at 3.
    target->transform()->SetLocalScale(Vector3::Lerp(From, To, Mathf::Clamp01(factor)));
}

void TweenCurveScale::Rollback() {
    if (!target) return;
    target->transform()->SetLocalScale(origin);
}

}  // namespace game
