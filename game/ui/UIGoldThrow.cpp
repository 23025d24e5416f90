/*
 * Runs coin throws from a pool that refills itself. A throw works out its number of coins, takes
 * them from the pool or copies the template, hangs them under the overlay and starts a
 * screen-space tween on each. A finished tween returns its coin and lowers the throw's shared
 * count; the last arrival plays the sound and updates the counter. The coins do not go back under
 * this object, so the pool can hold references to coins that were destroyed elsewhere.
 */
#include "game/ui/UIGoldThrow.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/Instantiate.h"
#include "engine/render/Camera.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIGlobal.h"

namespace game {
using namespace engine;

void UIGoldThrow::Reflect(Fields<UIGoldThrow>& f) {
    f("uiGoldIcon", &UIGoldThrow::uiGoldIcon);
    f("goldAddSound", &UIGoldThrow::goldAddSound);
    f("curve", &UIGoldThrow::curve);
    f.Method("PlayGoldSound", &UIGoldThrow::PlayGoldSound);
}

void UIGoldThrow::Start() {
    // Keeps the thrower and the coins still parented to it across scene changes.
    Object::DontDestroyOnLoad(gameObject());
    if (!uiGoldIcon) return;
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* coin = Instantiate(uiGoldIcon.get(), transform());
        coin->transform()->SetLocalScale(uiGoldIcon->transform()->localScale());
        coin->SetActive(false);
        effectList.emplace_back(coin);
    }
}

// Three ranges: one coin per gold below 10, then one per started 5 gold, and from 100 on one per
// started 10 plus a share for the last two digits. For 25 that is 3 + 10 = 13; for 250 it is 15 +
// 9 + 10 = 34.
int UIGoldThrow::CoinCount(int amount) {
    if (amount < 10) return amount;
    if (amount < 100) return static_cast<int>(std::ceil((amount - 10) / 5.0)) + 10;
    return static_cast<int>(std::ceil((amount - 100) / 10.0)) +
           static_cast<int>(std::ceil(((amount % 100) - 9) / 5.0)) + 10;
}

void UIGoldThrow::AccuireItem(int amount, int currentAmount, Vector3 startPos) {
    const int n = CoinCount(amount);
    if (n <= 0) return;
    // Each throw counts its own arrivals, so throws running at once do not end each other. The coins fly
    // under the overlay and may land after the thrower is gone: then they have no pool and no sound, but the
    // counter still catches up.
    auto arrivals = std::make_shared<int>(n);
    // The callback holds a reference it can test, not a bare `this`, because it may run after this
    // object is destroyed.
    Ref<UIGoldThrow> self(this);
    auto arrive = [self, arrivals, currentAmount](Ref<GameObject> coin) {
        if (self)
            self->ReturnGoldUI(coin.get());
        else if (coin)
            Object::Destroy(coin.get());
        // Compares the value before the decrement: with three coins the arrivals see 3, 2 and 1,
        // and the third one finishes the throw.
        if ((*arrivals)-- == 1) {
            if (self) self->PlayGoldSound();
            if (UIGlobal* overlay = UIGlobal::instance()) overlay->AddGoldInfo(currentAmount);
        }
    };
    UIGlobal* overlay = UIGlobal::instance();
    if (!overlay) return;  // quitting: nothing is shown any more
    for (int i = 0; i < n; ++i) {
        GameObject* coin = GetGoldUI();
        if (!coin) {  // no coin template: nothing flies, the arrival still counts
            arrive(Ref<GameObject>());
            continue;
        }
        coin->SetActive(true);
        coin->transform()->SetParent(overlay->transform(), true);
        // Set again after the change of parent, so the coin has the template's local scale under
        // the overlay too.
        coin->transform()->SetLocalScale(uiGoldIcon->transform()->localScale());
        coin->transform()->SetPosition(startPos);
        const Vector3 target = overlay->GetGoldIconScreenPos();
        Ref<GameObject> held(coin);
        StartAttach(target, curve.get(), coin, [arrive, held] { arrive(held); });
    }
}

void UIGoldThrow::PlayGoldSound() {
    if (SoundManager::IsInstance()) SoundManager::instance()->PlayEffectSound(goldAddSound, false, nullptr);
}

GameObject* UIGoldThrow::GetGoldUI() {
    while (!effectList.empty()) {
        Ref<GameObject> coin = effectList.front();
        effectList.pop_front();
        if (coin) return coin.get();  // a coin destroyed with its scene is skipped
    }
    if (!uiGoldIcon) return nullptr;
    // Grows the pool on demand: the extra coin joins it when ReturnGoldUI takes it back.
    GameObject* coin = Instantiate(uiGoldIcon.get());
    coin->SetActive(false);
    return coin;
}

void UIGoldThrow::ReturnGoldUI(GameObject* ui) {
    if (!ui) return;
    ui->SetActive(false);
    effectList.emplace_back(ui);
}

void UIGoldThrow::StartAttach(Vector3 target, TweenCurveScreenPositionUI* curve, GameObject* item,
                              Callback finish) {
    // A pooled coin keeps its tween from an earlier flight, so the component is added once and
    // afterwards just given new values.
    auto* tween = item->GetComponent<TweenCurveScreenPositionUI>();
    if (!tween) {
        tween = item->AddComponent<TweenCurveScreenPositionUI>();
        tween->curveSpeed = 2;
    }
    if (curve) {
        tween->animationCurve = curve->animationCurve;
        tween->curveSpeed = curve->curveSpeed;
    }
    UIGlobal* overlay = UIGlobal::instance();
    Camera* camera = overlay ? overlay->camera.get() : nullptr;
    tween->SetCamera(camera);
    tween->SetTarget(item);
    tween->From = Camera::WorldToScreen(camera, item->transform()->position());
    // The target's own depth is ignored; keeping the start depth makes the coin fly at a constant
    // distance from the camera.
    tween->To = {target.x, target.y, tween->From.z};
    tween->Play(true);
    tween->SetStopCallback(std::move(finish));
}

}  // namespace game
