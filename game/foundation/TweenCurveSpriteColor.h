#pragma once
// Blends the colour of a world picture renderer from `From` to `To`.
#include "engine/data/FieldsFwd.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/TweenCurveColorOf.h"

namespace game {

class TweenCurveSpriteColor : public TweenCurveColorOf<engine::SpriteRenderer> {
  public:
    static void Reflect(engine::Fields<TweenCurveSpriteColor>& f);
};

}  // namespace game
