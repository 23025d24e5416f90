#pragma once
// The headless output: no sound, but its voices keep time as a real device's would, ending once their clip's
// length has passed on the real clock (paused spans left out).
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SilentAudioOutput final : public AudioOutput {
  public:
    // The orders of AudioOutput, kept only as far as their timing goes.
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, double offset) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPlaying(VoiceId voice) const override;

    /// Voices still sounding.
    int voiceCount() const;
    /// The volume last set for a voice (0 for an unknown one).
    float VolumeOf(VoiceId voice) const;

    /// A voice still sounding, as far as another output needs it to carry on from where it has got to.
    struct Sounding {
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        double offset = 0;  // seconds into the clip now
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    std::vector<Sounding> SoundingVoices() const;
    /// Whether PauseAll holds every voice now.
    bool allPaused() const { return m_allPaused; }

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        double length = 0;
        double start = 0;     // output clock when it was at position 0
        double pausedAt = 0;  // output clock when it was paused by itself
        bool paused = false;
        bool loop = false;
        float volume = 1;
    };
    /// Real seconds with the PauseAll spans left out.
    double Now() const;
    bool Sounds(const Voice& v) const;
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> m_voices;
    VoiceId m_next = 1;
    bool m_allPaused = false;
    double m_allPausedAt = 0;  // real time of PauseAll
    double m_pausedTotal = 0;  // real seconds spent paused by PauseAll
};

}  // namespace engine
