#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/events/TouchToBrush.h"
#include "tests/game/events/BrushFixture.h"

namespace game::brush_test {
namespace {

class TouchToBrushWashTest : public BrushFixture {
  protected:
    // A washing picture of w × h pixels at `ppu` pixels a unit, geometry taken.
    TouchToBrush* Washing(int w, int h, float ppu, float rim) {
        TouchToBrush* b = Picture(BrushType::Erase, w, h, ppu);
        b->wash = true;
        b->washRim = rim;
        b->clearRatio = 0;
        player.Step();
        return b;
    }
};

// A hard-rimmed circle of radius 1 (10 pixels) at (2, 2): a pixel is in by its centre, (x + 0.5) / 10.
struct RoundCase {
    int x, y;
    bool taken;
};

TEST_F(TouchToBrushWashTest, TheCircleIsRoundOnThePixelsCentres) {
    TouchToBrush* b = Washing(40, 40, 10, 0);
    b->prevPoint = {2, 2, 0};
    b->UpdateTexture({2, 2, 0}, 1, 1);
    const std::vector<RoundCase> table{
        {20, 20, true},  {29, 20, true},
        {30, 20, false},                  // right: centre 2.95 in, 3.05 out (its corner is on the rim)
        {10, 20, true},  {9, 20, false},  // left: 1.05 in, 0.95 out
        {20, 29, true},  {20, 30, false},
        {20, 9, false},                    // up and down alike
        {26, 26, true},  {27, 27, false},  // diagonal: 0.92 in, 1.06 out
        {13, 13, true},  {12, 12, false},
    };
    for (const RoundCase& c : table)
        EXPECT_EQ(!b->pointList.Contains(c.x, c.y), c.taken) << c.x << ", " << c.y;
}

// A brush a fiftieth of a unit wide moved a whole unit in one pass: the stamps alone fall 0.3 apart; the
// wash takes every pixel of the way.
TEST_F(TouchToBrushWashTest, AFarMoveIsWashedAllTheWayWithoutAGap) {
    for (bool wash : {false, true}) {
        TouchToBrush* b = Washing(300, 20, 100, 0);
        b->wash = wash;
        b->prevPoint = {1, 0.105f, 0};
        b->UpdateTexture({2, 0.105f, 0}, 0.02f, 0.02f);
        int left = 0;
        for (int x = 100; x < 200; ++x) left += b->pointList.Contains(x, 10);
        if (wash) {
            EXPECT_EQ(left, 0) << "no gap";
            EXPECT_TRUE(input_test::Near(b->prevPoint, {2, 0.105f, 0}));
        } else
            EXPECT_GT(left, 90) << "the stamps alone leave gaps";
        b->gameObject()->SetActive(false);
    }
}

// The rim: a brush of radius 2 (20 pixels) and a rim of half of it, on a red-erasing picture.
TEST_F(TouchToBrushWashTest, TheRimIsUnevenTheSameEveryTimeAndWritesEachPixelOnce) {
    std::vector<std::vector<engine::Color32>> seen;
    for (int run = 0; run < 2; ++run) {
        TouchToBrush* b = Washing(80, 60, 10, 0.5f);
        b->setColor = {1, 0, 0, 1};
        const Vector3 from{2, 3, 0}, to{6, 3, 0};
        b->prevPoint = from;
        b->UpdateTexture(to, 2, 2);
        int core = 0, rimTaken = 0, rimLeft = 0, outside = 0, written = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) {
                const float px = (x + 0.5f) / 10, py = (y + 0.5f) / 10;
                const float t = std::clamp((px - from.x) / (to.x - from.x), 0.f, 1.f);
                const float d = std::hypot(px - (from.x + t * (to.x - from.x)), py - from.y);
                const bool taken = !b->pointList.Contains(x, y);
                written += Shown(*b, x, y) == engine::Color32{255, 0, 0, 255};
                if (d < 0.99f)
                    core += !taken;
                else if (d > 2.01f)
                    outside += taken;
                else if (d > 1.01f && d < 1.99f)
                    (taken ? rimTaken : rimLeft)++;
            }
        EXPECT_EQ(core, 0) << "the inner part is all washed";
        EXPECT_EQ(outside, 0) << "nothing beyond the brush";
        EXPECT_GT(rimTaken, 100);
        EXPECT_GT(rimLeft, 100) << "the rim leaves some";
        EXPECT_EQ(written, b->totalCount - b->pointList.Count()) << "each taken pixel written once";
        // The same pass again takes nothing more: the rim's choice is fixed per pixel.
        const int count = b->pointList.Count();
        const auto version = b->m_Texture->version();
        b->prevPoint = from;
        b->UpdateTexture(to, 2, 2);
        EXPECT_EQ(b->pointList.Count(), count);
        EXPECT_EQ(b->m_Texture->version(), version);
        // A pass that comes closer takes some of what the rim left.
        b->prevPoint = {2, 4, 0};
        b->UpdateTexture({6, 4, 0}, 2, 2);
        EXPECT_LT(b->pointList.Count(), count);
        seen.push_back(b->m_Texture->GetPixels32());
        b->gameObject()->SetActive(false);
    }
    EXPECT_EQ(seen[0], seen[1]) << "the same pixels on every run";
}

}  // namespace
}  // namespace game::brush_test
