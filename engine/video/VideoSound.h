#pragma once
// Decodes a video file's sound track (Vorbis or Opus) whole, for playing beside the pictures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoIndex.h"

namespace engine {

class AudioClip;
class VideoClip;

/// Interleaved 16-bit samples of a sound track.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
    /// Sample frames (per channel).
    std::int64_t frames() const {
        return channels ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
};

/// The longest sound track decoded, so a damaged or hostile file costs bounded memory.
constexpr double kMaxSoundSeconds = 300;  // 55 MiB at 48 kHz in stereo

/// Decodes `index.sound` from `source`, at most `seconds` of it (and never more than kMaxSoundSeconds).
/// False with `*error` set when the track's set-up is broken or the sound is not mono or stereo; a packet
/// that does not decode is left out.
bool DecodeSound(const ByteSource& source, const VideoIndex& index, double seconds, DecodedSound* out,
                 std::string* error);

/// The sound track of `clip` as an AudioClip the audio output plays: decoded once, as far as the clip's
/// length, into a WAV file in a folder of this run (the audio output reads sound from files). nullptr when
/// the file has no sound track; nullptr with `*error` set when it has one that cannot be played.
std::shared_ptr<AudioClip> SoundOf(const VideoClip& clip, std::string* error);

/// Forgets the decoded sound tracks and removes their files (with VideoClip::ClearCache).
void ClearSounds();

}  // namespace engine
