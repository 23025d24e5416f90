/*
 * Turns voice orders into SDL_mixer channel playback and keeps each voice's position as a byte
 * offset into its decoded clip. Start decodes the clip, makes a voice and hands it to Play, which
 * puts it on a free channel with a counter that the audio thread advances; Park takes it off again
 * and folds the counter into `base`. Pausing, seeking and changing the loop are each a Park, a
 * change of state and, unless the voice is held, a new Play. A channel can pass to a newer voice
 * once its own has ended, so m_channelVoice settles who owns it.
 */
#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 32;

bool s_open = false;                  // SDL_mixer has one device per process
const MixerLibrary* s_mix = nullptr;  // loaded by the first Open

// Counts the bytes the mixer takes from a voice's channel; runs on the audio thread.
void SDLCALL CountMixed(int, void*, int len, void* mixed) {
    // Only the total matters and no other data is handed over through it, so relaxed order is
    // enough.
    static_cast<std::atomic<std::uint64_t>*>(mixed)->fetch_add(static_cast<std::uint64_t>(len),
                                                               std::memory_order_relaxed);
}
}  // namespace

// The destructor calls into the mixer, so these must be gone before CloseAudio.
struct MixerAudioOutput::Decoded {
    Mix_Chunk* chunk = nullptr;
    std::uint64_t lastStart = 0;  // the count of starts when a voice last started on it
    ~Decoded() { s_mix->FreeChunk(chunk); }
};

// The mixer holds the addresses of `mixed` and `part` while the voice is on a channel, so a Voice
// must not move in memory. Owning it through a unique_ptr keeps its address when m_voices grows or
// erases.
struct MixerAudioOutput::Voice {
    VoiceId id = 0;
    Decoded* clip = nullptr;
    int channel = -1;  // the channel it last started on; -1 while parked
    bool loop = false;
    bool paused = false;
    float volume = 1;
    std::uint32_t base = 0;  // clip byte where the part on the channel starts (parked: the position)
    std::atomic<std::uint64_t> mixed = 0;  // bytes taken since then
    Mix_Chunk part{};                      // a view of the clip from `base` when it does not start at 0
    std::vector<Uint8> rotated;            // a looping part: the clip from `base` on, then its start

    std::uint32_t length() const { return clip->chunk->alen; }
};

std::unique_ptr<AudioOutput> MixerAudioOutput::Open(std::string* error) {
    auto fail = [error](const std::string& why) -> std::unique_ptr<AudioOutput> {
        if (error) {
            *error = why;
        } else {
            Debug::LogWarning(why);
        }
        return nullptr;
    };
    if (s_open) return fail("audio: a sound device is open already");
    std::string why;
    if (!(s_mix = MixerLibrary::Load(&why))) return fail(why);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("audio: no sound, SDL audio failed: ") + SDL_GetError());
    s_mix->Init(MIX_INIT_OGG);
    if (s_mix->OpenAudioDevice(kFrequency, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) != 0) {
        // The message is taken before the clean-up, whose own SDL calls could replace the error
        // text.
        why = std::string("audio: no sound device: ") + SDL_GetError();
        s_mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The sizes come from what the mixer reports, not from the constants asked for. For 16-bit
    // stereo a frame is 16 / 8 * 2 = 4 bytes.
    s_mix->QuerySpec(&frequency, &format, &channels);
    s_open = true;
    if (error) error->clear();
    return std::unique_ptr<AudioOutput>(
        new MixerAudioOutput(frequency, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels));
}

MixerAudioOutput::MixerAudioOutput(int frequency, int bytesPerFrame)
    : m_frequency(frequency), m_bytesPerFrame(bytesPerFrame) {
    // m_channelVoice is kept as long as the channel count, so that any channel number can index
    // it.
    m_channelCount = s_mix->AllocateChannels(kFirstChannels);
    m_channelVoice.assign(static_cast<size_t>(m_channelCount), 0);
}

MixerAudioOutput::~MixerAudioOutput() {
    s_mix->HaltChannel(-1);  // before the voices' counters and parts go
    m_voices.clear();
    m_decoded.clear();
    s_mix->CloseAudio();
    s_mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = false;
}

int MixerAudioOutput::MixerVolume(float volume) {
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

// Looks the clip up by full path and decodes it only on a miss. A failure is stored as null, so
// later starts of that file neither try again nor log again.
MixerAudioOutput::Decoded* MixerAudioOutput::Decode(const AudioClip& clip) {
    auto it = m_decoded.find(clip.fullPath);
    if (it != m_decoded.end()) return it->second.get();
    std::unique_ptr<Decoded> decoded;
    if (Mix_Chunk* chunk = s_mix->LoadWAV(clip.fullPath.c_str())) {
        decoded = std::make_unique<Decoded>();
        decoded->chunk = chunk;
    } else {
        Debug::LogError("audio: cannot decode " + clip.path + ": " + SDL_GetError());
    }
    return m_decoded.emplace(clip.fullPath, std::move(decoded)).first->second.get();
}

MixerAudioOutput::Voice* MixerAudioOutput::Find(VoiceId voice) {
    auto it = std::ranges::find(m_voices, voice, [](const std::unique_ptr<Voice>& v) { return v->id; });
    return voice == 0 || it == m_voices.end() ? nullptr : it->get();
}

const MixerAudioOutput::Voice* MixerAudioOutput::Find(VoiceId voice) const {
    return const_cast<MixerAudioOutput*>(this)->Find(voice);
}

bool MixerAudioOutput::Held(const Voice& v) const { return m_allPaused || v.paused; }

// The channel number alone is not enough: after the voice ends, FreeChannel may give the channel
// to another, and then the ids differ.
bool MixerAudioOutput::OnChannel(const Voice& v) const {
    return v.channel >= 0 && m_channelVoice[static_cast<size_t>(v.channel)] == v.id;
}

// A held voice is on no channel, so it is judged by its position; any other by whether its own
// channel still runs.
bool MixerAudioOutput::Sounds(const Voice& v) const {
    if (Held(v)) return v.loop || v.base < v.length();
    return OnChannel(v) && s_mix->Playing(v.channel) != 0;
}

// `mixed` counts on through every round of a loop. With length 1000, base 300 and 900 bytes mixed,
// a loop is at 1200 % 1000 = 200, while a single play stops at 1000.
std::uint32_t MixerAudioOutput::BytePosition(const Voice& v) const {
    if (v.channel < 0) return v.base;
    std::uint64_t at = v.base + v.mixed.load(std::memory_order_relaxed);
    return static_cast<std::uint32_t>(v.loop ? at % v.length() : std::min<std::uint64_t>(at, v.length()));
}

// Rounds down to a whole frame, since starting inside one would misalign the samples. At 44100 Hz
// and 4 bytes a frame, 0.5 s is 22050 frames or 88200 bytes. Negative and NaN offsets give 0.
// `v.clip` and `v.loop` must be set before the call.
std::uint32_t MixerAudioOutput::ToBytes(const Voice& v, double seconds) const {
    const double length = v.length();
    double bytes = (seconds > 0 ? std::floor(seconds * m_frequency) : 0) * m_bytesPerFrame;
    if (!std::isfinite(bytes)) return v.loop ? 0 : v.length();
    if (v.loop) bytes = std::fmod(bytes, length);  // whole frames, as the length is
    return static_cast<std::uint32_t>(std::min(bytes, length));
}

int MixerAudioOutput::FreeChannel() {
    for (int i = 0; i < m_channelCount; ++i)
        if (s_mix->Playing(i) == 0) return i;
    // With all channels busy the pool doubles, and the first new one is returned: 32 become 64 and
    // the result is 32. If it could not grow, the result is -1.
    int first = m_channelCount;
    m_channelCount = s_mix->AllocateChannels(m_channelCount * 2);
    m_channelVoice.resize(static_cast<size_t>(m_channelCount), 0);
    return first < m_channelCount ? first : -1;
}

// Puts the voice on a channel from `base`. It must be off its channel by now, because `mixed`,
// `part` and `rotated` are rewritten here and the audio thread uses them during play. On an early
// return the voice stays without a channel and does not count as sounding.
void MixerAudioOutput::Play(Voice& v) {
    const Mix_Chunk* whole = v.clip->chunk;
    const std::uint32_t length = whole->alen;
    if (v.loop) v.base %= length;
    if (!v.loop && v.base >= length) return;  // played to its end
    Mix_Chunk* chunk = v.clip->chunk;
    if (v.base > 0) {
        Uint8* from = whole->abuf + v.base;
        if (v.loop) {
            // Looping a rotated copy sounds the same as looping the clip from `base` on.
            v.rotated.assign(from, whole->abuf + length);
            // With base 300 in a clip of 1000 bytes, the copy holds bytes 300 to 999 and then 0 to
            // 299.
            v.rotated.insert(v.rotated.end(), whole->abuf, from);
            v.part = Mix_Chunk{0, v.rotated.data(), length, MIX_MAX_VOLUME};
        } else {
            // This points into the clip's own samples, so the clip must stay decoded while the
            // voice exists; DropIdle passes over clips that a voice refers to.
            v.part = Mix_Chunk{0, from, length - v.base, MIX_MAX_VOLUME};
        }
        chunk = &v.part;
    }
    const int channel = FreeChannel();
    if (channel < 0) return;
    v.mixed = 0;
    // A channel keeps the volume of its last voice, so the new one is set before any sound starts.
    s_mix->Volume(channel, MixerVolume(v.volume));
    // The counter goes on before the chunk so that no mixed byte escapes it.
    if (s_mix->RegisterEffect(channel, CountMixed, nullptr, &v.mixed) == 0) return;
    if (s_mix->PlayChannelTimed(channel, chunk, v.loop ? -1 : 0, -1) < 0) {
        // Otherwise the channel would keep a pointer to this voice's counter.
        s_mix->UnregisterEffect(channel, CountMixed);
        Debug::LogWarning(std::string("audio: a voice could not start: ") + SDL_GetError());
        return;
    }
    m_channelVoice[static_cast<size_t>(channel)] = v.id;
    v.channel = channel;
}

void MixerAudioOutput::Park(Voice& v) {
    if (v.channel < 0) return;
    // If a newer voice has the channel, halting it would cut that one off; this voice's counter is
    // final already.
    if (OnChannel(v)) {
        s_mix->HaltChannel(v.channel);  // the counter is final after this
        m_channelVoice[static_cast<size_t>(v.channel)] = 0;
    }
    // This must come before the channel is cleared, because BytePosition ignores the counter once
    // `channel` is -1.
    v.base = BytePosition(v);
    v.channel = -1;
}

void MixerAudioOutput::Replay(Voice& v) {
    Park(v);
    if (!Held(v)) Play(v);
}

VoiceId MixerAudioOutput::Start(const std::shared_ptr<AudioClip>& clip, double offset, float volume,
                                bool loop) {
    if (!clip || clip->length <= 0) return 0;
    Decoded* decoded = Decode(*clip);
    if (!decoded || decoded->chunk->alen == 0) return 0;
    // Ended voices left the mixer on their own (their counters with them), so they can go.
    std::erase_if(m_voices, [this](const std::unique_ptr<Voice>& v) { return !Sounds(*v); });
    if (m_next == 0) m_next = 1;  // wrapped around: 0 stays none
    auto voice = std::make_unique<Voice>();
    Voice& v = *voice;
    v.id = m_next++;
    v.clip = decoded;
    v.loop = loop;
    v.volume = volume;
    v.base = ToBytes(v, offset);
    m_voices.push_back(std::move(voice));
    // Stamped from a running count, so the smallest lastStart marks the clip that has gone longest
    // without a start.
    decoded->lastStart = ++m_starts;
    // The new voice is in m_voices by now, which keeps its clip from being dropped here.
    DropIdle();
    if (!Held(v)) Play(v);
    return v.id;
}

// Each pass scans for the idle clip with the smallest lastStart and frees it until the total fits.
// Stored failures hold no bytes and are passed over, so they remain.
void MixerAudioOutput::DropIdle() {
    std::size_t bytes = decodedBytes();
    while (bytes > kKeptBytes) {
        auto idle = m_decoded.end();
        for (auto it = m_decoded.begin(); it != m_decoded.end(); ++it) {
            const Decoded* d = it->second.get();
            if (!d || std::ranges::any_of(m_voices, [d](const auto& v) { return v->clip == d; })) continue;
            if (idle == m_decoded.end() || d->lastStart < idle->second->lastStart) idle = it;
        }
        if (idle == m_decoded.end()) return;  // every one is playing
        bytes -= idle->second->chunk->alen;
        m_decoded.erase(idle);
    }
}

std::size_t MixerAudioOutput::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, d] : m_decoded)
        if (d) bytes += d->chunk->alen;
    return bytes;
}

void MixerAudioOutput::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    // The channel is halted before the voice is destroyed, since the audio thread writes to its
    // counter.
    Park(*v);
    std::erase_if(m_voices, [v](const std::unique_ptr<Voice>& p) { return p.get() == v; });
}

void MixerAudioOutput::Seek(VoiceId voice, double offset) {
    Voice* v = Find(voice);
    if (!v) return;
    Park(*v);
    // Set after Park, which would otherwise overwrite it with the old position.
    v->base = ToBytes(*v, offset);
    if (!Held(*v)) Play(*v);
}

void MixerAudioOutput::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    v->volume = volume;
    // A voice without a channel just keeps the value, and Play applies it later.
    if (OnChannel(*v)) s_mix->Volume(v->channel, MixerVolume(volume));
}

void MixerAudioOutput::SetLoop(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v || v->loop == loop) return;
    // Parking first keeps the position within the round under way, which then plays to its end.
    Park(*v);
    // With length 1000 and 2300 bytes mixed from 0, Park gives 300 while `loop` is still on.
    // Cleared earlier, the position would clamp to 1000 and the voice would be over.
    v->loop = loop;
    if (!Held(*v)) Play(*v);
}

void MixerAudioOutput::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    // During a global pause, lifting the voice's own pause leaves it parked until ResumeAll.
    Replay(*v);
}

void MixerAudioOutput::PauseAll() {
    if (m_allPaused) return;
    m_allPaused = true;
    for (auto& v : m_voices) Park(*v);
}

void MixerAudioOutput::ResumeAll() {
    if (!m_allPaused) return;
    m_allPaused = false;
    // Voices with a pause of their own stay parked; Play returns at once for those already at
    // their end.
    for (auto& v : m_voices)
        if (!v->paused) Play(*v);
}

bool MixerAudioOutput::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && Sounds(*v);
}

// Ended voices stay in m_voices until the next Start clears them, so the size of the list would be
// too high.
int MixerAudioOutput::voiceCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_voices, [this](const std::unique_ptr<Voice>& v) { return Sounds(*v); }));
}

int MixerAudioOutput::ChannelOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !Held(*v) && Sounds(*v) ? v->channel : -1;
}

int MixerAudioOutput::ChannelVolumeOf(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    return channel < 0 ? -1 : s_mix->Volume(channel, -1);
}

double MixerAudioOutput::PositionOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0;
    return static_cast<double>(BytePosition(*v)) / (static_cast<double>(m_bytesPerFrame) * m_frequency);
}

}  // namespace engine
