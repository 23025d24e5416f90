/*
 * Fills an AudioClip from a sound file's header alone; no samples are decoded here.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <filesystem>
#include <system_error>

#include "engine/data/AssetCache.h"
#include "engine/system/Paths.h"

namespace engine {
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& contentRelativePath, std::string* error) {
    const std::string& path = contentRelativePath;
    return AssetCache<AudioClip>::Load(path, error, [&](const std::filesystem::path& full, std::string& why) {
        std::shared_ptr<AudioClip> none;
        SF_INFO info{};
        SNDFILE* file = sf_open(full.c_str(), SFM_READ, &info);
        if (!file) return why = path + ": not a readable sound file: " + sf_strerror(nullptr), none;
        // `info` was filled by sf_open, so the handle is no longer needed and no later return can
        // leak it.
        sf_close(file);
        // Also keeps the division for the length away from a zero rate.
        if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0)
            return why = path + ": broken header", none;
        auto clip = std::make_shared<AudioClip>();
        clip->name = full.stem().string();
        clip->path = path;
        clip->fullPath = full.string();
        clip->frequency = info.samplerate;
        clip->channels = info.channels;
        clip->samples = info.frames;
        // Divided as doubles because a float cannot hold every frame count above 16,777,216; 66150
        // frames at 44100 give 1.5.
        clip->length = static_cast<float>(static_cast<double>(info.frames) / info.samplerate);
        return clip;
    });
}

void AudioClip::ClearCache() { AssetCache<AudioClip>::Clear(); }

}  // namespace engine
