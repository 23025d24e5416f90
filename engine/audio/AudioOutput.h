#pragma once
// Where voices sound: the interface a sound backend implements. The engine keeps the timing of what plays
// (AudioSource), so a backend only follows orders; the current output is headless silence until a
// backend installs itself.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

/// One playing sound of an output; 0 is none.
using VoiceId = std::uint32_t;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    /// Starts `clip` `offset` seconds in; returns the new voice, or 0 when nothing can play. A voice started
    /// while the output is paused waits for ResumeAll.
    virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset, float volume, bool loop) = 0;
    /// Ends a voice; unknown and ended voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// Moves a voice to `offset` seconds into its clip.
    virtual void Seek(VoiceId voice, double offset) = 0;
    /// Volume 0..1 of a voice (the source's volume, mute and the listener's volume already applied).
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Whether a voice starts over at the end of its clip.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// Holds one voice where it is, or lets it go on.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// Holds every voice (the listener's pause), new ones included.
    virtual void PauseAll() = 0;
    /// Lets every voice go on that is not paused by itself.
    virtual void ResumeAll() = 0;
    /// Whether a voice still sounds (false once a voice that does not loop has reached its clip's end).
    virtual bool IsPlaying(VoiceId voice) const = 0;

    /// The output in use; a SilentAudioOutput until SetCurrent installs another.
    static AudioOutput& Current();
    /// Installs the output sounds go to (nullptr: back to silence). Install it before anything plays: voices
    /// of the previous output are not carried over.
    static void SetCurrent(std::unique_ptr<AudioOutput> output);
};

}  // namespace engine
