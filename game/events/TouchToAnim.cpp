/*
 * Plays an animation in one of two ways and reports the end through clearCallback. Whole plays go
 * through StartAnim, a wait of the clip's length, and OnWholePlayEnd, which reports once playCount
 * is 0. Segments go through PlayAnim and the Play coroutine, which moves the clip's time by hand
 * and calls FinishSegments when the clip is through. startAnim and isPlaying each block a second
 * start on their own path.
 */
#include "game/events/TouchToAnim.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/system/Settings.h"
#include "game/foundation/Effect.h"
#include "game/foundation/TimeManager.h"
#include "game/input/BaseTouchMove.h"
#include "game/sound/SoundEvent.h"
#include "game/stage/EffectCopy.h"
#include "game/stage/GameSetting.h"

namespace game {
using namespace engine;

namespace {
constexpr float kOneFrame = 0.016666f;
// Seconds a whole play lasts when there is no default clip, so the event can still count it and
// clear.
constexpr float kWaitWithoutAnim = 2;

AnimationState* DefaultState(Animation* anim) {
    // A missing animation and a missing default clip both give null, so callers need a single
    // test.
    return anim && anim->clip ? anim->GetState(anim->clip->name) : nullptr;
}

// Plays the default clip at `time` with `speed`. Playing rewinds a clip, so both are set after it.
AnimationState* PlayAt(Animation* anim, float time, float speed) {
    AnimationState* state = DefaultState(anim);
    if (!state) return nullptr;
    anim->Play();
    state->time = time;
    state->speed = speed;
    return state;
}

void PlayEffect(GameObject* effectCopy) {
    if (!effectCopy) return;
    if (auto* effect = effectCopy->GetComponent<Effect>()) effect->StartPlay(true);
}
}  // namespace

void TouchToAnim::Reflect(Fields<TouchToAnim>& f) {
    f("target", &TouchToAnim::target);
    f("playCount", &TouchToAnim::playCount);
    f("playTime", &TouchToAnim::playTime);
    f("runByTool", &TouchToAnim::runByTool);
    f("effect", &TouchToAnim::effect);
    f("effectAtAnimFinish", &TouchToAnim::effectAtAnimFinish);
    f("finishAnim", &TouchToAnim::finishAnim);
    f.Method("StartAnim", &TouchToAnim::StartAnim);
}

void TouchToAnim::Awake() {
    if (int layer = Settings::LayerIndex("Target"); layer >= 0) gameObject()->layer = layer;
    targetAnim = target ? target->GetComponent<Animation>() : GetComponent<Animation>();

    const Vector3 here = transform()->position();
    effectCreate = CreateEffectCopy(effect.get(), here);
    if (effectCreate && target) {
        // The copy joins the animated object's parent, still at this event's place.
        Transform* parent =
            target->gameObject()->parent() ? target->gameObject()->parent()->transform() : nullptr;
        effectCreate->transform()->SetParent(parent);
        // The world position is set after the parent, so the parent's own transform cannot shift
        // the copy away from this event.
        effectCreate->transform()->SetPosition({here.x, here.y, here.z - 5});
        effectCreate->transform()->SetLocalScale(effect->transform()->localScale());
    }

    if (runByTool) return;
    touchMove = GetComponent<BaseTouchMove>();
    if (!touchMove) touchMove = gameObject()->AddComponent<BaseTouchMove>();
    touchMove->SetCallback(
        this, [this](Vector3 screen) { OnTouchDown(screen); }, nullptr, nullptr);
}

void TouchToAnim::OnTouchDown(Vector3 /*screen*/) {
    // The value -1 is a marker; other values are segment lengths. The 1000 is a skipTime that
    // clips shorter than 1000 s never reach, so only further taps carry them to the end.
    if (playTime == -1)
        StartAnim();
    else
        PlayAnim(playTime, 1000);
}

void TouchToAnim::StartAnim() {
    if (!enabled() || startAnim || playCount == 0) return;
    startAnim = true;
    // Counted at the start, so the last play already sees 0 below: from 2, the first play leaves 1
    // and the second leaves 0. A negative count is left alone and never gets there.
    if (playCount > 0) --playCount;

    float wait = kWaitWithoutAnim;
    if (AnimationState* state = PlayAt(targetAnim.get(), 0, 1)) {
        wait = state->length();
        for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->Play();
    }
    if (playCount == 0) {
        if (finishAnim) finishAnim->Play();
        if (!effectAtAnimFinish) PlayEffect(effectCreate.get());
    }
    StartTask(GameSetting::ShowWait(wait, [this] { OnWholePlayEnd(); }));
}

void TouchToAnim::OnWholePlayEnd() {
    startAnim = false;
    // Plays are still owed, or the count is negative: the event is only freed for the next touch.
    if (playCount != 0) return;
    if (effectAtAnimFinish) PlayEffect(effectCreate.get());
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->PlayComplete();
    // Dropped once used, so the event can never report twice.
    if (clearCallback) std::exchange(clearCallback, nullptr)(this);
}

bool TouchToAnim::PlayAnim(float time, float skipTime) {
    AnimationState* state = DefaultState(targetAnim.get());
    if (isPlaying || !state) return false;
    const float length = state->length();
    // Read before the task starts, so the answer rests on the time before this segment: a 3 s clip
    // at 2 s with a segment of 1 s gives 0, hence true.
    const float now = state->time;
    StartTask(Play(time, skipTime));
    for (auto* sound : gameObject()->GetComponents<SoundEvent>()) sound->Play();
    return length - now - time <= 0;
}

// The clip is driven by hand at speed 0 and never rewound between segments, so each segment continues
// where the last one stopped.
FrameTask TouchToAnim::Play(float playTime, float skipTime) {
    AnimationState* state = DefaultState(targetAnim.get());
    if (!state) co_return;
    float t = state->time;
    const float end = t + playTime;
    isPlaying = true;
    Ref<TimeManager> clock(TimeManager::instance());
    if (!clock) co_return;
    float last = clock->scaledGameTime;
    co_await Seconds{kOneFrame};
    for (;;) {
        if (!clock) co_return;
        // Elapsed game time moves the clip, not the number of waits, so slow frames do not stretch
        // a segment. The last step may overshoot: a segment due to end at 1.5 may stop at 1.51,
        // and the next one begins there.
        t += clock->scaledGameTime - last;
        last = clock->scaledGameTime;
        state = PlayAt(targetAnim.get(), t, 0);
        if (!state) co_return;
        // Tested after the pose is set, so the segment's last pose is shown.
        if (t >= end) break;
        co_await Seconds{kOneFrame};
    }
    const float c = state->time;
    const float length = state->length();
    // For a 3 s clip with skipTime 2, stopping at 1.5 holds the pose, while stopping at 2.2 lets
    // the remaining 0.8 s play by itself at normal speed.
    if (c < length) {
        if (c < skipTime) {
            PlayAt(targetAnim.get(), c, 0);  // the pose stays for the next touch
            // Released so the next touch can start a segment; the finishing path leaves it set,
            // and PlayAnim then refuses more.
            isPlaying = false;
            co_return;
        }
        PlayAt(targetAnim.get(), c, 1);
        co_await Seconds{length - c};
    }
    FinishSegments();
}

void TouchToAnim::FinishSegments() {
    PlayEffect(effectCreate.get());
    // The member is emptied before the call runs, so a callback the handler sets anew is kept.
    if (clearCallback) std::exchange(clearCallback, nullptr)(this);
}

}  // namespace game
