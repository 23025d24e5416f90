#include "game/stage/TapReaction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "game/sound/SoundManager.h"
#include "game/stage/EventBase.h"
#include "game/stage/GameStep.h"

namespace game {
using namespace engine;

void TapReaction::Reflect(Fields<TapReaction>& f) {
    f("anim", &TapReaction::anim);
    f("clipName", &TapReaction::clipName);
    f("sounds", &TapReaction::sounds);
    f("bounce", &TapReaction::bounce);
    f("bounceTime", &TapReaction::bounceTime);
}

// The answer waits for this frame's late update: an event on the same object that plays its own clip for
// the tap has started it by then.
void TapReaction::OnPointerDown(PointerEventData&) { m_tapped = true; }

// While an event of the object still waits to count (its step has it outstanding), that event answers the
// tap itself (its clip, its sound); the reaction only adds the bounce.
bool TapReaction::EventAnswers() const {
    const auto* step = gameObject()->GetComponentInParent<GameStep>();
    for (auto* e : gameObject()->GetComponents<EventBase>()) {
        if (!e->clearCallback) continue;
        if (!step || std::ranges::find(step->eventList, e) != step->eventList.end()) return true;
    }
    return false;
}

void TapReaction::React() {
    ++tapCount;
    m_time = 0;
    if ((anim && anim->isPlaying()) || EventAnswers()) return;
    if (anim) {
        if (clipName.empty())
            anim->Play();
        else
            anim->Play(clipName);
    }
    if (sounds.empty()) return;
    if (SoundManager* manager = SoundManager::instance())
        manager->PlayEffectSound(sounds[static_cast<size_t>(tapCount - 1) % sounds.size()], false, nullptr);
}

void TapReaction::LateUpdate() {
    if (m_tapped) {
        m_tapped = false;
        React();
    }
    if (m_time < 0) return;
    m_time += Time::deltaTime;
    const float u = bounceTime > 0 ? m_time / bounceTime : 1;
    if (u >= 1) {
        m_time = -1;
        m_scale.Apply(*transform(), 1);
        return;
    }
    // Up quickly, then a small dip below rest before it settles.
    const float wave = std::sin(2 * std::numbers::pi_v<float> * u) * (1 - u);
    m_scale.Apply(*transform(), 1 + bounce * (u < 0.5f ? wave : 0.5f * wave));
}

void TapReaction::OnDisable() {
    m_tapped = false;
    m_time = -1;
    m_scale.Apply(*transform(), 1);
}

}  // namespace game
