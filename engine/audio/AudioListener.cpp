/*
 * Derives the audio clock from real time and forwards pauses to the current output.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Time.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
    // A repeated pause would otherwise move s_pausedAt forward.
    if (paused == s_paused) return;
    s_paused = paused;
    if (paused) {
        s_pausedAt = Time::realtimeExact;
        AudioOutput::Current().PauseAll();
    } else {
        s_pausedTotal += Time::realtimeExact - s_pausedAt;
        AudioOutput::Current().ResumeAll();
    }
}

void AudioListener::SetVolume(float volume) { s_volume = volume > 0 ? std::min(volume, 1.f) : 0.f; }

// Paused at 10 and resumed at 14, it reads 10 throughout and 11 at real time 15.
double AudioListener::clock() { return (s_paused ? s_pausedAt : Time::realtimeExact) - s_pausedTotal; }

void AudioListener::Reset() {
    SetPause(false);
    s_pausedAt = s_pausedTotal = 0;
    s_volume = 1;
}

}  // namespace engine
