#include "game/events/TouchToAlpha.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/system/Settings.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/TouchTarget.h"

namespace game {
using namespace engine;

namespace {
constexpr float kOneFrame = 0.016666f;
}

void TouchToAlpha::Reflect(Fields<TouchToAlpha>& f) {
    f("after", &TouchToAlpha::after);
    f("changeTime", &TouchToAlpha::changeTime);
    f("startTouchTargetList", &TouchToAlpha::startTouchTargetList);
    f("finishTouchTargetList", &TouchToAlpha::finishTouchTargetList);
}

void TouchToAlpha::Awake() {
    if (after) {
        finishColor = after->color;
        SetAfterAlpha(0);
    }
    if (int layer = Settings::LayerIndex("Target"); layer >= 0) gameObject()->layer = layer;
}

// Any contact, also before the step starts: the start targets finish at the first one only.
void TouchToAlpha::OnTriggerEnter2D(Collider2D* /*other*/) { FinishTargets(startTouchTargetList); }

void TouchToAlpha::OnTriggerStay2D(Collider2D* /*other*/) {
    if (!enabled() || finish) return;
    collisionTime += Time::deltaTime;
    // Contact time that passes changeTime before the fade has finished (one long notification, or a goal
    // between two of them) counts as the full fade, so the step can always finish.
    const float factor = collisionTime >= changeTime ? 1.f : std::clamp(collisionTime / changeTime, 0.f, 1.f);
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayCheck();
    const float alpha = finishColor.a * factor;
    if (alpha >= finishColor.a * 0.9f) {
        finish = true;
        StartTask(ClearRamain());
        FinishTargets(finishTouchTargetList);
        for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
        InvokeClear();
    }
    SetAfterAlpha(alpha);
}

FrameTask TouchToAlpha::ClearRamain() {
    co_await Seconds{kOneFrame};
    SetAfterAlpha(finishColor.a);
}

void TouchToAlpha::FinishTargets(std::vector<Ref<TouchTarget>>& list) {
    if (list.empty()) return;
    for (auto& target : list)
        if (target) target->FinishTarget(gameObject());
    list.clear();
}

void TouchToAlpha::SetAfterAlpha(float alpha) {
    if (after) after->color.a = alpha;
}

}  // namespace game
