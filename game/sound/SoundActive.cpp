#include "game/sound/SoundActive.h"

#include "engine/data/Fields.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

namespace {
constexpr float kShowDelay = 0.02f;
}

void SoundActive::Reflect(Fields<SoundActive>& f) {
    f("clip", &SoundActive::clip);
    f("loop", &SoundActive::loop);
}

void SoundActive::OnEnable() { m_playTask = StartTask(PlayAfterShown()); }

FrameTask SoundActive::PlayAfterShown() {
    co_await Seconds{kShowDelay};
    if (!clip) co_return;
    if (SoundManager* manager = SoundManager::instance())
        playIndex = manager->PlayEffectSound(clip, loop, nullptr);
}

void SoundActive::OnDisable() {
    StopTask(m_playTask);  // disabling the component alone must not let a waiting play start afterwards
    if (!SoundManager::IsInstance())
        return;  // nothing of ours can be playing, and none is made while quitting
    if (loop)
        SoundManager::instance()->StopLoop(playIndex);
    else
        SoundManager::instance()->Stop(playIndex);
}

}  // namespace game
