#pragma once
// The sound card: an AudioOutput that plays voices on SDL_mixer's channels. Clips are decoded whole on first
// use and kept per file, up to a budget: past it, the clips no voice plays go, the longest unplayed first.
// The mixer only follows orders; the sources' own clocks stay the truth of what plays.
//
// A voice is held (paused, or started while everything is paused) by taking it off its channel and keeping
// its position; going on plays it again from there. Seek and a change of loop do the same at once, so they
// are sample-exact but may leave a gap of one device buffer (about 23 ms) in the voice.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class MixerAudioOutput final : public AudioOutput {
  public:
    /// Opens the default sound device (44100 Hz stereo; SDL_AUDIODRIVER picks the driver). Returns nullptr
    /// when none can be opened, or one is open already, and sets `*error` to one line saying why (logged
    /// instead when `error` is null).
    static std::unique_ptr<AudioOutput> Open(std::string* error);
    /// Halts every voice, frees the decoded clips and closes the device.
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    // The orders of AudioOutput. A clip that cannot be decoded logs one error and Start returns 0.
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, double offset) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPlaying(VoiceId voice) const override;

    /// The mixer's volume for 0..1: 0..128, rounded; out of range and NaN clamp (NaN reads as 0).
    static int MixerVolume(float volume);
    /// Voices still sounding (held ones included).
    int voiceCount() const;
    /// Mixer channels allocated; grows when every one is busy.
    int channelCount() const { return m_channelCount; }
    /// The channel a voice plays on, -1 when it holds none (held, ended or unknown).
    int ChannelOf(VoiceId voice) const;
    /// The mixer volume (0..128) of the channel a voice plays on, -1 when it holds none.
    int ChannelVolumeOf(VoiceId voice) const;
    /// Seconds into its clip the mixer has taken a voice so far (a device buffer ahead of what is heard).
    double PositionOf(VoiceId voice) const;
    /// Bytes of decoded sound kept.
    std::size_t decodedBytes() const;
    /// Decoded sound kept for clips no voice plays (a music loop and a screenful of effects): the rest is
    /// decoded again when it plays again.
    static constexpr std::size_t kKeptBytes = 4 << 20;

  private:
    struct Decoded;  // one clip's samples in the device's format
    struct Voice;    // one voice and the part of its clip on a channel

    MixerAudioOutput(int frequency, int bytesPerFrame);
    Decoded* Decode(const AudioClip& clip);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    bool Held(const Voice& v) const;
    bool Sounds(const Voice& v) const;
    bool OnChannel(const Voice& v) const;
    std::uint32_t BytePosition(const Voice& v) const;
    std::uint32_t ToBytes(const Voice& v, double seconds) const;
    int FreeChannel();
    void Play(Voice& v);
    void Park(Voice& v);
    void Replay(Voice& v);
    /// Frees decoded clips no voice plays, the longest unplayed first, while they hold more than kKeptBytes.
    void DropIdle();

    int m_frequency;
    int m_bytesPerFrame;
    int m_channelCount = 0;
    std::vector<VoiceId> m_channelVoice;  // the voice each channel last started, 0 for none
    std::unordered_map<std::string, std::unique_ptr<Decoded>> m_decoded;  // by file, failures kept as null
    std::vector<std::unique_ptr<Voice>> m_voices;
    VoiceId m_next = 1;
    std::uint64_t m_starts = 0;
    bool m_allPaused = false;
};

}  // namespace engine
