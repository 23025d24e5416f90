#include <gtest/gtest.h>

#include "e2e/PlayedScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Player.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "game/events/BrushTarget.h"
#include "game/events/TouchToBrushTarget.h"
#include "game/events/TouchToFill.h"
#include "game/input/PressLift.h"
#include "game/stage/TapReaction.h"

using namespace engine;

namespace {
constexpr const char* kStage = "Canvas/Step Base/Stage/";

// The kitchen played by touch alone: the test finds where the tools and places are on screen and only
// reads what shows.
struct KitchenSceneTest : test::PlayedScene {
    SoftwareRenderer renderer;

    KitchenSceneTest() : PlayedScene("kitchen", kStage) {}

    Color32 Seen(Vector2 at) {
        player.SetRenderer(&renderer);
        player.Step();
        player.SetRenderer(nullptr);
        return renderer.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    static bool Pink(Color32 c) { return c.r > 230 && c.g < 190 && c.b > 170; }
    // The finger goes down at `from` and runs through `path`, `frames` frames a segment; `each` runs every
    // frame while it is down. It lifts at the end.
    template <class F>
    void Stroke(Vector2 from, const std::vector<Vector2>& path, int frames, F each) {
        player.Press(from);
        player.Step();
        Vector2 last = from;
        for (Vector2 p : path) {
            for (int k = 1; k <= frames; ++k) {
                player.MoveTo(Vector2::Lerp(last, p, static_cast<float>(k) / frames));
                player.Step();
                each();
            }
            last = p;
        }
        player.Release();
        player.Step();
    }
    // A tool carried from where it lies to `at` and moved to and fro there for about `seconds`.
    void Work(const std::string& tool, Vector2 at, float seconds) {
        std::vector<Vector2> path{at};
        for (float t = 0; t < seconds; t += 0.25f)
            path.push_back(at + Vector2{(path.size() % 2 ? 60.f : -60.f), (path.size() % 3) * 20.f - 20});
        Stroke(ScreenOf(tool), path, 15, [] {});
    }
    // The finger carries what lies at `from` to `to` and lets go there.
    void Carry(Vector2 from, Vector2 to) {
        Stroke(from, {to}, 30, [] {});
    }

    // The finished step's wait, and the next step begins.
    void NextStep() { player.RunSeconds(2.5f); }
    // Step 1: the bag held over the bowl pours the flour in, rising from the bottom.
    void PourTheFlour() {
        auto* flour = Find<Image>("Bowl/Flour");
        ASSERT_TRUE(flour && Showing("Flour/Tools/Flour Bag"));
        EXPECT_EQ(flour->fillAmount(), 0);
        EXPECT_EQ(flour->fillOrigin, 0) << "from the bottom";
        Work("Flour/Tools/Flour Bag", ScreenOf("Bowl") + Vector2{0, 260}, 1);
        EXPECT_GT(flour->fillAmount(), 0.2f);
        EXPECT_LT(flour->fillAmount(), 1) << "only while the bag is over the bowl";
        EXPECT_EQ(log.Count("Finish Step"), 0);
        Work("Flour/Tools/Flour Bag", ScreenOf("Bowl") + Vector2{0, 260}, 2);
        EXPECT_EQ(flour->fillAmount(), 1);
        EXPECT_EQ(log.Count("Finish Step"), 1);
    }
    // Step 2: the spoon stirred in the bowl turns the flour into batter; the rest of the stir plays by
    // itself.
    void StirTheBatter() {
        ASSERT_TRUE(Showing("Stir/Tools/Spoon"));
        auto* batter = Find<Image>("Bowl/Batter");
        EXPECT_LT(batter->color.a, 0.01f);
        Work("Stir/Tools/Spoon", ScreenOf("Stir/Stirring"), 1);
        EXPECT_GT(batter->color.a, 0.1f) << "stirring shows the batter coming";
        EXPECT_EQ(log.Count("Finish Step"), 1);
        Work("Stir/Tools/Spoon", ScreenOf("Stir/Stirring"), 2);
        player.RunSeconds(1.5f);
        EXPECT_GT(batter->color.a, 0.99f);
        EXPECT_LT(Find<Image>("Bowl/Flour")->color.a, 0.01f);
        EXPECT_EQ(log.Count("Finish Step"), 2);
    }
    // On screen: a point of the icing on the cake's top.
    Vector2 IcingSpot() { return ScreenOf("Ice/Icing") + Vector2{40, 60}; }
    // Step 3: the piping bag's tip, run over the cake's top in rows, paints the icing on.
    void IceTheCake() {
        ASSERT_TRUE(Showing("Cake"));
        EXPECT_FALSE(Showing("Bowl")) << "the bowl is put away";
        auto* icing = Find<game::TouchToBrushTarget>("Ice/Icing Mask");
        ASSERT_TRUE(icing && icing->mask);
        EXPECT_GT(icing->mask->totalCount, 0) << "the icing's pixels are to paint";
        EXPECT_FALSE(Pink(Seen(IcingSpot()))) << "a bare cake before icing";
        const Vector2 bag = ScreenOf("Ice/Tools/Piping Bag");
        const Vector2 grip = bag - ScreenOf("Ice/Tools/Piping Bag/Tip");
        const Vector2 centre = ScreenOf("Ice/Icing");
        std::vector<Vector2> path;
        for (int row = 0; row < 5; ++row) {
            const float y = centre.y + 110 - row * 35.f, x = row % 2 ? -220.f : 220.f;
            path.push_back(Vector2{centre.x - x, y} + grip);
            path.push_back(Vector2{centre.x + x, y} + grip);
        }
        bool lifted = false;
        Stroke(bag, path, 8, [&] { lifted = lifted || Find<game::PressLift>("Ice/Tools/Piping Bag")->held; });
        player.Step(40);
        EXPECT_TRUE(lifted) << "the bag lifts while it is held";
        EXPECT_TRUE(icing->cleared);
        EXPECT_EQ(log.Count("Finish Step"), 3);
        EXPECT_TRUE(Pink(Seen(IcingSpot())));
    }
    std::string Spot(int n) const { return "Candles/Candles On Cake/Spot " + std::to_string(n); }
    // Step 4: each candle onto a free spot, in any order; one let go on the counter first goes back.
    void PutOnTheCandles() {
        const std::string first = "Candles/Loose Candles/Candle 1";
        ASSERT_TRUE(Showing(first));
        const Vector2 lying = ScreenOf(first);
        Carry(lying, lying + Vector2{300, 40});
        EXPECT_NEAR(ScreenOf(first).x, lying.x, 0.5f) << "dropped on the counter: back it goes";
        int put = 0;
        for (auto [candle, spot] : {std::pair{1, 3}, std::pair{2, 1}, std::pair{3, 2}}) {
            const std::string loose = "Candles/Loose Candles/Candle " + std::to_string(candle);
            Carry(ScreenOf(loose), ScreenOf(Spot(spot)));
            EXPECT_FALSE(Showing(loose)) << candle;
            EXPECT_TRUE(Showing(Spot(spot) + "/Candle/Flame")) << "a lit candle stands on spot " << spot;
            EXPECT_EQ(log.Count("Finish Step"), ++put == 3 ? 4 : 3);
        }
    }
    // Step 5: a tap on the candles blows them out.
    void BlowThemOut() {
        player.Tap(ScreenOf("Blow/Blow Out"));
        player.RunSeconds(1.5f);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_FALSE(Showing(Spot(n) + "/Candle/Flame")) << n;
            EXPECT_TRUE(Showing(Spot(n) + "/Candle/Smoke")) << n;
        }
        EXPECT_EQ(log.Count("Finish Step"), 5);
    }
};

TEST_F(KitchenSceneTest, PourStirIcePutTheCandlesOnAndBlowThemOut) {
    player.RunSeconds(1);
    ASSERT_NO_FATAL_FAILURE(PourTheFlour());
    NextStep();
    ASSERT_NO_FATAL_FAILURE(StirTheBatter());
    NextStep();
    ASSERT_NO_FATAL_FAILURE(IceTheCake());
    NextStep();
    ASSERT_NO_FATAL_FAILURE(PutOnTheCandles());
    NextStep();
    ASSERT_NO_FATAL_FAILURE(BlowThemOut());

    GameObject* celebration = scene->Find("Canvas/Celebration");
    ASSERT_TRUE(celebration);
    player.RunSeconds(2.5f);
    EXPECT_TRUE(celebration->activeInHierarchy()) << "the celebration after the last step";
    player.RunSeconds(4);
    EXPECT_FALSE(celebration->activeInHierarchy());
    EXPECT_TRUE(Showing("Blow/Twinkles"));
    EXPECT_TRUE(Showing(Spot(2) + "/Candle"));
    EXPECT_TRUE(Pink(Seen(IcingSpot()))) << "the iced cake stays";
    player.Tap(ScreenOf("Mouse"));
    EXPECT_EQ(Find<game::TapReaction>("Mouse")->tapCount, 1) << "the mouse squeaks";
    EXPECT_EQ(log.Count("Finish Step"), 5);
    EXPECT_EQ(log.Count("No Sound Source"), 0);
}

// A child throws the tools and a candle far past the window's edge: each stays where it can be picked up
// again, and the cake is still baked to its end.
TEST_F(KitchenSceneTest, ToolsAndCandlesDraggedFarPastTheEdgeStayOnScreen) {
    player.RunSeconds(1);
    DragOffScreen("Flour/Tools/Flour Bag", {4000, -3000});
    EXPECT_TRUE(OnScreen("Flour/Tools/Flour Bag"));
    ASSERT_NO_FATAL_FAILURE(PourTheFlour());
    NextStep();
    DragOffScreen("Stir/Tools/Spoon", {0, 4000});
    EXPECT_TRUE(OnScreen("Stir/Tools/Spoon"));
    ASSERT_NO_FATAL_FAILURE(StirTheBatter());
    NextStep();
    DragOffScreen("Ice/Tools/Piping Bag", {-4000, 0});
    EXPECT_TRUE(OnScreen("Ice/Tools/Piping Bag"));
    ASSERT_NO_FATAL_FAILURE(IceTheCake());
    NextStep();
    DragOffScreen("Candles/Loose Candles/Candle 2", {-4000, -4000});
    EXPECT_TRUE(OnScreen("Candles/Loose Candles/Candle 2"));
    ASSERT_NO_FATAL_FAILURE(PutOnTheCandles());
    NextStep();
    ASSERT_NO_FATAL_FAILURE(BlowThemOut());
}

// The piping bag run only over the bare plate and the counter paints nothing and counts nothing.
TEST_F(KitchenSceneTest, IcingOffTheCakePaintsNothing) {
    player.RunSeconds(1);
    ASSERT_NO_FATAL_FAILURE(PourTheFlour());
    NextStep();
    ASSERT_NO_FATAL_FAILURE(StirTheBatter());
    NextStep();
    auto* icing = Find<game::TouchToBrushTarget>("Ice/Icing Mask");
    ASSERT_TRUE(icing && icing->mask);
    const int registered = icing->mask->pointList.Count();
    const Vector2 bag = ScreenOf("Ice/Tools/Piping Bag");
    const Vector2 grip = bag - ScreenOf("Ice/Tools/Piping Bag/Tip");
    const Vector2 plate = ScreenOf("Ice/Icing") + Vector2{0, -190};
    Stroke(bag, {plate + Vector2{-200, 0} + grip, plate + Vector2{200, 0} + grip}, 15, [] {});
    player.Step(30);
    EXPECT_EQ(icing->mask->pointList.Count(), registered);
    EXPECT_FALSE(icing->cleared);
    EXPECT_EQ(log.Count("Finish Step"), 2);
}

}  // namespace
