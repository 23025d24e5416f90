#pragma once
// Converts a decoded YUV picture to RGBA, once per shown video frame.
#include <cstdint>

#include "engine/video/VideoIndex.h"

namespace engine {

/// A picture as the decoder gives it: a full-size luma plane and two chroma planes subsampled by
/// 2^shiftX × 2^shiftY (1, 1 for 4:2:0; 0, 0 for 4:4:4).
struct YuvPicture {
    const std::uint8_t* y = nullptr;
    const std::uint8_t* u = nullptr;
    const std::uint8_t* v = nullptr;
    int yStride = 0, uStride = 0, vStride = 0;
    int width = 0, height = 0;
    int shiftX = 1, shiftY = 1;
    YuvMatrix matrix = YuvMatrix::Bt601;
    bool fullRange = false;
};

/// Writes `picture` into `rgba` (`width` × `height` pixels, opaque, bottom row first: a Texture2D's
/// layout). A picture of another size is scaled to it by picking the nearest sample.
void YuvToRgbaBottomUp(const YuvPicture& picture, std::uint8_t* rgba, int width, int height);

}  // namespace engine
