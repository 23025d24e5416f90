/*
 * Keeps time for voices without making any sound. A voice stores the clock value at which its
 * position was 0, so its position is the clock minus `start`, and nothing needs updating each
 * frame. Now leaves global pauses out of that clock, while a voice's own pause is made up for by
 * moving its `start`.
 */
#include "engine/audio/SilentAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

double SilentAudioOutput::Now() const {
    // With a global pause from real time 10 to 14, the clock stands at 10 throughout and
    // m_pausedTotal becomes 4, so at real time 15 it reads 11.
    return (m_allPaused ? m_allPausedAt : Time::realtimeExact) - m_pausedTotal;
}

bool SilentAudioOutput::Sounds(const Voice& v) const {
    // The end itself is excluded: a clip of 2 s with start 5 sounds at 6.9 but not at 7.
    return v.loop || (v.paused ? v.pausedAt : Now()) < v.start + v.length;
}

SilentAudioOutput::Voice* SilentAudioOutput::Find(VoiceId voice) {
    auto it = std::ranges::find(m_voices, voice, &Voice::id);
    return it == m_voices.end() ? nullptr : &*it;
}

const SilentAudioOutput::Voice* SilentAudioOutput::Find(VoiceId voice) const {
    return const_cast<SilentAudioOutput*>(this)->Find(voice);
}

VoiceId SilentAudioOutput::Start(const std::shared_ptr<AudioClip>& clip, double offset, float volume,
                                 bool loop) {
    if (!clip || clip->length <= 0) return 0;
    std::erase_if(m_voices, [this](const Voice& v) { return !Sounds(v); });
    if (m_next == 0) m_next = 1;  // wrapped around: 0 stays none
    Voice v;
    v.id = m_next++;
    v.clip = clip;
    v.length = clip->length;
    // Starting 0.5 s in at clock 10 gives start 9.5, as if it had begun earlier.
    v.start = Now() - offset;
    v.loop = loop;
    v.volume = volume;
    m_voices.push_back(v);
    return v.id;
}

void SilentAudioOutput::Stop(VoiceId voice) {
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioOutput::Seek(VoiceId voice, double offset) {
    if (Voice* v = Find(voice)) v->start = (v->paused ? v->pausedAt : Now()) - offset;
}

void SilentAudioOutput::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void SilentAudioOutput::SetLoop(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v || v->loop == loop) return;
    if (v->loop && v->length > 0) {
        // The round under way still plays to its end.
        double at = (v->paused ? v->pausedAt : Now()) - v->start;
        // Whole finished rounds are skipped: with length 2 and start 0 at clock 5, start moves to
        // 4, so the voice is 1 s in and ends at 6.
        if (at >= v->length) v->start += std::floor(at / v->length) * v->length;
    }
    v->loop = loop;
}

void SilentAudioOutput::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    if (paused) {
        v->pausedAt = Now();
    } else {
        // Moving the start by the time spent paused keeps the position. Both readings come from
        // Now, so a global pause in between is not counted twice.
        v->start += Now() - v->pausedAt;
    }
    v->paused = paused;
}

void SilentAudioOutput::PauseAll() {
    if (m_allPaused) return;
    m_allPaused = true;
    m_allPausedAt = Time::realtimeExact;
}

void SilentAudioOutput::ResumeAll() {
    if (!m_allPaused) return;
    m_allPaused = false;
    m_pausedTotal += Time::realtimeExact - m_allPausedAt;
}

bool SilentAudioOutput::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && Sounds(*v);
}

int SilentAudioOutput::voiceCount() const {
    return static_cast<int>(std::ranges::count_if(m_voices, [this](const Voice& v) { return Sounds(v); }));
}

float SilentAudioOutput::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.f;
}

std::vector<SilentAudioOutput::Sounding> SilentAudioOutput::SoundingVoices() const {
    std::vector<Sounding> out;
    for (const Voice& v : m_voices) {
        if (!Sounds(v)) continue;
        double at = (v.paused ? v.pausedAt : Now()) - v.start;
        // A loop's start is not moved each round, so the position is wrapped here: 5 s into a 2 s
        // clip is reported as 1.
        if (v.loop && v.length > 0) at = std::fmod(at, v.length);
        out.push_back({v.id, v.clip, at, v.volume, v.loop, v.paused});
    }
    return out;
}

}  // namespace engine
