#include "engine/platform/sdl/UvSplitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

// A 4×2 pixel quad whose texture coordinates run over `uv`, as two triangles.
std::vector<Vertex> Quad(Rect uv) {
    const Vertex bl{{0, 0}, {uv.x, uv.y}, Color::white()},
        tl{{0, 2}, {uv.x, uv.y + uv.height}, Color::white()};
    const Vertex tr{{4, 2}, {uv.x + uv.width, uv.y + uv.height}, Color{0, 0, 0, 1}};
    const Vertex br{{4, 0}, {uv.x + uv.width, uv.y}, Color::white()};
    return {bl, tl, tr, bl, tr, br};
}

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The texture coordinates the pieces give at `p` (barycentric within the piece that holds it).
std::optional<Vector2> UvAt(const std::vector<Vertex>& tris, Vector2 p) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vertex &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
        float area = Cross(a.position, b.position, c.position);
        if (std::fabs(area) < 1e-9f) continue;
        float wa = Cross(b.position, c.position, p) / area, wb = Cross(c.position, a.position, p) / area;
        float wc = 1 - wa - wb;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        return a.uv * wa + b.uv * wb + c.uv * wc;
    }
    return std::nullopt;
}

float Area(const std::vector<Vertex>& tris) {
    float sum = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        sum += std::fabs(Cross(tris[i].position, tris[i + 1].position, tris[i + 2].position)) / 2;
    return sum;
}

struct Case {
    const char* name;
    Rect uv;
    bool repeat;
};

class UvSplitterTest : public testing::TestWithParam<Case> {};

// Wherever a point lies, the pieces sample what a wrapping (or edge-clamping) GPU would, from
// coordinates within [0, 1], and the pieces cover the quad exactly once.
TEST_P(UvSplitterTest, PiecesSampleWhatTheWrapModeWould) {
    const Case& c = GetParam();
    const std::vector<Vertex> quad = Quad(c.uv);
    EXPECT_TRUE(UvSplitter::NeedsSplit(quad.data(), 6));
    std::vector<Vertex> out;
    UvSplitter::Append(quad.data(), 6, c.repeat, out);
    ASSERT_EQ(out.size() % 3, 0u);
    EXPECT_GT(out.size(), 6u);
    EXPECT_NEAR(Area(out), 8.f, 1e-3f);
    for (const Vertex& v : out) {
        EXPECT_GE(v.uv.x, 0.f);
        EXPECT_LE(v.uv.x, 1.f);
        EXPECT_GE(v.uv.y, 0.f);
        EXPECT_LE(v.uv.y, 1.f);
    }
    for (float y = 0.13f; y < 2; y += 0.31f) {
        for (float x = 0.07f; x < 4; x += 0.29f) {
            const Vector2 want{c.uv.x + c.uv.width * x / 4, c.uv.y + c.uv.height * y / 2};
            auto fold = [&](float t) { return c.repeat ? t - std::floor(t) : std::clamp(t, 0.f, 1.f); };
            auto got = UvAt(out, {x, y});
            ASSERT_TRUE(got) << "no piece at " << x << "," << y;
            EXPECT_NEAR(got->x, fold(want.x), 2e-3f) << "at " << x << "," << y;
            EXPECT_NEAR(got->y, fold(want.y), 2e-3f) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UvSplitterTest,
                         testing::Values(Case{"RepeatAcross", {0, 0, 3, 1}, true},
                                         Case{"RepeatBothWaysFromBelowZero", {-1.25f, -0.5f, 2.5f, 2}, true},
                                         Case{"RepeatFarAway", {40.2f, 7.1f, 1.5f, 0.5f}, true},
                                         Case{"ClampOutside", {-0.5f, -0.25f, 2, 1.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UvSplitterTest, LeavesCoordinatesInsideAlone) {
    const std::vector<Vertex> inside = Quad({0, 0, 1.00001f, 1});  // rounding past the edge is not outside
    EXPECT_FALSE(UvSplitter::NeedsSplit(inside.data(), 6));
    std::vector<Vertex> out;
    UvSplitter::Append(inside.data(), 6, true, out);  // one tile: only shifted, not cut
    EXPECT_EQ(out.size(), 6u);
}

TEST(UvSplitterTest, KeepsColoursAlongTheCut) {
    std::vector<Vertex> out;
    const std::vector<Vertex> quad = Quad({0, 0, 2, 1});
    UvSplitter::Append(quad.data(), 6, true, out);
    // The top right corner is black, the others white: a cut vertex halfway along the top edge is grey.
    bool found = false;
    for (const Vertex& v : out) {
        if (std::fabs(v.position.x - 2) < 1e-4f && std::fabs(v.position.y - 2) < 1e-4f) {
            EXPECT_NEAR(v.color.r, 0.5f, 1e-4f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// A sliding texture's quad: cut at the tile edges into quads of the same shape, so each piece is still a
// rectangle of the texture (which SDL's software renderer can copy rather than rasterise).
TEST(UvSplitterTest, ARepeatingRectangleIsCutIntoRectangles) {
    std::vector<Vertex> quad = Quad({0.25f, 0, 1.5f, 2});  // u 0.25..1.75 over x 0..4, v 0..2 over y 0..2
    for (Vertex& v : quad) v.color = Color::white();
    std::vector<Vertex> out;
    UvSplitter::Append(quad.data(), 6, true, out);
    ASSERT_EQ(out.size(), 4u * 6u);
    for (size_t i = 0; i < out.size(); i += 6) {
        const Vertex* q = out.data() + i;
        EXPECT_TRUE(q[0].position == q[3].position && q[0].uv == q[3].uv);
        EXPECT_TRUE(q[2].position == q[4].position && q[2].uv == q[4].uv);
        EXPECT_EQ(q[0].position.x, q[1].position.x);  // the sides stay upright
        EXPECT_EQ(q[1].position.y, q[2].position.y);
        EXPECT_EQ(q[2].position.x, q[5].position.x);
    }
    EXPECT_NEAR(Area(out), 8, 1e-4f);
    for (const Vector2 p :
         {Vector2{0.5f, 0.5f}, Vector2{3.5f, 0.5f}, Vector2{1.5f, 1.5f}, Vector2{3, 1.9f}}) {
        const std::optional<Vector2> uv = UvAt(out, p);
        ASSERT_TRUE(uv.has_value());
        const float u = 0.25f + 1.5f * p.x / 4, v = p.y;
        EXPECT_NEAR(uv->x, u - std::floor(u), 1e-4f) << p.x << "," << p.y;
        EXPECT_NEAR(uv->y, v - std::floor(v), 1e-4f) << p.x << "," << p.y;
    }
}

TEST(UvSplitterTest, AStrayHugeCoordinateClampsInsteadOfCuttingThousandsOfTiles) {
    std::vector<Vertex> out;
    const std::vector<Vertex> quad = Quad({0, 0, 1e5f, 1});
    UvSplitter::Append(quad.data(), 6, true, out);
    EXPECT_LE(out.size(), 6u * 7u);
    for (const Vertex& v : out) EXPECT_LE(v.uv.x, 1.f);
}

}  // namespace
}  // namespace engine
