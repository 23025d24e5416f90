/*
 * Passes a music clip to the sound manager each time the component is enabled, unless startManual
 * is set. PlayBGM, also callable by name, ignores that flag; without a clip or manager nothing
 * happens.
 */
#include "game/sound/SoundBGM.h"

#include "engine/data/Fields.h"
#include "game/sound/SoundManager.h"

namespace game {
using namespace engine;

void SoundBGM::Reflect(Fields<SoundBGM>& f) {
    f("clip", &SoundBGM::clip);
    f("startManual", &SoundBGM::startManual);
    f.Method("PlayBGM", &SoundBGM::PlayBGM);
}

void SoundBGM::OnEnable() {
    if (clip && !startManual) {
        if (SoundManager* manager = SoundManager::instance()) manager->PlayBGM(clip);
    }
}

void SoundBGM::PlayBGM() {
    if (!clip) return;
    if (SoundManager* manager = SoundManager::instance()) manager->PlayBGM(clip);
}

}  // namespace game
