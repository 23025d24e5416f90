#include "game/events/brush/BrushStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {
using namespace engine;

void BrushStamp::Box::Add(int x, int y) {
    xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    ymin = std::min(ymin, y), ymax = std::max(ymax, y);
}

void BrushStamp::Box::MarkOn(Texture2D& texture) const {
    texture.MarkDirty(xmin, ymin, xmax - xmin + 1, ymax - ymin + 1);
}

BrushStamp::Window BrushStamp::WindowAt(Vector2 u, Vector2 size, int width, int height, float rx, float ry) {
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    const int cx = static_cast<int>((fw / size.x) * u.x);
    const int cy = static_cast<int>((fh / size.y) * u.y);
    auto edge = [](float v, float limit) { return static_cast<int>(std::floor(std::clamp(v, 0.f, limit))); };
    return {edge(static_cast<float>(cx) - rx, fw), edge(static_cast<float>(cx) + rx, fw),
            edge(static_cast<float>(cy) - ry, fh), edge(static_cast<float>(cy) + ry, fh)};
}

Color32 BrushStamp::ToColor32(Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void BrushStamp::Fill(Color32* dst, int n, Color32 c) {
    int i = 0;
#if defined(__SSE2__)
    std::uint32_t bits;
    std::memcpy(&bits, &c, sizeof bits);
    const __m128i four = _mm_set1_epi32(static_cast<int>(bits));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), four);
#endif
    for (; i < n; ++i) dst[i] = c;
}

void BrushStamp::Add(const Texture2D& texture, const BrushPointList& points, const Frame& frame,
                     Vector2 centre, Window window, float radiusSquared, bool colours) {
    const auto [xmin, xmax, ymin, ymax] = window;
    if (xmin >= xmax || ymin >= ymax) return;
    const int W = texture.width();
    const float fw = static_cast<float>(W), fh = static_cast<float>(texture.height());
    const Vector2 corner = frame.corner, size = frame.size;

    // Along a row the distance to the centre falls and then rises, so the pixels within the circle form
    // one stretch [a, b), which follows the rows with a few steps of its ends. The test is the written
    // one, in the same float operations: |P - centre|² <= radius², P = corner + size × pixel / texture size.
    m_columnDistance.resize(static_cast<std::size_t>(xmax - xmin));
    int nearest = xmin;
    for (int x = xmin; x < xmax; ++x) {
        const float dx = corner.x + size.x * static_cast<float>(x) / fw - centre.x;
        m_columnDistance[static_cast<std::size_t>(x - xmin)] = dx * dx;
        if (dx * dx < m_columnDistance[static_cast<std::size_t>(nearest - xmin)]) nearest = x;
    }
    const float* columnDistance = m_columnDistance.data() - xmin;
    const Color32* pixels = texture.GetPixels32().data();
    int a = nearest, b = nearest;
    for (int y = ymin; y < ymax; ++y) {
        const float dy = corner.y + size.y * static_cast<float>(y) / fh - centre.y;
        const float dy2 = dy * dy;
        auto inside = [&](int x) { return columnDistance[x] + dy2 <= radiusSquared; };
        if (!inside(nearest)) continue;
        while (a > xmin && inside(a - 1)) --a;
        while (!inside(a)) ++a;
        b = std::max(b, a + 1);
        while (b < xmax && inside(b)) ++b;
        while (!inside(b - 1)) --b;
        m_spans.push_back({y, a, b});
        // The rows lie a texture width apart: their memory is asked for now, written a little later.
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(W);
        for (int x = a; x < b; x += 16) {
            __builtin_prefetch(pixels + at + x, 1);
            if (colours) points.Prefetch(x, y);
        }
    }
}

void BrushStamp::AddSpan(const Color32* pixels, const BrushPointList& points, int W, Span span,
                         bool colours) {
    m_spans.push_back(span);
    const std::size_t at = static_cast<std::size_t>(span.y) * static_cast<std::size_t>(W);
    for (int x = span.x0; x < span.x1; x += 16) {
        __builtin_prefetch(pixels + at + x, 1);
        if (colours) points.Prefetch(x, span.y);
    }
}

namespace {
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ (seed + 1) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}
float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.f / 16777216.f); }

// The x-section [lo, hi] of the row at height y through the circle of radius r moved from a to b;
// false when the row misses it. The shape is convex, so the section is one stretch: the union of the
// sections of its two end discs and of the band between them.
bool Section(Vector2 a, Vector2 b, float r, float y, float& lo, float& hi) {
    lo = INFINITY, hi = -INFINITY;
    auto disc = [&](Vector2 c) {
        const float dy = y - c.y;
        if (dy * dy > r * r) return;
        const float h = std::sqrt(r * r - dy * dy);
        lo = std::min(lo, c.x - h), hi = std::max(hi, c.x + h);
    };
    disc(a);
    disc(b);
    const Vector2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 1e-6f) {
        const Vector2 u{d.x / length, d.y / length};
        // along := (x - a.x) u.x + (y - a.y) u.y in [0, length]; across := (y - a.y) u.x - (x - a.x) u.y
        // in [-r, r]: each a stretch of x, or every x or none where its slope is 0.
        float from = -INFINITY, to = INFINITY;
        auto keep = [&](float slope, float offset, float min, float max) {
            if (std::fabs(slope) < 1e-6f) {
                if (offset < min || offset > max) from = INFINITY;
                return;
            }
            float p = (min - offset) / slope, q = (max - offset) / slope;
            if (p > q) std::swap(p, q);
            from = std::max(from, p), to = std::min(to, q);
        };
        const float ry = y - a.y;
        keep(u.x, -a.x * u.x + ry * u.y, 0, length);
        keep(-u.y, ry * u.x + a.x * u.y, -r, r);
        if (from <= to) lo = std::min(lo, from), hi = std::max(hi, to);
    }
    return lo <= hi;
}
}  // namespace

float BrushStamp::Threshold(int x, int y, std::uint32_t seed) {
    // Value noise on a lattice of kCell pixels, smoothly blended, half and half with a grain per pixel;
    // all of it repeats every kTile pixels.
    constexpr std::uint32_t kCell = 8, kCells = kTile / kCell;
    const auto ux = static_cast<std::uint32_t>(x) % kTile, uy = static_cast<std::uint32_t>(y) % kTile;
    const std::uint32_t gx = ux / kCell, gy = uy / kCell, nx = (gx + 1) % kCells, ny = (gy + 1) % kCells;
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float fx = smooth(static_cast<float>(ux % kCell) / kCell),
                fy = smooth(static_cast<float>(uy % kCell) / kCell);
    const float bottom = Unit(Hash(gx, gy, seed)) * (1 - fx) + Unit(Hash(nx, gy, seed)) * fx;
    const float top = Unit(Hash(gx, ny, seed)) * (1 - fx) + Unit(Hash(nx, ny, seed)) * fx;
    const float blotch = bottom * (1 - fy) + top * fy;
    return std::min(0.5f * blotch + 0.5f * Unit(Hash(ux, uy, ~seed)), 0.99999f);
}

void BrushStamp::AddSweep(const Texture2D& texture, const BrushPointList& points, const Frame& frame,
                          Vector2 from, Vector2 to, float radius, float rim, std::uint32_t seed,
                          bool colours) {
    if (!(radius > 0) || !(frame.size.x > 0) || !(frame.size.y > 0)) return;
    const int W = texture.width(), H = texture.height();
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    const Vector2 corner = frame.corner, size = frame.size;
    rim = std::clamp(rim, 0.f, radius);
    const float inner = radius - rim;
    // Pixel coordinates whose integers are the pixels' centres, kept just around the picture (a brush far
    // off it stays in range).
    auto column = [&](float wx) { return std::clamp((wx - corner.x) * fw / size.x - 0.5f, -2.f, fw + 1); };
    auto row = [&](float wy) { return std::clamp((wy - corner.y) * fh / size.y - 0.5f, -2.f, fh + 1); };
    const int ymin = std::max(0, static_cast<int>(std::ceil(row(std::min(from.y, to.y) - radius))));
    const int ymax = std::min(H - 1, static_cast<int>(std::floor(row(std::max(from.y, to.y) + radius))));
    const Vector2 d{to.x - from.x, to.y - from.y};
    const float length2 = d.x * d.x + d.y * d.y;
    const float inverse2 = length2 > 0 ? 1 / length2 : 0;
    // The x of pixel x's centre from `from`: left + pitch × x.
    const float pitch = size.x / fw, left = corner.x + 0.5f * pitch - from.x;
    const Color32* pixels = texture.GetPixels32().data();
    if (m_rimTile.empty() || m_rimSeed != seed) {
        m_rimTile.resize(static_cast<std::size_t>(kTile) * kTile);
        for (int ty = 0; ty < kTile; ++ty)
            for (int tx = 0; tx < kTile; ++tx)
                m_rimTile[static_cast<std::size_t>(ty) * kTile + static_cast<std::size_t>(tx)] =
                    static_cast<std::uint8_t>(Threshold(tx, ty, seed) * 256.f);
        m_rimSeed = seed;
    }
    for (int i = 0; i < 256; ++i) {
        const float reach = radius - rim * (static_cast<float>(i) + 0.5f) / 256.f;
        m_reach2[i] = reach * reach;
    }
    for (int y = ymin; y <= ymax; ++y) {
        const float wy = corner.y + size.y * (static_cast<float>(y) + 0.5f) / fh;
        float lo, hi;
        if (!Section(from, to, radius, wy, lo, hi)) continue;
        const int x0 = std::max(0, static_cast<int>(std::ceil(column(lo))));
        const int x1 = std::min(W, static_cast<int>(std::floor(column(hi))) + 1);
        if (x0 >= x1) continue;
        // The core, whole; the rim on either side of it, pixel by pixel.
        int c0 = x1, c1 = x1;
        if (inner > 0 && Section(from, to, inner, wy, lo, hi)) {
            c0 = std::clamp(static_cast<int>(std::ceil(column(lo))), x0, x1);
            c1 = std::clamp(static_cast<int>(std::floor(column(hi))) + 1, c0, x1);
        }
        if (c0 < c1) AddSpan(pixels, points, W, {y, c0, c1}, colours);
        auto edge = [&](int a, int b) {
            int open = -1, last = -2;
            auto flush = [&] {
                if (open >= 0) AddSpan(pixels, points, W, {y, open, last + 1}, colours);
                open = -1;
            };
            const std::uint8_t* tile = m_rimTile.data() + static_cast<std::size_t>(y & (kTile - 1)) * kTile;
            const float py = wy - from.y;
            points.EachInRow(y, a, b, [&](int x) {
                const float px = left + pitch * static_cast<float>(x);
                const float t = std::clamp((px * d.x + py * d.y) * inverse2, 0.f, 1.f);
                const float ex = px - t * d.x, ey = py - t * d.y;
                if (ex * ex + ey * ey > m_reach2[tile[x & (kTile - 1)]]) return;
                if (x != last + 1) {
                    flush();
                    open = x;
                }
                last = x;
            });
            flush();
        };
        edge(x0, c0);
        edge(c1, x1);
    }
}

void BrushStamp::Paint(Texture2D& texture, BrushPointList& points, const Color32* eraseColor, Box& written,
                       bool mask) {
    Color32* pixels = texture.data();
    const std::size_t W = static_cast<std::size_t>(texture.width());
    for (const Span& span : m_spans) {
        Color32* row = pixels + static_cast<std::size_t>(span.y) * W;
        if (mask && eraseColor) {
            Fill(row + span.x0, span.x1 - span.x0, *eraseColor);
            written.Add(span.x0, span.y);
            written.Add(span.x1 - 1, span.y);
        }
        points.TakeSpan(span.y, span.x0, span.x1, [&](int x0, int x1) {
            if (mask) {
                if (!eraseColor)
                    for (int x = x0; x < x1; ++x) row[x] = points.ColorAt(x, span.y);
            } else if (eraseColor)
                Fill(row + x0, x1 - x0, *eraseColor);
            else
                points.CopyAlphas(span.y, x0, x1, row);
            written.Add(x0, span.y);
            written.Add(x1 - 1, span.y);
        });
    }
    m_spans.clear();
}

}  // namespace game
