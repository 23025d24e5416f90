#include "engine/render/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Paths.h"
#include "support/TempDir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Edges on and between the rows where bands meet (every 128 rows of 512), slants, a stroke and a gradient,
// in a viewBox that does not start at 0.
const char* const kPicture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="800"
    viewBox="-100 -50 1000 800">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#2060ff"/><stop offset="1" stop-color="#ffe040"/></linearGradient></defs>
  <rect x="-100" y="-50" width="1000" height="800" fill="url(#g)"/>
  <rect x="-100" y="150" width="1000" height="50" fill="#c03030"/>
  <rect x="-100" y="350.4" width="1000" height="49.3" fill="#30a040"/>
  <circle cx="400" cy="350" r="260" fill="#ffffff" fill-opacity="0.6"/>
  <path d="M-80 700 L 880 -40" stroke="#202020" stroke-width="9" fill="none"/>
  <polygon points="0,600 300,120 620,700" fill="#8040c0"/>
</svg>)svg";

class SpriteRasterTest : public testing::Test {
  protected:
    void SetUp() override {
        m_dir = test::FreshTempDir("meadow-raster");
        fs::create_directories(m_dir / "art");
        Paths::SetContent(m_dir);
    }
    void TearDown() override {
        SpriteRaster::MakeAtShownSize(false);
        SpriteRaster::Clear();
        Sprite::ClearCache();
        Paths::SetContent({});
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
};

TEST_F(SpriteRasterTest, ABigSvgRasterisedInBandsIsThePictureRasterisedWhole) {
    std::ofstream(m_dir / "art/picture.svg") << kPicture;
    auto sprite = Sprite::Load("art/picture.svg", nullptr);
    ASSERT_NE(sprite, nullptr);
    const Texture2D* banded = SpriteRaster::Get(sprite, {640, 512});
    ASSERT_NE(banded, nullptr);
    ASSERT_EQ(banded->width(), 640);
    ASSERT_EQ(banded->height(), 512);

    SDL_RWops* rw = SDL_RWFromConstMem(kPicture, static_cast<int>(std::strlen(kPicture)));
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, 640, 512);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(whole->w, 640);
    ASSERT_EQ(whole->h, 512);
    // The bands find each edge afresh where the whole picture carries it down row by row, so an edge's
    // anti-aliased pixels may differ; nothing else does: no band sits off its place, no seam shows where
    // bands meet (the stripes' edges lie on and beside the band borders).
    int differing = 0;
    for (int y = 0; y < 512; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch;
        int inRow = 0;
        for (int x = 0; x < 640; ++x) {
            const Color32 got = banded->GetPixel32(x, 511 - y);
            const std::uint8_t* want = row + x * 4;
            const int most = std::max({std::abs(got.r - want[0]), std::abs(got.g - want[1]),
                                       std::abs(got.b - want[2]), std::abs(got.a - want[3])});
            if (most > 2) ++inRow;
        }
        EXPECT_LE(inRow, 12) << "row " << y;  // a few edges cross each row
        differing += inRow;
    }
    EXPECT_LE(differing, 640 * 512 / 100);
    SDL_FreeSurface(whole);
}

TEST_F(SpriteRasterTest, PicturesAskedForWhileGatheringAreMadeTogetherWhenItEnds) {
    std::ofstream(m_dir / "art/picture.svg") << kPicture;
    const char* colours[] = {"#ff0000", "#00ff00", "#0000ff"};
    std::vector<std::shared_ptr<Sprite>> sprites{Sprite::Load("art/picture.svg", nullptr)};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "art/dot" + std::to_string(i) + ".svg";
        std::ofstream(m_dir / name)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10" fill=")"
            << colours[i] << R"("/></svg>)";
        sprites.push_back(Sprite::Load(name, nullptr));
    }
    SpriteRaster::BeginGathering();
    for (auto& sprite : sprites) EXPECT_EQ(SpriteRaster::Get(sprite, {640, 512}), nullptr);
    EXPECT_EQ(SpriteRaster::Get(sprites[1], {640, 512}), nullptr);  // asked twice, made once
    EXPECT_TRUE(SpriteRaster::EndGathering());
    EXPECT_EQ(SpriteRaster::cachedCount(), 4);
    const Texture2D* big = SpriteRaster::Get(sprites[0], {640, 512});
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), 640);
    const Color32 dots[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int i = 0; i < 3; ++i) {
        const Texture2D* dot = SpriteRaster::Get(sprites[i + 1], {640, 512});
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->GetPixel32(dot->width() / 2, dot->height() / 2), dots[i]);
    }
    // What is made is handed out while gathering too, and nothing is left to make.
    SpriteRaster::BeginGathering();
    EXPECT_EQ(SpriteRaster::Get(sprites[0], {640, 512}), big);
    EXPECT_FALSE(SpriteRaster::EndGathering());
}

TEST_F(SpriteRasterTest, ANewScenesPicturesAreMadeOnceTheLastScenesAreGone) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const char* name : {"art/old.svg", "art/both.svg", "art/new.svg"}) {
        std::ofstream(m_dir / name)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
        sprites.push_back(Sprite::Load(name, nullptr));
    }
    auto frame = [&](std::initializer_list<int> shown) {
        SpriteRaster::BeginGathering();
        for (int i : shown) SpriteRaster::Get(sprites[i], {32, 32});
        SpriteRaster::EndGathering();
        SpriteRaster::EndFrame();
    };
    frame({0, 1});
    EXPECT_EQ(SpriteRaster::cachedCount(), 2);
    // The sprites stay loaded; what the new scene's first frame does not show goes.
    SceneManager::AddLoadedScene(std::make_unique<Scene>("next"));
    frame({1, 2});
    EXPECT_EQ(SpriteRaster::cachedCount(), 2);
    SceneManager::UnloadAll();
    // Without a scene change a picture not shown this frame stays (an animation comes back to it).
    frame({0});
    EXPECT_EQ(SpriteRaster::cachedCount(), 3);
}

// Made at the size it is shown: that very size from the first frame it shows and once a size holds, stretched
// to it whatever the picture's own aspect; while it grows, at the size steps; the sizes left behind go once
// it rests.
TEST_F(SpriteRasterTest, AtTheShownSizeARestingPictureIsMadeThatBig) {
    std::ofstream(m_dir / "art/box.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 100 60"><rect width="100" height="60" fill="#ff0000"/></svg>)";
    auto sprite = Sprite::Load("art/box.svg", nullptr);
    ASSERT_NE(sprite, nullptr);
    SpriteRaster::MakeAtShownSize(true);
    auto shown = [&](Vector2 size) {
        const Texture2D* texture = SpriteRaster::Get(sprite, size);
        SpriteRaster::EndFrame();
        return texture;
    };
    struct Size {
        int width, height;
    };
    auto sizeOf = [](const Texture2D* t) { return t ? Size{t->width(), t->height()} : Size{0, 0}; };
    const Size first = sizeOf(shown({213.4f, 127.6f}));
    EXPECT_EQ(first.width, 213);
    EXPECT_EQ(first.height, 128);
    std::vector<const Texture2D*> steps;
    for (int i = 1; i <= 10; ++i) {
        const Texture2D* growing = shown({213.f + static_cast<float>(i), 128.f + static_cast<float>(i)});
        ASSERT_NE(growing, nullptr);
        EXPECT_NE(growing->width(), 213 + i);
        if (std::ranges::find(steps, growing) == steps.end()) steps.push_back(growing);
    }
    EXPECT_LE(steps.size(), 2u);
    const Texture2D* resting = nullptr;
    for (int i = 0; i < 130; ++i) resting = shown({300, 90});  // stretched
    ASSERT_NE(resting, nullptr);
    EXPECT_EQ(resting->width(), 300);
    EXPECT_EQ(resting->height(), 90);
    EXPECT_EQ(resting->GetPixel32(2, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(resting->GetPixel32(297, 87), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(SpriteRaster::cachedCount(), 1);
    SpriteRaster::MakeAtShownSize(false);
}

// A picture partly off screen, at rest: only the part on screen is made, at the shown size. Once it has
// moved, all of it (it shows other parts as it goes).
TEST_F(SpriteRasterTest, AtTheShownSizeOnlyThePartOnScreenOfAStillPictureIsMade) {
    std::ofstream(m_dir / "art/split.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="60" viewBox="0 0 200 60"><rect width="100" height="60" fill="#ff0000"/><rect x="100" width="100" height="60" fill="#0000ff"/></svg>)";
    auto sprite = Sprite::Load("art/split.svg", nullptr);
    ASSERT_NE(sprite, nullptr);
    SpriteRaster::MakeAtShownSize(true);
    SpriteRaster::Part shown{140, 30, 20, 40};  // of 300 × 90: across the middle, the lower part
    const Texture2D* part = SpriteRaster::Get(sprite, {300, 90}, shown);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(shown, (SpriteRaster::Part{140, 30, 20, 40}));
    EXPECT_EQ(part->width(), 20);
    EXPECT_EQ(part->height(), 40);
    EXPECT_EQ(part->GetPixel32(8, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(part->GetPixel32(12, 20), (Color32{0, 0, 255, 255}));
    SpriteRaster::EndFrame();

    SpriteRaster::Part moved{150, 30, 20, 40};
    const Texture2D* whole = SpriteRaster::Get(sprite, {300, 90}, moved);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(moved, SpriteRaster::Part{});
    EXPECT_EQ(whole->width(), 300);
    EXPECT_EQ(whole->height(), 90);
    SpriteRaster::MakeAtShownSize(false);
    SpriteRaster::Part elsewhere{140, 30, 20, 40};
    EXPECT_NE(SpriteRaster::Get(sprite, {300, 90}, elsewhere), nullptr);
    EXPECT_EQ(elsewhere, SpriteRaster::Part{});  // made at the size steps: always all of it
}

}  // namespace
}  // namespace engine
