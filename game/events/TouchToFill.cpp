/*
 * Changes an image's fill amount a little with each call of Fill until it comes near its goal,
 * then settles it on the goal and reports the clear. Awake sets the starting amount and registers
 * OnTouchDown, which calls Fill unless runByTool leaves that to the tools. HoldPose follows each
 * change with the matching pose of the animation.
 */
#include "game/events/TouchToFill.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/system/Settings.h"
#include "game/foundation/Effect.h"
#include "game/input/BaseTouchMove.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/EffectCopy.h"

namespace game {
using namespace engine;

namespace {
constexpr float kOneFrame = 0.016666f;
}

void TouchToFill::Reflect(Fields<TouchToFill>& f) {
    f("targetImage", &TouchToFill::targetImage);
    f("triggerType", &TouchToFill::triggerType);
    f("fillType", &TouchToFill::fillType);
    f("runByTool", &TouchToFill::runByTool);
    f("startFillAmount", &TouchToFill::startFillAmount);
    f("endFillAmount", &TouchToFill::endFillAmount);
    f("fillAmount", &TouchToFill::fillAmount);
    f("animationTargetWithFill", &TouchToFill::animationTargetWithFill);
    f("successEffect", &TouchToFill::successEffect);
    f.Method("Fill", &TouchToFill::Fill);
}

void TouchToFill::Awake() {
    if (targetImage) targetImage->SetFillAmount(startFillAmount);
    if (int target = Settings::LayerIndex("Target"); target >= 0) gameObject()->layer = target;
    effectCreate = CreateEffectCopy(successEffect.get(), transform()->position());
    touchMove = GetComponent<BaseTouchMove>();
    if (!touchMove) touchMove = gameObject()->AddComponent<BaseTouchMove>();
    touchMove->SetCallback(
        this, [this](Vector3 screen) { OnTouchDown(screen); }, nullptr, nullptr);
}

void TouchToFill::OnTouchDown(Vector3 /*screen*/) {
    if (enabled() && !runByTool) Fill();
}

void TouchToFill::Fill() {
    if (!enabled() || cleared || !targetImage) return;
    // fillAmount is a rate only for continuous fills: 0.2 with a frame of 0.02 s adds 0.004, while
    // a discrete call adds the whole 0.2.
    const float step = fillType == FillType::continuous ? fillAmount * Time::deltaTime : fillAmount;
    targetImage->SetFillAmount(targetImage->fillAmount() + step);
    const float fill = targetImage->fillAmount();
    HoldPose(fill);

    // Nine tenths of the goal is enough when filling: with a goal of 1 and steps of 0.2 from 0,
    // 0.8 falls short and the fifth call completes. Emptying towards 0 has to reach 0, and a
    // fillAmount of 0 never completes.
    const bool complete =
        (fillAmount > 0 && fill >= endFillAmount * 0.9f) || (fillAmount < 0 && fill <= endFillAmount * 0.9f);
    if (!complete) {
        for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayCheck();
        return;
    }
    // A continuous fill lands on the goal one wait later; a step lands on it at once, the pose stays.
    if (fillType == FillType::continuous)
        StartTask(ClearRamain());
    else
        targetImage->SetFillAmount(endFillAmount);
    // Set before InvokeClear, so a Fill called from there is ignored.
    cleared = true;
    if (effectCreate)
        if (auto* effect = effectCreate->GetComponent<Effect>()) effect->StartPlay(true);
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
    InvokeClear();
}

FrameTask TouchToFill::ClearRamain() {
    co_await Seconds{kOneFrame};
    // Checked again, as the image may have gone during the wait.
    if (targetImage) targetImage->SetFillAmount(endFillAmount);
    HoldPose(endFillAmount);
}

// The default clip stands still at the pose that matches `fill`. Playing rewinds a clip, so the time and
// the speed are set after it.
void TouchToFill::HoldPose(float fill) {
    if (!animationTargetWithFill || !animationTargetWithFill->clip) return;
    Animation& anim = *animationTargetWithFill;
    anim.Play();
    if (AnimationState* state = anim.GetState(anim.clip->name)) {
        // A fill of 0.5 in a clip of 2 s holds it at 1 s.
        state->time = fill * state->length();
        state->speed = 0;
    }
}

}  // namespace game
