#pragma once
// Plays clips on the object it sits on. Audio keeps real time (Time::unscaledDeltaTime), not the game's
// time scale; it stands still while AudioListener::pause() is on or the source is paused.
//
// The end rule: a clip of length L started at real time t0 plays at every frame whose real time is below
// t0 + L and no longer from the first frame at or after it; paused spans do not count.
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Behaviour.h"
#include "engine/data/FieldsFwd.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
  public:
    /// What Play plays.
    std::shared_ptr<AudioClip> clip;
    /// Whether the main voice starts over at the end (turned off mid-play, the round under way finishes).
    bool loop = false;
    /// Plays the clip when the source is enabled for the first time.
    bool playOnAwake = true;
    /// Silences the source; its clock runs on.
    bool mute = false;
    /// Kept for the sound backend; timing runs at pitch 1.
    float pitch = 1;

    ~AudioSource() override;

    /// The source's volume, 0..1.
    float volume() const { return m_volume; }
    /// Sets the volume, clamped to 0..1.
    void SetVolume(float volume);

    /// Plays `clip` from the start (over a previous Play, and out of a pause). Nothing happens without a clip
    /// or with one of length 0; a disabled or inactive source logs a warning instead.
    void Play();
    /// Plays `oneShot` once over whatever plays, at volume * volumeScale; leaves `clip` and the main voice
    /// alone. Several may overlap.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    /// Ends the main voice and every one-shot, and any pause.
    void Stop();
    /// Holds the main voice and the one-shots where they are.
    void Pause();
    /// Lets them go on from where they were held.
    void UnPause();

    /// The main voice or a one-shot plays: false while the source is paused (a global pause leaves it
    /// true), and false once a clip that does not loop has run its length.
    bool isPlaying() const;
    /// Seconds into the main voice's clip (held while paused); 0 when it has ended or was never played.
    float time() const;
    /// Moves the main voice to `seconds` (clamped to the clip); does nothing when it does not play.
    void SetTime(float seconds);

    /// Ends the voices that have run their length and brings volume and loop to the output; once a frame.
    static void TickAll();

    /// Scene fields: clip, loop, volume, playOnAwake, mute, pitch.
    static void Reflect(Fields<AudioSource>& f);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Voice {
        VoiceId id = 0;
        bool active = false;
        bool loop = false;
        double start = 0;   // audio clock when it was at position 0
        double length = 0;  // seconds of its clip
        float scale = 1;    // the one-shot's volumeScale
        float sentVolume = 0;
    };
    /// The audio clock the voices read: held at the pause while the source is paused.
    double Now() const;
    bool Ended(const Voice& v) const;
    float VolumeOf(const Voice& v) const;
    bool CanPlay(const std::shared_ptr<AudioClip>& c, const char* call) const;
    Voice StartVoice(const std::shared_ptr<AudioClip>& c, float scale, bool loopVoice);
    void StopVoice(Voice& v);
    void Tick();
    void TickVoice(Voice& v, bool wantLoop);
    void Register();
    void Unregister();

    float m_volume = 1;
    Voice m_main;
    std::vector<Voice> m_oneShots;
    bool m_paused = false;
    double m_pausedAt = 0;
    bool m_enabledOnce = false;
    int m_tickIndex = -1;  // slot in the ticked list, -1 when idle
};

}  // namespace engine
