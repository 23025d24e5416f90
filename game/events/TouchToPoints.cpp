/*
 * Lets one object be dragged to a list of targets, ticking off one per drop. Awake copies the list
 * and hooks the drop callback, which runs CheckToPoint to shorten that copy. Update swells the
 * object near a remaining target. Both go through FindNear, so the swelling and the drop agree on
 * what is in range.
 */
#include "game/events/TouchToPoints.h"

#include "engine/core/RectTransform.h"
#include "engine/data/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/input/BaseTouchMove.h"
#include "game/input/PressLift.h"
#include "game/stage/TouchTarget.h"
#include "game/ui/RewardGold.h"

namespace game {
using namespace engine;

namespace {
/// The distance of two objects' world positions with the z difference left out.
float PlanarDistance(const GameObject& a, const GameObject& b) {
    Vector3 d = a.transform()->position() - b.transform()->position();
    d.z = 0;
    return d.magnitude();
}
}  // namespace

void TouchToPoints::Reflect(Fields<TouchToPoints>& f) {
    f("target", &TouchToPoints::target);
    f("destroyDistance", &TouchToPoints::destroyDistance);
    f("useSuccessScale", &TouchToPoints::useSuccessScale);
    f("successScaleValue", &TouchToPoints::successScaleValue);
}

void TouchToPoints::Awake() {
    initScale = transform()->localScale();
    // The working copy shrinks with each hit, while target keeps the full list.
    targetList = target;
    touchMove = GetComponent<BaseTouchMove>();
    if (!touchMove) touchMove = gameObject()->AddComponent<BaseTouchMove>();
    PressLift::For(*gameObject());
    touchMove->SetCallback(
        this, [](Vector3) {}, nullptr,
        [this](Vector3) {
            if (enabled()) CheckToPoint();
        });
    touchMove->SetUseMove();
    auto* box = GetComponent<BoxCollider2D>();
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (box && rect) box->size = rect->rect().size();
}

void TouchToPoints::Update() {
    if (!useSuccessScale) return;
    // Starting from initScale each frame keeps the factor from compounding: at 1.5 the object
    // stays at 1.5 times its size instead of reaching 2.25 a frame later.
    transform()->SetLocalScale(initScale);
    if (FindNear() != targetList.end()) transform()->SetLocalScale(initScale * successScaleValue);
}

void TouchToPoints::CheckToPoint() {
    auto near = FindNear();
    if (near == targetList.end()) return;
    if (auto* touchTarget = (*near)->GetComponent<TouchTarget>()) touchTarget->FinishTarget(gameObject());
    // Erasing invalidates near, so the target is told first.
    targetList.erase(near);
    if (!targetList.empty()) return;
    InvokeClear();
    gameObject()->SetActive(false);
    if (auto* reward = GetComponent<RewardGold>()) reward->AddGold();
}

std::vector<Ref<GameObject>>::iterator TouchToPoints::FindNear() {
    // List order decides, not closeness: at distances 0.9 and 0.2 with a limit of 1, the one
    // listed first wins.
    for (auto it = targetList.begin(); it != targetList.end(); ++it)
        if (*it && PlanarDistance(**it, *gameObject()) < destroyDistance) return it;
    return targetList.end();
}

}  // namespace game
