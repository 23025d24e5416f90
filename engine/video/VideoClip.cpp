/*
 * Turns a video file into a VideoClip by reading its index only; no frame is decoded.
 * VideoClip::Load gives AssetCache a callback that runs Probe, which maps each way the index can
 * fail to one error line and then checks that the clip has frames and a usable length.
 */
#include "engine/video/VideoClip.h"

#include <cmath>
#include <filesystem>

#include "engine/data/AssetCache.h"
#include "engine/video/VideoIndex.h"
#include "engine/video/VideoSound.h"

namespace engine {
namespace {
// Fills `why` only when it returns nullptr. Messages start with the content path, while the file
// is opened through `full`.
std::shared_ptr<VideoClip> Probe(const std::string& path, const std::filesystem::path& full,
                                 std::string& why) {
    VideoIndex index;
    std::string detail;
    switch (ReadVideoIndex(full.string(), &index, &detail)) {
        case VideoIndex::Failure::None:
            break;
        case VideoIndex::Failure::CannotOpen:
        case VideoIndex::Failure::NotVideo:
            why = path + ": not a readable video file (" + detail + ")";
            return nullptr;
        case VideoIndex::Failure::NoVideoStream:
            why = path + ": no video stream (" + detail + ")";
            return nullptr;
        case VideoIndex::Failure::NoDecoder:
            why = path + ": no decoder for its video stream (" + detail + ")";
            return nullptr;
        case VideoIndex::Failure::Broken:
            why = path + ": broken video file (" + detail + ")";
            return nullptr;
    }
    if (index.packets.empty()) {  // a file cut inside its first frame: nothing to show
        why = path + ": broken video file (no whole frame)";
        return nullptr;
    }
    const auto length = static_cast<float>(index.Length());
    // Written as !(length > 0) so that NaN is refused along with zero and negative lengths. A
    // single frame with no declared duration or frame step ends here, since its length comes out
    // as 0.
    if (!(length > 0) || !std::isfinite(length)) {  // a damaged duration or time scale
        why = path + ": broken video file (no length)";
        return nullptr;
    }
    auto clip = std::make_shared<VideoClip>();
    clip->name = full.stem().string();
    clip->path = path;
    clip->fullPath = full.string();
    clip->width = index.width;
    clip->height = index.height;
    // This can be 0: a single frame with a declared duration but no frame step has a length and no
    // rate.
    clip->frameRate = static_cast<float>(index.FrameRate());
    clip->length = length;
    return clip;
}
}  // namespace

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& contentPath, std::string* error) {
    return AssetCache<VideoClip>::Load(
        contentPath, error,
        [&](const std::filesystem::path& full, std::string& why) { return Probe(contentPath, full, why); });
}

void VideoClip::ClearCache() {
    AssetCache<VideoClip>::Clear();
    ClearSounds();
}

}  // namespace engine
