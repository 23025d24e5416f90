/*
 * Copies triangles to an output list, cutting those whose area times texture size is over
 * kMaxProduct. Product measures a triangle, Levels turns that into a number of halvings, and
 * AppendTriangle cuts that deep with a stack of its own instead of recursion. NeedsSplit makes the
 * same measurement without writing anything, so a caller can tell beforehand whether Append would
 * cut.
 */
#include "engine/platform/sdl/AreaSplitter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {
// The cross product is twice the area, hence the / 2. Half of a 1920x1080 quad with a 2048 texture
// gives 8 * 1036800 * 2048, about 1.7e10.
double Product(const SDL_Vertex* t, const AreaSplitter::Target& target) {
    const SDL_FPoint a = t[0].position, b = t[1].position, c = t[2].position;
    const double cross = static_cast<double>(b.x - a.x) * static_cast<double>(c.y - a.y) -
                         static_cast<double>(b.y - a.y) * static_cast<double>(c.x - a.x);
    return 8.0 * std::fabs(cross) / 2 * std::max(target.texels, 1);
}

// The halvings that bring `product` within the limit (each quarters the area); none for a triangle with
// a corner not a number, which SDL gets as it is.
int Levels(double product) {
    if (!std::isfinite(product)) return 0;
    int levels = 0;
    // That 1.7e10 takes two rounds: / 16 is 1.06e9, under the limit of 1.07e9, so 16 pieces. The
    // cap on levels also bounds the stack in AppendTriangle.
    while (product > AreaSplitter::kMaxProduct && levels < AreaSplitter::kMaxLevels) {
        product /= 4;
        ++levels;
    }
    return levels;
}

// The sum is an int, so 255 + 255 does not wrap; halves round up, 10 and 13 giving 12.
std::uint8_t Mean(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b + 1) / 2); }

// The same for both orders of `a` and `b`, so neighbouring pieces share their corners exactly.
SDL_Vertex Middle(const SDL_Vertex& a, const SDL_Vertex& b) {
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {Mean(a.color.r, b.color.r), Mean(a.color.g, b.color.g), Mean(a.color.b, b.color.b),
             Mean(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

using Triangle = std::array<SDL_Vertex, 3>;

// True only when all three corners lie beyond the same edge. A piece touching an edge, or past a
// corner diagonally, may be kept, which costs drawing but loses nothing visible.
bool OffTarget(const Triangle& t, const AreaSplitter::Target& target) {
    auto all = [&t](auto outside) {
        return outside(t[0].position) && outside(t[1].position) && outside(t[2].position);
    };
    return all([](SDL_FPoint p) { return p.x < 0; }) || all([](SDL_FPoint p) { return p.y < 0; }) ||
           all([&](SDL_FPoint p) { return p.x > target.width; }) ||
           all([&](SDL_FPoint p) { return p.y > target.height; });
}

void AppendTriangle(const SDL_Vertex* tri, const AreaSplitter::Target& target, std::vector<SDL_Vertex>& out) {
    const int levels = Levels(Product(tri, target));
    if (levels == 0) {
        out.insert(out.end(), tri, tri + 3);
        return;
    }
    struct Piece {
        Triangle v;
        int levels;
    };
    // Depth first: three pieces wait at each level, besides the one being cut.
    std::array<Piece, 3 * AreaSplitter::kMaxLevels + 1> stack;
    // A cut takes one piece off and puts four on, a net three per level: at most 3 * 12 + 1 = 37.
    size_t size = 0;
    stack[size++] = {{tri[0], tri[1], tri[2]}, levels};
    while (size > 0) {
        // A copy, because the pushes below overwrite this slot while its corners are still being
        // read.
        const Piece p = stack[--size];
        // Tested before cutting, so one test drops all the pieces this one would have become.
        if (OffTarget(p.v, target)) continue;
        if (p.levels == 0) {
            out.insert(out.end(), p.v.begin(), p.v.end());
            continue;
        }
        const SDL_Vertex &a = p.v[0], &b = p.v[1], &c = p.v[2];
        const SDL_Vertex ab = Middle(a, b), bc = Middle(b, c), ca = Middle(c, a);
        const int next = p.levels - 1;
        // Three corner pieces and the middle one, each a quarter of the area and wound the same
        // way as the parent.
        stack[size++] = {{a, ab, ca}, next};
        stack[size++] = {{ab, b, bc}, next};
        stack[size++] = {{ca, bc, c}, next};
        stack[size++] = {{ab, bc, ca}, next};
    }
}
}  // namespace

bool AreaSplitter::NeedsSplit(const SDL_Vertex* v, std::size_t count, const Target& target) {
    for (std::size_t i = 0; i + 3 <= count; i += 3)
        if (Levels(Product(v + i, target)) > 0) return true;
    return false;
}

void AreaSplitter::Append(const SDL_Vertex* v, std::size_t count, const Target& target,
                          std::vector<SDL_Vertex>& out) {
    // `v` must not point into `out`, whose growth would move the vertices being read. One or two
    // vertices left over at the end are ignored.
    for (std::size_t i = 0; i + 3 <= count; i += 3) AppendTriangle(v + i, target, out);
}

}  // namespace engine
