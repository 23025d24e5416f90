/*
 * Moves an object with the finger and completes the event when its collider meets the target's.
 * Awake puts the two on the Trigger and Target layers and routes BaseTouchMove's drags to
 * OnTouchDrag; the physics callback then leads to Complete, whether or not the finger is still
 * down.
 */
#include "game/events/TouchToCollision.h"

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Settings.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/PressLift.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/EffectCopy.h"
#include "game/stage/TouchTarget.h"
#include "game/ui/RewardGold.h"

namespace game {
using namespace engine;

void TouchToCollision::Reflect(Fields<TouchToCollision>& f) {
    f("target", &TouchToCollision::target);
    f("finishHide", &TouchToCollision::finishHide);
    f("moveLockX", &TouchToCollision::moveLockX);
    f("moveLockY", &TouchToCollision::moveLockY);
    f("finishAnimation", &TouchToCollision::finishAnimation);
    f("successEffect", &TouchToCollision::successEffect);
}

void TouchToCollision::Awake() {
    gameObject()->layer = Settings::LayerIndex("Trigger");
    if (target) target->layer = Settings::LayerIndex("Target");
    effectCreate = CreateEffectCopy(successEffect.get(), transform()->position());
    touchMove = GetComponent<BaseTouchMove>();
    if (!touchMove) touchMove = gameObject()->AddComponent<BaseTouchMove>();
    PressLift::For(*gameObject());
    touchMove->SetCallback(
        this, [this](Vector3 screen) { OnTouchDown(screen); }, [this](Vector3 delta) { OnTouchDrag(delta); },
        [this](Vector3 screen) { OnTouchUp(screen); });
}

void TouchToCollision::OnTriggerEnter2D(Collider2D* other) {
    // The `complete` flag keeps later contacts from adding the reward or reporting the clear
    // again.
    if (complete || !other || !target || other->gameObject() != target.get()) return;
    Complete();
}

void TouchToCollision::Complete() {
    complete = true;
    // Read before FinishTarget runs, so the effect plays where the target stood at contact;
    // without a target the object's own position serves.
    const Vector3 targetPos = target ? target->transform()->position() : transform()->position();
    if (target)
        for (auto* touchTarget : target->GetComponents<TouchTarget>())
            touchTarget->FinishTarget(gameObject());
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
    if (auto* reward = GetComponent<RewardGold>()) reward->AddGold();
    PlayEffectCopy(effectCreate.get(), targetPos);
    if (finishHide) gameObject()->SetActive(false);
    if (finishAnimation) finishAnimation->Play();
    InvokeClear();
}

void TouchToCollision::OnTouchDown(Vector3) {}

void TouchToCollision::OnTouchDrag(Vector3 delta) {
    // A lock zeroes its own axis only: a delta of (3, 2, 0) with moveLockX moves the object by (0,
    // 2, 0).
    transform()->SetPosition(transform()->position() +
                             Vector3{moveLockX ? 0 : delta.x, moveLockY ? 0 : delta.y, delta.z});
}

// Letting go decides nothing here: an object dropped short of the target stays where it is and can
// be dragged on.
void TouchToCollision::OnTouchUp(Vector3) {}

}  // namespace game
