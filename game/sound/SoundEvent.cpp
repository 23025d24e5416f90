#include "game/sound/SoundEvent.h"

#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

std::span<const EnumEntry> EnumNames(SoundEvent::EventType) {
    static const EnumEntry names[] = {
        {"start", 0}, {"touchStart", 1}, {"touchStay", 2}, {"touchFinish", 3}, {"complete", 4}};
    return names;
}

void SoundEvent::Reflect(Fields<SoundEvent>& f) {
    f("clip", &SoundEvent::clip);
    f("type", &SoundEvent::type);
    f.Method("Play", &SoundEvent::Play);
    f.Method("PlayCheck", &SoundEvent::PlayCheck);
    f.Method("PlayComplete", &SoundEvent::PlayComplete);
}

void SoundEvent::Play() {
    if (type == EventType::start && clip && !isPlay) playIndex = PlayGuarded();
}

void SoundEvent::PlayCheck() {
    if (clip && !isPlay) PlayGuarded();
}

void SoundEvent::PlayComplete() {
    if (type == EventType::complete && clip) PlayUnguarded();
}

void SoundEvent::OnPointerDown(PointerEventData&) {
    if (type == EventType::touchStart && clip) PlayUnguarded();
}

void SoundEvent::OnDrag(PointerEventData&) {
    if (type == EventType::touchStay && clip && !isPlay) PlayGuarded();
}

void SoundEvent::OnPointerUp(PointerEventData&) {
    if (type == EventType::touchFinish && clip) PlayUnguarded();
}

// The manager calls the finish one clip length later, also when this object is hidden by then; a refused
// play never calls it, so the guard is lifted here instead of silencing the component for good.
int SoundEvent::PlayGuarded() {
    SoundManager* manager = SoundManager::instance();
    if (!manager) return 0;
    isPlay = true;
    int index = manager->PlayEffectSound(clip, false, [self = Ref<SoundEvent>(this)] {
        if (self) self->isPlay = false;
    });
    if (index == 0) isPlay = false;
    return index;
}

void SoundEvent::PlayUnguarded() {
    if (SoundManager* manager = SoundManager::instance()) manager->PlayEffectSound(clip, false, nullptr);
}

}  // namespace game
