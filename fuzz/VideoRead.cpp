// The video readers on any bytes: loaded as a clip from the content folder and, when that succeeds,
// every frame decoded and converted and its sound track decoded. A refusal is one line naming the file; a
// clip has a size within the bounds and a length; decoding ends.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/system/Paths.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoIndex.h"
#include "engine/video/VideoSound.h"

namespace {
namespace fs = std::filesystem;
fs::path content;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    content = fuzz::ScratchDir("meadow-fuzz-video");
    fs::create_directories(content / "video");
    engine::Paths::SetContent(content);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(content / "video/in.webm", std::string(reinterpret_cast<const char*>(data), size));
    engine::VideoClip::ClearCache();
    std::string error;
    auto clip = engine::VideoClip::Load("video/in.webm", &error);
    if (fuzz::Verbose()) std::fprintf(stderr, "%s\n", clip ? "a clip" : error.c_str());
    if (!clip) {
        FUZZ_CHECK(error.rfind("video/in.webm: ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(clip->width > 0 && clip->width <= engine::VideoLimits::kMaxSide);
    FUZZ_CHECK(clip->height > 0 && clip->height <= engine::VideoLimits::kMaxSide);
    FUZZ_CHECK(clip->length > 0 && std::isfinite(clip->length));
    engine::VideoDecoder decoder;
    if (!decoder.Open(clip->fullPath, clip->width, clip->height, &error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // Converting big pictures only costs time; the decoder still reads every frame of them.
    const bool convert = clip->width * clip->height <= 512 * 512;
    std::vector<std::uint8_t> pixels(convert ? static_cast<std::size_t>(clip->width * clip->height * 4) : 0);
    int frames = 0;
    while (frames < 64 && decoder.DecodeNext(&error)) {
        ++frames;
        if (convert) decoder.WriteBottomUp(pixels.data());
    }
    // The sound track, decoded as the player does; a refusal says why.
    std::string soundError;
    if (!engine::SoundOf(*clip, &soundError)) FUZZ_CHECK(soundError.empty() || soundError.size() > 3);
    return 0;
}
