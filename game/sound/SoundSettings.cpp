#include "game/sound/SoundSettings.h"

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"

namespace game {
using engine::PlayerPrefs;

namespace {
// A stored volume outside 0..1 is held to it; one that is no number at all counts as full.
float Volume(const char* key) {
    const float v = PlayerPrefs::GetFloat(key, 1.f);
    return v >= 0.f ? std::min(v, 1.f) : v < 0.f ? 0.f : 1.f;
}
}  // namespace

bool SoundSettings::EffectsOn() { return PlayerPrefs::GetInt(kEffectsOn, 1) != 0; }
void SoundSettings::SetEffectsOn(bool on) { PlayerPrefs::SetInt(kEffectsOn, on ? 1 : 0); }
float SoundSettings::EffectsVolume() { return Volume(kEffectsVolume); }
void SoundSettings::SetEffectsVolume(float volume) {
    PlayerPrefs::SetFloat(kEffectsVolume, std::clamp(volume, 0.f, 1.f));
}
bool SoundSettings::MusicOn() { return PlayerPrefs::GetInt(kMusicOn, 1) != 0; }
void SoundSettings::SetMusicOn(bool on) { PlayerPrefs::SetInt(kMusicOn, on ? 1 : 0); }
float SoundSettings::MusicVolume() { return Volume(kMusicVolume); }
void SoundSettings::SetMusicVolume(float volume) {
    PlayerPrefs::SetFloat(kMusicVolume, std::clamp(volume, 0.f, 1.f));
}

}  // namespace game
