#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sdl/SdlTestSupport.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int kWidth = 12, kHeight = 10;

// Uploads on SDL's software renderer, rows as they are and turned over (top row first), read back 1:1.
class SdlTextureUploadTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        test::UseOffscreenVideo();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // SDL's texture as it holds it, row 0 first.
    std::vector<std::uint8_t> Held(SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kWidth * 4),
                  0);
        return rgba;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_P(SdlTextureUploadTest, APartUploadedGivesThePixelsOfAWholeUpload) {
    const bool turned = GetParam();
    Texture2D picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.SetPixel32(
                x, y, {static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(25 * y), 7, 255});
    picture.Apply();
    SdlTextureCache cache(renderer, turned);
    SDL_Texture* t = cache.Get(picture);
    ASSERT_NE(t, nullptr);
    // SDL's row 0 is the picture's bottom row, or its top row turned over.
    const std::vector<std::uint8_t> first = Held(t);
    EXPECT_EQ(first[1], turned ? 25 * (kHeight - 1) : 0);

    for (int y = 2; y < 5; ++y)
        for (int x = 3; x < 7; ++x) picture.SetPixel32(x, y, {255, 0, static_cast<std::uint8_t>(x + y), 128});
    picture.Apply();
    cache.ResetUploadCount();
    ASSERT_EQ(cache.Get(picture), t);
    EXPECT_EQ(cache.uploadedBytes(), 4u * 3u * 4u);  // only the rectangle

    SdlTextureCache whole(renderer, turned);
    SDL_Texture* fresh = whole.Get(picture);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Held(t), Held(fresh));
    EXPECT_NE(Held(t), first);
}

INSTANTIATE_TEST_SUITE_P(Rows, SdlTextureUploadTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "TurnedOver" : "AsTheyAre"; });

}  // namespace
}  // namespace engine
