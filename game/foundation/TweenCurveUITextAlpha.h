#pragma once
// Fades a UI text's alpha from `From` to `To`, keeping the red, green and blue it had at play.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/TweenCurve.h"

namespace engine {
class Text;
}

namespace game {

class TweenCurveUITextAlpha : public TweenCurve {
  public:
    /// What fades; its own object's UI text when none is set at creation.
    engine::Ref<engine::Text> target;
    float From = 0;
    float To = 1;
    /// The whole text colour captured at play, alpha included.
    engine::Color origin;

    static void Reflect(engine::Fields<TweenCurveUITextAlpha>& f);

  protected:
    void Awake() override;
    void Rollback() override;
    /// Not clamped: a curve that overshoots carries the alpha past `To`.
    void OnUpdate(float factor) override;
    bool OnPlay() override;
};

}  // namespace game
