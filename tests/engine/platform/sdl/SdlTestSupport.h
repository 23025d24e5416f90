#pragma once
// SDL for tests without a display: the offscreen video driver, chosen before SDL starts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace test {

inline void UseOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

/// Pixel (x, y) of RGBA bytes stored top row first, with y counted from the bottom as the engine does.
inline engine::Color32 PixelAt(const std::vector<std::uint8_t>& rgba, int width, int height, int x, int y) {
    size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

/// Whether two colours agree within `tolerance` per channel (GPU drivers round differently).
inline testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 3) {
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                       << "," << int(actual.a) << ") want (" << int(expected.r) << ","
                                       << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
}

}  // namespace test
