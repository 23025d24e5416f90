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

// Two triangles c0 c1 c2, c0 c2 c3 (a quad as the draw list puts it) filling an axis-aligned rectangle in one
// colour, u following x alone and v following y alone: cut at the tile edges into such rectangles, so each
// piece is still a rectangle of the texture. False (nothing appended) when the quad is no such rectangle.
bool AppendRectangle(const Vertex* q, bool repeat, std::vector<Vertex>& out) {
    auto same = [](const Vertex& a, const Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x &&
               a.uv.y == b.uv.y && a.color.r == b.color.r && a.color.g == b.color.g &&
               a.color.b == b.color.b && a.color.a == b.color.a;
    };
    if (!repeat || !same(q[0], q[3]) || !same(q[2], q[4])) return false;
    const Vertex* corner[4] = {&q[0], &q[1], &q[2], &q[5]};
    const Vertex& low = *corner[0];  // the corners' ends along x and y, with their coordinates
    float x[2] = {low.position.x, low.position.x}, y[2] = {low.position.y, low.position.y};
    float u[2] = {low.uv.x, low.uv.x}, v[2] = {low.uv.y, low.uv.y};
    for (const Vertex* c : corner) {
        if (!same(*c, Vertex{c->position, c->uv, low.color})) return false;
        if (c->position.x != x[0]) x[1] = c->position.x, u[1] = c->uv.x;
        if (c->position.y != y[0]) y[1] = c->position.y, v[1] = c->uv.y;
    }
    if (x[0] == x[1] || y[0] == y[1]) return false;
    for (const Vertex* c : corner) {
        const int i = c->position.x == x[0] ? 0 : 1, j = c->position.y == y[0] ? 0 : 1;
        if (c->position.x != x[i] || c->position.y != y[j] || c->uv.x != u[i] || c->uv.y != v[j])
            return false;
    }
    if (std::max({std::fabs(u[0]), std::fabs(u[1]), std::fabs(v[0]), std::fabs(v[1])}) >= 1e6f ||
        (std::fabs(u[1] - u[0]) + 2) * (std::fabs(v[1] - v[0]) + 2) > UvSplitter::kMaxTiles)
        return false;
    // The cuts along one axis: positions and coordinates from end 0 to end 1, at each tile edge between.
    struct Cut {
        float at, c;
    };
    auto cuts = [](float p0, float p1, float c0, float c1, std::vector<Cut>& list) {
        list.clear();
        list.push_back({p0, c0});
        const float lo = std::min(c0, c1), hi = std::max(c0, c1);
        const float step = c1 > c0 ? 1.f : -1.f;
        float edge = c1 > c0 ? std::floor(lo + kEpsilon) + 1 : std::ceil(hi - kEpsilon) - 1;
        for (; c1 > c0 ? edge < hi - kEpsilon : edge > lo + kEpsilon; edge += step)
            list.push_back({p0 + (p1 - p0) * (edge - c0) / (c1 - c0), edge});
        list.push_back({p1, c1});
    };
    static thread_local std::vector<Cut> xs, ys;
    cuts(x[0], x[1], u[0], u[1], xs);
    cuts(y[0], y[1], v[0], v[1], ys);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const float tu = std::floor(std::min(xs[i].c, xs[i + 1].c) + kEpsilon);
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const float tv = std::floor(std::min(ys[j].c, ys[j + 1].c) + kEpsilon);
            Vertex piece[4];
            for (int k = 0; k < 4; ++k) {
                const Vertex& c = *corner[k];
                const size_t a = i + (c.position.x == x[0] ? 0 : 1), b = j + (c.position.y == y[0] ? 0 : 1);
                piece[k] = {
                    {xs[a].at, ys[b].at}, {Fold(xs[a].c, tu, true), Fold(ys[b].c, tv, true)}, low.color};
            }
            for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(piece[k]);
        }
    }
    return true;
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
    for (std::uint32_t i = 0; i + 3 <= count;) {
        if (i + 6 <= count && AppendRectangle(v + i, repeat, out)) {
            i += 6;
            continue;
        }
        AppendTriangle(v + i, repeat, out);
        i += 3;
    }
}

}  // namespace engine
