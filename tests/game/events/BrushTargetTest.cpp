/*
 * Checks a coarse mask over a picture, painted by trigger circles. SetInfo makes the mask a
 * quarter of the picture's size and registers no pixels, so tests that need them call RegisterAll.
 * A circle resting on the mask writes pixels as frames run: Erase writes setColor to those under
 * it, Appear gives registered ones their colour and takes them out. Once the count left falls
 * below clearRatio times totalCount, the callback runs once and the rest is finished.
 */
#include "game/events/BrushTarget.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Material.h"
#include "tests/game/events/BrushFixture.h"

namespace game::brush_test {
namespace {

using Pixel = std::pair<int, int>;

// A mask over a 40 × 24 pixel picture: 10 × 6 mask pixels on a 10 × 6 unit layout whose lower-left corner
// is at the world origin, so mask pixel (x, y) has its corner at world (x, y).
class BrushTargetTest : public BrushFixture {
  protected:
    // The picture's image has its texture before SetInfo, which derives the mask size from it: 40
    // / 4 = 10 by 24 / 4 = 6. A clear report adds one to `clears`.
    BrushTarget* Mask(BrushType type, float ratio = 0.1f, int stencil = 3) {
        picture = std::make_shared<Texture2D>(40, 24);
        GameObject* shown = GameObject::Create("Picture", nullptr, true);
        shown->AddComponent<engine::RawImage>()->texture = picture;
        GameObject* go = GameObject::Create("Mask", nullptr, true);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->sizeDelta = {10, 6};
        rt->SetPosition({5, 3, 0});
        auto* mask = go->AddComponent<BrushTarget>();
        mask->SetInfo(shown->GetComponent<engine::RawImage>(), type, ratio, stencil, [this] { ++clears; });
        return mask;
    }
    // Registers every mask pixel with its Source colour, as a caller that needs the mask would.
    static void RegisterAll(BrushTarget& mask) {
        const int w = mask.m_Texture->width(), h = mask.m_Texture->height();
        mask.m_Colors.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) mask.m_Colors.push_back(Source(x, y));
        // The colours are complete before their address goes to Register. totalCount is the base
        // of the clear ratio and is 0 after SetInfo, so it is set here too.
        mask.pointList.Register(mask.m_Colors.data(), w, h);
        mask.totalCount = mask.pointList.Count();
    }
    // Finds written pixels by their difference from Color32{}, so one painted in that very colour
    // would go unseen. Tests that paint with Erase therefore change setColor from its all-zero
    // default; a Source colour differs by its blue of 7.
    static std::set<Pixel> Written(const BrushTarget& mask) {
        std::set<Pixel> out;
        for (int y = 0; y < mask.m_Texture->height(); ++y)
            for (int x = 0; x < mask.m_Texture->width(); ++x)
                if (mask.m_Texture->GetPixel32(x, y) != Color32{}) out.insert({x, y});
        return out;
    }

    std::shared_ptr<Texture2D> picture;
    int clears = 0;
};

// A circle of world radius 1.5 resting at (5, 3): its window is x 3..5, y 1..3, and of those only the
// pixels whose corner lies within 1.5 of the centre.
const std::set<Pixel> kDisc{{4, 2}, {4, 3}, {5, 2}, {5, 3}};

TEST_F(BrushTargetTest, Defaults) {
    BrushTarget fresh;
    EXPECT_EQ(fresh.brushType, BrushType::Erase);
    EXPECT_FLOAT_EQ(fresh.clearRatio, 0.1f);
    EXPECT_EQ(fresh.setColor, (engine::Color{0, 0, 0, 0}));
    EXPECT_FALSE(fresh.cleared);
    EXPECT_FALSE(fresh.clearCallback);
}

TEST_F(BrushTargetTest, SetInfoMakesAQuarterMaskWithTheStencilAndATriggerArea) {
    // The shared material has to be in place before SetInfo copies it. The copy then carries
    // stencil 7 while this one keeps 0, so one mask's stencil does not leak into another's.
    setting->brush = std::make_shared<engine::Material>();
    setting->brush->SetFloat("_Stencil", 0);
    BrushTarget* mask = Mask(BrushType::Appear, 0.4f, 7);
    EXPECT_EQ(mask->brushType, BrushType::Appear);
    EXPECT_FLOAT_EQ(mask->clearRatio, 0.4f);
    ASSERT_TRUE(mask->m_Texture);
    EXPECT_EQ(mask->m_Texture->width(), 10);
    EXPECT_EQ(mask->m_Texture->height(), 6);
    EXPECT_EQ(mask->m_Texture->filterMode, Texture2D::FilterMode::Bilinear);
    EXPECT_EQ(mask->m_Texture->wrapMode, Texture2D::WrapMode::Clamp);
    EXPECT_TRUE(Written(*mask).empty()) << "no pixel written";
    EXPECT_TRUE(mask->pointList.Empty());
    EXPECT_EQ(mask->totalCount, 0);

    auto* shown = mask->GetComponent<engine::RawImage>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->texture, mask->m_Texture);
    ASSERT_TRUE(shown->material);
    EXPECT_NE(shown->material, setting->brush) << "a copy of its own";
    EXPECT_FLOAT_EQ(shown->material->GetFloat("_Stencil"), 7);
    EXPECT_FLOAT_EQ(setting->brush->GetFloat("_Stencil"), 0);

    auto* box = mask->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, (Vector2{10, 6}));
    EXPECT_EQ(mask->gameObject()->layer, engine::Settings::LayerIndex("Target"));
}

TEST_F(BrushTargetTest, EraseWritesEveryPixelOfTheRestingCircleRegisteredOrNot) {
    BrushTarget* mask = Mask(BrushType::Erase);
    mask->setColor = {1, 0, 0, 1};
    Circle({5, 3, 0}, 1.5f);
    player.Step(4);
    EXPECT_EQ(Written(*mask), kDisc);
    EXPECT_EQ(mask->m_Texture->GetPixel32(4, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(clears, 0) << "nothing registered: never cleared";
}

TEST_F(BrushTargetTest, AppearGivesRegisteredPixelsTheirColourAndTakesThemOut) {
    BrushTarget* mask = Mask(BrushType::Appear);
    RegisterAll(*mask);
    mask->pointList.Remove(5, 3);  // no longer registered: stays unwritten
    Circle({5, 3, 0}, 1.5f);
    player.Step(4);
    std::set<Pixel> expected = kDisc;
    expected.erase({5, 3});
    EXPECT_EQ(Written(*mask), expected);
    for (const auto& [x, y] : expected) {
        EXPECT_EQ(mask->m_Texture->GetPixel32(x, y), Source(x, y));
        EXPECT_FALSE(mask->pointList.Contains(x, y));
    }
    // One pixel removed by hand and three taken by the brush leave 56. A ratio of 0.1 clears only
    // below 6, so nothing finishes the rest here.
    EXPECT_EQ(mask->pointList.Count(), 60 - 4);
}

TEST_F(BrushTargetTest, OnlyACircleColliderPaints) {
    BrushTarget* mask = Mask(BrushType::Erase);
    mask->setColor = {1, 1, 1, 1};
    // Same place, layer and trigger flag as the circle of the other tests, so only the collider's
    // shape can explain an untouched mask.
    GameObject* go = GameObject::Create("Box");
    go->layer = engine::Settings::LayerIndex("Trigger");
    go->transform()->SetPosition({5, 3, 0});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = {3, 3};
    box->isTrigger = true;
    player.Step(4);
    EXPECT_TRUE(Written(*mask).empty());
}

// One ratio and its outcome. `remainingAfter` is the count still registered, 60 − 4 = 56, and is
// compared only when no clear is expected, since a clear empties the list.
struct ClearCase {
    const char* name;
    float ratio;
    int remainingAfter;  // registered pixels taken out by the pass: the 4 of the disc
    bool clears;
};

class BrushTargetClearTest : public BrushTargetTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(BrushTargetClearTest, ClearsOnceWhenFewerThanTheRatioRemainThenFinishesTheRest) {
    BrushTarget* mask = Mask(BrushType::Appear, GetParam().ratio);
    RegisterAll(*mask);
    Circle({5, 3, 0}, 1.5f);
    player.Step(4);
    EXPECT_EQ(mask->cleared, GetParam().clears);
    EXPECT_EQ(clears, GetParam().clears ? 1 : 0);
    // Gives the mask time to finish the rest after a clear, and a second report time to show up.
    // Without a clear the resting circle finds nothing more to take.
    player.RunSeconds(1);
    EXPECT_EQ(clears, GetParam().clears ? 1 : 0) << "reported once";
    if (GetParam().clears) {
        EXPECT_TRUE(mask->pointList.Empty());
        EXPECT_EQ(Written(*mask).size(), 60u);
        // This corner pixel lies about 4.5 units from the circle's centre, far past its radius of
        // 1.5, so only the finishing after the clear can have written it.
        EXPECT_EQ(mask->m_Texture->GetPixel32(9, 5), Source(9, 5));
    } else {
        EXPECT_EQ(mask->pointList.Count(), GetParam().remainingAfter);
    }
}

// 60 registered, the disc leaves 56: 56 < 0.95 × 60 = 57 clears, 56 < 0.9 × 60 = 54 does not.
INSTANTIATE_TEST_SUITE_P(Ratios, BrushTargetClearTest,
                         testing::Values(ClearCase{"Above", 0.95f, 56, true},
                                         ClearCase{"Below", 0.9f, 56, false},
                                         ClearCase{"Zero", 0.f, 56, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrushTargetTest, TheGeometryFollowsTheStageScale) {
    BrushTarget* mask = Mask(BrushType::Erase);
    mask->setColor = {1, 1, 1, 1};
    player.Step();
    // At half scale the 10 × 6 layout spans 5 × 3 units from (2.5, 1.5), half a unit a pixel: the window
    // at world (5, 3) is pixel (4, 2), whose corner (4.5, 2.5) lies within 0.75 (at scale 1 it lies at (4,
    // 2)).
    setting->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // Called directly, with no frame since the scale changed, so the geometry has to be current at
    // the call itself. The corner (4.5, 2.5) is √0.5 ≈ 0.71 from (5, 3), within 0.75; at scale 1
    // the distance would be √2 ≈ 1.41.
    mask->UpdateTexture({5, 3, 0}, 0.5f, 0.75f);
    EXPECT_EQ(Written(*mask), (std::set<Pixel>{{4, 2}}));
}

TEST_F(BrushTargetTest, DuplicateTextureLogsTheCopyTime) {
    // Has to exist before the copy, as the log line is written during that call.
    engine::LogCapture capture;
    Texture2D source(3, 2);
    source.SetPixel32(1, 1, {1, 2, 3, 4});
    auto copy = BrushTarget::duplicateTexture(source);
    EXPECT_EQ(copy->GetPixels32(), source.GetPixels32());
    EXPECT_TRUE(capture.Contains("Copy Texture "));
}

// Loads scene text as a scene load does; the objects' fields are set by name.
void LoadScene(const char* text) {
    std::vector<engine::LoadError> errors;
    auto scene = engine::SceneFile::Parse(text, "scenes/fields.yaml", errors);
    ASSERT_NE(scene, nullptr) << (errors.empty() ? "" : errors[0].message);
    // What is streamed into EXPECT_TRUE is evaluated only on failure, so errors[0] is read only
    // when there is an error. The check above needs its own test for an empty list, because there
    // the failure is a null scene.
    EXPECT_TRUE(errors.empty()) << errors[0].message;
    engine::SceneManager::AddLoadedScene(std::move(scene));
}

TEST_F(BrushTargetTest, ASceneFileSetsTheFieldsByName) {
    LoadScene(R"(scene: fields
objects:
  - name: Masked
    components:
      - BrushTarget: {brushType: Appear, clearRatio: 0.5, setColor: [1, 0, 0, 1]}
)");
    auto* mask = GameObject::Find("Masked")->GetComponent<BrushTarget>();
    ASSERT_NE(mask, nullptr);
    // The values in the text all differ from the defaults (Erase, 0.1, all zero), so a field that
    // was not set would fail here.
    EXPECT_EQ(mask->brushType, BrushType::Appear);
    EXPECT_FLOAT_EQ(mask->clearRatio, 0.5f);
    EXPECT_EQ(mask->setColor, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace game::brush_test
