#include "engine/platform/sdl/AreaSplitter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

SDL_Vertex At(float x, float y, float u, float v) { return {{x, y}, {255, 255, 255, 255}, {u, v}}; }

double Cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint p) {
    return static_cast<double>(b.x - a.x) * (p.y - a.y) - static_cast<double>(b.y - a.y) * (p.x - a.x);
}

// Pieces holding `p` strictly inside.
int Holding(const std::vector<SDL_Vertex>& tris, SDL_FPoint p) {
    int n = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const double a = Cross(tris[i].position, tris[i + 1].position, p),
                     b = Cross(tris[i + 1].position, tris[i + 2].position, p),
                     c = Cross(tris[i + 2].position, tris[i].position, p);
        n += (a > 1e-6 && b > 1e-6 && c > 1e-6) || (a < -1e-6 && b < -1e-6 && c < -1e-6);
    }
    return n;
}

bool Inside(const SDL_Vertex* t, SDL_FPoint p) { return Holding({t[0], t[1], t[2]}, p) == 1; }

constexpr AreaSplitter::Target kScreen{2048, 1280, 720};

// A quad filling the screen with a large texture: each piece is small enough, the pieces cover every
// point of the quad once, and the two halves cut their shared edge at the same corners.
TEST(AreaSplitterTest, PiecesAreSmallEnoughAndMeetCornerToCorner) {
    const SDL_Vertex quad[6] = {At(0, 720, 0, 0), At(0, 0, 0, 1),    At(1280, 0, 1, 1),
                                At(0, 720, 0, 0), At(1280, 0, 1, 1), At(1280, 720, 1, 0)};
    ASSERT_TRUE(AreaSplitter::NeedsSplit(quad, 6, kScreen));
    std::vector<SDL_Vertex> halves[2];
    for (int h = 0; h < 2; ++h) AreaSplitter::Append(quad + 3 * h, 3, kScreen, halves[h]);
    std::vector<SDL_Vertex> all = halves[0];
    all.insert(all.end(), halves[1].begin(), halves[1].end());
    ASSERT_GT(all.size(), 6u);
    EXPECT_FALSE(AreaSplitter::NeedsSplit(all.data(), all.size(), kScreen));
    for (float y = 3.7f; y < 720; y += 31)
        for (float x = 2.3f; x < 1280; x += 29) ASSERT_EQ(Holding(all, {x, y}), 1) << x << "," << y;
    // Corners on the diagonal, from each half.
    std::set<std::pair<float, float>> onDiagonal[2];
    for (int h = 0; h < 2; ++h)
        for (const SDL_Vertex& v : halves[h])
            if (std::fabs(Cross({0, 720}, {1280, 0}, v.position)) < 1e-3)
                onDiagonal[h].insert({v.position.x, v.position.y});
    EXPECT_GT(onDiagonal[0].size(), 2u);
    EXPECT_EQ(onDiagonal[0], onDiagonal[1]);
    // Texture coordinates follow the position.
    for (const SDL_Vertex& v : all) {
        EXPECT_NEAR(v.tex_coord.x, v.position.x / 1280, 1e-5);
        EXPECT_NEAR(v.tex_coord.y, 1 - v.position.y / 720, 1e-5);
    }
}

// A triangle reaching far off the screen: the pieces cover what is on screen, and none lies wholly off it.
TEST(AreaSplitterTest, PiecesOffTheOutputAreDropped) {
    const SDL_Vertex tri[3] = {At(-20000, -20000, 0, 0), At(30000, 640, 1, 0.5f), At(640, 30000, 0.5f, 1)};
    std::vector<SDL_Vertex> out;
    AreaSplitter::Append(tri, 3, kScreen, out);
    ASSERT_FALSE(out.empty());
    EXPECT_LT(out.size(), 3u * 4096);
    for (size_t i = 0; i < out.size(); i += 3) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (size_t k = i; k < i + 3; ++k) {
            x0 = std::min(x0, out[k].position.x), x1 = std::max(x1, out[k].position.x);
            y0 = std::min(y0, out[k].position.y), y1 = std::max(y1, out[k].position.y);
        }
        ASSERT_TRUE(x1 >= 0 && y1 >= 0 && x0 <= 1280 && y0 <= 720) << "piece " << i / 3;
    }
    for (float y = 3.7f; y < 720; y += 31)
        for (float x = 2.3f; x < 1280; x += 29)
            if (Inside(tri, {x, y})) {
                ASSERT_EQ(Holding(out, {x, y}), 1) << x << "," << y;
            }
}

TEST(AreaSplitterTest, SmallTrianglesPassAsTheyAre) {
    const SDL_Vertex tri[3] = {At(10, 10, 0, 0), At(200, 10, 1, 0), At(10, 100, 0, 1)};
    EXPECT_FALSE(AreaSplitter::NeedsSplit(tri, 3, kScreen));
    std::vector<SDL_Vertex> out;
    AreaSplitter::Append(tri, 3, kScreen, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].position.x, 200);
}

}  // namespace
}  // namespace engine
