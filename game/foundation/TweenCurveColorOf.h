#pragma once
// Blends the `color` of a target component (a UI image, a world picture renderer) from `From` to `To`;
// the tweens of each kind of target derive from it.
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/foundation/TweenCurve.h"

namespace game {

template <class Target>
class TweenCurveColorOf : public TweenCurve {
  public:
    /// What changes colour; its own object's Target when none is set at creation.
    engine::Ref<Target> target;
    engine::Color From = engine::Color::white();
    engine::Color To = engine::Color::white();
    /// The colour captured at play.
    engine::Color origin;

  protected:
    void Awake() override {
        if (!target) target = GetComponent<Target>();
    }
    bool OnPlay() override {
        if (!target) return false;
        origin = target->color;
        return true;
    }
    /// Not clamped: a curve that overshoots carries the colour past `To`.
    void OnUpdate(float factor) override {
        if (target) target->color = MixColor(From, To, factor);
    }
    void Rollback() override {
        if (target) target->color = origin;
    }
};

}  // namespace game
