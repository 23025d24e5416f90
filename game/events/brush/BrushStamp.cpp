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
