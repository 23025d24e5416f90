/*
 * Moves the target on a straight line as the base tween supplies curve factors. Current and Place
 * branch on isLocal alike, so capture, movement and rollback share one space. Changing isLocal
 * between play and rollback would write a local origin as a world position, or the reverse.
 */
#include "game/foundation/TweenCurvePosition.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace game {
using namespace engine;

void TweenCurvePosition::Reflect(Fields<TweenCurvePosition>& f) {
    f("target", &TweenCurvePosition::target);
    f("isLocal", &TweenCurvePosition::isLocal);
    f("From", &TweenCurvePosition::From);
    f("To", &TweenCurvePosition::To);
}

void TweenCurvePosition::Awake() {
    if (!target) target = gameObject();
}

void TweenCurvePosition::SetTarget(GameObject* go) { target = go; }

bool TweenCurvePosition::OnPlay() {
    if (!target) return false;
    origin = Current();
    return true;
}

void TweenCurvePosition::OnUpdate(float factor) {
    if (!target) return;
    // From x 0 to x 10, factor 0.25 gives 2.5, and an overshoot of 1.2 stays at 10.
    Place(Vector3::Lerp(From, To, Mathf::Clamp01(factor)));
}

void TweenCurvePosition::Rollback() {
    if (!target) return;
    Place(origin);
}

Vector3 TweenCurvePosition::Current() const {
    Transform* t = target->transform();
    return isLocal ? t->localPosition() : t->position();
}

void TweenCurvePosition::Place(Vector3 p) {
    Transform* t = target->transform();
    if (isLocal)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
}

}  // namespace game
