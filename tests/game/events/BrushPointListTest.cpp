/*
 * Checks a set of a picture's visible pixels, from registering them to taking the last one. The
 * fixture builds one small picture with holes in its middle row and registers it, so each test
 * starts from the same 445 pixels. Pixels then leave through Remove, through TakeSpan over a
 * stretch of one row or through TakeFirst over the whole picture, and the tests compare what the
 * callbacks report with what the set still holds.
 */
#include "game/events/brush/BrushPointList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace game {
namespace {
using engine::Color32;

// A 150 × 3 picture: every pixel visible except columns 5, 64 to 66 and 140 in row 1.
struct BrushPointListTest : testing::Test {
    std::vector<Color32> pixels;
    BrushPointList list;

    BrushPointListTest() {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 150; ++x) {
                // Alpha 0 is what makes a pixel a hole. Visible ones get 10 + y, so a colour also
                // shows its row: 12 in row 2.
                const bool hole = y == 1 && (x == 5 || (x >= 64 && x <= 66) || x == 140);
                pixels.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 1,
                                  static_cast<std::uint8_t>(hole ? 0 : 10 + y)});
            }
        // Register gets the bare address of the pixels, so the vector is filled first: a later
        // push_back could move them.
        list.Register(pixels.data(), 150, 3);
    }
};

TEST_F(BrushPointListTest, RegistersTheVisiblePixelsWithTheirColours) {
    EXPECT_EQ(list.Count(), 450 - 5);
    EXPECT_FALSE(list.ContainsKey(5 * 100000 + 1));
    EXPECT_TRUE(list.ContainsKey(5 * 100000 + 2));
    EXPECT_FALSE(list.Contains(150, 0)) << "outside";
    EXPECT_EQ(list.ColorAt(70, 2), (Color32{70, 2, 1, 12}));
    pixels[2 * 150 + 70].a = 0;  // the owner may clear its alphas: the stored colour keeps its own
    EXPECT_EQ(list.ColorAt(70, 2), (Color32{70, 2, 1, 12}));
}

struct SpanCase {
    int xmin, xmax;
    std::vector<std::pair<int, int>> runs;
};

class BrushPointListSpanTest : public BrushPointListTest, public testing::WithParamInterface<SpanCase> {};

TEST_P(BrushPointListSpanTest, TakesTheStretchesOfARowAcrossWordEdges) {
    std::vector<std::pair<int, int>> runs;
    // Runs are half-open. From 60 to 128 the hole at 64 to 66 splits the row into [60, 64) and
    // [67, 128): 4 + 61 = 65 taken, 380 left.
    const int taken = list.TakeSpan(1, GetParam().xmin, GetParam().xmax, [&](int a, int b) {
        runs.push_back({a, b});
    });
    EXPECT_EQ(runs, GetParam().runs);
    int length = 0;
    for (auto [a, b] : runs) length += b - a;
    EXPECT_EQ(taken, length);
    EXPECT_EQ(list.Count(), 445 - length);
    for (int x = GetParam().xmin; x < GetParam().xmax; ++x) EXPECT_FALSE(list.Contains(x, 1)) << x;
    EXPECT_EQ(list.TakeSpan(1, GetParam().xmin, GetParam().xmax, [](int, int) {}), 0) << "taken once";
}

INSTANTIATE_TEST_SUITE_P(Spans, BrushPointListSpanTest,
                         testing::Values(SpanCase{0, 150, {{0, 5}, {6, 64}, {67, 140}, {141, 150}}},
                                         SpanCase{60, 128, {{60, 64}, {67, 128}}},
                                         SpanCase{10, 64, {{10, 64}}}, SpanCase{64, 67, {}},
                                         SpanCase{63, 64, {{63, 64}}}, SpanCase{7, 7, {}}));

TEST_F(BrushPointListTest, TakeFirstWalksColumnByColumnFromTheBottomAndAQuotaOfZeroTakesAll) {
    list.Remove(0, 0);
    std::vector<std::pair<int, int>> seen;
    auto note = [&](int x, int y) { seen.push_back({x, y}); };
    EXPECT_EQ(list.TakeFirst(5, note), 5);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    list.Remove(2, 0);  // taken meanwhile: skipped
    seen.clear();
    EXPECT_EQ(list.TakeFirst(2, note), 2);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
    // 445 less 1 removed, 5 taken, 1 removed and 2 taken leaves 436 for the quota of zero.
    const int rest = list.Count();
    EXPECT_EQ(list.TakeFirst(0, [](int, int) {}), rest);
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace game
