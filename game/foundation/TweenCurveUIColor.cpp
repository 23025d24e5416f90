#include "game/foundation/TweenCurveUIColor.h"

#include "engine/data/Fields.h"
#include "engine/ui/Image.h"

namespace game {
using namespace engine;

namespace {
// From × (1 − f) + To × f, unclamped: exact at both ends.
Color Mix(Color from, Color to, float f) {
    const float g = 1 - f;
    return {from.r * g + to.r * f, from.g * g + to.g * f, from.b * g + to.b * f, from.a * g + to.a * f};
}
}  // namespace

void TweenCurveUIColor::Reflect(Fields<TweenCurveUIColor>& f) {
    f("target", &TweenCurveUIColor::target);
    f("From", &TweenCurveUIColor::From);
    f("To", &TweenCurveUIColor::To);
}

void TweenCurveUIColor::Awake() {
    if (!target) target = GetComponent<Image>();
}

bool TweenCurveUIColor::OnPlay() {
    if (!target) return false;
    origin = target->color;
    return true;
}

void TweenCurveUIColor::OnUpdate(float factor) {
    if (!target) return;
    target->color = Mix(From, To, factor);
}

void TweenCurveUIColor::Rollback() {
    if (!target) return;
    target->color = origin;
}

}  // namespace game
