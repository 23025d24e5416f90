/*
 * Plays clips by keeping each voice's timing here, against AudioListener's clock, while the
 * current AudioOutput is told what to do. Play and PlayOneShot pass through CanPlay and
 * StartVoice, which also puts the source on a shared list. TickAll walks that list, ending
 * finished voices, sending loop and volume changes, and dropping sources left without voices. A
 * voice's position is Now() minus its start, so pausing, resuming and seeking all work by freezing
 * Now() or shifting the start.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {
// Sources with voices (or a pause) to look after, in no particular order.
std::vector<AudioSource*>& Ticked() {
    static std::vector<AudioSource*> sources;
    return sources;
}

float Clamp01(float v) { return v > 0 ? std::min(v, 1.f) : 0.f; }  // NaN reads as 0
}  // namespace

void AudioSource::Reflect(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip)("loop", &AudioSource::loop)(
        "volume", &AudioSource::volume, &AudioSource::SetVolume)("playOnAwake", &AudioSource::playOnAwake)(
        "mute", &AudioSource::mute)("pitch", &AudioSource::pitch);
}

AudioSource::~AudioSource() {
    if (m_main.active || !m_oneShots.empty()) Stop();
    // The list holds raw pointers, so a destroyed source must leave it.
    Unregister();
}

void AudioSource::SetVolume(float volume) { m_volume = Clamp01(volume); }

double AudioSource::Now() const { return m_paused ? m_pausedAt : AudioListener::clock(); }

// Uses the clock, not the output's IsPlaying. While the source is paused Now() stands still, so no
// voice runs out.
bool AudioSource::Ended(const Voice& v) const { return !v.loop && Now() >= v.start + v.length; }

float AudioSource::VolumeOf(const Voice& v) const {
    // The product is clamped as a whole: a scale of 2 lifts volume 0.4 to 0.8, but volume 0.8
    // stops at 1.
    return mute ? 0.f : Clamp01(m_volume * v.scale * AudioListener::volume());
}

bool AudioSource::CanPlay(const std::shared_ptr<AudioClip>& c, const char* call) const {
    if (!c || c->length <= 0) return false;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string("AudioSource.") + call + ": " + gameObject()->path() +
                          " is disabled or inactive, so nothing plays");
        return false;
    }
    return true;
}

AudioSource::Voice AudioSource::StartVoice(const std::shared_ptr<AudioClip>& c, float scale, bool loopVoice) {
    AudioOutput& out = AudioOutput::Current();
    Voice v;
    v.active = true;
    v.loop = loopVoice;
    // On a paused source this is the moment of the pause, which UnPause relies on: paused at 5, a
    // one-shot added at 7 starts at 5, and resuming at 9 shifts it to 9, its beginning.
    v.start = Now();
    v.length = c->length;
    v.scale = scale;
    // Remembered so that TickVoice contacts the output just when the volume differs.
    v.sentVolume = VolumeOf(v);
    v.id = out.Start(c, 0, v.sentVolume, loopVoice);
    if (m_paused) out.SetPaused(v.id, true);
    Register();
    return v;
}

void AudioSource::StopVoice(Voice& v) {
    if (!v.active) return;
    AudioOutput::Current().Stop(v.id);
    v.active = false;
}

// Restarts the main voice and leaves one-shots sounding. Resuming comes first, so the new voice is
// not started held, and paused one-shots go on as well.
void AudioSource::Play() {
    if (!CanPlay(clip, "Play")) return;
    UnPause();
    StopVoice(m_main);
    m_main = StartVoice(clip, 1, loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "PlayOneShot")) return;
    m_oneShots.push_back(StartVoice(oneShot, volumeScale > 0 ? volumeScale : 0.f, false));
}

void AudioSource::Stop() {
    StopVoice(m_main);
    for (Voice& v : m_oneShots) StopVoice(v);
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::Pause() {
    if (m_paused) return;
    m_pausedAt = AudioListener::clock();
    m_paused = true;
    AudioOutput& out = AudioOutput::Current();
    if (m_main.active) out.SetPaused(m_main.id, true);
    for (Voice& v : m_oneShots) out.SetPaused(v.id, true);
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    // The listener's clock already leaves out global pauses, so an overlap of both pauses is not
    // counted twice.
    double held = AudioListener::clock() - m_pausedAt;
    m_paused = false;
    AudioOutput& out = AudioOutput::Current();
    auto resume = [&](Voice& v) {
        // Keeps the position: started at 2, paused at 5 and resumed at 9, the start becomes 6 and
        // the voice is still 3 seconds in.
        v.start += held;
        out.SetPaused(v.id, false);
    };
    if (m_main.active) resume(m_main);
    for (Voice& v : m_oneShots) resume(v);
}

bool AudioSource::isPlaying() const {
    if (m_paused) return false;
    if (m_main.active && !Ended(m_main)) return true;
    return std::ranges::any_of(m_oneShots, [this](const Voice& v) { return !Ended(v); });
}

float AudioSource::time() const {
    if (!m_main.active) return 0;
    double at = Now() - m_main.start;
    if (m_main.loop) return static_cast<float>(std::fmod(at, m_main.length));
    // A finished voice stays active until the next tick; it reads 0 meanwhile.
    return at < m_main.length ? static_cast<float>(at) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (!m_main.active) return;
    double at = seconds > 0 ? std::min(static_cast<double>(seconds), m_main.length) : 0.0;
    // Backdates the start so that Now() minus start equals the new position; seeking to the full
    // length makes a non-looping voice end at the next tick.
    m_main.start = Now() - at;
    AudioOutput::Current().Seek(m_main.id, at);
}

void AudioSource::OnEnable() {
    if (m_enabledOnce) return;
    // Set even when playOnAwake is off, so enabling the source again later does not start it.
    m_enabledOnce = true;
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Unregister();
}

void AudioSource::TickVoice(Voice& v, bool wantLoop) {
    AudioOutput& out = AudioOutput::Current();
    if (Ended(v)) {
        StopVoice(v);
        return;
    }
    if (v.loop) {
        // Keep the start within one round so positions stay small and turning the loop off ends this round.
        double at = Now() - v.start;
        // With a length of 2 and a position of 5, two whole rounds are skipped: the start moves by
        // 4 and the position becomes 1.
        if (at >= v.length) v.start += std::floor(at / v.length) * v.length;
    }
    if (v.loop != wantLoop) {
        v.loop = wantLoop;
        out.SetLoop(v.id, wantLoop);
    }
    if (float volume = VolumeOf(v); volume != v.sentVolume) {
        v.sentVolume = volume;
        out.SetVolume(v.id, volume);
    }
}

void AudioSource::Tick() {
    if (m_main.active) TickVoice(m_main, loop);
    for (Voice& v : m_oneShots) TickVoice(v, false);
    std::erase_if(m_oneShots, [](const Voice& v) { return !v.active; });
}

void AudioSource::TickAll() {
    auto& sources = Ticked();
    // Backwards, so that an idle source can leave its slot to the last one, already ticked.
    for (size_t i = sources.size(); i-- > 0;) {
        AudioSource* s = sources[i];
        s->Tick();
        if (!s->m_main.active && s->m_oneShots.empty()) s->Unregister();
    }
}

void AudioSource::Register() {
    if (m_tickIndex >= 0) return;
    auto& sources = Ticked();
    m_tickIndex = static_cast<int>(sources.size());
    sources.push_back(this);
}

// Fills the gap with the last source instead of shifting the rest: removing A from A, B, C leaves
// C, B. The own index is cleared last, because the source may itself be the last one and has just
// been given its index again.
void AudioSource::Unregister() {
    if (m_tickIndex < 0) return;
    auto& sources = Ticked();
    AudioSource* last = sources.back();
    sources[static_cast<size_t>(m_tickIndex)] = last;
    last->m_tickIndex = m_tickIndex;
    sources.pop_back();
    m_tickIndex = -1;
}

}  // namespace engine
