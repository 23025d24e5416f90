#pragma once
// Blends the colour of a UI image from `From` to `To`.
#include "engine/data/FieldsFwd.h"
#include "engine/ui/Image.h"
#include "game/foundation/TweenCurveColorOf.h"

namespace game {

class TweenCurveUIColor : public TweenCurveColorOf<engine::Image> {
  public:
    static void Reflect(engine::Fields<TweenCurveUIColor>& f);
};

}  // namespace game
