#pragma once
// A sound device that opens on a thread of its own, so the first frames need not wait for it (opening one
// can take a tenth of a second). Until it is open, voices keep time on a silent stand-in; once it is, the
// voices still sounding go on on the device from where they have got to. Without a device (it failed to
// open) the stand-in stays: the game plays on silently, on the same clock.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"

namespace engine {

class OpeningAudioOutput final : public AudioOutput {
  public:
    /// What opening a device gave: the device, or nullptr and one line saying why.
    struct Opened {
        std::unique_ptr<AudioOutput> output;
        std::string error;
    };
    /// Runs `open` on a thread of its own at once. It must not log (the log is the main thread's).
    explicit OpeningAudioOutput(std::function<Opened()> open);
    /// Waits for the opening to end, then closes the device.
    ~OpeningAudioOutput() override;

    // The orders of AudioOutput, to the device once it is open.
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, double offset, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, double offset) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPlaying(VoiceId voice) const override;

    /// Whether the opening has ended (each order looks, and takes the device over when it has).
    bool opened() const { return m_settled; }

  private:
    // Voices of the stand-in are told apart from the device's by this bit.
    static constexpr VoiceId kStandIn = 0x80000000u;

    /// Takes the device over once the opening has ended: the stand-in's voices move to it.
    void Settle();
    /// The device's voice for one of ours; 0 when it has none.
    VoiceId OnDevice(VoiceId voice) const;
    /// Runs `order` on whichever output has the voice, with that output's id for it.
    template <class Order>
    void Tell(VoiceId voice, Order order);

    std::future<Opened> m_opening;
    bool m_settled = false;
    SilentAudioOutput m_standIn;
    std::unique_ptr<AudioOutput> m_device;
    std::unordered_map<VoiceId, VoiceId> m_moved;  // a stand-in voice (with kStandIn) -> the device's
};

}  // namespace engine
