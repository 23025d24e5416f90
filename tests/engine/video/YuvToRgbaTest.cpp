#include "engine/video/YuvToRgba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// A picture of w × h with chroma subsampled by 2^sx × 2^sy, its samples from `fill(plane, x, y)`.
struct Planes {
    std::vector<std::uint8_t> y, u, v;
    YuvPicture picture;
    template <class Fill>
    Planes(int w, int h, int sx, int sy, Fill fill) {
        const int cw = (w + (1 << sx) - 1) >> sx, ch = (h + (1 << sy) - 1) >> sy;
        y.resize(static_cast<size_t>(w * h));
        u.resize(static_cast<size_t>(cw * ch));
        v.resize(static_cast<size_t>(cw * ch));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) y[static_cast<size_t>(j * w + i)] = fill(0, i, j);
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i) {
                u[static_cast<size_t>(j * cw + i)] = fill(1, i, j);
                v[static_cast<size_t>(j * cw + i)] = fill(2, i, j);
            }
        picture = {y.data(), u.data(), v.data(), w, cw, cw, w, h, sx, sy, YuvMatrix::Bt601, false};
    }
};

std::vector<std::uint8_t> Convert(const YuvPicture& p, int w, int h) {
    std::vector<std::uint8_t> out(static_cast<size_t>(w * h * 4), 7);
    YuvToRgbaBottomUp(p, out.data(), w, h);
    return out;
}

TEST(YuvToRgbaTest, KnownColoursInEachMatrixAndRange) {
    struct Case {
        YuvMatrix matrix;
        bool full;
        int y, u, v;
        int r, g, b;
    };
    // Studio-range BT.601 primaries and greys, a BT.709 red and full-range white and black.
    const Case cases[] = {
        {YuvMatrix::Bt601, false, 81, 90, 240, 255, 0, 0},
        {YuvMatrix::Bt601, false, 145, 54, 34, 0, 255, 0},
        {YuvMatrix::Bt601, false, 41, 240, 110, 0, 0, 255},
        {YuvMatrix::Bt601, false, 235, 128, 128, 255, 255, 255},
        {YuvMatrix::Bt601, false, 16, 128, 128, 0, 0, 0},
        {YuvMatrix::Bt601, false, 126, 128, 128, 128, 128, 128},
        {YuvMatrix::Bt709, false, 63, 102, 240, 255, 0, 0},
        {YuvMatrix::Bt601, true, 255, 128, 128, 255, 255, 255},
        {YuvMatrix::Bt601, true, 0, 128, 128, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "," + std::to_string(c.u) + "," + std::to_string(c.v));
        // 21 wide: the 16-pixel steps and the pixels after them.
        Planes p(21, 2, 1, 1, [&](int plane, int, int) {
            return static_cast<std::uint8_t>(plane == 0 ? c.y : plane == 1 ? c.u : c.v);
        });
        p.picture.matrix = c.matrix;
        p.picture.fullRange = c.full;
        auto out = Convert(p.picture, 21, 2);
        for (int i = 0; i < 21 * 2; ++i) {
            EXPECT_NEAR(out[static_cast<size_t>(4 * i)], c.r, 2) << "pixel " << i;
            EXPECT_NEAR(out[static_cast<size_t>(4 * i + 1)], c.g, 2) << "pixel " << i;
            EXPECT_NEAR(out[static_cast<size_t>(4 * i + 2)], c.b, 2) << "pixel " << i;
            EXPECT_EQ(out[static_cast<size_t>(4 * i + 3)], 255) << "pixel " << i;
        }
    }
}

TEST(YuvToRgbaTest, EveryPathGivesTheSamePixelsBottomRowFirst) {
    // Busy samples over the whole byte range, so sums run past 0..255 both ways.
    auto busy = [](int plane, int x, int y) {
        return static_cast<std::uint8_t>(x * 37 + y * 101 + plane * 59);
    };
    constexpr int w = 37, h = 6;
    Planes half(w, h, 1, 1, busy);
    const auto fast = Convert(half.picture, w, h);
    // The same picture with its chroma written out at every pixel takes the sample-by-sample path.
    Planes full(w, h, 0, 0, [&](int plane, int x, int y) {
        return plane == 0 ? busy(0, x, y) : busy(plane, x / 2, y / 2);
    });
    EXPECT_EQ(Convert(full.picture, w, h), fast);
    // Row 0 of the picture is the last row of the output; a picture at double size shrinks onto it.
    const auto top = fast.begin() + (h - 1) * w * 4;
    Planes twice(2 * w, 2 * h, 0, 0, [&](int plane, int x, int y) {
        return plane == 0 ? busy(0, x / 2, y / 2) : busy(plane, x / 4, y / 4);
    });
    const auto shrunk = Convert(twice.picture, w, h);
    EXPECT_TRUE(std::equal(top, top + w * 4, shrunk.begin() + (h - 1) * w * 4));
    EXPECT_EQ(shrunk, fast);
    // The conversion against its formula, in doubles.
    for (int i = 0; i < w; ++i) {
        const double yv = 255.0 / 219 * (busy(0, i, 0) - 16), cr = 255.0 / 224 * (busy(2, i / 2, 0) - 128);
        const double r = std::clamp(yv + 1.402 * cr, 0.0, 255.0);
        EXPECT_NEAR(top[4 * i], r, 2.5) << "pixel " << i;
    }
}

}  // namespace
}  // namespace engine
