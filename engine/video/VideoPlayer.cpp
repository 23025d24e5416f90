#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoSound.h"

namespace engine {
namespace {
// Game time sums float frame steps; a frame due at exactly t must not wait for the next game frame.
constexpr double kSlack = 1e-6;
}  // namespace

std::span<const EnumEntry> EnumNames(VideoPlayer::AspectRatio) {
    static const EnumEntry names[] = {{"Stretch", 0}, {"FitOutside", 1}};
    return names;
}

void VideoPlayer::Reflect(Fields<VideoPlayer>& f) {
    f("clip", &VideoPlayer::clip)("playOnAwake", &VideoPlayer::playOnAwake)(
        "isLooping", &VideoPlayer::isLooping)("targetImage", &VideoPlayer::targetImage)(
        "aspectRatio", &VideoPlayer::aspectRatio)(
        "loopPointReached", &VideoPlayer::loopPointReached);  // scene files bind what follows the clip
}

VideoPlayer::VideoPlayer() : m_decoder(std::make_unique<VideoDecoder>()) {}
VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::length() const { return clip ? clip->length : 0.0; }

void VideoPlayer::Play() {
    if (m_playing && !m_paused) return;
    if (!m_playing && !StartClip()) return;
    m_playing = true;
    m_paused = false;
    m_playFrame = Time::frameCount;
    StartSound();
}

void VideoPlayer::Pause() {
    if (!m_playing) return;
    m_paused = true;
    HoldSound(true);
}

void VideoPlayer::Stop() {
    m_playing = m_paused = false;
    m_time = 0;
    m_frame = -1;
    m_decoder->Close();
    StopSound();
}

void VideoPlayer::StartSound() {
    if (!m_sound) return;
    AudioOutput& out = AudioOutput::Current();
    m_sentVolume = AudioListener::volume();
    m_silenced = AudioListener::pause();
    m_soundHeld = false;
    if (m_voice && out.IsPlaying(m_voice)) {
        out.Seek(m_voice, m_time);
        out.SetPaused(m_voice, false);
        out.SetVolume(m_voice, m_sentVolume);
        return;
    }
    StopSound();
    if (m_time < m_sound->length) m_voice = out.Start(m_sound, m_time, m_sentVolume, false);
}

bool VideoPlayer::soundPlaying() const {
    return m_voice && !m_soundHeld && AudioOutput::Current().IsPlaying(m_voice);
}

void VideoPlayer::HoldSound(bool held) {
    if (!m_voice || m_soundHeld == held) return;
    m_soundHeld = held;
    AudioOutput& out = AudioOutput::Current();
    if (!held) out.Seek(m_voice, m_time);  // where the pictures are
    out.SetPaused(m_voice, held);
}

void VideoPlayer::StopSound() {
    if (m_voice) AudioOutput::Current().Stop(m_voice);
    m_voice = 0;
    m_soundHeld = false;
}

bool VideoPlayer::StartClip() {
    if (!clip) return Fail("no clip to play");
    m_clip = clip;
    std::string why;
    if (!m_decoder->Open(m_clip->fullPath, m_clip->width, m_clip->height, &why))
        return Fail(m_clip->path + ": " + why);
    // A frame kept only in the file is not decoded again just to be written over.
    if (!m_texture || m_texture->width() != m_clip->width || m_texture->height() != m_clip->height ||
        !m_texture->holdsPixels())
        m_texture = std::make_shared<Texture2D>(m_clip->width, m_clip->height);
    m_texture->name = m_clip->name;
    std::string soundWhy;
    m_sound = SoundOf(*m_clip, &soundWhy);
    if (!soundWhy.empty()) Debug::LogWarning(m_clip->path + ": its sound is not played (" + soundWhy + ")");
    m_time = 0;
    Restart();
    if (!m_decoder->isOpen()) return false;
    if (m_frame < 0) return Fail(m_clip->path + ": no frame to show");
    return true;
}

void VideoPlayer::Restart() {
    m_frame = -1;
    ShowFramesUpTo(m_time);
}

bool VideoPlayer::ShowFramesUpTo(double t) {
    bool took = false;
    std::string why;
    // The first frame shows from the start; later ones when their time has come. After the last one the
    // stream has ended and that frame stays until the clip's length.
    for (double next = 0; m_decoder->NextTime(&next) && (m_frame < 0 || next <= t + kSlack);) {
        if (!m_decoder->DecodeNext(&why)) break;
        ++m_frame;
        took = true;
    }
    if (took) {
        // Only the newest frame is converted: frames passed over in one game frame are never seen.
        m_decoder->WriteBottomUp(reinterpret_cast<std::uint8_t*>(m_texture->data()));
        m_texture->MarkDirty(0, 0, m_texture->width(), m_texture->height());
        m_texture->Apply();
        ShowOnTarget();
    }
    if (!why.empty()) return Fail(m_clip->path + ": " + why);
    return true;
}

void VideoPlayer::ShowOnTarget() {
    RawImage* image = targetImage.get();
    if (!image) return;
    if (image->texture != m_texture) image->texture = m_texture;
    if (aspectRatio != AspectRatio::FitOutside || !m_texture) return;
    // The window may have changed its shape since the last frame.
    const auto* rt = dynamic_cast<const RectTransform*>(image->transform());
    const Rect box = rt ? rt->rect() : Rect{};
    if (box.width <= 0 || box.height <= 0 || m_texture->height() <= 0) return;
    const float clip = static_cast<float>(m_texture->width()) / static_cast<float>(m_texture->height());
    const float shown = box.width / box.height;
    if (shown > clip) {
        const float h = clip / shown;
        image->uvRect = {0, (1 - h) * 0.5f, 1, h};
    } else {
        const float w = shown / clip;
        image->uvRect = {(1 - w) * 0.5f, 0, w, 1};
    }
}

bool VideoPlayer::Fail(const std::string& why) {
    m_playing = m_paused = false;
    m_decoder->Close();
    StopSound();
    m_lastError = "VideoPlayer on " + gameObject()->path() + ": " + why;
    Debug::LogError(m_lastError);
    errorReceived.Invoke(m_lastError);
    return false;
}

void VideoPlayer::Start() {
    if (playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (!isPlaying()) return;
    if (Time::frameCount != m_playFrame) m_time += Time::deltaTime;
    if (m_voice) {
        HoldSound(Time::timeScale == 0);  // the pictures stand still with the game clock
        AudioOutput& out = AudioOutput::Current();
        if (float volume = AudioListener::volume(); volume != m_sentVolume) {
            m_sentVolume = volume;
            out.SetVolume(m_voice, volume);
        }
        // The listener's pause (the sound switched off) holds the voice while the pictures go on: back
        // on, the sound goes on where the pictures are.
        const bool silenced = AudioListener::pause();
        if (m_silenced && !silenced && !m_soundHeld) out.Seek(m_voice, m_time);
        m_silenced = silenced;
    }
    const double end = m_clip->length;
    if (m_time + kSlack < end) {
        ShowFramesUpTo(m_time);
        return;
    }
    if (isLooping && end > 0) {
        m_time = std::fmod(m_time, end);
        if (m_time + kSlack >= end) m_time = 0;  // reached within the slack
        std::string why;
        if (!m_decoder->Rewind(&why)) {
            Fail(m_clip->path + ": " + why);
            return;
        }
        Restart();
        if (!m_playing) return;
        StopSound();
        StartSound();
        loopPointReached.Invoke();
        return;
    }
    if (!ShowFramesUpTo(end)) return;
    m_time = end;
    m_playing = false;
    m_decoder->Close();
    StopSound();
    KeepLastFrameInFile();
    loopPointReached.Invoke();
}

void VideoPlayer::KeepLastFrameInFile() {
    if (!m_texture || m_frame < 0) return;
    m_texture->SetSource([path = m_clip->fullPath, width = m_texture->width(), height = m_texture->height(),
                          last = m_frame](Color32* pixels) {
        VideoDecoder decoder;
        std::string why;
        if (!decoder.Open(path, width, height, &why)) return false;
        for (long i = 0; i <= last; ++i)
            if (!decoder.DecodeNext(&why)) return false;
        decoder.WriteBottomUp(reinterpret_cast<std::uint8_t*>(pixels));
        return true;
    });
    m_texture->Apply();  // handed over once more, after which a backend holding it lets the pixels go
}

void VideoPlayer::OnDisable() { Stop(); }

}  // namespace engine
