#include "engine/video/YuvToRgba.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {
// The conversion in steps of 1/64: Y' = ys·(Y − y0), R = Y' + rv·Cr, G = Y' − gu·Cb − gv·Cr, B = Y' + bu·Cb,
// with Cb, Cr centred on 0. Every sum but B's stays within 16 bits; B's passes 32767 only far above 255,
// where saturating at 32767 clamps to the same byte. So eight pixels go through one 128-bit register, and
// the plain loop (32-bit sums, clamped) gives the same pixels.
constexpr int kShift = 6;
struct Coefficients {
    std::int16_t ys, y0, rv, gu, gv, bu;
};

std::int16_t Fixed(double c) { return static_cast<std::int16_t>(std::lround(c * (1 << kShift))); }

Coefficients For(YuvMatrix matrix, bool fullRange) {
    // Kr and Kb of the matrix; the studio range scales luma by 255/219 and chroma by 255/224.
    const double kr = matrix == YuvMatrix::Bt709 ? 0.2126 : 0.299;
    const double kb = matrix == YuvMatrix::Bt709 ? 0.0722 : 0.114;
    const double kg = 1 - kr - kb;
    const double ys = fullRange ? 1.0 : 255.0 / 219.0, cs = fullRange ? 1.0 : 255.0 / 224.0;
    return {Fixed(ys),
            static_cast<std::int16_t>(fullRange ? 0 : 16),
            Fixed(2 * (1 - kr) * cs),
            Fixed(2 * (1 - kb) * kb / kg * cs),
            Fixed(2 * (1 - kr) * kr / kg * cs),
            Fixed(2 * (1 - kb) * cs)};
}

inline std::uint32_t Byte(int v) { return static_cast<std::uint32_t>(std::clamp(v >> kShift, 0, 255)); }

// One pixel as four bytes R, G, B, A in memory order.
inline std::uint32_t Pixel(int y, int cb, int cr, const Coefficients& c) {
    const int l = (y - c.y0) * c.ys + (1 << (kShift - 1));
    const std::uint32_t r = Byte(l + c.rv * cr);
    const std::uint32_t g = Byte(l - c.gu * cb - c.gv * cr);
    const std::uint32_t b = Byte(l + c.bu * cb);
    if constexpr (std::endian::native == std::endian::little)
        return r | g << 8 | b << 16 | 0xff000000u;
    else
        return r << 24 | g << 16 | b << 8 | 0xffu;
}

// A row whose chroma has one sample per two pixels (4:2:0, 4:2:2).
void RowHalfChroma(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, std::uint32_t* out,
                   int width, const Coefficients& c) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128), alpha = _mm_set1_epi8(-1);
    const __m128i y0 = _mm_set1_epi16(c.y0), ys = _mm_set1_epi16(c.ys),
                  round = _mm_set1_epi16(1 << (kShift - 1));
    const __m128i rv = _mm_set1_epi16(c.rv), gu = _mm_set1_epi16(c.gu), gv = _mm_set1_epi16(c.gv),
                  bu = _mm_set1_epi16(c.bu);
    auto eight = [&](__m128i luma, __m128i cb, __m128i cr, __m128i& r, __m128i& g, __m128i& b) {
        const __m128i l = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(luma, y0), ys), round);
        r = _mm_srai_epi16(_mm_adds_epi16(l, _mm_mullo_epi16(cr, rv)), kShift);
        g = _mm_srai_epi16(
            _mm_subs_epi16(_mm_subs_epi16(l, _mm_mullo_epi16(cb, gu)), _mm_mullo_epi16(cr, gv)), kShift);
        b = _mm_srai_epi16(_mm_adds_epi16(l, _mm_mullo_epi16(cb, bu)), kShift);
    };
    for (; x + 16 <= width; x += 16) {
        const __m128i luma = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x));
        std::int64_t uq, vq;
        std::memcpy(&uq, u + x / 2, 8);
        std::memcpy(&vq, v + x / 2, 8);
        const __m128i cb = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_cvtsi64_si128(uq), zero), c128);
        const __m128i cr = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_cvtsi64_si128(vq), zero), c128);
        __m128i r0, g0, b0, r1, g1, b1;
        eight(_mm_unpacklo_epi8(luma, zero), _mm_unpacklo_epi16(cb, cb), _mm_unpacklo_epi16(cr, cr), r0, g0,
              b0);
        eight(_mm_unpackhi_epi8(luma, zero), _mm_unpackhi_epi16(cb, cb), _mm_unpackhi_epi16(cr, cr), r1, g1,
              b1);
        const __m128i r = _mm_packus_epi16(r0, r1), g = _mm_packus_epi16(g0, g1),
                      b = _mm_packus_epi16(b0, b1);
        const __m128i rgLo = _mm_unpacklo_epi8(r, g), rgHi = _mm_unpackhi_epi8(r, g);
        const __m128i baLo = _mm_unpacklo_epi8(b, alpha), baHi = _mm_unpackhi_epi8(b, alpha);
        auto* o = reinterpret_cast<__m128i*>(out + x);
        _mm_storeu_si128(o + 0, _mm_unpacklo_epi16(rgLo, baLo));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(rgLo, baLo));
        _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(rgHi, baHi));
        _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(rgHi, baHi));
    }
#endif
    for (; x + 2 <= width; x += 2) {  // two pixels to a chroma sample
        const int cb = u[x / 2] - 128, cr = v[x / 2] - 128;
        out[x] = Pixel(y[x], cb, cr, c);
        out[x + 1] = Pixel(y[x + 1], cb, cr, c);
    }
    if (x < width) out[x] = Pixel(y[x], u[x / 2] - 128, v[x / 2] - 128, c);
}
}  // namespace

void YuvToRgbaBottomUp(const YuvPicture& p, std::uint8_t* rgba, int width, int height) {
    if (!p.y || !p.u || !p.v || p.width <= 0 || p.height <= 0 || width <= 0 || height <= 0) return;
    const Coefficients c = For(p.matrix, p.fullRange);
    auto rowOut = [&](int yOut) {
        return reinterpret_cast<std::uint32_t*>(rgba + static_cast<std::size_t>(height - 1 - yOut) *
                                                           static_cast<std::size_t>(width) * 4);
    };
    auto plane = [](const std::uint8_t* base, int stride, int row) {
        return base + static_cast<std::ptrdiff_t>(row) * stride;
    };
    if (p.width == width && p.height == height && p.shiftX == 1) {
        for (int yOut = 0; yOut < height; ++yOut)
            RowHalfChroma(plane(p.y, p.yStride, yOut), plane(p.u, p.uStride, yOut >> p.shiftY),
                          plane(p.v, p.vStride, yOut >> p.shiftY), rowOut(yOut), width, c);
        return;
    }
    // Full chroma, or a picture of another size: sample by sample, nearest first.
    for (int yOut = 0; yOut < height; ++yOut) {
        const int ys = static_cast<int>(static_cast<long long>(yOut) * p.height / height);
        const std::uint8_t* yRow = plane(p.y, p.yStride, ys);
        const std::uint8_t* uRow = plane(p.u, p.uStride, ys >> p.shiftY);
        const std::uint8_t* vRow = plane(p.v, p.vStride, ys >> p.shiftY);
        std::uint32_t* out = rowOut(yOut);
        for (int x = 0; x < width; ++x) {
            const int xs = static_cast<int>(static_cast<long long>(x) * p.width / width);
            out[x] = Pixel(yRow[xs], uRow[xs >> p.shiftX] - 128, vRow[xs >> p.shiftX] - 128, c);
        }
    }
}

}  // namespace engine
