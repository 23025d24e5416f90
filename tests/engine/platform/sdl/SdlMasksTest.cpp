#include "engine/platform/sdl/SdlMasks.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/platform/sdl/SdlTestSupport.h"

namespace engine {
namespace {

constexpr SdlMasks::Box kScreen{0, 0, 64, 64};

// SDL's software renderer on a hidden offscreen window.
class SdlMasksTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(test::OpenHiddenRenderer(64, 64, window, renderer, error)) << error;
    }
    void TearDown() override { test::CloseHiddenRenderer(window, renderer); }
    // A frame that writes the masks of `refs`.
    static void Frame(SdlMasks& masks, std::initializer_list<int> refs) {
        masks.BeginFrame(64, 64, false, nullptr, kScreen);
        for (int ref : refs) {
            ASSERT_TRUE(masks.BeginWrite(ref, {0, 0, 8, 8}));
            masks.EndWrite();
        }
        masks.EndFrame();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A mask no frame writes any more (the scene that drew it is gone) frees its screen-sized target a while
// later; one written every frame stays.
TEST_F(SdlMasksTest, AMaskNotWrittenForAWhileGoes) {
    SdlMasks masks(renderer);
    Frame(masks, {1, 2});
    EXPECT_EQ(masks.count(), 2);
    for (std::uint64_t i = 1; i < SdlMasks::kKeepFrames; ++i) Frame(masks, {2});
    EXPECT_EQ(masks.count(), 2);  // kept a while: a mask that comes back is not made again
    for (int i = 0; i < 60; ++i) Frame(masks, {2});
    EXPECT_EQ(masks.count(), 1);
    Frame(masks, {1, 2});  // and made again when it is written again
    EXPECT_EQ(masks.count(), 2);
}

}  // namespace
}  // namespace engine
