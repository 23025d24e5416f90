/*
 * Turns the target's local rotation by blending quaternions rather than angles. Both ends are
 * rebuilt from the Euler fields at each update, so edits to From or To show while playing. The
 * origin is kept as a quaternion, so rollback needs no Euler conversion.
 */
#include "game/foundation/TweenCurveRotation.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace game {
using namespace engine;

namespace {
// Blends component-wise the short way round (q and -q are the same rotation), then normalises.
Quaternion Blend(Quaternion a, Quaternion b, float t) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A turn from 0 to 270 degrees about one axis has a negative dot, so b is negated and the
    // object turns 90 degrees backwards instead.
    const float s = dot < 0 ? -1.f : 1.f;
    Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
    // Halfway through a 90 degree turn the blended length is only about 0.92; a rotation needs
    // length 1.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Keeps the division below from a near-zero length, as all-zero inputs would give.
    if (length < 1e-6f) return Quaternion::identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
}  // namespace

void TweenCurveRotation::Reflect(Fields<TweenCurveRotation>& f) {
    f("target", &TweenCurveRotation::target);
    f("From", &TweenCurveRotation::From);
    f("To", &TweenCurveRotation::To);
}

void TweenCurveRotation::Awake() {
    if (!target) target = gameObject();
}

bool TweenCurveRotation::OnPlay() {
    if (!target) return false;
    origin = target->transform()->localRotation();
    return true;
}

void TweenCurveRotation::OnUpdate(float factor) {
    if (!target) return;
    target->transform()->SetLocalRotation(
        Blend(Quaternion::Euler(From), Quaternion::Euler(To), Mathf::Clamp01(factor)));
}

void TweenCurveRotation::Rollback() {
    if (!target) return;
    target->transform()->SetLocalRotation(origin);
}

}  // namespace game
