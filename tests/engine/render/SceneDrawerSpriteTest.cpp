// World sprites placed by their transform, pivot and flip; sprite textures made once per size step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "SceneDrawerTestScene.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace engine::draw_test {
namespace {

class SceneDrawerSpriteTest : public DrawScene {
  protected:
    SpriteRenderer* Split() { return Find("Split")->GetComponent<SpriteRenderer>(); }
};

TEST_F(SceneDrawerSpriteTest, ASpriteSitsAtItsPositionInWorldUnits) {
    Load("sprite");
    Shot("sprite");
    // (2, 1) world is (290, 160) pixels; 100 pixels at 100 per unit are one unit: 25 pixels.
    EXPECT_EQ(At(280, 160), kRed);
    EXPECT_EQ(At(300, 160), kBlue);
    EXPECT_EQ(At(290, 174), kBlack);
    EXPECT_EQ(At(276, 160), kBlack);
    EXPECT_EQ(Lit(0, 0, 480, 270), 25 * 25);
}

TEST_F(SceneDrawerSpriteTest, FlipMirrorsAboutThePivot) {
    Load("sprite");
    Split()->flipX = true;
    player.Step();
    EXPECT_EQ(At(280, 160), kBlue);
    EXPECT_EQ(At(300, 160), kRed);
    // A pivot at the bottom left: the sprite grows up and right from (2, 1), and flipped to the left.
    Split()->sprite->pivot = {0, 0};
    Split()->flipX = false;
    player.Step();
    EXPECT_EQ(At(295, 170), kRed);
    EXPECT_EQ(At(285, 170), kBlack);
    Split()->flipX = true;
    player.Step();
    EXPECT_EQ(At(285, 170), kRed);
    EXPECT_EQ(At(270, 170), kBlue);
    EXPECT_EQ(At(295, 170), kBlack);
}

TEST_F(SceneDrawerSpriteTest, TheTransformScalesAndTurnsIt) {
    Load("sprite");
    Find("Split")->transform()->SetLocalScale({2, 2, 1});
    player.Step();
    EXPECT_EQ(At(270, 160), kRed);  // 50 pixels wide now
    EXPECT_EQ(At(310, 160), kBlue);
    Find("Split")->transform()->SetLocalEulerAngles({0, 0, 90});
    player.Step();
    Shot("sprite_turned");
    // A quarter turn anticlockwise: the left (red) half is now the bottom one.
    EXPECT_EQ(At(290, 145), kRed);
    EXPECT_EQ(At(290, 175), kBlue);
}

// A sprite made from a texture drawn by code shows it over the sprite's box, and a writer's Apply shows on
// the next frame.
TEST_F(SceneDrawerSpriteTest, ASpriteMadeFromATextureShowsWhatCodeDraws) {
    Load("sprite");
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->filterMode = Texture2D::FilterMode::Point;
    texture->SetPixel32(0, 0, kGreen);
    texture->SetPixel32(1, 0, kWhite);
    texture->Apply();
    auto sprite = Sprite::Create(texture, {0, 0, 100, 100}, {0.5f, 0.5f});
    EXPECT_EQ(SpriteRaster::Get(sprite, {25, 25}), texture.get());
    Split()->sprite = sprite;
    player.Step();
    EXPECT_EQ(At(280, 160), kGreen);  // the sprite's box: one unit, 25 pixels about (290, 160)
    EXPECT_EQ(At(300, 160), kWhite);
    EXPECT_EQ(Lit(0, 0, 480, 270), 25 * 25);
    texture->SetPixel32(0, 0, kBlue);
    texture->Apply();
    player.Step();
    EXPECT_EQ(At(280, 160), kBlue);
}

TEST_F(SceneDrawerSpriteTest, TexturesAreMadeOncePerSpriteAndSizeStep) {
    Load("sprite");
    std::shared_ptr<Sprite> sprite = Split()->sprite;
    const Texture2D* shown = SpriteRaster::Get(sprite, {25, 25});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 32);  // 25 pixels round up to the 32 step
    EXPECT_EQ(SpriteRaster::Get(sprite, {30, 30}), shown);
    player.Step(3);
    EXPECT_EQ(SpriteRaster::Get(sprite, {25, 25}), shown);
    const Texture2D* big = SpriteRaster::Get(sprite, {200, 200});
    EXPECT_NE(big, shown);
    EXPECT_EQ(big->width(), 208);
    EXPECT_EQ(big->GetPixel32(10, 100), kRed);
    EXPECT_EQ(big->GetPixel32(200, 100), kBlue);
}

// Made at the size it is shown, an image partly off screen is made and drawn only where it shows: the same
// picture from a texture of that part alone.
TEST_F(SceneDrawerSpriteTest, AnImagePartlyOffScreenIsMadeOnlyWhereItShows) {
    Load("fill");
    Image* image = Find("Canvas/Fill")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    image->type = Image::Type::Simple;
    image->sprite = Sprite::Load("art/split.svg", nullptr);  // left half red, right half blue
    image->rectTransform()->sizeDelta = {2400, 400};         // 600 × 100 pixels from x = 90, to 690
    image->rectTransform()->anchoredPosition = {600, 0};
    player.Step();
    std::vector<Color32> whole;
    for (int x = 80; x < 480; x += 5) whole.push_back(At(x, 135));
    SpriteRaster::MakeAtShownSize(true);
    player.Step();
    const DrawList& list = player.drawList();
    ASSERT_FALSE(list.commands.empty());
    const Texture2D* made = list.commands.back().texture;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width(), 390);
    EXPECT_EQ(made->height(), 100);
    for (int x = 80, i = 0; x < 480; x += 5, ++i)
        if (std::abs(x - 390) > 3) {
            EXPECT_EQ(At(x, 135), whole[static_cast<size_t>(i)]) << x;
        }
    SpriteRaster::MakeAtShownSize(false);
}

struct StepCase {
    float pixels;
    int step;
};

class SpriteSizeStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(SpriteSizeStepTest, RoundsUpInStepsOfAboutASixteenth) {
    EXPECT_EQ(SpriteRaster::SizeStep(GetParam().pixels), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpriteSizeStepTest,
                         testing::Values(StepCase{0.5f, 16}, StepCase{16, 16}, StepCase{16.5f, 32},
                                         StepCase{500, 512}, StepCase{513, 544}, StepCase{1000, 1024},
                                         StepCase{1030, 1088}, StepCase{100000, 4096}));

}  // namespace
}  // namespace engine::draw_test
