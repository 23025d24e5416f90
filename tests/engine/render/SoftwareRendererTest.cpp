/*
 * Checks the software renderer pixel by pixel: which pixels a shape covers, how colours blend, and
 * how stencil, clip rectangle and texture sampling decide what shows. A test builds a DrawList
 * with Frame, appends quads through Box or raw triangles, renders it and reads single pixels back,
 * with y counted from the bottom. Shapes are given in pixel units, so the expected values can be
 * worked out by hand from the pixel centres. The last two tests follow the finished picture out
 * through ReadPixels and a PNG file.
 */
#include "engine/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "SceneDrawerTestScene.h"
#include "engine/platform/Player.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/system/Paths.h"
#include "support/TempDir.h"

namespace engine {
namespace {

DrawList Frame(int w, int h, Color clear = Color::black()) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.clearColor = clear;
    return list;
}

// The corners go round from bottom left over top left and top right to bottom right, the order in
// which AddQuad pairs them with uv. The sampling cases rely on u growing from left to right.
void Box(DrawList& list, const DrawCommand& state, Rect r, Color color, Rect uv = {0, 0, 1, 1}) {
    const Vector2 c[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    list.AddQuad(state, c, uv, color);
}

// The command keeps only the pointer, so the texture has to outlive the Render call that draws
// with it.
DrawCommand With(const Texture2D* t) {
    DrawCommand s;
    s.texture = t;
    return s;
}

// Black | white, two texels.
Texture2D Halves(Texture2D::FilterMode filter) {
    Texture2D t(2, 1);
    t.SetPixel32(0, 0, {0, 0, 0, 255});
    t.SetPixel32(1, 0, {255, 255, 255, 255});
    t.filterMode = filter;
    return t;
}

TEST(SoftwareRendererTest, PixelCentresOnTheLeftAndTopEdgesBelongToTheShape) {
    DrawList list = Frame(4, 4);
    Box(list, {}, {0.5f, 0.5f, 2, 2}, Color::white());
    SoftwareRenderer r;
    r.Render(list);
    // Centres at x + 0.5: the left edge x = 0.5 and top edge y = 2.5 count, right and bottom do not.
    const char* expected[4] = {"....", "##..", "##..", "...."};  // rows from the top
    // The table is written as seen on screen while GetPixel counts rows from the bottom: table row
    // 1 is pixel row 2.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(r.GetPixel(x, 3 - y).r == 255, expected[y][x] == '#') << x << ", " << 3 - y;
}

TEST(SoftwareRendererTest, TrianglesSharingEdgesCoverEachPixelOnce) {
    DrawList list = Frame(20, 20);
    // A fan of eight triangles round (10.3, 9.7), half transparent: a pixel drawn twice would be brighter.
    const Vector2 centre{10.3f, 9.7f};
    const Vector2 rim[8] = {{2, 2}, {2, 10}, {2, 18}, {10, 18}, {18, 18}, {18, 10}, {18, 2}, {10, 2}};
    std::vector<Vertex> v;
    // Each triangle takes the centre and two neighbouring rim points; the modulo joins the last
    // point to the first, which closes the fan.
    for (int i = 0; i < 8; ++i)
        for (Vector2 p : {centre, rim[i], rim[(i + 1) % 8]}) v.push_back({p, {}, {1, 1, 1, 0.5f}});
    list.Add({}, v.data(), static_cast<std::uint32_t>(v.size()));
    SoftwareRenderer r;
    r.Render(list);
    int covered = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            std::uint8_t value = r.GetPixel(x, y).r;
            // Half of 255 is 127.5, stored as 128. A second layer on the same pixel would give
            // about 192, so only 0 and 128 may turn up.
            EXPECT_TRUE(value == 0 || value == 128) << x << ", " << y << ": " << int(value);
            covered += value == 128;
        }
    // The rim is the square from 2 to 18, which holds the centres 2.5 to 17.5, 16 each way. A
    // pixel missed along a shared edge would lower this count, as a doubled one fails the check
    // above.
    EXPECT_EQ(covered, 16 * 16);
}

struct BlendCase {
    Color clear, source;
    Color32 expected;
};

class SoftwareBlendTest : public testing::TestWithParam<BlendCase> {};

// Colours go in and come out unpremultiplied: the result's colour is divided by its alpha again.
TEST_P(SoftwareBlendTest, StraightAlphaOver) {
    DrawList list = Frame(2, 2, GetParam().clear);
    Box(list, {}, {0, 0, 2, 2}, GetParam().source);
    SoftwareRenderer r;
    r.Render(list);
    EXPECT_EQ(r.GetPixel(1, 1), GetParam().expected);
}

// In the last case the alpha is 0.5 + 0.502 × 0.5 = 0.751, stored as 192. Red is 0.5 / 0.751,
// which gives 170, and blue is 0.251 / 0.751, which gives 85. Over nothing, red stays at 255 and
// only the alpha drops to 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareBlendTest,
    testing::Values(BlendCase{{0, 0, 1, 1}, {1, 0, 0, 1}, {255, 0, 0, 255}},
                    BlendCase{{0, 0, 1, 1}, {1, 0, 0, 0.5f}, {128, 0, 128, 255}},
                    BlendCase{{0, 0, 1, 1}, {1, 0, 0, 0}, {0, 0, 255, 255}},
                    BlendCase{{0, 0, 0, 0}, {1, 0, 0, 0.5f}, {255, 0, 0, 128}},  // over nothing
                    BlendCase{{0, 0, 1, 0.5f},
                              {1, 0, 0, 0.5f},
                              {170, 0, 85, 192}}));  // both half (the clear alpha is stored as 128)

// Commands take effect in list order, so the writer has to come before the quads that test against
// it. The second texel is never set and stays clear, and point filtering puts the mask's edge
// exactly at x = 2.
TEST(SoftwareRendererTest, AStencilWriterMasksWhereItsTextureShowsAndDrawsNothing) {
    Texture2D mask(2, 1);  // opaque | clear
    mask.SetPixel32(0, 0, {255, 255, 255, 255});
    mask.filterMode = Texture2D::FilterMode::Point;
    DrawList list = Frame(4, 2);
    DrawCommand write = With(&mask);
    write.stencil = StencilOp::Write;
    write.stencilRef = 3;
    Box(list, write, {0, 0, 4, 2}, {1, 1, 1, 0});  // a writer counts its texture, not its colour
    DrawCommand test;
    test.stencil = StencilOp::Test;
    test.stencilRef = 3;
    DrawCommand other = test;
    other.stencilRef = 2;
    // The right half keeps stencil 0, which equals neither 2 nor 3, so this blue quad and the red
    // one both leave it black.
    Box(list, other, {0, 0, 4, 2}, {0, 0, 1, 1});
    Box(list, test, {0, 0, 4, 2}, {1, 0, 0, 1});
    SoftwareRenderer r;
    r.Render(list);
    const engine::Color32 red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(r.GetPixel(0, 0), red);
    EXPECT_EQ(r.GetPixel(1, 1), red);
    EXPECT_EQ(r.GetPixel(2, 0), black);
    EXPECT_EQ(r.GetPixel(3, 1), black);
    EXPECT_EQ(r.GetStencil(1, 0), 3);
    EXPECT_EQ(r.GetStencil(2, 0), 0);
}

// The rectangle spans x from 2 to 5.4 and y from 3 to 5. The centres 2.5, 3.5 and 4.5 lie inside,
// but 5.5 does not, although part of that pixel is covered. That leaves three columns and two
// rows.
TEST(SoftwareRendererTest, AClipRectangleKeepsPixelsWhoseCentresAreInside) {
    DrawList list = Frame(8, 8);
    DrawCommand clip;
    clip.clip = true;
    clip.clipRect = {2, 3, 3.4f, 2};
    Box(list, clip, {0, 0, 8, 8}, Color::white());
    SoftwareRenderer r;
    r.Render(list);
    int lit = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) lit += r.GetPixel(x, y).r == 255;
    EXPECT_EQ(lit, 3 * 2);
    EXPECT_EQ(r.GetPixel(2, 3).r, 255);
    EXPECT_EQ(r.GetPixel(4, 4).r, 255);
    EXPECT_EQ(r.GetPixel(5, 4).r, 0);
}

struct SampleCase {
    Texture2D::FilterMode filter;
    bool repeat;
    float u0;  // the quad shows u0 .. u0 + 1 over four pixels
    std::uint8_t values[4];
};

class SoftwareSampleTest : public testing::TestWithParam<SampleCase> {};

// The four pixel centres fall at u0 + 0.125, 0.375, 0.625 and 0.875, two to a texel.
TEST_P(SoftwareSampleTest, FiltersAndWrapsTexels) {
    const SampleCase& c = GetParam();
    Texture2D t = Halves(c.filter);
    DrawList list = Frame(4, 1);
    DrawCommand s = With(&t);
    s.repeat = c.repeat;
    Box(list, s, {0, 0, 4, 1}, Color::white(), {c.u0, 0, 1, 1});
    SoftwareRenderer r;
    r.Render(list);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(r.GetPixel(x, 0).r, c.values[x]) << x;
}

using F = Texture2D::FilterMode;
// Bilinear weights run between texel centres, at u = 0.25 and 0.75. The pixel at 0.375 is a
// quarter of the way to white, so 64. At 0.125 clamping finds only black, but repeating mixes in a
// quarter of the white texel from the other side, again 64. Starting at 0.5, the last two pixels
// lie past u = 1: clamped they stay white, repeated they return to black.
INSTANTIATE_TEST_SUITE_P(Cases, SoftwareSampleTest,
                         testing::Values(SampleCase{F::Point, false, 0, {0, 0, 255, 255}},
                                         SampleCase{F::Bilinear, false, 0, {0, 64, 191, 255}},
                                         SampleCase{F::Point, false, 0.5f, {255, 255, 255, 255}},
                                         SampleCase{F::Point, true, 0.5f, {255, 255, 0, 0}},
                                         SampleCase{F::Bilinear, true, 0, {64, 64, 191, 191}}));

TEST(SoftwareRendererTest, ReadPixelsGivesTheTopRowFirst) {
    DrawList list = Frame(2, 3);
    Box(list, {}, {0, 2, 2, 1}, {1, 0, 0, 1});
    SoftwareRenderer r;
    r.Render(list);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(r.ReadPixels(rgba, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(rgba.size(), 2u * 3u * 4u);
    EXPECT_EQ(rgba[0], 255);        // top row red
    EXPECT_EQ(rgba[2 * 4 * 2], 0);  // bottom row black
}

// Covers the row order on both sides: ReadPixels, WritePng and the loader have to agree, or the
// picture comes back upside down.
TEST(SoftwareRendererTest, APngWrittenReadsBackAsTheSamePixels) {
    Player player;  // forgets the sprite caches at the end
    const auto dir = test::FreshTempDir("meadow-png");
    DrawList list = Frame(3, 2, {0, 0, 1, 1});
    Box(list, {}, {0, 0, 1, 2}, {1, 0, 0, 1});
    Box(list, {}, {2, 1, 1, 1}, {0, 1, 0, 0.5f});
    SoftwareRenderer r;
    r.Render(list);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(r.ReadPixels(rgba, w, h));
    ASSERT_TRUE(WritePng((dir / "shot.png").string(), rgba, w, h));
    // The folder does not exist, and a failed write is reported through the result.
    EXPECT_FALSE(WritePng((dir / "missing" / "shot.png").string(), rgba, w, h));

    Paths::SetContent(dir);
    auto sprite = Sprite::Load("shot.png", nullptr);
    ASSERT_TRUE(sprite);
    // Asked for at the picture's own size, so that no scaling changes the pixels being compared.
    const Texture2D* back = SpriteRaster::Get(sprite, {3, 2});
    Paths::SetContent("");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->width(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back->GetPixel32(x, y), r.GetPixel(x, y)) << x << ", " << y;
}

}  // namespace
}  // namespace engine
