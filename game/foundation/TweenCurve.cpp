#include "game/foundation/TweenCurve.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace game {
using namespace engine;

namespace {
bool Repeats(WrapMode mode) { return mode == WrapMode::Loop || mode == WrapMode::PingPong; }
}  // namespace

void TweenCurve::Reflect(Fields<TweenCurve>& f) {
    f("rollbackOrigin", &TweenCurve::rollbackOrigin);
    f("autoPlay", &TweenCurve::autoPlay);
    f("curveSpeed", &TweenCurve::curveSpeed);
    f("animationCurve", &TweenCurve::animationCurve);
    f.Method("Play", &TweenCurve::Play);
    f.Method("Stop", &TweenCurve::Stop);
}

void TweenCurve::Start() {
    if (autoPlay) Play(true);
}

void TweenCurve::Play(bool overlay) {
    if (playing && !overlay) return;
    playing = true;
    time = 0;
    if (!OnPlay()) Stop(false);
}

void TweenCurve::Stop(bool rollback) {
    time = 0;
    if (playing) {
        playing = false;
        OnStop();
        if (stopCallBack) {
            // A copy, and a handle on this tween: the callback may replace itself or destroy the tween.
            Callback callback = stopCallBack;
            Ref<TweenCurve> self(this);
            callback();
            if (!self) return;
        }
    }
    if (rollbackOrigin || rollback) Rollback();
}

void TweenCurve::SetStopCallback(Callback callback) { stopCallBack = std::move(callback); }

void TweenCurve::Update() {
    if (!playing || animationCurve.length() == 0) return;
    time += Time::deltaTime * curveSpeed;
    OnUpdate(animationCurve.Evaluate(time));
    // The frame that passes the end has applied its factor above.
    if (!Repeats(animationCurve.postWrapMode) && animationCurve.lastKeyTime() < time) Stop(false);
}

}  // namespace game
