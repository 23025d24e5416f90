/*
 * Awake finds or adds a touch handler and routes its release to OnTouchUp, which moves the fill on
 * from the amount Start has set. Each release adds a step, then either snaps to the goal and
 * reports the clear or plays the ordinary sound.
 */
#include "game/events/ButtonToFill.h"

#include "engine/data/Fields.h"
#include "game/input/BaseTouchMove.h"
#include "game/sound/SoundEvent.h"

namespace game {
using namespace engine;

void ButtonToFill::Reflect(Fields<ButtonToFill>& f) {
    f("targetImage", &ButtonToFill::targetImage);
    f("startFillAmount", &ButtonToFill::startFillAmount);
    f("endFillAmount", &ButtonToFill::endFillAmount);
    f("fillAmount", &ButtonToFill::fillAmount);
}

void ButtonToFill::Awake() {
    touchMove = GetComponent<BaseTouchMove>();
    if (!touchMove) touchMove = gameObject()->AddComponent<BaseTouchMove>();
    touchMove->SetCallback(this, nullptr, nullptr, [this](Vector3 screen) { OnTouchUp(screen); });
}

void ButtonToFill::Start() {
    if (targetImage) targetImage->SetFillAmount(startFillAmount);
}

void ButtonToFill::OnTouchUp(Vector3 /*screen*/) {
    if (!enabled() || cleared || !targetImage) return;
    targetImage->SetFillAmount(targetImage->fillAmount() + fillAmount);
    const float fill = targetImage->fillAmount();
    // A growing fill is complete at 90% of the goal: with goal 1 and step 0.23 the fourth tap
    // reaches 0.92 and is snapped to 1. A step of 0 never completes.
    const bool complete =
        (fillAmount > 0 && fill >= endFillAmount * 0.9f) || (fillAmount < 0 && fill <= endFillAmount * 0.9f);
    if (complete) {
        targetImage->SetFillAmount(endFillAmount);
        cleared = true;
        for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
        InvokeClear();
    } else {
        for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->Play();
    }
}

}  // namespace game
