#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    } else {
        Debug::LogError(text);
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& contentRelativePath, std::string* error) {
    std::string prefix = "AudioClip: '" + contentRelativePath + "'";
    std::filesystem::path full = Paths::Resolve(contentRelativePath);
    if (full.empty()) return Fail(error, prefix + " is not a path inside the content folder");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        return Fail(error, prefix + " not found (" + full.string() + ")");
    }

    SF_INFO info{};
    SNDFILE* file = sf_open(full.c_str(), SFM_READ, &info);
    if (!file) {
        return Fail(
            error, prefix + " is not a readable sound file (" + full.string() + "): " + sf_strerror(nullptr));
    }
    sf_close(file);
    if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0) {
        return Fail(error, prefix + " has a broken header (" + full.string() + ")");
    }

    auto clip = std::make_shared<AudioClip>();
    clip->name = full.stem().string();
    clip->path = contentRelativePath;
    clip->fullPath = full.string();
    clip->frequency = info.samplerate;
    clip->channels = info.channels;
    clip->samples = info.frames;
    clip->length = static_cast<float>(static_cast<double>(info.frames) / info.samplerate);
    if (error) error->clear();
    return clip;
}

}  // namespace engine
