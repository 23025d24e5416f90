#pragma once
// Animates one property of a scene object from a start value to an end value, shaped by a keyframed
// curve. The base owns the clock, the curve, playing and stopping, the optional return to the value held
// before playing and the stop callback; each kind says how to capture, apply and restore its value.
#include <cstdint>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/FieldsFwd.h"
#include "game/foundation/Callback.h"

namespace game {

class TweenCurve : public engine::Behaviour {
  public:
    /// Repeat kinds; no field holds one, the curve's post-wrap mode is what is in effect.
    enum class Style : std::int32_t { Once = 0, Loop = 1, PingPong = 2 };

    /// Restore the origin value whenever the tween stops.
    bool rollbackOrigin = false;
    /// Start playing before the first frame.
    bool autoPlay = false;
    /// Curve time units per second.
    float curveSpeed = 1;
    /// Maps curve time to the progress factor; its post-wrap mode decides whether the tween ends by
    /// itself (clamp-like) or repeats until stopped (loop, ping-pong). No keys: the tween never advances.
    engine::AnimationCurve animationCurve = engine::AnimationCurve::DefaultRamp();
    /// Called each time a playing tween stops; may be none.
    Callback stopCallBack;
    /// The tween is running.
    bool playing = false;
    /// Curve time since the last start.
    float time = 0;

    /// Starts from curve time 0 with a freshly captured origin; a running tween restarts only with
    /// `overlay`. A tween that cannot capture its origin (no target) stops again at once.
    void Play(bool overlay);
    /// Stops: a playing tween runs OnStop and the stop callback once; then, with `rollback` or
    /// `rollbackOrigin`, the origin value is restored (also when it was not playing).
    void Stop(bool rollback);
    /// Sets the callback run at each stop of a playing tween.
    void SetStopCallback(Callback callback);
    /// Whether the tween is running.
    bool isPlay() const { return playing; }

    static void Reflect(engine::Fields<TweenCurve>& f);

  protected:
    /// Restores the captured origin value; nothing without a target.
    virtual void Rollback() = 0;
    /// Applies a progress factor to the property.
    virtual void OnUpdate(float factor) = 0;
    /// Captures the origin value; false (no target) refuses to play.
    virtual bool OnPlay() = 0;
    /// Hook at stop.
    virtual void OnStop() {}
    /// from × (1 − f) + to × f, unclamped (a curve that overshoots carries the colour past `to`), exact
    /// at both ends.
    static engine::Color MixColor(engine::Color from, engine::Color to, float f) {
        const float g = 1 - f;
        return {from.r * g + to.r * f, from.g * g + to.g * f, from.b * g + to.b * f, from.a * g + to.a * f};
    }

    /// Plays when `autoPlay` is set.
    void Start() override;
    /// Advances the clock, applies the factor, then ends a clamp-like curve once past its last key.
    void Update() override;
};

}  // namespace game
