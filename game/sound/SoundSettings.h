#pragma once
// What the parents chose for the sound, kept in the user folder: the effects and the music each on or off,
// each with a volume. The sound manager plays at these levels; the child's own sound button still pauses
// everything on top.
namespace game {

class SoundSettings {
  public:
    /// The stored keys: 1 on, 0 off (missing: on); the volume 0..1 (missing: 1).
    static constexpr const char* kEffectsOn = "SoundEffectsOn";
    static constexpr const char* kEffectsVolume = "SoundEffectsVolume";
    static constexpr const char* kMusicOn = "MusicOn";
    static constexpr const char* kMusicVolume = "MusicVolume";

    static bool EffectsOn();
    static void SetEffectsOn(bool on);
    /// 0..1.
    static float EffectsVolume();
    /// Stored clamped to 0..1.
    static void SetEffectsVolume(float volume);
    static bool MusicOn();
    static void SetMusicOn(bool on);
    static float MusicVolume();
    static void SetMusicVolume(float volume);

    /// What effects play at: their volume when on, else 0.
    static float EffectsLevel() { return EffectsOn() ? EffectsVolume() : 0.f; }
    /// What the music plays at: its volume when on, else 0.
    static float MusicLevel() { return MusicOn() ? MusicVolume() : 0.f; }
};

}  // namespace game
