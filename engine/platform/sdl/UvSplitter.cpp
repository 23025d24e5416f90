#include "engine/platform/sdl/UvSplitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Coordinates this close to a tile edge count as on it, so rounding does not cut slivers.
constexpr float kEpsilon = 1e-4f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFarEdge = 1 - 1e-4f;
// A triangle cut by four lines has at most seven corners.
using Polygon = std::array<Vertex, 8>;

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t),
            Color::Lerp(a.color, b.color, t)};
}

float Coord(const Vertex& v, int axis) { return axis == 0 ? v.uv.x : v.uv.y; }

// Keeps the part of the polygon where sign * (coord - edge) >= 0.
int ClipPolygon(const Polygon& in, int n, int axis, float edge, float sign, Polygon& out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vertex& a = in[static_cast<size_t>(i)];
        const Vertex& b = in[static_cast<size_t>((i + 1) % n)];
        float da = sign * (Coord(a, axis) - edge), db = sign * (Coord(b, axis) - edge);
        if (da >= 0) out[static_cast<size_t>(m++)] = a;
        if ((da >= 0) != (db >= 0)) out[static_cast<size_t>(m++)] = Lerp(a, b, da / (da - db));
    }
    return m;
}

// The tile intervals a coordinate range touches: whole tiles when repeating; below 0, [0, 1] and above
// 1 when clamping.
struct Tiles {
    bool repeat = false;
    long first = 0;  // repeating: tiles first..first + count - 1
    int count = 0;
    std::array<std::array<float, 2>, 3> clamped{};

    Tiles(float lo, float hi, bool repeating) : repeat(repeating) {
        if (repeat) {
            first = static_cast<long>(std::floor(lo + kEpsilon));
            long last = std::max(static_cast<long>(std::ceil(hi - kEpsilon)) - 1, first);
            count = static_cast<int>(last - first + 1);
            return;
        }
        if (lo < -kEpsilon) clamped[static_cast<size_t>(count++)] = {-kInf, 0};
        if (hi > kEpsilon && lo < 1 - kEpsilon) clamped[static_cast<size_t>(count++)] = {0, 1};
        if (hi > 1 + kEpsilon) clamped[static_cast<size_t>(count++)] = {1, kInf};
        if (count == 0) clamped[static_cast<size_t>(count++)] = {0, 1};
    }
    std::array<float, 2> operator[](int i) const {
        if (!repeat) return clamped[static_cast<size_t>(i)];
        auto t = static_cast<float>(first + i);
        return {t, t + 1};
    }
};

// Moves a piece's coordinates into [0, 1]: back by whole tiles when repeating, onto the edge otherwise.
float Fold(float c, float tileStart, bool repeat) {
    if (repeat && std::isfinite(tileStart)) c -= tileStart;
    // Pinned just inside the far edge: SDL's software renderer samples a run of u = 1 as texel 0.
    if (!repeat && c >= 1) return kFarEdge;
    return c >= 0 ? std::min(c, 1.f) : 0.f;  // not a number: 0
}

void AppendTriangle(const Vertex* tri, bool repeat, std::vector<Vertex>& out) {
    float u0 = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
    float u1 = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
    float v0 = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
    float v1 = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
    // A stray coordinate (huge, or not a number) clamps rather than cutting thousands of tiles.
    constexpr float kFar = 1e6f;
    bool sane = std::max({-u0, u1, -v0, v1}) < kFar;
    if (repeat && !(sane && (u1 - u0 + 2) * (v1 - v0 + 2) <= UvSplitter::kMaxTiles)) repeat = false;
    Tiles us(u0, u1, repeat), vs(v0, v1, repeat);
    for (int i = 0; i < us.count; ++i) {
        for (int j = 0; j < vs.count; ++j) {
            Polygon a{}, b{};
            a[0] = tri[0], a[1] = tri[1], a[2] = tri[2];
            int n = 3;
            const auto tu = us[i], tv = vs[j];
            const float edges[4][3] = {{0, tu[0], 1}, {0, tu[1], -1}, {1, tv[0], 1}, {1, tv[1], -1}};
            for (const auto& e : edges) {
                if (!std::isfinite(e[1]) || n < 3) continue;
                float lo = e[0] == 0 ? u0 : v0, hi = e[0] == 0 ? u1 : v1;
                if ((e[2] > 0 && lo >= e[1] - kEpsilon) || (e[2] < 0 && hi <= e[1] + kEpsilon)) continue;
                n = ClipPolygon(a, n, static_cast<int>(e[0]), e[1], e[2], b);
                std::swap(a, b);
            }
            if (n < 3) continue;
            for (int k = 0; k < n; ++k) {
                Vertex& p = a[static_cast<size_t>(k)];
                p.uv = {Fold(p.uv.x, tu[0], repeat), Fold(p.uv.y, tv[0], repeat)};
            }
            for (size_t k = 1; k + 1 < static_cast<size_t>(n); ++k) {
                out.push_back(a[0]);
                out.push_back(a[k]);
                out.push_back(a[k + 1]);
            }
        }
    }
}
}  // namespace

bool UvSplitter::NeedsSplit(const Vertex* v, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const Vector2 uv = v[i].uv;
        if (uv.x < -kEpsilon || uv.y < -kEpsilon || uv.x > 1 + kEpsilon || uv.y > 1 + kEpsilon) return true;
    }
    return false;
}

void UvSplitter::Append(const Vertex* v, std::uint32_t count, bool repeat, std::vector<Vertex>& out) {
    for (std::uint32_t i = 0; i + 3 <= count; i += 3) AppendTriangle(v + i, repeat, out);
}

}  // namespace engine
