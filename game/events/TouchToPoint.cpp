/*
 * Lets an object be dragged onto a place and settles the outcome on release. Trigger callbacks
 * track the place under it in isCollision and m_over and change scales as a hint; OnTouchUp reads
 * that state and either snaps the object to the place, finishes it and reports the clear, or sends
 * the object back to where Awake found it. The places are `target` and the entries of moreTargets,
 * but `target` must be set for any of them to count.
 */
#include "game/events/TouchToPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/system/Settings.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/PressLift.h"
#include "game/sound/SoundEvent.h"
#include "game/sound/SoundManager.h"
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
    f("moreTargets", &TouchToPoint::moreTargets);
    f("missClip", &TouchToPoint::missClip);
}

void TouchToPoint::Awake() {
    // Taken before any drag or hint, because a missed drop and the scale changes all go back to
    // these values.
    initPos = transform()->localPosition();
    initScale = transform()->localScale();
    if (target) initTargetScale = target->transform()->localScale();
    gameObject()->layer = Settings::LayerIndex("Trigger");
    if (target) target->layer = Settings::LayerIndex("Target");
    for (auto& place : moreTargets)
        if (place) place->layer = Settings::LayerIndex("Target");
    effectCreate = CreateEffectCopy(successEffect.get(), transform()->position());
    touchMove = GetComponent<BaseTouchMove>();
    if (!touchMove) touchMove = gameObject()->AddComponent<BaseTouchMove>();
    PressLift::For(*gameObject());
    touchMove->SetCallback(
        this, [this](Vector3 screen) { OnTouchDown(screen); }, [this](Vector3 delta) { OnTouchDrag(delta); },
        [this](Vector3 screen) { OnTouchUp(screen); });
}

bool TouchToPoint::IsPlace(const GameObject* go) const {
    // The null test comes first, since an empty entry in moreTargets would otherwise match a null
    // object.
    return go && (go == target.get() || std::ranges::any_of(moreTargets, [go](const Ref<GameObject>& place) {
                      return place.get() == go;
                  }));
}

void TouchToPoint::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !target || !IsPlace(other->gameObject())) return;
    isCollision = true;
    m_over = other->gameObject();
    // Scaled from initScale, not the current scale, so entering a second place before leaving the
    // first doesn't apply the factor twice.
    transform()->SetLocalScale(initScale * selfScaleValue);
    if (m_over == target) target->transform()->SetLocalScale(initTargetScale * targetScaleValue);
}

void TouchToPoint::OnTriggerExit2D(Collider2D* other) {
    if (!other || !target || !IsPlace(other->gameObject())) return;
    if (m_over && other->gameObject() != m_over.get()) return;  // still over the place it went on to
    isCollision = false;
    m_over = nullptr;
    transform()->SetLocalScale(initScale);
    target->transform()->SetLocalScale(initTargetScale);
}

void TouchToPoint::OnTouchDown(Vector3) {}

void TouchToPoint::OnTouchDrag(Vector3 delta) {
    transform()->SetPosition(transform()->position() +
                             Vector3{moveLockX ? 0 : delta.x, moveLockY ? 0 : delta.y, delta.z});
}

void TouchToPoint::OnTouchUp(Vector3) {
    // A miss always returns the object to initPos; the shake depends on missClip being set, not on
    // there being a sound manager.
    if (!isCollision || !target) {
        transform()->SetLocalPosition(initPos);
        if (missClip) {
            if (SoundManager* sound = SoundManager::instance())
                sound->PlayEffectSound(missClip, false, nullptr);
            StartTask(Shake());
        }
        return;
    }
    GameObject* place = m_over ? m_over.get() : target.get();
    const Vector3 targetPos = place->transform()->position();
    transform()->SetPosition(targetPos);
    for (auto* touchTarget : place->GetComponents<TouchTarget>()) touchTarget->FinishTarget(gameObject());
    // Undoes the hint here without waiting for a trigger exit, which may not come once the object
    // is hidden or the colliders are off.
    target->transform()->SetLocalScale(initTargetScale);
    // A place of several takes one thing only.
    if (!moreTargets.empty())
        for (auto* collider : place->GetComponents<Collider2D>()) collider->SetEnabled(false);
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
    if (auto* reward = GetComponent<RewardGold>()) reward->AddGold();
    PlayEffectCopy(effectCreate.get(), targetPos);
    if (finishHide) gameObject()->SetActive(false);
    InvokeClear();
}

// A little "no": a quick shake of the head that dies away.
FrameTask TouchToPoint::Shake() {
    constexpr float kTime = 0.45f, kDegrees = 14;
    const Quaternion rest = transform()->localRotation();
    for (float t = 0; t < kTime; t += Time::deltaTime) {
        // u runs from 0 towards 1 while the sine makes three full swings. At u = 1/12 it peaks,
        // giving 14 x 11/12, about 12.8 degrees; the factor 1 - u then brings the swings down to
        // nothing.
        const float u = t / kTime;
        transform()->SetLocalRotation(
            rest * Quaternion::Euler(0, 0, kDegrees * (1 - u) * std::sin(u * 6 * 3.14159265f)));
        co_await NextFrame{};
    }
    // The last angle set in the loop is usually still slightly off, so the starting rotation is
    // put back exactly.
    transform()->SetLocalRotation(rest);
}

}  // namespace game
