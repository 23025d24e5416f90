#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlTestSupport.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameMemory.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Memory.h"
#include "engine/system/Paths.h"

namespace engine {
namespace {
using test::Near;

constexpr int kSize = 64;
constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// Each test runs on SDL's software renderer and, where the offscreen driver has one, on OpenGL; and on
// OpenGL in an X11 window where there is a display (there the window may show parts of the back buffer).
class SdlRendererTest : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        test::UseOffscreenVideo();
        if (x11()) {
            if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X11 display";
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Open(kSize, kSize);
    }
    bool x11() const { return GetParam() == "opengl_x11"; }
    std::string driver() const { return x11() ? "opengl" : GetParam(); }
    void TearDown() override {
        Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A window of the given size drawn by the driver under test.
    void Open(int width, int height) {
        m_window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver() == info.name) index = i;
        }
        if (index >= 0) m_sdl = SDL_CreateRenderer(m_window, index, 0);
        if (!m_sdl && GetParam() != "software") GTEST_SKIP() << GetParam() << " is not available here";
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(m_sdl);
        ASSERT_EQ(renderer->driverName(), driver());
    }
    void Close() {
        renderer.reset();
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_window) SDL_DestroyWindow(m_window);
        m_sdl = nullptr;
        m_window = nullptr;
    }

    static DrawList List(int size = kSize) {
        DrawList list;
        list.width = list.height = size;
        list.clearColor = Color::black();
        return list;
    }
    static void Quad(DrawList& list, Rect r, Color color, DrawCommand state = {}, Rect uv = {0, 0, 1, 1}) {
        const Vector2 corners[4] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        list.AddQuad(state, corners, uv, color);
    }
    // Each colour as a block of kBlock×kBlock texels: SDL's software renderer samples triangles up to a
    // texel off, which must not change what a test sees.
    static constexpr int kBlock = 8;
    static std::unique_ptr<Texture2D> Blocks(int columns, int rows, std::initializer_list<Color32> colours) {
        auto t = std::make_unique<Texture2D>(columns * kBlock, rows * kBlock);
        t->filterMode = Texture2D::FilterMode::Point;
        auto it = colours.begin();
        for (int by = 0; by < rows; ++by)
            for (int bx = 0; bx < columns; ++bx, ++it)
                for (int y = 0; y < kBlock; ++y)
                    for (int x = 0; x < kBlock; ++x) t->SetPixel32(bx * kBlock + x, by * kBlock + y, *it);
        t->Apply();
        return t;
    }
    static DrawCommand With(const Texture2D* texture) {
        DrawCommand state;
        state.texture = texture;
        return state;
    }
    static DrawCommand Stencil(StencilOp op, int ref) {
        DrawCommand state;
        state.stencil = op;
        state.stencilRef = ref;
        return state;
    }
    void Draw(const DrawList& list) {
        renderer->Render(list);
        ASSERT_TRUE(renderer->ReadPixels(m_pixels, m_width, m_height));
    }
    Color32 At(int x, int y) const { return test::PixelAt(m_pixels, m_width, m_height, x, y); }

    std::unique_ptr<SdlRenderer> renderer;
    std::vector<std::uint8_t> m_pixels;
    int m_width = 0, m_height = 0;

  private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdl = nullptr;
};

TEST_P(SdlRendererTest, ColouredQuadSitsWithTheOriginAtTheBottomLeft) {
    DrawList list = List();
    Quad(list, {8, 4, 16, 8}, Color{1, 0, 0, 1});
    Draw(list);
    EXPECT_EQ(m_width, kSize);
    EXPECT_EQ(m_height, kSize);
    EXPECT_TRUE(Near(At(10, 6), kRed));
    EXPECT_TRUE(Near(At(10, 60), kBlack));  // the same column near the top
    EXPECT_TRUE(Near(At(30, 6), kBlack));
}

TEST_P(SdlRendererTest, TextureRowZeroIsTheBottomAndVertexColoursTint) {
    auto t = Blocks(2, 2, {kRed, kGreen, kBlue, kWhite});  // the first row is the bottom one
    DrawList list = List();
    Quad(list, {0, 0, 64, 48}, Color::white(), With(t.get()));
    Quad(list, {0, 48, 64, 16}, Color{1, 0.5f, 0, 0.5f}, With(t.get()), {0.6f, 0.6f, 0.3f, 0.3f});  // white
    Draw(list);
    EXPECT_TRUE(Near(At(16, 8), kRed));
    EXPECT_TRUE(Near(At(48, 8), kGreen));
    EXPECT_TRUE(Near(At(16, 40), kBlue));
    EXPECT_TRUE(Near(At(48, 40), kWhite));
    // Half-transparent orange over black.
    EXPECT_TRUE(Near(At(32, 56), {128, 64, 0, 255}));
}

TEST_P(SdlRendererTest, ClipRectKeepsThePixelsWhoseCentresAreInside) {
    DrawList list = List();
    DrawCommand state;
    state.clip = true;
    state.clipRect = {16, 8, 16, 8};
    Quad(list, {0, 0, 64, 64}, Color{0, 1, 0, 1}, state);
    Draw(list);
    EXPECT_TRUE(Near(At(16, 8), kGreen));
    EXPECT_TRUE(Near(At(31, 15), kGreen));
    EXPECT_TRUE(Near(At(15, 10), kBlack));
    EXPECT_TRUE(Near(At(32, 10), kBlack));
    EXPECT_TRUE(Near(At(20, 7), kBlack));
    EXPECT_TRUE(Near(At(20, 16), kBlack));
}

TEST_P(SdlRendererTest, StencilTesterShowsOnlyWhereItsWriterDrew) {
    DrawList list = List();
    Quad(list, {0, 0, 32, 64}, Color{0, 1, 0, 0}, Stencil(StencilOp::Write, 1));  // invisible, still a mask
    Quad(list, {0, 0, 64, 32}, Color{0, 0, 1, 1}, Stencil(StencilOp::Test, 1));
    Quad(list, {0, 0, 64, 64}, Color{1, 0, 0, 1}, Stencil(StencilOp::Test, 2));  // ref 2 was never written
    Quad(list, {56, 56, 8, 8}, Color::white());                                  // plain drawing goes on
    Draw(list);
    EXPECT_EQ(renderer->gpuMasks(), GetParam() != "software");  // both ways of combining are covered
    EXPECT_TRUE(Near(At(10, 10), kBlue));                       // inside the mask
    EXPECT_TRUE(Near(At(10, 50), kBlack));                      // the writer draws no colour
    EXPECT_TRUE(Near(At(50, 10), kBlack));                      // the tester outside the mask
    EXPECT_TRUE(Near(At(60, 60), kWhite));
    EXPECT_TRUE(Near(At(60, 40), kBlack));
}

TEST_P(SdlRendererTest, MaskCoverageIsTheWritersTextureAlpha) {
    auto half = Blocks(1, 1, {{255, 255, 255, 128}});
    DrawList list = List();
    Quad(list, {0, 0, 64, 64}, Color::white(), [&] {
        DrawCommand state = Stencil(StencilOp::Write, 3);
        state.texture = half.get();
        return state;
    }());
    Quad(list, {0, 0, 64, 64}, Color{0, 0, 1, 1}, Stencil(StencilOp::Test, 3));
    Draw(list);
    EXPECT_TRUE(Near(At(32, 32), {0, 0, 128, 255}, 4));  // blue at half over black
}

// One ref a pixel, as in a stencil buffer: a later writer takes its pixels from the other refs, and
// ref 0 holds wherever nothing was written.
TEST_P(SdlRendererTest, AWriterTakesItsPixelsFromOtherRefs) {
    if (!renderer->gpuMasks()) GTEST_SKIP() << "masks of different refs add up where SDL has no custom blend";
    DrawList list = List();
    Quad(list, {0, 0, 32, 64}, Color::white(), Stencil(StencilOp::Write, 1));
    Quad(list, {16, 0, 32, 64}, Color::white(), Stencil(StencilOp::Write, 2));
    Quad(list, {0, 0, 64, 64}, Color{0, 0, 1, 1}, Stencil(StencilOp::Test, 1));
    Quad(list, {0, 0, 64, 64}, Color{0, 1, 0, 1}, Stencil(StencilOp::Test, 2));
    Quad(list, {0, 0, 64, 64}, Color{1, 0, 0, 1}, Stencil(StencilOp::Test, 0));
    Draw(list);
    EXPECT_TRUE(Near(At(8, 32), kBlue));
    EXPECT_TRUE(Near(At(24, 32), kGreen));
    EXPECT_TRUE(Near(At(40, 32), kGreen));
    EXPECT_TRUE(Near(At(56, 32), kRed));
}

// A sprite's texture holds no pixels once uploaded; when the device loses its copy, the picture comes
// back from the file, the same as before, and code that reads the pixels still gets them.
TEST_P(SdlRendererTest, ASpriteTextureIsFreedOnceUploadedAndMadeAgainFromItsFile) {
    Paths::SetContent(MEADOW_FIXTURES_DIR "/draw");
    auto sprite = Sprite::Load("art/split.svg", nullptr);  // left half red, right half blue
    Paths::SetContent("");
    ASSERT_TRUE(sprite);
    const Texture2D* texture = SpriteRaster::Get(sprite, {kSize, kSize});
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->holdsPixels());
    DrawList list = List();
    Quad(list, {0, 0, kSize, kSize}, Color::white(), With(texture));
    Draw(list);
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_TRUE(Near(At(8, 32), kRed));
    EXPECT_TRUE(Near(At(56, 32), kBlue));
    const std::vector<std::uint8_t> first = m_pixels;

    renderer->ResetDevice();
    Draw(list);
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(m_pixels, first);

    EXPECT_EQ(texture->GetPixel32(8, 32), kRed);
    EXPECT_EQ(texture->GetPixel32(kSize - 8, 32), kBlue);
    SpriteRaster::Clear();
    Sprite::ClearCache();
}

// Frames drawn only in a part elsewhere still show the texture: its copy stays on the device.
TEST_P(SdlRendererTest, ATextureOutsideThePartsDrawnKeepsItsCopy) {
    auto t = Blocks(1, 1, {kRed});
    DrawList list = List();
    Quad(list, {0, 0, 16, 16}, Color::white(), With(t.get()));
    Quad(list, {48, 48, 8, 8}, Color{0, 1, 0, 1});
    Draw(list);
    ASSERT_EQ(renderer->cachedTextures(), 1u);
    const Rect part{44, 44, 16, 16};
    int inParts = 0;
    for (std::uint64_t frame = 0; frame <= SdlTextureCache::kKeepFrames + 30; ++frame) {
        if (renderer->RenderParts(list, {&part, 1}, part))
            ++inParts;
        else
            renderer->Render(list);  // a GPU keeps its picture from then on
        renderer->Present();
    }
    EXPECT_GT(inParts, static_cast<int>(SdlTextureCache::kKeepFrames));
    EXPECT_EQ(renderer->cachedTextures(), 1u);
}

struct WrapCase {
    const char* name;
    Texture2D::WrapMode wrap;
    bool repeatFlag;
    Rect uv;
    Color32 expected[4];  // at x = 8, 24, 40, 56
};

const WrapCase kWrapCases[] = {
    {"RepeatTiles", Texture2D::WrapMode::Repeat, false, {0, 0, 2, 1}, {kRed, kBlue, kRed, kBlue}},
    {"RepeatFlagTilesAClampedTexture",
     Texture2D::WrapMode::Clamp,
     true,
     {0, 0, 2, 1},
     {kRed, kBlue, kRed, kBlue}},
    {"RepeatShifted", Texture2D::WrapMode::Repeat, false, {-0.5f, 0, 2, 1}, {kBlue, kRed, kBlue, kRed}},
    {"ClampStretchesTheEdge", Texture2D::WrapMode::Clamp, false, {0, 0, 2, 1}, {kRed, kBlue, kBlue, kBlue}},
    {"ClampBelowZero", Texture2D::WrapMode::Clamp, false, {-1, 0, 2, 1}, {kRed, kRed, kRed, kBlue}},
};

// A part where only a picture's clear texels fall is drawn without it: the texture is not even uploaded.
TEST_P(SdlRendererTest, APartWhereAPictureIsClearIsDrawnWithoutIt) {
    auto half = Blocks(2, 1, {Color32{}, kRed});  // clear on the left
    auto build = [&](bool picture) {
        DrawList l = List();
        Quad(l, {0, 0, 64, 64}, {0, 0.5f, 0, 1});
        if (picture) Quad(l, {0, 0, 64, 64}, Color::white(), With(half.get()));
        return l;
    };
    const Rect part{4, 4, 16, 16};
    renderer->Render(build(false));
    renderer->Present();
    if (!renderer->RenderParts(build(true), {&part, 1}, part)) {  // a GPU keeps its picture from then on
        renderer->Render(build(false));
        renderer->Present();
        ASSERT_TRUE(renderer->RenderParts(build(true), {&part, 1}, part));
    }
    EXPECT_EQ(renderer->cachedTextures(), 0u);
}

TEST_P(SdlRendererTest, WrapModes) {
    for (const WrapCase& c : kWrapCases) {
        SCOPED_TRACE(c.name);
        auto t = Blocks(2, 1, {kRed, kBlue});
        t->wrapMode = c.wrap;
        DrawList list = List();
        DrawCommand state = With(t.get());
        state.repeat = c.repeatFlag;
        Quad(list, {0, 0, 64, 16}, Color::white(), state, c.uv);
        Draw(list);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(At(8 + 16 * i, 8), c.expected[i])) << "at x " << 8 + 16 * i;
    }
}

TEST_P(SdlRendererTest, UploadsOnlyWhatTheLastApplyChanged) {
    auto t = Blocks(2, 2, {kRed, kRed, kRed, kRed});  // 16×16 texels, 4 pixels each
    DrawList list = List();
    Quad(list, {0, 0, 64, 64}, Color::white(), With(t.get()));
    Draw(list);
    EXPECT_EQ(renderer->lastUploadBytes(), 16u * 16u * 4u);
    Draw(list);
    EXPECT_EQ(renderer->lastUploadBytes(), 0u);

    for (int y : {4, 5})
        for (int x : {6, 7}) t->SetPixel32(x, y, kBlue);  // pixels 24..31 by 16..23
    t->Apply();
    Draw(list);
    EXPECT_EQ(renderer->lastUploadBytes(), 2u * 2u * 4u);
    EXPECT_TRUE(Near(At(28, 20), kBlue));
    EXPECT_TRUE(Near(At(28, 10), kRed));

    // Two Applies between frames: the last one's rectangle is not all that changed.
    for (int y : {0, 1})
        for (int x : {0, 1}) t->SetPixel32(x, y, kGreen);
    t->Apply();
    t->SetPixel32(15, 15, kGreen);
    t->Apply();
    Draw(list);
    EXPECT_EQ(renderer->lastUploadBytes(), 16u * 16u * 4u);
    EXPECT_TRUE(Near(At(4, 4), kGreen));
}

TEST_P(SdlRendererTest, TexturesNotDrawnForAWhileAreFreed) {
    auto t = std::make_unique<Texture2D>(4, 4);
    DrawList with = List();
    Quad(with, {0, 0, 8, 8}, Color::white(), With(t.get()));
    Draw(with);
    EXPECT_EQ(renderer->cachedTextures(), 1u);
    t.reset();
    const DrawList empty = List();
    for (std::uint64_t i = 0; i < 2 * SdlTextureCache::kKeepFrames; ++i) renderer->Render(empty);
    EXPECT_EQ(renderer->cachedTextures(), 0u);
}

// A scene change frees the last scene's textures: their copies go before the new ones are uploaded, and
// so do their copies at the size shown (SDL's software renderer).
TEST_P(SdlRendererTest, TheCopyOfAGoneTextureGoesBeforeTheNextFrameUploads) {
    auto old = Blocks(1, 1, {kRed});
    auto next = Blocks(1, 1, {kGreen});  // made first: not at the old one's address
    DrawList before = List(), after = List();
    Quad(before, {0, 0, 32, 32}, Color::white(), With(old.get()));  // four times its size
    Quad(after, {0, 0, 8, 8}, Color::white(), With(next.get()));
    Draw(before);
    EXPECT_EQ(renderer->cachedTextures(), 1u);
    if (GetParam() == "software") {
        EXPECT_EQ(renderer->scaledCopies(), 1u);
    }
    old.reset();
    EXPECT_EQ(renderer->cachedTextures(), 0u);  // at once: the next scene's pictures are made before it draws
    EXPECT_EQ(renderer->scaledCopies(), 0u);
    Draw(after);
    EXPECT_EQ(renderer->cachedTextures(), 1u);
    EXPECT_TRUE(Near(At(4, 4), kGreen));
}

// The device's memory for a gone texture comes back at once, not at the next frame's drawing: a new scene's
// pictures are made and uploaded before it draws. (GL on the offscreen driver holds it elsewhere.)
TEST_P(SdlRendererTest, AGoneTexturesDeviceMemoryComesBackAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back";
#endif
    if (GetParam() == "opengl") GTEST_SKIP() << "offscreen GL";
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // as the game has it: a big block freed goes back to the system
    constexpr int kSide = 2048;             // 16 MiB
    auto big = std::make_unique<Texture2D>(kSide, kSide);
    big->SetSource([](Color32* pixels) {
        std::fill(pixels, pixels + kSide * kSide, Color32{});
        return true;
    });
    DrawList list = List();
    Quad(list, {0, 0, kSize, kSize}, Color::white(), With(big.get()));
    Quad(list, {0, 0, kSize, kSize}, Color{1, 0, 0, 1});  // where the point that lets go falls
    Draw(list);
    renderer->Present();
    ASSERT_FALSE(big->holdsPixels());  // the device's copy is the only one
    const std::vector<std::uint8_t> shown = m_pixels;
    Memory::ReturnFreed();
    const long before = test::AnonymousKiB();
    big.reset();
    Memory::ReturnFreed();
    EXPECT_GT(before - test::AnonymousKiB(), 12 * 1024);
    std::vector<std::uint8_t> now;
    ASSERT_TRUE(renderer->ReadPixels(now, m_width, m_height));
    EXPECT_EQ(now, shown);  // and the picture kept is as it was
}

TEST_P(SdlRendererTest, ListPixelsScaleToTheOutput) {
    DrawList list = List(32);
    Quad(list, {0, 0, 16, 16}, Color{1, 0, 0, 1});
    Draw(list);
    EXPECT_TRUE(Near(At(30, 30), kRed));
    EXPECT_TRUE(Near(At(34, 34), kBlack));
}

// Texels of a point-filtered texture land on exactly the pixels whose centres they cover, as the software
// renderer puts them, however the quad stretches or mirrors them.
TEST_P(SdlRendererTest, TexelsLandOnThePixelsTheyCover) {
    Texture2D t(8, 8);
    t.filterMode = Texture2D::FilterMode::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t.SetPixel32(x, y,
                         {static_cast<std::uint8_t>(x * 32), static_cast<std::uint8_t>(y * 32), 128, 255});
    t.Apply();
    const struct {
        const char* name;
        Rect rect, uv;
    } cases[] = {
        {"OneToOne", {8, 8, 8, 8}, {0, 0, 1, 1}},
        {"OffWholePixels", {8.3f, 7.8f, 8, 8}, {0, 0, 1, 1}},
        {"Stretched", {4, 4, 24, 40}, {0, 0, 1, 1}},
        {"Mirrored", {8, 8, 16, 16}, {1, 1, -1, -1}},
        {"PartOfTheTexture", {8, 8, 16, 16}, {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = List();
        Quad(list, c.rect, Color::white(), With(&t), c.uv);
        Draw(list);
        SoftwareRenderer reference;
        reference.Render(list);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                ASSERT_TRUE(Near(At(x, y), reference.GetPixel(x, y))) << x << "," << y;
    }
}

// A triangle large on the screen with a large texture (every corner far into it): SDL's software
// renderer overflows on these unless they reach it in pieces.
TEST_P(SdlRendererTest, LargeTexturedTriangleShowsItsTexture) {
    constexpr int kWidth = 640, kHeight = 480, kBand = 256;
    Close();
    ASSERT_NO_FATAL_FAILURE(Open(kWidth, kHeight));
    ASSERT_NE(renderer, nullptr);
    const Color32 bands[] = {kRed, kGreen, kBlue, kWhite};
    Texture2D t(16 * kBand, 8);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.SetPixel32(x, y, bands[(x / kBand) % 4]);
    t.Apply();
    DrawList list;
    list.width = kWidth;
    list.height = kHeight;
    const Vertex corners[3] = {{{0, 0}, {0.5f, 0}, Color::white()},
                               {{kWidth, 0}, {1, 0}, Color::white()},
                               {{0, kHeight}, {0.5f, 1}, Color::white()}};
    list.AddTriangles(&t, corners, 3);
    Draw(list);
    SoftwareRenderer reference;
    reference.Render(list);
    // Compared where the band is the same three pixels round about, inside the triangle.
    int compared = 0;
    for (int y = 4; y < kHeight; y += 8) {
        for (int x = 4; x < kWidth; x += 8) {
            if (static_cast<float>(x) / kWidth + static_cast<float>(y) / kHeight > 0.98f) continue;
            const Color32 want = reference.GetPixel(x, y);
            if (!(reference.GetPixel(x - 3, y) == want && reference.GetPixel(x + 3, y) == want)) continue;
            ASSERT_TRUE(Near(At(x, y), want)) << "at " << x << "," << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
}

// A picture several screens wide scrolls across: it is scaled once, and each frame shows its part of it.
TEST_P(SdlRendererTest, APictureSeveralScreensWideScrollsAcross) {
    auto t = Blocks(8, 2,
                    {kRed, kGreen, kBlue, kWhite, kGreen, kBlue, kWhite, kRed,  //
                     kBlue, kWhite, kRed, kGreen, kWhite, kRed, kGreen, kBlue});
    for (const float x : {0.f, -37.f, -101.f}) {
        SCOPED_TRACE(x);
        DrawList list = List();
        Quad(list, {x, -8, 4 * kSize - 16, kSize + 16}, Color::white(), With(t.get()), {0, 1, 1, -1});
        Draw(list);
        SoftwareRenderer reference;
        reference.Render(list);
        for (int y = 2; y < kSize; y += 4) {
            for (int px = 2; px < kSize; px += 4) {
                const Color32 want = reference.GetPixel(px, y);
                if (!(reference.GetPixel(px - 2, y) == want && reference.GetPixel(px + 2, y) == want &&
                      reference.GetPixel(px, y - 2) == want && reference.GetPixel(px, y + 2) == want))
                    continue;  // near a block's edge
                ASSERT_TRUE(Near(At(px, y), want)) << px << "," << y;
            }
        }
    }
    if (GetParam() == "software") {
        EXPECT_EQ(renderer->scaledCopies(), 1u);
    }
}

// A picture drawn at its own size, or within a pixel of it, is copied as it is: on SDL's software renderer no
// scaled copy doubles it. One drawn bigger has its copy there, which goes the moment its texture goes.
TEST_P(SdlRendererTest, APictureAtItsOwnSizeNeedsNoScaledCopy) {
    auto t = Blocks(4, 2, {kRed, kGreen, kBlue, kWhite, kBlue, kWhite, kRed, kGreen});  // 32×16 texels
    for (const Rect at : {Rect{5, 9, 32, 16}, Rect{5.4f, 9, 32.7f, 15.6f}}) {
        SCOPED_TRACE(at.width);
        DrawList list = List();
        Quad(list, at, Color::white(), With(t.get()));
        Draw(list);
        SoftwareRenderer reference;
        reference.Render(list);
        int compared = 0;
        for (int y = 2; y < kSize - 2; ++y)
            for (int x = 2; x < kSize - 2; ++x) {
                const Color32 want = reference.GetPixel(x, y);
                if (!(reference.GetPixel(x - 2, y) == want && reference.GetPixel(x + 2, y) == want &&
                      reference.GetPixel(x, y - 2) == want && reference.GetPixel(x, y + 2) == want))
                    continue;  // near a block's edge
                ASSERT_TRUE(Near(At(x, y), want)) << x << "," << y;
                ++compared;
            }
        EXPECT_GT(compared, 1000);
    }
    EXPECT_EQ(renderer->scaledCopies(), 0u);
    DrawList bigger = List();
    Quad(bigger, {0, 0, 64, 32}, Color::white(), With(t.get()));
    Draw(bigger);
    EXPECT_EQ(renderer->scaledCopies(), GetParam() == "software" ? 1u : 0u);
    t.reset();
    EXPECT_EQ(renderer->scaledCopies(), 0u);
}

// A repeating texture slid by a pixel of the screen, a quarter of a texel: SDL's software renderer copies
// both pieces from one copy of the texture at the size it is shown, and they show what the reference does.
TEST_P(SdlRendererTest, ATextureSlidByLessThanATexelIsCopied) {
    auto t = Blocks(2, 1, {kRed, kBlue});  // 16 texels over 64 pixels
    t->wrapMode = Texture2D::WrapMode::Repeat;
    DrawList list = List();
    Quad(list, {0, 8, 64, 16}, Color::white(), With(t.get()), {1.f / 64, 0, 1, 1});
    Draw(list);
    SoftwareRenderer reference;
    reference.Render(list);
    for (int x = 0; x < kSize; ++x) {
        if (x % 32 == 31 || x % 32 == 0) continue;  // where the blocks meet
        ASSERT_TRUE(Near(At(x, 16), reference.GetPixel(x, 16))) << x;
    }
    if (GetParam() == "software") {
        EXPECT_EQ(renderer->scaledCopies(), 1u);
    }
}

// The same list through the software renderer: the pictures agree inside every 16-pixel cell (edges
// are where anti-aliasing and SDL's own sampling may differ).
TEST_P(SdlRendererTest, MatchesTheSoftwareRendererAwayFromEdges) {
    auto tiles = Blocks(2, 1, {kRed, kBlue});
    tiles->wrapMode = Texture2D::WrapMode::Repeat;
    auto quads = Blocks(2, 2, {kRed, {0, 255, 0, 0}, kBlue, kWhite});
    auto halfMask = Blocks(2, 1, {kWhite, {255, 255, 255, 0}});
    DrawList list = List();
    list.clearColor = {0.2f, 0.3f, 0.4f, 1};
    Quad(list, {0, 0, 64, 16}, Color::white(), With(tiles.get()), {0, 0, 2, 1});
    Quad(list, {0, 0, 48, 32}, Color{1, 0, 0, 0.5f});
    Quad(list, {16, 16, 32, 32}, Color{1, 1, 1, 0.75f}, With(quads.get()));
    DrawCommand clipped;
    clipped.clip = true;
    clipped.clipRect = {32, 48, 32, 16};
    Quad(list, {0, 0, 64, 64}, Color{0, 1, 0, 0.6f}, clipped);
    DrawCommand writer = Stencil(StencilOp::Write, 1);
    writer.texture = halfMask.get();
    Quad(list, {0, 32, 32, 32}, Color::white(), writer);
    Quad(list, {0, 32, 64, 32}, Color{0, 0, 1, 0.8f}, Stencil(StencilOp::Test, 1));
    Draw(list);

    SoftwareRenderer reference;
    reference.Render(list);
    int compared = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (x % 16 < 2 || x % 16 >= 14 || y % 16 < 2 || y % 16 >= 14) continue;
            ASSERT_TRUE(Near(At(x, y), reference.GetPixel(x, y), 4)) << "at " << x << "," << y;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 16 * 12 * 12);
}

// A frame drawn only where it changed, over the frame before, is the frame drawn whole.
TEST_P(SdlRendererTest, DrawingOnlyWhatChangedGivesTheWholePicture) {
    auto tiles = Blocks(4, 4,
                        {kRed, kGreen, kBlue, kWhite, kGreen, kBlue, kWhite, kRed, kBlue, kWhite, kRed,
                         kGreen, kWhite, kRed, kGreen, kBlue});
    tiles->filterMode = Texture2D::FilterMode::Bilinear;
    // Clouds in rows 6..9 of 16, clear above and below: only those rows are drawn again as they slide.
    auto clouds = std::make_unique<Texture2D>(16, 16);
    for (int y = 6; y <= 9; ++y)
        for (int x = 0; x < 16; ++x)
            clouds->SetPixel32(
                x, y,
                {255, static_cast<std::uint8_t>(16 * x), 255, static_cast<std::uint8_t>(x % 5 ? 200 : 0)});
    clouds->Apply();
    struct Case {
        const char* name;
        std::function<void(DrawList&, float)> build;  // the frame at a time of 0 or 1
    };
    const Case cases[] = {
        {"a square moves between a background and an overlay",
         [&](DrawList& l, float t) {
             Quad(l, {0, 0, 64, 64}, Color::white(), With(tiles.get()));
             Quad(l, {10 + 7.5f * t, 12, 9, 9}, {1, 1, 0, 0.7f});
             Quad(l, {0, 40, 64, 6}, {0, 0, 1, 0.5f});
         }},
        {"sparkles move inside a mask that stays",
         [&](DrawList& l, float t) {
             Quad(l, {0, 0, 64, 64}, Color::white(), With(tiles.get()));
             Quad(l, {8, 8, 40, 40}, Color::white(), Stencil(StencilOp::Write, 1));
             Quad(l, {20 + 3 * t, 20 - 5 * t, 6, 6}, {1, 1, 1, 0.8f}, Stencil(StencilOp::Test, 1));
             Quad(l, {40, 5 + 10 * t, 12, 12}, {1, 0, 1, 1}, Stencil(StencilOp::Test, 1));
         }},
        {"a mask moves under what it shows",
         [&](DrawList& l, float t) {
             Quad(l, {0, 0, 64, 64}, {0.3f, 0.3f, 0.3f, 1});
             Quad(l, {10 + 20 * t, 10, 16, 16}, Color::white(), Stencil(StencilOp::Write, 2));
             Quad(l, {0, 0, 64, 64}, Color::white(), [&] {
                 DrawCommand state = Stencil(StencilOp::Test, 2);
                 state.texture = tiles.get();
                 return state;
             }());
             Quad(l, {0, 0, 64, 64}, {0, 1, 0, 0.3f}, Stencil(StencilOp::Test, 0));
         }},
        {"two things change far apart, over what lies between them",
         [&](DrawList& l, float t) {
             Quad(l, {0, 0, 64, 64}, Color::white(), With(tiles.get()));
             Quad(l, {4 + 2 * t, 4, 6, 6}, {1, 0, 0, 1});
             Quad(l, {50, 50, 8, 8}, {0, 0, 1, 1 - 0.5f * t});
             Quad(l, {0, 30, 64, 4}, {0, 1, 0, 0.5f});
         }},
        {"a strip of clouds slides over a mask",
         [&](DrawList& l, float t) {
             Quad(l, {0, 0, 64, 64}, Color::white(), With(tiles.get()));
             Quad(l, {8, 8, 40, 30}, Color::white(), Stencil(StencilOp::Write, 1));
             Quad(l, {0, 0, 64, 64}, {1, 0, 0, 0.5f}, Stencil(StencilOp::Test, 1));
             DrawCommand slid = With(clouds.get());
             slid.repeat = true;
             Quad(l, {0, 24, 64, 32}, Color::white(), slid, {0.3f * t, 0, 1, 1});
         }},
        {"a clipped list scrolls",
         [&](DrawList& l, float t) {
             DrawCommand clipped = With(tiles.get());
             clipped.clip = true;
             clipped.clipRect = {16, 16, 32, 24};
             Quad(l, {0, 0, 64, 64}, {0.5f, 0.5f, 0.5f, 1});
             Quad(l, {20, 10 - 6 * t, 20, 30}, Color::white(), clipped);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList before = List(), after = List();
        c.build(before, 0);
        c.build(after, 1);
        FrameMemory memory;
        memory.Remember(before);
        const FrameMemory::Change change = memory.Compare(after);
        ASSERT_TRUE(change.any && !change.whole);
        float covered = 0;
        for (const Rect& r : change.parts) covered += r.width * r.height;
        EXPECT_LT(covered, 0.5f * kSize * kSize);  // parts, not all
        renderer->Render(before);
        renderer->Present();
        if (!renderer->RenderParts(after, change.parts,
                                   change.area)) {  // a GPU keeps its picture from then on
            renderer->Render(before);
            renderer->Present();
            ASSERT_TRUE(renderer->RenderParts(after, change.parts, change.area));
        }
        renderer->Present();
        std::vector<std::uint8_t> part;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(part, w, h));
        renderer->ResetDevice();  // the whole frame from nothing kept
        Draw(after);
        int differing = 0;
        for (size_t i = 0; i < part.size(); ++i) differing += part[i] != m_pixels[i];
        EXPECT_EQ(differing, 0);
    }
}

// Draws `after` over `before` in `parts` and checks it is `after` drawn whole; the passes that took.
int DrawnInParts(SdlRenderer& renderer, const DrawList& before, const DrawList& after,
                 std::span<const Rect> parts, const Rect& around,
                 const std::function<std::vector<std::uint8_t>(const DrawList&)>& whole) {
    renderer.Render(before);
    renderer.Present();
    if (!renderer.RenderParts(after, parts, around)) {  // a GPU keeps its picture from then on
        renderer.Render(before);
        renderer.Present();
        EXPECT_TRUE(renderer.RenderParts(after, parts, around));
    }
    const int passes = renderer.lastPasses();
    renderer.Present();
    std::vector<std::uint8_t> drawn;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.ReadPixels(drawn, w, h));
    renderer.ResetDevice();  // the whole frame from nothing kept
    EXPECT_EQ(drawn, whole(after));
    return passes;
}

// Two changes near each other, inside a mask: a GPU draws the box around both in one pass, SDL's software
// renderer each part alone. Far apart, with much between them, each is a pass of its own on a GPU too. All
// give the whole picture.
TEST_P(SdlRendererTest, NearbyPartsAreOnePassOnAGpu) {
    auto tiles = Blocks(2, 2, {kRed, kGreen, kBlue, kWhite});
    tiles->filterMode = Texture2D::FilterMode::Bilinear;
    // On a list `scale` times the window's size.
    auto build = [&](float t, int scale, Vector2 second) {
        DrawList l = List(kSize * scale);
        const auto s = static_cast<float>(scale);
        Quad(l, {0, 0, 64 * s, 64 * s}, Color::white(), With(tiles.get()));
        Quad(l, {2 * s, 2 * s, 60 * s, 60 * s}, Color::white(), Stencil(StencilOp::Write, 1));
        Quad(l, {5 * s + 2 * t, 5 * s, 4 * s, 4 * s}, {1, 1, 0, 0.8f}, Stencil(StencilOp::Test, 1));
        Quad(l, {second.x * s, second.y * s + 2 * t, 4 * s, 4 * s}, {1, 0, 1, 1},
             Stencil(StencilOp::Test, 1));
        return l;
    };
    auto whole = [&](const DrawList& l) {
        Draw(l);
        return m_pixels;
    };
    {
        const Rect parts[] = {{4, 4, 8, 6}, {20, 20, 6, 8}};
        const Rect around{4, 4, 22, 24};
        const int passes =
            DrawnInParts(*renderer, build(0, 1, {21, 21}), build(1, 1, {21, 21}), parts, around, whole);
        EXPECT_EQ(passes, GetParam() == "software" ? 2 : 1);
    }
    {  // 32 list pixels to a window pixel: 22 window pixels apart, ≈ 660 000 list pixels between
        const Rect parts[] = {{159, 160, 132, 130}, {863, 863, 130, 132}};
        const Rect around{159, 160, 834, 835};
        const int passes =
            DrawnInParts(*renderer, build(0, 32, {27, 27}), build(1, 32, {27, 27}), parts, around, whole);
        EXPECT_EQ(passes, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlRendererTest, testing::Values("software", "opengl", "opengl_x11"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace engine
