// Scenes drawn headless and checked at known pixels: order, masks, sliding textures, colours, scroll
// clipping, raw images and kept aspect.
#include <gtest/gtest.h>

#include <memory>

#include "SceneDrawerTestScene.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace engine::draw_test {
namespace {

class SceneDrawerTest : public DrawScene {};

TEST_F(SceneDrawerTest, LaterSiblingsDrawOverEarlierOnes) {
    Load("order");
    Shot("order");
    EXPECT_EQ(At(205, 135), kRed);   // Red alone
    EXPECT_EQ(At(270, 135), kBlue);  // Blue alone
    EXPECT_EQ(At(220, 100), kBlue);  // both: Blue comes later
    Find("Canvas/Blue")->transform()->SetAsFirstSibling();
    player.Step();
    EXPECT_EQ(At(220, 100), kRed);
}

TEST_F(SceneDrawerTest, SortingOrderPlacesCanvasesRenderersAndParticles) {
    Load("order");
    // Canvas 0 < plate 1 < dot 2.
    EXPECT_EQ(At(240, 135), kWhite);
    EXPECT_EQ(At(255, 135), kGreen);
    // The dot at order 0 ties with the canvas and comes after it in the hierarchy: under the plate only.
    Find("Sparkles")->GetComponent<ParticleSystem>()->sortingOrder = 0;
    player.Step();
    EXPECT_EQ(At(240, 135), kGreen);
    GameObject* plate = Find("Plate");
    plate->SetActive(false);
    player.Step();
    EXPECT_EQ(At(240, 135), kWhite);
    // The canvas on top of everything.
    plate->SetActive(true);
    Find("Canvas")->GetComponent<Canvas>()->sortingOrder = 3;
    player.Step();
    EXPECT_EQ(At(240, 135), kBlue);
}

TEST_F(SceneDrawerTest, AStencilTesterShowsOnlyInsideTheWritersVisiblePixels) {
    Load("mask");
    Shot("mask");
    EXPECT_EQ(At(225, 135), kRed);  // inside the circle: the picture's halves
    EXPECT_EQ(At(255, 135), kBlue);
    EXPECT_EQ(At(235, 180), kRed);              // near the circle's top
    EXPECT_EQ(At(240 + 45, 135 + 45), kBlack);  // inside the picture, outside the circle
    EXPECT_EQ(At(240 - 45, 135 - 45), kBlack);
    EXPECT_EQ(renderer.GetStencil(240, 135), 1);
    EXPECT_EQ(renderer.GetStencil(240 + 45, 135 + 45), 0);
    // The writer is a mask only: without the picture nothing shows.
    Find("Canvas/Mask/Picture")->SetActive(false);
    player.Step();
    EXPECT_EQ(Lit(0, 0, 480, 270), 0);
}

TEST_F(SceneDrawerTest, ATextureOffsetSlidesAndWrapsThePicture) {
    Load("offset");
    Shot("offset");
    // Slid spans pixels [90, 190), Plain [290, 390).
    EXPECT_EQ(At(110, 135), kBlue);
    EXPECT_EQ(At(170, 135), kRed);
    EXPECT_EQ(At(310, 135), kRed);
    EXPECT_EQ(At(370, 135), kBlue);
}

TEST_F(SceneDrawerTest, GraphicAndMaterialColoursTintAndBlend) {
    Load("tint");
    Shot("tint");
    EXPECT_EQ(At(90, 135), (Color32{128, 0, 0, 255}));  // half red over black
    EXPECT_EQ(At(190, 135), kGreen);
    EXPECT_EQ(At(290, 135), kBlue);
    EXPECT_EQ(At(390, 135), kBlack);
    // Three quads: the invisible one adds nothing to the list.
    EXPECT_EQ(player.drawList().vertices.size(), 18u);
}

TEST_F(SceneDrawerTest, AScrollViewClipsItsContentToTheViewport) {
    Load("scroll");
    Shot("scroll");
    // The viewport spans pixels [190, 290) × [85, 185); the content reaches 150 pixels from the centre.
    EXPECT_EQ(At(240, 135), kWhite);
    EXPECT_EQ(At(289, 184), kWhite);
    EXPECT_EQ(At(290, 135), kBlack);
    EXPECT_EQ(At(240, 80), kBlack);
    EXPECT_EQ(Lit(0, 0, 480, 270), 100 * 100 + 25 * 25);  // the viewport and the loose square
    EXPECT_EQ(At(65, 135), kWhite);
}

TEST_F(SceneDrawerTest, ARawImageShowsItsTexturesUvRect) {
    Load("raw");
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->filterMode = Texture2D::FilterMode::Point;
    texture->SetPixel32(0, 0, {255, 0, 0, 255});
    texture->SetPixel32(1, 1, {0, 0, 255, 255});
    texture->Apply();
    auto* raw = Find("Canvas/Raw")->GetComponent<RawImage>();
    raw->texture = texture;
    player.Step();
    Shot("raw");
    // uvRect [0.5, 0.5, 0.5, 0.5]: the top right texel over the whole rectangle [90, 190).
    EXPECT_EQ(At(95, 90), kBlue);
    EXPECT_EQ(At(185, 180), kBlue);
    // A writer's changes show on the next frame.
    texture->SetPixel32(1, 1, {0, 255, 0, 255});
    texture->Apply();
    player.Step();
    EXPECT_EQ(At(140, 135), kGreen);
    raw->uvRect = {0, 0, 0.5f, 0.5f};
    player.Step();
    EXPECT_EQ(At(140, 135), kRed);
}

TEST_F(SceneDrawerTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    Load("raw");
    // Wide is 2:1 in a 100-pixel square [290, 390) × [85, 185): it fills the middle 50 rows.
    EXPECT_EQ(At(340, 135), kWhite);
    EXPECT_EQ(At(292, 112), kWhite);
    EXPECT_EQ(At(340, 105), kBlack);
    EXPECT_EQ(At(340, 165), kBlack);
    Find("Canvas/Wide")->GetComponent<Image>()->preserveAspect = false;
    player.Step();
    EXPECT_EQ(At(340, 90), kWhite);
}

TEST_F(SceneDrawerTest, CornersFollowTurnedAndScaledParentsAsGetWorldCornersDoes) {
    Load("tint");
    GameObject* panel = GameObject::Create("Panel", Find("Canvas"), true);
    panel->transform()->SetLocalEulerAngles({0, 0, 30});
    panel->transform()->SetLocalScale({1.5f, 0.5f, 1});
    auto* rt = static_cast<RectTransform*>(GameObject::Create("Leaf", panel, true)->transform());
    rt->anchoredPosition = {120, -40};
    rt->pivot = {0.2f, 0.9f};
    rt->SetLocalEulerAngles({0, 0, -75});
    rt->gameObject()->AddComponent<Image>()->color = {1, 1, 0, 1};
    player.Step();
    Vector3 world[4];
    rt->GetWorldCorners(world);
    // The leaf is drawn last: its quad's corners are the last six vertices (bottom left, top left, top
    // right; bottom left, top right, bottom right).
    const auto& v = player.drawList().vertices;
    ASSERT_GE(v.size(), 6u);
    const Vertex* quad = v.data() + v.size() - 6;
    const int corner[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        Vector3 expected = Camera::WorldToScreen(Camera::main(), world[corner[i]]);
        EXPECT_NEAR(quad[i].position.x, expected.x, 0.01f) << i;
        EXPECT_NEAR(quad[i].position.y, expected.y, 0.01f) << i;
    }
}

}  // namespace
}  // namespace engine::draw_test
