#include "engine/video/YuvToRgba.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {
namespace {
// The conversion in 1/2^kBits steps: R = Y' + rv·V', G = Y' − gu·U' − gv·V', B = Y' + bu·U', with
// Y' = ys·(Y − y0) and U', V' centred on 128.
constexpr int kBits = 14;
struct Coefficients {
    int ys, y0, rv, gu, gv, bu;
};

constexpr int Fixed(double c) { return static_cast<int>(c * (1 << kBits) + 0.5); }

Coefficients For(YuvMatrix matrix, bool fullRange) {
    // Kr, Kb of the matrix; the range scales luma by 255/219 and chroma by 255/224.
    const double kr = matrix == YuvMatrix::Bt709 ? 0.2126 : 0.299;
    const double kb = matrix == YuvMatrix::Bt709 ? 0.0722 : 0.114;
    const double kg = 1 - kr - kb;
    const double ys = fullRange ? 1.0 : 255.0 / 219.0, cs = fullRange ? 1.0 : 255.0 / 224.0;
    return {Fixed(ys),
            fullRange ? 0 : 16,
            Fixed(2 * (1 - kr) * cs),
            Fixed(2 * (1 - kb) * kb / kg * cs),
            Fixed(2 * (1 - kr) * kr / kg * cs),
            Fixed(2 * (1 - kb) * cs)};
}

inline std::uint8_t Clamp(int v) {
    v >>= kBits;
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// One output row from luma row `y` and chroma rows `u`, `v` of the same size (4:2:0 and 4:2:2 pictures
// have their chroma widened into these first, so this loop stays simple enough to vectorise).
void Row(const std::uint8_t* __restrict y, const std::uint8_t* __restrict u, const std::uint8_t* __restrict v,
         std::uint8_t* __restrict out, int width, const Coefficients& c) {
    for (int x = 0; x < width; ++x) {
        const int l = (y[x] - c.y0) * c.ys + (1 << (kBits - 1));
        const int cb = u[x] - 128, cr = v[x] - 128;
        out[4 * x + 0] = Clamp(l + c.rv * cr);
        out[4 * x + 1] = Clamp(l - c.gu * cb - c.gv * cr);
        out[4 * x + 2] = Clamp(l + c.bu * cb);
        out[4 * x + 3] = 255;
    }
}

// Chroma row `src` (one sample per 2^shift pixels) at every pixel of the row.
void Widen(const std::uint8_t* __restrict src, std::uint8_t* __restrict out, int width, int shift) {
    if (shift == 0) {
        std::copy(src, src + width, out);
        return;
    }
    const int pairs = width / 2;
    for (int i = 0; i < pairs; ++i) out[2 * i] = out[2 * i + 1] = src[i];
    if (width & 1) out[width - 1] = src[pairs];
}
}  // namespace

void YuvToRgbaBottomUp(const YuvPicture& p, std::uint8_t* rgba, int width, int height) {
    if (!p.y || !p.u || !p.v || p.width <= 0 || p.height <= 0 || width <= 0 || height <= 0) return;
    const Coefficients c = For(p.matrix, p.fullRange);
    const auto row = static_cast<std::size_t>(width) * 4;
    // Rows of widened chroma and, for a picture of another size, of resampled luma. Kept per thread
    // so a frame costs no allocation once the first has been shown.
    thread_local std::vector<std::uint8_t> scratch;
    const auto w = static_cast<std::size_t>(width);
    if (scratch.size() < 3 * w) scratch.resize(3 * w);
    std::uint8_t *us = scratch.data(), *vs = us + w, *ys = vs + w;
    const bool same = p.width == width && p.height == height;
    for (int yOut = 0; yOut < height; ++yOut) {
        const int ySrc = same ? yOut : static_cast<int>(static_cast<long long>(yOut) * p.height / height);
        const std::uint8_t* yRow = p.y + static_cast<std::ptrdiff_t>(ySrc) * p.yStride;
        const std::uint8_t* uRow = p.u + static_cast<std::ptrdiff_t>(ySrc >> p.shiftY) * p.uStride;
        const std::uint8_t* vRow = p.v + static_cast<std::ptrdiff_t>(ySrc >> p.shiftY) * p.vStride;
        if (same) {
            Widen(uRow, us, width, p.shiftX);
            Widen(vRow, vs, width, p.shiftX);
        } else {
            for (int x = 0; x < width; ++x) {
                const int xs = static_cast<int>(static_cast<long long>(x) * p.width / width);
                ys[x] = yRow[xs];
                us[x] = uRow[xs >> p.shiftX];
                vs[x] = vRow[xs >> p.shiftX];
            }
            yRow = ys;
        }
        Row(yRow, us, vs, rgba + static_cast<std::size_t>(height - 1 - yOut) * row, width, c);
    }
}

}  // namespace engine
