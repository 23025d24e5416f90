#pragma once
// A sound asset: the facts of one sound file in the content folder (decoding for playback reads fullPath).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
  public:
    /// Reads the header of a content file (WAV or OGG Vorbis). A missing, escaping or broken file gives
    /// nullptr and sets `*error` to a line naming the path (logged instead when `error` is null).
    static std::shared_ptr<AudioClip> Load(const std::string& contentRelativePath, std::string* error);
    /// Forgets loaded clips (the end of a run).
    static void ClearCache();

    /// The file's stem ("pop" for "sounds/pop.wav").
    std::string name;
    /// The content-relative path it was loaded from.
    std::string path;
    /// Where the file is on disk.
    std::string fullPath;
    /// Seconds: samples / frequency.
    float length = 0;
    /// Sample frames per second.
    int frequency = 0;
    /// Channels per frame.
    int channels = 0;
    /// Sample frames (per channel).
    std::int64_t samples = 0;
};

}  // namespace engine
