#include "game/events/RemoveImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRaster.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Paths.h"
#include "engine/system/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/events/RemoveImage2.h"
#include "game/events/ScratchCard.h"
#include "game/events/TouchToFill.h"
#include "support/TempDir.h"
#include "tests/game/events/BrushFixture.h"

namespace game::brush_test {
namespace {

// A 96 × 32 pixel picture covered by a box of 0.96 × 0.32 units at the world origin: one screen pixel a
// texture pixel, so the pointer at screen (912.5 + x, 524.5 + y) lies on texture pixel (x, y).
constexpr int kW = 96, kH = 32;
Vector2 Screen(int x, int y) { return {912.5f + static_cast<float>(x), 524.5f + static_cast<float>(y)}; }

enum class Kind { World, UI };

struct Probe {
    int x, y;
    bool erased;
};
struct StrokeCase {
    const char* name;
    int erSize;
    std::vector<std::vector<Vector2>> strokes;  // each pressed, moved through frame by frame, released
    std::vector<Probe> probes;
};

class RemoveImageTest : public BrushFixture,
                        public testing::WithParamInterface<std::tuple<Kind, StrokeCase>> {
  protected:
    // Settings read while the content folder was the test's own go too.
    ~RemoveImageTest() override {
        engine::Paths::SetContent({});
        engine::Settings::Reset();
    }

    // The picture of `kind` with every pixel opaque white, its eraser of `erSize`, after its first frame.
    engine::Behaviour* Picture(Kind kind, int erSize) {
        GameObject* go = GameObject::Create("Picture", nullptr, kind == Kind::UI);
        go->SetActive(false);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = {0.96f, 0.32f};
        box->isTrigger = true;
        engine::Behaviour* eraser = nullptr;
        if (kind == Kind::World) {
            const auto dir = test::FreshTempDir("meadow-remove");
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kW * kH * 4), 255);
            EXPECT_TRUE(engine::WritePng((dir / "dirt.png").string(), rgba, kW, kH));
            engine::Paths::SetContent(dir);
            go->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Load("dirt.png", nullptr);
            auto* r = go->AddComponent<RemoveImage>();
            r->erSize = erSize;
            eraser = r;
        } else {
            auto texture = std::make_shared<Texture2D>(kW, kH);
            texture->SetPixels32(std::vector<Color32>(kW * kH, Color32{255, 255, 255, 255}));
            go->AddComponent<engine::RawImage>()->texture = texture;
            auto* r = go->AddComponent<RemoveImage2>();
            r->erSize = erSize;
            r->zeroAlpha = {1, 0, 0, 1};  // so that erased pixels show on the empty picture
            eraser = r;
        }
        go->SetActive(true);
        player.Step();
        return eraser;
    }
    static const std::vector<Color32>& Colors(engine::Behaviour* e) {
        if (auto* r = dynamic_cast<RemoveImage*>(e)) return r->m_Colors;
        return static_cast<RemoveImage2*>(e)->m_Colors;
    }
    static bool Erased(engine::Behaviour* e, int x, int y) {
        return Colors(e)[static_cast<std::size_t>(x + y * kW)] != Color32{255, 255, 255, 255};
    }
    // A scratch card on either kind of picture counts once half its sample points are rubbed, and only while
    // its event is on (its step has started): then it fills the event and shows what it hid.
    void ScratchesTo(Kind kind) {
        engine::Behaviour* eraser = Picture(kind, 3);
        GameObject* gold = GameObject::Create("Gold", nullptr, true);
        auto* frame = gold->AddComponent<engine::Image>();
        GameObject* found = GameObject::Create("Found", nullptr, true);
        found->SetActive(false);
        GameObject* go = GameObject::Create("Scratch", nullptr, true);
        auto* fill = go->AddComponent<TouchToFill>();
        fill->targetImage = frame;
        fill->fillType = FillType::discrete;
        fill->runByTool = true;
        fill->endFillAmount = 1;
        fill->fillAmount = 1;
        auto* card = go->AddComponent<ScratchCard>();
        card->card = eraser->gameObject();
        card->scratch = fill;
        card->reveal = found;
        card->samples = 4;
        fill->SetEnabled(false);  // its step still waits
        player.Step();

        Stroke({Screen(0, 4), Screen(95, 4)});  // the bottom row of samples (y 4) only
        EXPECT_FLOAT_EQ(card->Rubbed(), 0.25f);
        Stroke({Screen(0, 12), Screen(95, 12)});  // and the second (y 12): half
        EXPECT_FLOAT_EQ(card->Rubbed(), 0.5f);
        EXPECT_FALSE(card->cleared) << "not before its step starts";
        EXPECT_FALSE(found->activeSelf());
        fill->SetEnabled(true);
        player.Step();
        EXPECT_TRUE(card->cleared);
        EXPECT_TRUE(fill->cleared);
        EXPECT_EQ(frame->fillAmount(), 1);
        EXPECT_TRUE(found->activeSelf());
    }
    void Stroke(const std::vector<Vector2>& points) {
        player.Press(points.front());
        player.Step();
        for (std::size_t i = 1; i < points.size(); ++i) {
            player.MoveTo(points[i]);
            player.Step();
        }
        player.Release();
        player.Step();
    }
};

TEST_P(RemoveImageTest, ErasesTheBandOfEachStroke) {
    const auto& [kind, c] = GetParam();
    engine::LogCapture capture;
    engine::Behaviour* eraser = Picture(kind, c.erSize);
    ASSERT_EQ(Colors(eraser).size(), static_cast<std::size_t>(kW * kH));
    for (const auto& stroke : c.strokes) Stroke(stroke);
    for (const Probe& p : c.probes) {
        EXPECT_EQ(Erased(eraser, p.x, p.y), p.erased) << p.x << ", " << p.y;
        if (auto* r2 = dynamic_cast<RemoveImage2*>(eraser)) {
            EXPECT_EQ(r2->m_Texture->GetPixel32(p.x, p.y), (p.erased ? Color32{255, 0, 0, 255} : Color32{}))
                << "written at once into the empty picture";
        }
    }
    EXPECT_EQ(capture.Contains("Update Time "), kind == Kind::UI) << "the UI picture times its passes";
}

const StrokeCase kStrokes[] = {
    {"FirstPassIsADisc",
     5,
     {{Screen(20, 16)}},
     {{20, 16, true}, {16, 13, true}, {20, 11, true}, {16, 12, false}, {25, 16, false}, {14, 16, false}}},
    // (10, 10) then (60, 10): window x 5..64, y 5..14 around the segment.
    {"FastMoveLeavesABand",
     5,
     {{Screen(10, 10), Screen(60, 10)}},
     {{35, 10, true},
      {35, 14, true},
      {35, 5, true},
      {35, 4, false},
      {35, 15, false},
      {64, 10, true},
      {65, 10, false},
      {60, 15, false},
      {62, 13, true}}},
    // The window excludes its upper bounds: the end pixel stays, and a first pass erases nothing.
    {"ZeroSizeErasesTheSegmentOnly",
     0,
     {{Screen(10, 10), Screen(20, 20)}},
     {{10, 10, true}, {15, 15, true}, {15, 16, false}, {16, 15, false}, {20, 20, false}}},
    {"ANewStrokeIsNotJoined",
     5,
     {{Screen(10, 10)}, {Screen(60, 10)}},
     {{10, 10, true}, {60, 10, true}, {35, 10, false}}},
};

INSTANTIATE_TEST_SUITE_P(Strokes, RemoveImageTest,
                         testing::Combine(testing::Values(Kind::World, Kind::UI),
                                          testing::ValuesIn(kStrokes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Kind::World ? "World" : "UI") +
                                    std::get<1>(info.param).name;
                         });

// The world picture on screen is the working texture: erased pixels show what is behind it.
TEST_F(RemoveImageTest, TheFrameShowsTheErasedPixels) {
    engine::Behaviour* eraser = Picture(Kind::World, 5);
    engine::SoftwareRenderer renderer;
    player.SetRenderer(&renderer);
    // Screen pixel of texture pixel (x, y).
    auto seen = [&](int x, int y) { return renderer.GetPixel(912 + x, 524 + y); };
    player.Step();
    const Color32 behind = renderer.GetPixel(900, 500);
    ASSERT_NE(behind, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(seen(20, 16), (Color32{255, 255, 255, 255}));
    Stroke({Screen(20, 16)});
    ASSERT_TRUE(Erased(eraser, 20, 16));
    EXPECT_EQ(seen(20, 16), behind);
    EXPECT_EQ(seen(60, 16), (Color32{255, 255, 255, 255}));
    player.SetRenderer(nullptr);
}

// The picture's pixels are copied at the start; its own texture then lets them go, as its file makes them
// again for whoever reads them next.
TEST_F(RemoveImageTest, ThePicturesOwnTextureKeepsNoSecondCopy) {
    engine::Behaviour* eraser = Picture(Kind::World, 5);
    auto sprite = engine::Sprite::Load("dirt.png", nullptr);
    ASSERT_NE(sprite, nullptr);
    const Texture2D* source = engine::SpriteRaster::Get(sprite, sprite->rect.size());
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->holdsPixels());
    EXPECT_EQ(source->GetPixel32(3, 3), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(Colors(eraser)[3 + 3 * kW], (Color32{255, 255, 255, 255}));
}

TEST_F(RemoveImageTest, AScratchCardOnAWorldPicture) { ScratchesTo(Kind::World); }
TEST_F(RemoveImageTest, AScratchCardOnAUIPicture) { ScratchesTo(Kind::UI); }

// Loads scene text as a scene load does; the objects' fields are set by name.
void LoadScene(const char* text) {
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(text, "scenes/fields.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    EXPECT_TRUE(errors.empty()) << errors[0].message;
    engine::SceneManager::AddLoadedScene(std::move(scene));
}

TEST(RemoveImageFieldsTest, ASceneFileSetsTheFieldsByNameAndDefaults) {
    engine::Player player;
    RegisterTypes();
    LoadScene(R"(scene: fields
objects:
  - name: World
    components:
      - RemoveImage: {zeroAlpha: [0, 0, 1, 1], erSize: 7}
  - name: UI
    components:
      - RemoveImage2: {erSize: 3}
)");
    auto* world = GameObject::Find("World")->GetComponent<RemoveImage>();
    auto* ui = GameObject::Find("UI")->GetComponent<RemoveImage2>();
    ASSERT_TRUE(world && ui);
    EXPECT_EQ(world->zeroAlpha, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(world->erSize, 7);
    EXPECT_EQ(ui->zeroAlpha, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(ui->erSize, 3);
    EXPECT_FALSE(ui->Drawing);
}

}  // namespace
}  // namespace game::brush_test
