/*
 * Pays out gold once per tap and reports the event clear when the disappear clip has run. Start
 * and InitState arm the object, and OnPointerDown disarms it, starts the clip, grants the gold and
 * then waits. The complete flag and the image's raycastTarget change together, so a taken reward
 * neither reacts nor catches taps until it is armed again.
 */
#include "game/events/TouchToReward.h"

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/system/Settings.h"
#include "engine/ui/Image.h"
#include "game/data/UserDataManager.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/GameSetting.h"
#include "game/ui/UIGoldThrow.h"

namespace game {
using namespace engine;

void TouchToReward::Reflect(Fields<TouchToReward>& f) {
    f("rewardAmount", &TouchToReward::rewardAmount);
    f("goldStartPos", &TouchToReward::goldStartPos);
    f.Method("InitState", &TouchToReward::InitState);
    f.Method("AddGold", &TouchToReward::AddGold);
}

void TouchToReward::Awake() {
    // A negative index means there is no such layer, and the object keeps its own.
    if (int layer = Settings::LayerIndex("Target"); layer >= 0) gameObject()->layer = layer;
}

void TouchToReward::Start() {
    complete = false;
    SetImageHits(true);
}

void TouchToReward::InitState() {
    if (auto* anim = GetComponent<Animation>(); anim && anim->Play(kDisappearClip)) {
        AnimationState* state = anim->GetState(kDisappearClip);
        state->time = 0;
        // Speed 0 holds the playing clip on its first frame until a tap sets the speed back to 1.
        state->speed = 0;
    }
    complete = false;
    SetImageHits(true);
}

void TouchToReward::AddGold() {
    Vector3 start = goldStartPos ? goldStartPos->transform()->position() : transform()->position();
    start.z = 0;
    int current = 0;
    if (UserDataManager::IsInstance()) {
        UserDataManager::instance()->AddGold(rewardAmount);
        // Read after the grant, so the total handed to the coin throw already includes this
        // reward.
        current = UserDataManager::instance()->GetGold();
    }
    if (UIGoldThrow::IsInstance()) UIGoldThrow::instance()->AccuireItem(rewardAmount, current, start);
}

void TouchToReward::OnPointerDown(PointerEventData& /*eventData*/) {
    if (complete) return;
    complete = true;
    SetImageHits(false);
    // Stays 0 when no clip plays, so the event then clears after a zero-length wait.
    float length = 0;
    if (auto* anim = GetComponent<Animation>(); anim && anim->Play(kDisappearClip)) {
        AnimationState* state = anim->GetState(kDisappearClip);
        state->speed = 1;
        length = state->length();
    }
    AddGold();
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->Play();
    // Outside a stage scene the application-wide wait is the same wait.
    StartTask(GameSetting::ShowWait(length, [this] { InvokeClear(); }));
}

void TouchToReward::SetImageHits(bool on) {
    if (auto* image = GetComponent<Image>()) image->raycastTarget = on;
}

}  // namespace game
