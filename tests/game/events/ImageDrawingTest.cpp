/*
 * Tests a component that paints a brush's disc into a transparent texture shown in place of a
 * picture. Canvas sets one up and activates it; some tests then step the player so that a collider
 * resting on the box triggers the painting, while others call UpdateTexture directly with a world
 * position and a radius in pixels, which needs no contact. Results are read from the texture
 * through Painted and from pointList, which loses the pixels that were painted.
 */
#include "game/events/ImageDrawing.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RawImage.h"
#include "tests/game/events/BrushFixture.h"

namespace game::brush_test {
namespace {

// A 40 × 40 pixel picture covered by a 4 × 4 unit trigger box centred on the world origin: ten pixels a
// unit, so world (0.05, 0.05) lies on pixel (20, 20).
class ImageDrawingTest : public BrushFixture {
  protected:
    ImageDrawing* Canvas(engine::Color color, float term = 0.033333f) {
        GameObject* go = GameObject::Create("Canvas", nullptr, true);
        // Kept inactive until the picture, box and fields are in place, so the component starts
        // with all of them.
        go->SetActive(false);
        go->layer = engine::Settings::LayerIndex("Target");
        auto texture = std::make_shared<Texture2D>(40, 40);
        // Opaque, so a canvas that kept the picture's own pixels would count as 1600 painted ones.
        texture->SetPixels32(std::vector<Color32>(1600, Color32{9, 9, 9, 255}));
        go->AddComponent<engine::RawImage>()->texture = texture;
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = {4, 4};
        box->isTrigger = true;
        auto* d = go->AddComponent<ImageDrawing>();
        d->setColor = color;
        d->checkTerm = term;
        go->SetActive(true);
        return d;
    }
    static int Painted(const ImageDrawing& d) {
        int n = 0;
        for (const Color32& c : d.m_Texture->GetPixels32()) n += c != Color32{};
        return n;
    }
};

TEST_F(ImageDrawingTest, Defaults) {
    ImageDrawing fresh;
    EXPECT_FALSE(fresh.brushCollider);
    EXPECT_EQ(fresh.setColor, (engine::Color{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(fresh.checkTerm, 0.033333f);
}

TEST_F(ImageDrawingTest, CreationMakesABlankCanvasOfThePicturesSize) {
    ImageDrawing* d = Canvas({1, 0, 0, 1});
    ASSERT_TRUE(d->m_Texture);
    EXPECT_EQ(d->m_Texture->width(), 40);
    EXPECT_EQ(Painted(*d), 0) << "fully transparent";
    EXPECT_EQ(d->totalCount, 1600);
    EXPECT_EQ(d->pointList.Count(), 1600);
    // A key packs both coordinates of a pixel into one number: the last pixel, (39, 39), is
    // 3900039.
    EXPECT_TRUE(d->pointList.ContainsKey(39 * 100000 + 39));
    EXPECT_EQ(d->GetComponent<engine::RawImage>()->texture, d->m_Texture);
}

TEST_F(ImageDrawingTest, ATouchingBrushPaintsADiscOfItsRadiusInPixels) {
    ImageDrawing* d = Canvas({1, 0, 0, 1});
    d->brushCollider = Circle({0.05f, 0.05f, 0}, 3)->gameObject();
    player.Step(4);
    ASSERT_TRUE(d->collisionStart);
    // The 29 pixels within 3 of (20, 20), less (23, 20) and (20, 23) outside the window.
    EXPECT_EQ(Painted(*d), 27);
    // (17, 20) and (23, 20) both lie 3 pixels from the centre: the window includes its lower bound
    // but not its upper one.
    EXPECT_EQ(d->m_Texture->GetPixel32(17, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(d->m_Texture->GetPixel32(23, 20), Color32{});
    EXPECT_EQ(d->pointList.Count(), 1600 - 27);
}

TEST_F(ImageDrawingTest, PaintsOnlyAfterCheckTermOfContactAndStopsWhenTheContactEnds) {
    ImageDrawing* d = Canvas({1, 0, 0, 1}, 0.5f);
    // The brush paints where it is; whether to paint is what touches the canvas.
    auto* brush = Circle({0.05f, 0.05f, 0}, 3);
    // With its collider off the brush cannot begin a contact itself, so the toucher alone decides
    // when painting runs.
    brush->SetEnabled(false);
    d->brushCollider = brush->gameObject();
    auto* toucher = Circle({1, 1, 0}, 0.5f);
    player.Step(25);  // 0.42 s of contact
    EXPECT_EQ(Painted(*d), 0);
    player.Step(10);
    EXPECT_EQ(Painted(*d), 27);
    toucher->transform()->SetPosition({10, 10, 0});
    player.Step(3);
    EXPECT_FALSE(d->collisionStart);
    // A fresh spot is needed: painting on over the old disc would leave the count at 27 and go
    // unnoticed. The 40 frames last about 0.67 s, longer than the 0.5 s term.
    brush->transform()->SetPosition({-1.05f, -1.05f, 0});
    player.Step(40);
    EXPECT_EQ(Painted(*d), 27);
}

TEST_F(ImageDrawingTest, TheDefaultColourPaintsNothingVisible) {
    ImageDrawing* d = Canvas({0, 0, 0, 0});
    d->UpdateTexture({0.05f, 0.05f, 0}, 3);
    EXPECT_EQ(Painted(*d), 0);
    EXPECT_EQ(d->pointList.Count(), 1600 - 27) << "the pixels were painted all the same";
}

TEST_F(ImageDrawingTest, LogsOnceFewerThanFourFifthsRemainUnpainted) {
    engine::LogCapture capture;
    ImageDrawing* d = Canvas({1, 1, 1, 1});
    // Discs of radius 8 take about 200 of the 1600 pixels each: 1280 remaining is the limit.
    d->UpdateTexture({0.05f, 0.05f, 0}, 8);
    EXPECT_EQ(capture.Count("AAA"), 0);
    // The first disc left about 1400 pixels, above the limit; this one leaves about 1200. The
    // third pass covers the same pixels again, so the log does not depend on new ones being
    // painted.
    d->UpdateTexture({-1.05f, -1.05f, 0}, 8);
    EXPECT_EQ(capture.Count("AAA"), 1);
    d->UpdateTexture({-1.05f, -1.05f, 0}, 8);
    EXPECT_EQ(capture.Count("AAA"), 2) << "after every such pass";
}

// Loads scene text as a scene load does; the objects' fields are set by name.
void LoadScene(const char* text) {
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(text, "scenes/fields.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    // The message is evaluated only when the check fails, which is when errors has a first entry.
    EXPECT_TRUE(errors.empty()) << errors[0].message;
    engine::SceneManager::AddLoadedScene(std::move(scene));
}

TEST_F(ImageDrawingTest, ASceneFileSetsTheFieldsByName) {
    LoadScene(R"(scene: fields
objects:
  - name: Pen
  - name: Drawn
    components:
      - ImageDrawing: {brushCollider: /Pen, setColor: [0, 1, 0, 1], checkTerm: 0.25}
)");
    auto* d = GameObject::Find("Drawn")->GetComponent<ImageDrawing>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->brushCollider.get(), GameObject::Find("Pen"));
    EXPECT_EQ(d->setColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(d->checkTerm, 0.25f);
}

}  // namespace
}  // namespace game::brush_test
