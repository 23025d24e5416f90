/*
 * Checks a brush event that paints a coarse mask instead of the picture itself, with the picture
 * shown through the mask by a stencil. SetBrushIndex builds the mask and gives the picture its
 * numbered material; contact then paints the mask, and the outer event reports the clear. The
 * fixture supplies the shared material first, because the picture's material is copied from it.
 */
#include "game/events/TouchToBrushTarget.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/events/BrushTarget.h"
#include "game/stage/GameSetting.h"
#include "tests/game/events/BrushFixture.h"

namespace game::brush_test {
namespace {

// A 40 × 24 pixel picture over a 10 × 6 unit layout whose lower-left corner is at the world origin, clear in
// its left half: its mask has 10 × 6 pixels, one a unit, and only the right half is to paint.
class TouchToBrushTargetTest : public BrushFixture {
  protected:
    TouchToBrushTargetTest() { GameSetting::instance()->brushTarget = std::make_shared<engine::Material>(); }

    TouchToBrushTarget* Icing() {
        auto texture = std::make_shared<Texture2D>(40, 24);
        // The picture has 4 pixels per unit, so its clear columns 0 to 19 cover units 0 to 5, the
        // mask's columns 0 to 4.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x) texture->SetPixel32(x, y, Source(x, y, x < 20 ? 0 : 255));
        texture->Apply();
        GameObject* shown = GameObject::Create("Icing", nullptr, true);
        auto* image = shown->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Create(texture, {0, 0, 40, 24}, {0.5f, 0.5f});
        GameObject* go = GameObject::Create("Icing Mask", nullptr, true);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->sizeDelta = {10, 6};
        // The centre of a 10 × 6 layout, which puts its lower-left corner at (0, 0).
        rt->SetPosition({5, 3, 0});
        auto* event = go->AddComponent<TouchToBrushTarget>();
        event->picture = image;
        event->SetClearCallback([this](EventBase* e) {
            ++clears;
            cleared = e;
        });
        return event;
    }
    int clears = 0;
    EventBase* cleared = nullptr;
};

TEST_F(TouchToBrushTargetTest, RegistersTheMaskPixelsOnThePictureAndShowsThePictureThroughIt) {
    TouchToBrushTarget* icing = Icing();
    icing->SetBrushIndex(4);
    ASSERT_TRUE(icing->mask);
    EXPECT_EQ(icing->mask->m_Texture->width(), 10);
    EXPECT_EQ(icing->mask->totalCount, 5 * 6) << "the right half";
    EXPECT_FALSE(icing->mask->pointList.Contains(2, 3));
    EXPECT_TRUE(icing->mask->pointList.Contains(7, 3));
    // The middle of mask pixel (7, 3) is at (7.5, 3.5) units, and 4 pixels per unit make that
    // picture pixel (30, 14).
    EXPECT_EQ(icing->mask->pointList.ColorAt(7, 3), (Color32{30, 14, 7, 255})) << "the colour under it";
    ASSERT_TRUE(icing->picture->material);
    EXPECT_NE(icing->picture->material, GameSetting::instance()->brushTarget) << "a copy";
    EXPECT_EQ(icing->picture->material->GetFloat("_Stencil"), 4) << "the picture draws where the mask is";
}

TEST_F(TouchToBrushTargetTest, PaintsOnlyOnceOnAndReportsTheClearOnce) {
    TouchToBrushTarget* icing = Icing();
    icing->SetBrushIndex(1);
    icing->SetEnabled(false);  // as its step keeps it until the step starts
    // The farthest corner of the right half is about 3.9 units away, so a circle of radius 4 spans
    // all 30 pixels without moving.
    auto* brush = Circle({7.5f, 3, 0}, 4);
    player.Step(4);
    EXPECT_EQ(icing->mask->pointList.Count(), 30) << "nothing painted before the step starts";
    icing->SetEnabled(true);
    player.Step(4);
    // Fewer than 9 of the 30 pixels may be left.
    EXPECT_LT(icing->mask->pointList.Count(), 30 * 0.3f);
    EXPECT_TRUE(icing->cleared);
    EXPECT_EQ(clears, 1);
    // The callback receives the outer event, not the inner mask that did the painting.
    EXPECT_EQ(cleared, icing);
    brush->transform()->SetPosition({6, 2, 0});
    player.Step(30);
    EXPECT_EQ(clears, 1) << "once";
}

}  // namespace
}  // namespace game::brush_test
