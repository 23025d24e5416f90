#include "game/events/TouchToReward.h"

#include <charconv>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/Node.h"
#include "engine/data/TypeLookup.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "game/data/UserDataManager.h"
#include "game/foundation/SingleInstances.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
Node Number(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return Node::Scalar(std::string(text, end), Node::Style::Number);
}
Node Number(int value) { return Node::Scalar(std::to_string(value), Node::Style::Number); }
}  // namespace

void TouchToReward::Reflect(Fields<TouchToReward>& f) {
    f("rewardAmount", &TouchToReward::rewardAmount);
    f("goldStartPos", &TouchToReward::goldStartPos);
    f.Method("InitState", &TouchToReward::InitState);
    f.Method("AddGold", &TouchToReward::AddGold);
}

void TouchToReward::Awake() {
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
        current = UserDataManager::instance()->GetGold();
    }
    // The coin throw belongs to the global overlay: reached by name, skipped when it is not there.
    if (Component* thrower = SingleInstances::Find("UIGoldThrow")) {
        Node pos = Node::Sequence();
        pos.Push(Number(start.x));
        pos.Push(Number(start.y));
        pos.Push(Number(start.z));
        Node arg = Node::Map();
        arg.Set("amount", Number(static_cast<int>(rewardAmount)));
        arg.Set("currentGold", Number(current));
        arg.Set("startPos", std::move(pos));
        SendMessage(*thrower, "AccuireItem", arg);
    }
}

void TouchToReward::OnPointerDown(PointerEventData& /*eventData*/) {
    if (complete) return;
    complete = true;
    SetImageHits(false);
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
