#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace engine {
namespace {

TEST(Texture2DTest, PixelsCountRowsFromTheBottom) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{0, 0, 0, 0}));  // starts clear
    t.SetPixel32(2, 1, {1, 2, 3, 4});
    EXPECT_EQ(t.GetPixels32()[1 * 3 + 2], (Color32{1, 2, 3, 4}));
    t.SetPixel(0, 0, {1, 0.5f, 0, 1});
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 128, 0, 255}));
    EXPECT_FLOAT_EQ(t.GetPixel(2, 1).b, 3 / 255.f);
    t.SetPixel32(3, 0, {9, 9, 9, 9});  // outside: ignored
    EXPECT_EQ(t.GetPixel32(3, 0), (Color32{}));
    EXPECT_EQ(t.GetPixel32(-1, 0), (Color32{}));
}

TEST(Texture2DTest, ApplyCountsAVersionAndHandsOverTheDirtyRectangle) {
    Texture2D t(8, 8);
    const auto start = t.version();
    t.SetPixel32(2, 3, {255, 0, 0, 255});
    t.SetPixel32(5, 1, {255, 0, 0, 255});
    EXPECT_EQ(t.version(), start);  // nothing handed over before Apply
    t.Apply();
    EXPECT_EQ(t.version(), start + 1);
    auto r = t.lastApplied();
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{2, 1, 4, 3}));

    t.MarkDirty(6, 6, 5, 5);  // clipped to the picture
    t.Apply();
    r = t.lastApplied();
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{6, 6, 2, 2}));
    EXPECT_EQ(t.version(), start + 2);

    // Writes through data() are not seen: an Apply with nothing marked hands over everything.
    t.data()[0] = {1, 1, 1, 1};
    t.Apply();
    r = t.lastApplied();
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{0, 0, 8, 8}));
    EXPECT_EQ(t.version(), start + 3);
}

TEST(Texture2DTest, SetPixelsNeedsTheWholePicture) {
    Texture2D t(2, 2);
    t.SetPixels32(std::vector<Color32>(3, {9, 9, 9, 9}));
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{}));
    t.SetPixels32(std::vector<Color32>(4, {9, 9, 9, 9}));
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{9, 9, 9, 9}));
}

TEST(Texture2DTest, APictureWithASourceIsFreedAndMadeAgainWhenRead) {
    Texture2D t(2, 1);
    t.SetPixel32(1, 0, {1, 2, 3, 4});
    t.Apply();
    EXPECT_FALSE(t.ReleasePixels());  // nothing could make it again
    int made = 0;
    t.SetSource([&](Color32* pixels) {
        ++made;
        pixels[0] = {};
        pixels[1] = {1, 2, 3, 4};
        return true;
    });
    const auto version = t.version();
    EXPECT_TRUE(t.ReleasePixels());
    EXPECT_FALSE(t.holdsPixels());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(t.GetPixel32(1, 0), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(t.GetPixels32().size(), 2u);
    EXPECT_EQ(made, 1);  // made once, then held
    EXPECT_TRUE(t.holdsPixels());
    EXPECT_EQ(t.version(), version);  // the same picture: nothing to upload again

    // A write makes the pixels the only copy: they stay.
    t.ReleasePixels();
    t.SetPixel32(0, 0, {9, 9, 9, 9});
    EXPECT_EQ(made, 2);
    EXPECT_EQ(t.GetPixel32(1, 0), (Color32{1, 2, 3, 4}));
    EXPECT_FALSE(t.hasSource());
    EXPECT_FALSE(t.ReleasePixels());
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{9, 9, 9, 9}));
}

TEST(Texture2DTest, APictureThatCannotBeMadeAgainShowsClear) {
    Texture2D t(1, 1);
    t.SetPixel32(0, 0, {1, 2, 3, 4});
    t.SetSource([](Color32*) { return false; });
    t.ReleasePixels();
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{}));
}

TEST(Texture2DTest, EachTextureHasItsOwnId) {
    auto a = std::make_unique<Texture2D>(1, 1);
    auto id = a->id();
    a.reset();
    Texture2D b(1, 1);  // may reuse the address, never the id
    EXPECT_NE(b.id(), id);
}

}  // namespace
}  // namespace engine
