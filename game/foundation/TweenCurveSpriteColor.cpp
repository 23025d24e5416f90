#include "game/foundation/TweenCurveSpriteColor.h"

#include "engine/data/Fields.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
using namespace engine;

namespace {
// From × (1 − f) + To × f, unclamped: exact at both ends.
Color Mix(Color from, Color to, float f) {
    const float g = 1 - f;
    return {from.r * g + to.r * f, from.g * g + to.g * f, from.b * g + to.b * f, from.a * g + to.a * f};
}
}  // namespace

void TweenCurveSpriteColor::Reflect(Fields<TweenCurveSpriteColor>& f) {
    f("target", &TweenCurveSpriteColor::target);
    f("From", &TweenCurveSpriteColor::From);
    f("To", &TweenCurveSpriteColor::To);
}

void TweenCurveSpriteColor::Awake() {
    if (!target) target = GetComponent<SpriteRenderer>();
}

bool TweenCurveSpriteColor::OnPlay() {
    if (!target) return false;
    origin = target->color;
    return true;
}

void TweenCurveSpriteColor::OnUpdate(float factor) {
    if (!target) return;
    target->color = Mix(From, To, factor);
}

void TweenCurveSpriteColor::Rollback() {
    if (!target) return;
    target->color = origin;
}

}  // namespace game
