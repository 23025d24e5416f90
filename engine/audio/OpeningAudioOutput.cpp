#include "engine/audio/OpeningAudioOutput.h"

#include <SDL.h>

#include <chrono>

#include "engine/core/Debug.h"

namespace engine {

OpeningAudioOutput::OpeningAudioOutput(std::function<Opened()> open)
    : m_opening(std::async(std::launch::async, [open = std::move(open)] {
          Opened opened = open();
          SDL_TLSCleanup();  // SDL keeps data for each thread it is called on; this one is not SDL's own
          return opened;
      })) {}

OpeningAudioOutput::~OpeningAudioOutput() {
    // The future is no longer valid once Settle has taken its result, and waiting on it then would
    // be undefined.
    if (m_opening.valid()) m_opening.wait();
}

void OpeningAudioOutput::Settle() {
    // A wait of zero seconds only polls, so no frame is held up. m_settled is tested first because
    // the future may be read only once.
    if (m_settled || m_opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Opened opened = m_opening.get();
    m_settled = true;
    if (!opened.output) {
        Debug::LogWarning(opened.error + "; playing silently");
        return;
    }
    m_device = std::move(opened.output);
    // The pause goes first, so that voices started below are held from the outset and make no
    // sound.
    if (m_standIn.allPaused()) m_device->PauseAll();
    for (const SilentAudioOutput::Sounding& v : m_standIn.SoundingVoices()) {
        const VoiceId voice = m_device->Start(v.clip, v.offset, v.volume, v.loop);
        // A voice the device refuses gets no entry, so OnDevice gives 0 for it and later orders
        // are dropped.
        if (voice == 0) continue;
        if (v.paused) m_device->SetPaused(voice, true);
        m_moved[v.id | kStandIn] = voice;
    }
    m_standIn = SilentAudioOutput();
}

VoiceId OpeningAudioOutput::OnDevice(VoiceId voice) const {
    if (!(voice & kStandIn)) return voice;
    auto it = m_moved.find(voice);
    return it == m_moved.end() ? 0 : it->second;
}

template <class Order>
void OpeningAudioOutput::Tell(VoiceId voice, Order order) {
    Settle();
    if (!m_device) {
        if (voice & kStandIn) order(m_standIn, voice & ~kStandIn);
    } else if (const VoiceId on = OnDevice(voice)) {
        order(*m_device, on);
    }
}

VoiceId OpeningAudioOutput::Start(const std::shared_ptr<AudioClip>& clip, double offset, float volume,
                                  bool loop) {
    Settle();
    if (m_device) return m_device->Start(clip, offset, volume, loop);
    const VoiceId voice = m_standIn.Start(clip, offset, volume, loop);
    return voice == 0 ? 0 : voice | kStandIn;
}

void OpeningAudioOutput::Stop(VoiceId voice) {
    Tell(voice, [](AudioOutput& out, VoiceId v) { out.Stop(v); });
    // Erased last, as Tell needs the entry to find the device's voice.
    m_moved.erase(voice);
}

void OpeningAudioOutput::Seek(VoiceId voice, double offset) {
    Tell(voice, [offset](AudioOutput& out, VoiceId v) { out.Seek(v, offset); });
}

void OpeningAudioOutput::SetVolume(VoiceId voice, float volume) {
    Tell(voice, [volume](AudioOutput& out, VoiceId v) { out.SetVolume(v, volume); });
}

void OpeningAudioOutput::SetLoop(VoiceId voice, bool loop) {
    Tell(voice, [loop](AudioOutput& out, VoiceId v) { out.SetLoop(v, loop); });
}

void OpeningAudioOutput::SetPaused(VoiceId voice, bool paused) {
    Tell(voice, [paused](AudioOutput& out, VoiceId v) { out.SetPaused(v, paused); });
}

void OpeningAudioOutput::PauseAll() {
    Settle();
    m_device ? m_device->PauseAll() : m_standIn.PauseAll();
}

void OpeningAudioOutput::ResumeAll() {
    Settle();
    m_device ? m_device->ResumeAll() : m_standIn.ResumeAll();
}

bool OpeningAudioOutput::IsPlaying(VoiceId voice) const {
    auto* self = const_cast<OpeningAudioOutput*>(this);  // looking may take the device over
    bool playing = false;
    self->Tell(voice, [&playing](AudioOutput& out, VoiceId v) { playing = out.IsPlaying(v); });
    return playing;
}

}  // namespace engine
