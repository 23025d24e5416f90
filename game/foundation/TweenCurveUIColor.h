#pragma once
// Blends the colour of a UI image from `From` to `To`.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/TweenCurve.h"

namespace engine {
class Image;
}

namespace game {

class TweenCurveUIColor : public TweenCurve {
  public:
    /// What changes colour; its own object's UI image when none is set at creation.
    engine::Ref<engine::Image> target;
    engine::Color From = engine::Color::white();
    engine::Color To = engine::Color::white();
    /// The colour captured at play.
    engine::Color origin;

    static void Reflect(engine::Fields<TweenCurveUIColor>& f);

  protected:
    void Awake() override;
    void Rollback() override;
    /// Not clamped: a curve that overshoots carries the colour past `To`.
    void OnUpdate(float factor) override;
    bool OnPlay() override;
};

}  // namespace game
