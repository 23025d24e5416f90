/*
 * Exposes three members inherited from the shared colour tween under their own code names.
 */
#include "game/foundation/TweenCurveUIColor.h"

#include "engine/data/Fields.h"

namespace game {

void TweenCurveUIColor::Reflect(engine::Fields<TweenCurveUIColor>& f) {
    f("target", &TweenCurveUIColor::target);
    f("From", &TweenCurveUIColor::From);
    f("To", &TweenCurveUIColor::To);
}

}  // namespace game
