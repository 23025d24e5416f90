/*
 * Draws a small texture through SDL's own scaling and through SdlScaledCopies, and checks that the
 * kept copies match and are held and dropped as expected. The fixture opens a 64 × 64 renderer and
 * hands it to the SdlScaledCopies each test makes. A test asks Get for a copy at a given size and
 * closes a frame with EndFrame, whose argument is the byte budget; size, bytes and frameBytes then
 * show what is held.
 */
#include "engine/platform/sdl/SdlScaledCopies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlTestSupport.h"

namespace engine {
namespace {

// SDL's software renderer on a hidden offscreen window, and a 24 × 16 texture of varied, partly
// transparent pixels.
class SdlScaledCopiesTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(test::OpenHiddenRenderer(64, 64, window, renderer, error)) << error;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 24, 16);
        std::vector<std::uint8_t> pixels(24 * 16 * 4);
        // 251 is prime, so the pattern does not line up with the 4-byte pixels: the first pixel is
        // 0, 37, 74, 111. No alpha reaches 255.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37 % 251);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 24 * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    void TearDown() override {
        // The copies and the texture belong to the renderer, so both go before it is destroyed.
        copies.reset();
        if (texture) SDL_DestroyTexture(texture);
        test::CloseHiddenRenderer(window, renderer);
    }
    // The window's pixels after `draw` over a grey background, within `clip`.
    template <class Draw>
    std::vector<std::uint8_t> Drawn(const SDL_Rect& clip, Draw draw) {
        SDL_RenderSetClipRect(renderer, nullptr);
        // An opaque grey gives the partly transparent pixels something to blend with, so a wrong
        // alpha shows in the bytes.
        SDL_SetRenderDrawColor(renderer, 90, 90, 90, 255);
        SDL_RenderClear(renderer);
        SDL_RenderSetClipRect(renderer, &clip);
        draw();
        SDL_RenderSetClipRect(renderer, nullptr);
        std::vector<std::uint8_t> rgba(64 * 64 * 4);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 64 * 4), 0);
        return rgba;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<SdlScaledCopies> copies;
};

TEST_F(SdlScaledCopiesTest, AKeptCopyDrawsTheSamePixelsAsSdlsOwnCopyInsideAnyClip) {
    copies = std::make_unique<SdlScaledCopies>(renderer);
    const SDL_Rect src{2, 1, 20, 14};
    const SDL_FRect dst{5, 7, 41, 29};  // scaled about 2×, mirrored top to bottom
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 200, 255, 120);
    SDL_SetTextureAlphaMod(texture, 180);
    // The second clip lies wholly inside the destination, so both paths must cut the picture at
    // the same pixels.
    for (const SDL_Rect clip : {SDL_Rect{0, 0, 64, 64}, SDL_Rect{13, 11, 9, 20}}) {
        const auto sdl = Drawn(
            clip, [&] { SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, SDL_FLIP_VERTICAL); });
        const auto kept = Drawn(clip, [&] {
            // The first pass makes the copy under the full clip and the second finds it again
            // under the small one. A failed ASSERT here leaves the lambda, not the test.
            SDL_Texture* copy = copies->Get({texture, 7, 1}, src, 41, 29, SDL_FLIP_VERTICAL, 10000);
            ASSERT_NE(copy, nullptr);
            // Get takes the flip but no tint, so blend mode, colour and alpha are set on the copy
            // as they were on the source.
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(copy, 200, 255, 120);
            SDL_SetTextureAlphaMod(copy, 180);
            SDL_RenderCopyF(renderer, copy, nullptr, &dst);
        });
        EXPECT_EQ(kept, sdl) << clip.w;
    }
    EXPECT_EQ(copies->size(), 1u);  // made once
}

TEST_F(SdlScaledCopiesTest, NewPixelsMakeANewCopyAndTheOldestGoOverTheBudget) {
    copies = std::make_unique<SdlScaledCopies>(renderer);
    const SDL_Rect src{0, 0, 24, 16};
    SDL_Texture* first = copies->Get({texture, 7, 1}, src, 30, 20, SDL_FLIP_NONE, 10000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(copies->Get({texture, 7, 1}, src, 30, 20, SDL_FLIP_NONE, 10000), first);
    copies->EndFrame(1 << 20);
    // The key's last number went from 1 to 2, so the same texture at the same size needs a new
    // copy.
    EXPECT_NE(copies->Get({texture, 7, 2}, src, 30, 20, SDL_FLIP_NONE, 10000), first);      // applied again
    EXPECT_NE(copies->Get({texture, 7, 2}, src, 31, 20, SDL_FLIP_NONE, 10000), nullptr);    // another size
    EXPECT_EQ(copies->Get({texture, 7, 2}, src, 200, 200, SDL_FLIP_NONE, 10000), nullptr);  // too big
    EXPECT_EQ(copies->size(), 3u);
    // The three copies take 2400 + 2400 + 2480 = 7280 bytes against a budget of 4800. Dropping the
    // oldest leaves 4880, still over, yet the two drawn this frame stay.
    copies->EndFrame(30 * 20 * 4 * 2);  // the two this frame drew stay, the older one goes
    EXPECT_EQ(copies->size(), 2u);
    copies->EndFrame(0);  // nothing drawn this frame: all go
    EXPECT_EQ(copies->size(), 0u);
    EXPECT_EQ(copies->bytes(), 0u);
}

TEST_F(SdlScaledCopiesTest, ACopyNotDrawnForAWhileGoesWithinTheBudget) {
    copies = std::make_unique<SdlScaledCopies>(renderer);
    const SDL_Rect src{0, 0, 24, 16};
    ASSERT_NE(copies->Get({texture, 7, 1}, src, 30, 20, SDL_FLIP_NONE, 10000), nullptr);
    ASSERT_NE(copies->Get({texture, 7, 1}, src, 40, 20, SDL_FLIP_NONE, 10000), nullptr);
    // Both copies together take 5600 bytes, far under the budget of 1 << 20, so age alone removes
    // the 30 × 20 one. The 30 extra frames leave slack past the limit.
    for (std::uint64_t frame = 0; frame <= SdlScaledCopies::kKeepFrames + 30; ++frame) {
        copies->Get({texture, 7, 1}, src, 40, 20, SDL_FLIP_NONE, 10000);  // drawn every frame
        copies->EndFrame(1 << 20);
    }
    EXPECT_EQ(copies->size(), 1u);
    EXPECT_EQ(copies->bytes(), 40u * 20 * 4);
}

// What the frame drew is what the renderer keeps beyond its budget: each copy counts once a frame.
TEST_F(SdlScaledCopiesTest, FrameBytesCountEachCopyDrawnThisFrameOnce) {
    copies = std::make_unique<SdlScaledCopies>(renderer);
    const SDL_Rect src{0, 0, 24, 16};
    ASSERT_NE(copies->Get({texture, 7, 1}, src, 30, 20, SDL_FLIP_NONE, 10000), nullptr);
    ASSERT_NE(copies->Get({texture, 7, 1}, src, 30, 20, SDL_FLIP_NONE, 10000), nullptr);
    ASSERT_NE(copies->Get({texture, 7, 1}, src, 10, 10, SDL_FLIP_NONE, 10000), nullptr);
    EXPECT_EQ(copies->frameBytes(), (30u * 20u + 10u * 10u) * 4u);
    copies->EndFrame(1 << 20);
    EXPECT_EQ(copies->frameBytes(), 0u);
    // The count follows drawing, not making: this copy already exists and still adds its 400
    // bytes.
    ASSERT_NE(copies->Get({texture, 7, 1}, src, 10, 10, SDL_FLIP_NONE, 10000), nullptr);  // kept, drawn again
    EXPECT_EQ(copies->frameBytes(), 10u * 10u * 4u);
}

}  // namespace
}  // namespace engine
