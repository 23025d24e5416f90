#include <gtest/gtest.h>

#include <vector>

#include "game/events/TouchToBrush.h"
#include "tests/game/events/BrushFixture.h"

namespace game::brush_test {
namespace {

class TouchToBrushFinishTest : public BrushFixture {
  protected:
    // A picture of 100 × 100 pixels (every tenth column transparent in the source) cleared by one pass
    // that takes nothing, with `left` registered pixels remaining: the rightmost ones in key order.
    TouchToBrush* ClearedWith(BrushType type, int left) {
        TouchToBrush* b =
            Picture(type, 100, 100, 10, [](int x, int) -> std::uint8_t { return x % 10 ? 200 : 0; });
        CountClears(b);
        player.Step();
        int drop = b->pointList.Count() - left;
        for (int x = 0; x < 100 && drop > 0; ++x)
            for (int y = 0; y < 100 && drop > 0; ++y) drop -= b->pointList.Remove(x, y) ? 1 : 0;
        b->clearRatio = 2;
        b->prevPoint = {-5, -5, 0};
        b->UpdateTexture({-5, -5, 0}, 0.1f, 0.01f);
        return b;
    }
    // The finished pixels come first in key order: nothing remains left of (or below, in its column)
    // a finished pixel.
    static bool WipedInKeyOrder(const TouchToBrush& b) {
        bool seenRemaining = false;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) {
                if (x % 10 == 0) continue;
                const bool remaining = b.pointList.Contains(x, y);
                if (seenRemaining && !remaining) return false;
                seenRemaining |= remaining;
            }
        return true;
    }
};

struct QuotaCase {
    const char* name;
    int left;
    int frames;  // resumes until every pixel is finished
};

class TouchToBrushQuotaTest : public TouchToBrushFinishTest, public testing::WithParamInterface<QuotaCase> {};

TEST_P(TouchToBrushQuotaTest, FinishesTheRestLeftToRightInAboutHalfASecond) {
    TouchToBrush* b = ClearedWith(BrushType::Erase, GetParam().left);
    ASSERT_TRUE(b->cleared);
    EXPECT_EQ(clears, 1) << "reported in the clearing pass";
    EXPECT_EQ(b->pointList.Count(), GetParam().left) << "the finish waits for the next frame";
    std::vector<bool> left;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) left.push_back(b->pointList.Contains(x, y));
    for (int frame = 1; frame < GetParam().frames; ++frame) {
        player.Step();
        ASSERT_GT(b->pointList.Count(), 0) << "frame " << frame;
        EXPECT_TRUE(WipedInKeyOrder(*b)) << "frame " << frame;
    }
    player.Step();
    EXPECT_EQ(b->pointList.Count(), 0);
    int written = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool erased = left[static_cast<size_t>(y * 100 + x)];
            written += erased;
            const Color32 expected = erased ? Color32{0, 0, 0, 0} : Source(x, y, x % 10 ? 200 : 0);
            EXPECT_EQ(Shown(*b, x, y), expected) << x << ", " << y;
        }
    EXPECT_EQ(written, GetParam().left) << "only what was left is written, transparent pixels never";
    EXPECT_EQ(clears, 1);
}

// 10 left: 20 pixels a second, and 1/60 s of that rounds down to a quota of 0, which takes them all.
// 8950 left: 17900 a second, 298 a frame, and the last few in a 31st frame.
INSTANTIATE_TEST_SUITE_P(Quotas, TouchToBrushQuotaTest,
                         testing::Values(QuotaCase{"TenLeftQuotaZero", 10, 1},
                                         QuotaCase{"AboutNineThousandLeft", 8950, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchToBrushFinishTest, AppearEndsOnTheWholeSourcePicture) {
    TouchToBrush* b = ClearedWith(BrushType::Appear, 9000);  // every registered pixel
    player.RunSeconds(0.6f);
    EXPECT_EQ(b->pointList.Count(), 0);
    EXPECT_EQ(b->m_Texture->GetPixels32(), source->GetPixels32());
}

TEST_F(TouchToBrushFinishTest, AfterClearingContactNeitherPaintsNorClearsAgain) {
    TouchToBrush* b = ClearedWith(BrushType::Erase, 9000);
    auto* circle = Circle({7, 5, 0}, 1);
    player.Step(4);
    EXPECT_TRUE(b->collision) << "a new contact is still taken, but painting has stopped";
    const int left = b->pointList.Count();
    b->UpdateTexture({7, 5, 0}, 1, 1);
    EXPECT_EQ(b->pointList.Count(), left);
    EXPECT_TRUE(b->pointList.Contains(73, 50));
    circle->gameObject()->transform()->SetPosition({-20, 0, 0});
    player.RunSeconds(1);
    EXPECT_EQ(clears, 1);
}

}  // namespace
}  // namespace game::brush_test
