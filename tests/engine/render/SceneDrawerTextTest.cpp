// Text drawn headless: ink inside its rectangle, where its anchor puts it, in its colour.
#include <gtest/gtest.h>

#include "SceneDrawerTestScene.h"
#include "engine/ui/Text.h"

namespace engine::draw_test {
namespace {

// The label's box spans pixels [140, 340) × [98, 173) (800 × 300 UI units).
constexpr int kX0 = 140, kY0 = 98, kX1 = 340, kY1 = 173;

class SceneDrawerTextTest : public DrawScene {
  protected:
    Text* Label() { return Find("Canvas/Label")->GetComponent<Text>(); }
};

TEST_F(SceneDrawerTextTest, DrawsInkInsideItsRectangleOnly) {
    Load("text");
    Shot("text");
    EXPECT_GT(Lit(kX0, kY0, kX1, kY1), 100);
    EXPECT_EQ(Lit(0, 0, 480, 270), Lit(kX0, kY0, kX1, kY1));
    // The 20-pixel glyphs of a short word sit in the middle.
    EXPECT_EQ(Lit(kX0, kY0, kX0 + 50, kY1), 0);
    EXPECT_EQ(Lit(kX1 - 50, kY0, kX1, kY1), 0);
}

TEST_F(SceneDrawerTextTest, TakesItsColour) {
    Load("text");
    Label()->color = {1, 0, 0, 1};
    player.Step();
    int red = 0;
    for (int y = kY0; y < kY1; ++y)
        for (int x = kX0; x < kX1; ++x) {
            Color32 c = At(x, y);
            EXPECT_EQ(c.g, 0);
            red += c.r == 255;
        }
    EXPECT_GT(red, 20);
}

struct AnchorCase {
    TextAnchor anchor;
    int inkX0, inkY0;  // a 60 × 30 pixel corner of the box that holds ink; the opposite corner holds none
};

class TextAnchorTest : public DrawScene, public testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchorTest, PlacesTheTextByItsAnchor) {
    Load("text");
    Find("Canvas/Label")->GetComponent<Text>()->alignment = GetParam().anchor;
    player.Step();
    const int x0 = GetParam().inkX0, y0 = GetParam().inkY0;
    const int ox = x0 == kX0 ? kX1 - 60 : kX0, oy = y0 == kY0 ? kY1 - 30 : kY0;
    EXPECT_GT(Lit(x0, y0, x0 + 60, y0 + 30), 20);
    EXPECT_EQ(Lit(ox, oy, ox + 60, oy + 30), 0);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchorTest,
                         testing::Values(AnchorCase{TextAnchor::UpperLeft, kX0, kY1 - 30},
                                         AnchorCase{TextAnchor::UpperRight, kX1 - 60, kY1 - 30},
                                         AnchorCase{TextAnchor::LowerLeft, kX0, kY0},
                                         AnchorCase{TextAnchor::LowerRight, kX1 - 60, kY0}));

TEST_F(SceneDrawerTextTest, LinesStackDownwards) {
    Load("text");
    Label()->alignment = TextAnchor::UpperLeft;
    player.Step();
    int oneLine = Lit(kX0, kY0, kX1, kY1 - 30);
    Label()->text = "Hello\nHello";
    player.Step();
    Shot("text_lines");
    EXPECT_EQ(oneLine, 0);
    EXPECT_GT(Lit(kX0, kY0, kX1, kY1 - 30), 20);
}

}  // namespace
}  // namespace engine::draw_test
