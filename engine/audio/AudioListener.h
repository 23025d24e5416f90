#pragma once
// The ears of the scene (one per scene normally) and the switches every source obeys: a global pause and
// a global volume. The pause is a setter rather than a field so that it takes hold at the moment it is set,
// not at the next audio tick.
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  public:
    /// Pauses (true) or resumes every source; their clocks stand still meanwhile, whatever Time::timeScale
    /// is.
    static void SetPause(bool paused);
    /// Whether every source is paused.
    static bool pause() { return s_paused; }
    /// The volume of everything heard, clamped to 0..1.
    static void SetVolume(float volume);
    /// The global volume, 0..1.
    static float volume() { return s_volume; }

    /// Seconds of audio time: real time (Time::realtimeExact) with the paused spans left out. Sources keep
    /// their voices on this clock.
    static double clock();

    /// Back to playing at full volume with a fresh clock (end of a run).
    static void Reset();

  private:
    static inline bool s_paused = false;
    static inline float s_volume = 1;
    static inline double s_pausedAt = 0;     // real time of the pause
    static inline double s_pausedTotal = 0;  // real seconds spent paused
};

}  // namespace engine
