/*
 * Checks that SdlTextureCache sends just the changed rectangle of a picture and still ends with
 * the texture a whole upload gives. Each case uploads a picture, changes a part, applies it and
 * gets it again from the same cache, then compares that with a second cache's first upload. Held
 * draws a texture over the whole window and reads it back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlTestSupport.h"
#include "engine/platform/sdl/SdlTextureCache.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// The window and the picture share this size, so Held's copy is not scaled.
constexpr int kWidth = 12, kHeight = 10;

// Uploads on SDL's software renderer, rows as they are and turned over (top row first), read back 1:1.
class SdlTextureUploadTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(test::OpenHiddenRenderer(kWidth, kHeight, window, renderer, error)) << error;
    }
    void TearDown() override { test::CloseHiddenRenderer(window, renderer); }
    // SDL's texture as it holds it, row 0 first.
    std::vector<std::uint8_t> Held(SDL_Texture* t) {
        // Without blending, the half-transparent pixels written later come back as they are, not
        // mixed with what was drawn before.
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
    // A local, so its textures go before TearDown destroys the renderer.
    SdlTextureCache cache(renderer, turned);
    SDL_Texture* t = cache.Get(picture);
    ASSERT_NE(t, nullptr);
    // SDL's row 0 is the picture's bottom row, or its top row turned over.
    const std::vector<std::uint8_t> first = Held(t);
    // Byte 1 is the first pixel's green, which tells the row: 0 for row 0, 25 × 9 = 225 for the
    // top row.
    EXPECT_EQ(first[1], turned ? 25 * (kHeight - 1) : 0);

    for (int y = 2; y < 5; ++y)
        for (int x = 3; x < 7; ++x) picture.SetPixel32(x, y, {255, 0, static_cast<std::uint8_t>(x + y), 128});
    picture.Apply();
    // Leaves the first upload's 480 bytes out of the count, so the 4 × 3 rectangle shows as 48.
    cache.ResetUploadCount();
    ASSERT_EQ(cache.Get(picture), t);
    EXPECT_EQ(cache.uploadedBytes(), 4u * 3u * 4u);  // only the rectangle

    SdlTextureCache whole(renderer, turned);
    SDL_Texture* fresh = whole.Get(picture);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Held(t), Held(fresh));
    // Rules out that both caches still hold the old picture.
    EXPECT_NE(Held(t), first);
}

INSTANTIATE_TEST_SUITE_P(Rows, SdlTextureUploadTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "TurnedOver" : "AsTheyAre"; });

}  // namespace
}  // namespace engine
