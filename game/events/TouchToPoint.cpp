#include "game/events/TouchToPoint.h"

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

void TouchToPoint::Reflect(Fields<TouchToPoint>& f) {
    f("target", &TouchToPoint::target);
    f("selfScaleValue", &TouchToPoint::selfScaleValue);
    f("targetScaleValue", &TouchToPoint::targetScaleValue);
    f("finishHide", &TouchToPoint::finishHide);
    f("moveLockX", &TouchToPoint::moveLockX);
    f("moveLockY", &TouchToPoint::moveLockY);
    f("successEffect", &TouchToPoint::successEffect);
}

void TouchToPoint::Awake() {
    initPos = transform()->localPosition();
    initScale = transform()->localScale();
    if (target) initTargetScale = target->transform()->localScale();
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

void TouchToPoint::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !target || other->gameObject() != target.get()) return;
    isCollision = true;
    transform()->SetLocalScale(initScale * selfScaleValue);
    target->transform()->SetLocalScale(initTargetScale * targetScaleValue);
}

void TouchToPoint::OnTriggerExit2D(Collider2D* other) {
    if (!other || !target || other->gameObject() != target.get()) return;
    isCollision = false;
    transform()->SetLocalScale(initScale);
    target->transform()->SetLocalScale(initTargetScale);
}

void TouchToPoint::OnTouchDown(Vector3) {}

void TouchToPoint::OnTouchDrag(Vector3 delta) {
    transform()->SetPosition(transform()->position() +
                             Vector3{moveLockX ? 0 : delta.x, moveLockY ? 0 : delta.y, delta.z});
}

void TouchToPoint::OnTouchUp(Vector3) {
    if (!isCollision || !target) {
        transform()->SetLocalPosition(initPos);
        return;
    }
    const Vector3 targetPos = target->transform()->position();
    transform()->SetPosition(targetPos);
    for (auto* touchTarget : target->GetComponents<TouchTarget>()) touchTarget->FinishTarget(gameObject());
    target->transform()->SetLocalScale(initTargetScale);
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
    if (auto* reward = GetComponent<RewardGold>()) reward->AddGold();
    PlayEffectCopy(effectCreate.get(), targetPos);
    if (finishHide) gameObject()->SetActive(false);
    InvokeClear();
}

}  // namespace game
