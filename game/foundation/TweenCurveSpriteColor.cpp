/*
 * Names the inherited target and its two end colours for reflection; the class adds no state.
 */
#include "game/foundation/TweenCurveSpriteColor.h"

#include "engine/data/Fields.h"

namespace game {

void TweenCurveSpriteColor::Reflect(engine::Fields<TweenCurveSpriteColor>& f) {
    f("target", &TweenCurveSpriteColor::target);
    f("From", &TweenCurveSpriteColor::From);
    f("To", &TweenCurveSpriteColor::To);
}

}  // namespace game
