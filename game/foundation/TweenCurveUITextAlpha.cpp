/*
 * Captures the text's colour at play, which each later step takes its red, green and blue from and
 * rollback restores whole.
 */
#include "game/foundation/TweenCurveUITextAlpha.h"

#include "engine/data/Fields.h"
#include "engine/ui/Text.h"

namespace game {
using namespace engine;

void TweenCurveUITextAlpha::Reflect(Fields<TweenCurveUITextAlpha>& f) {
    f("target", &TweenCurveUITextAlpha::target);
    f("From", &TweenCurveUITextAlpha::From);
    f("To", &TweenCurveUITextAlpha::To);
}

void TweenCurveUITextAlpha::Awake() {
    if (!target) target = GetComponent<Text>();
}

bool TweenCurveUITextAlpha::OnPlay() {
    if (!target) return false;
    origin = target->color;
    return true;
}

void TweenCurveUITextAlpha::OnUpdate(float factor) {
    if (!target) return;
    // From 0 to To 1, a factor of 1.2 gives alpha 1.2; colour changes made elsewhere during play
    // are overwritten.
    target->color = Color{origin.r, origin.g, origin.b, To * factor + (1 - factor) * From};
}

void TweenCurveUITextAlpha::Rollback() {
    if (!target) return;
    target->color = origin;
}

}  // namespace game
